// murkle-save: look inside and edit save files.
//   murkle-save dump FILE                 print the stored record as JSON
//   murkle-save write [--strict|--force] JSON FILE  write the record given as JSON ("-" reads
//                                         stdin); values out of range are warned about
//                                         (--strict refuses them); a record the game would
//                                         refuse is not written unless --force is given.
//                                         While a game holds the file's folder nothing is
//                                         written.
//   murkle-save bench FILE [--iterations N]  time decode + encode round trips
//   murkle-save new FILE                  write a new game's record (at the current time)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/core/core.h"
#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/session/session.h"

namespace {

constexpr const char* Usage =
    "usage: murkle-save dump FILE\n"
    "       murkle-save write [--strict|--force] JSON FILE\n"
    "       murkle-save bench FILE [--iterations N]\n"
    "       murkle-save new FILE\n";

// Returns the exit code as well as printing, so a caller can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "murkle-save: %s\n", message.c_str());
    return 1;
}

// On false, error holds the full message and data may already be filled, so callers use data only
// after true. The raw bytes are handed back too because Bench decodes them again.
bool Load(const std::string& path, std::vector<uint8_t>& bytes, murkle::ReaperData& data,
          std::string& error) {
    if (!engine::ReadWholeFile(path, bytes, error, murkle::MaxSaveFileBytes)) return false;
    if (!murkle::DecodeReaperData(bytes, data, error)) {
        error = path + " is not a readable save file (" + error + ")";
        return false;
    }
    // A record can decode and still hold an overlong string, so this check needs the decoded data
    // and comes second.
    if (const auto field = murkle::OverlongString(data)) {
        error = path + " is not a readable save file (the string " + *field +
                " is longer than any real one)";
        return false;
    }
    return true;
}

int Dump(const std::string& path) {
    std::vector<uint8_t> bytes;
    murkle::ReaperData data;
    std::string error;
    if (!Load(path, bytes, data, error)) return Fail(error);
    std::cout << murkle::ReaperDataToJson(data) << '\n';
    return 0;
}

// Standard input up to limit bytes; false when there is more.
bool ReadInput(std::string& text, size_t limit) {
    char buffer[65536];
    // The last, short block makes read fail, yet gcount still tells how many bytes arrived;
    // without that test the tail would be lost. For example, 70000 bytes come as 65536 and then
    // 4464, and the next read gets 0 and ends the loop.
    while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(std::cin.gcount()));
        // Tested after each block, so text outgrows the limit by at most one buffer before reading
        // stops. Input of exactly limit bytes passes.
        if (text.size() > limit) return false;
    }
    return true;
}

// The number of catalogue items of each wearable slot, for the worn item indices.
std::vector<int> SlotSizes() {
    murkle::content::RegisterData();
    std::vector<int> sizes;
    murkle::CustomisationCatalogue& catalogue = murkle::CustomisationCatalogue::Instance();
    // An empty list means the catalogue did not set up; otherwise the position in the list is the
    // slot's number.
    if (!catalogue.RunSetup()) return sizes;
    for (int s = 0; s < murkle::WearableSlotCount; ++s)
        sizes.push_back(
            static_cast<int>(catalogue.customisationsData[static_cast<size_t>(s)].items.size()));
    return sizes;
}

// A game keeps its data folder locked while it runs and saves over the file at its next pause,
// so the tool writes into a folder only while it holds the same lock. A folder no game has
// used has no lock file and is written without one.
bool LockFolderOf(const std::string& path, engine::FolderLock& lock, std::string& error) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    if (!engine::PathTaken(folder + "/.lock")) return true;
    if (lock.Acquire(folder, error)) return true;
    error = "nothing written: " + error + "; close the game first";
    return false;
}

enum class Check { Warn, Strict, Force };

int Write(const std::string& jsonPath, const std::string& path, Check check) {
    const bool strict = check == Check::Strict;
    std::string text;
    if (jsonPath == "-") {
        if (!ReadInput(text, murkle::MaxRecordJsonBytes))
            return Fail("the record JSON on standard input is larger than " +
                        std::to_string(murkle::MaxRecordJsonBytes) + " bytes");
    } else {
        std::vector<uint8_t> raw;
        std::string error;
        if (!engine::ReadWholeFile(jsonPath, raw, error, murkle::MaxRecordJsonBytes))
            return Fail(error);
        text.assign(raw.begin(), raw.end());
    }
    if (murkle::JsonNestingDepth(text) > murkle::MaxRecordJsonDepth)
        return Fail("bad record JSON: nested more than " +
                    std::to_string(murkle::MaxRecordJsonDepth) + " deep");
    murkle::ReaperData data;
    std::string error;
    if (!murkle::ReaperDataFromJson(text, data, error)) return Fail("bad record JSON: " + error);
    // Out-of-range values are written as asked (testers make damaged saves on purpose), but
    // never without a word; --strict refuses them.
    engine::World world;
    murkle::ReaperData clamped = data;
    const auto fixes = murkle::ClampRecord(clamped, SlotSizes());
    for (const murkle::RangeFix& fix : fixes)
        std::fprintf(stderr, "murkle-save: %s: %s is out of range (%s; the game reads it as %s)\n",
                     strict ? "error" : "warning", fix.field.c_str(), fix.was.c_str(),
                     fix.now.c_str());
    if (strict && !fixes.empty()) return Fail("nothing written: values out of range");
    // What the game would refuse to read is refused here too, unless forced (a tester making an
    // unreadable save on purpose).
    std::vector<uint8_t> bytes;
    if (!murkle::EncodeReadable(data, bytes, error)) {
        if (check != Check::Force)
            return Fail("nothing written: " + error + " (--force writes it)");
        std::fprintf(stderr, "murkle-save: warning: written anyway; the game will refuse it: %s\n",
                     error.c_str());
        bytes = murkle::EncodeReaperData(data);
    }
    engine::FolderLock lock;
    if (!LockFolderOf(path, lock, error)) return Fail(error);
    if (!engine::WriteFileAtomically(path, bytes, error)) return Fail(error);
    return 0;
}

int Bench(const std::string& path, long iterations) {
    std::vector<uint8_t> bytes;
    murkle::ReaperData data;
    std::string error;
    if (!Load(path, bytes, data, error)) return Fail(error);
    // Summing the encoded sizes gives each encode a result that is used, and the total is printed
    // below.
    size_t check = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < iterations; ++i) {
        // A fresh record for each pass, so nothing carries over from the previous decode.
        murkle::ReaperData decoded;
        if (!murkle::DecodeReaperData(bytes, decoded, error)) return Fail(error);
        check += murkle::EncodeReaperData(decoded).size();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("file_bytes=%zu\niterations=%ld\nencoded_bytes_total=%zu\n", bytes.size(),
                iterations, check);
    std::printf("microseconds_per_round_trip=%.2f\n",
                seconds * 1e6 / static_cast<double>(iterations));
    std::printf("round_trips_per_second=%.1f\n", static_cast<double>(iterations) / seconds);
    return 0;
}

// A new game's record, made the way the game makes one, saved as the game saves it.
int New(const std::string& path) {
    engine::World world;
    murkle::content::RegisterData();
    auto* control = world.CreateObject("GameControl")->AddComponent<murkle::GameControl>();
    murkle::InstallSession(*control);
    if (!murkle::AssetLoader::Instance().RunSetup() ||
        !murkle::CustomisationCatalogue::Instance().RunSetup() ||
        !murkle::SetsLog::Instance().RunSetup())
        return Fail("the item catalogue failed to set up");
    murkle::SaveLoad::Instance().SetStartingMurkleValues();
    const std::vector<uint8_t> bytes =
        murkle::EncodeReaperData(murkle::SaveLoad::RecordToWrite(control->murkleData, world.Now()));
    std::string error;
    engine::FolderLock lock;
    if (!LockFolderOf(path, lock, error)) return Fail(error);
    if (!engine::WriteFileAtomically(path, bytes, error)) return Fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);  // this tool reports its own errors, one line each
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
    if (args.size() == 3 && args[0] == "write") return Write(args[1], args[2], Check::Warn);
    if (args.size() == 4 && args[0] == "write" && args[1] == "--strict")
        return Write(args[2], args[3], Check::Strict);
    if (args.size() == 4 && args[0] == "write" && args[1] == "--force")
        return Write(args[2], args[3], Check::Force);
    if (args.size() == 2 && args[0] == "new") return New(args[1]);
    if ((args.size() == 2 || args.size() == 4) && args[0] == "bench") {
        long iterations = 20000;
        if (args.size() == 4) {
            char* end = nullptr;
            iterations = std::strtol(args[3].c_str(), &end, 10);
            if (args[2] != "--iterations" || *end != '\0' || iterations <= 0) {
                std::fputs(Usage, stderr);
                return 2;
            }
        }
        return Bench(args[1], iterations);
    }
    std::fputs(Usage, stderr);
    return 2;
}
