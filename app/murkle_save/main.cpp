// murkle-save: look inside and edit save files.
//   murkle-save dump FILE                 print the stored record as JSON
//   murkle-save write JSON FILE           write the record given as JSON ("-" reads stdin)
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

namespace {

constexpr const char* Usage =
    "usage: murkle-save dump FILE\n"
    "       murkle-save write JSON FILE\n"
    "       murkle-save bench FILE [--iterations N]\n"
    "       murkle-save new FILE\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "murkle-save: %s\n", message.c_str());
    return 1;
}

bool Load(const std::string& path, std::vector<uint8_t>& bytes, murkle::ReaperData& data,
          std::string& error) {
    if (!engine::ReadWholeFile(path, bytes, error)) return false;
    if (!murkle::DecodeReaperData(bytes, data, error)) {
        error = path + " is not a readable save file (" + error + ")";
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

int Write(const std::string& jsonPath, const std::string& path) {
    std::string text;
    if (jsonPath == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::vector<uint8_t> raw;
        std::string error;
        if (!engine::ReadWholeFile(jsonPath, raw, error)) return Fail(error);
        text.assign(raw.begin(), raw.end());
    }
    murkle::ReaperData data;
    std::string error;
    if (!murkle::ReaperDataFromJson(text, data, error)) return Fail("bad record JSON: " + error);
    const std::vector<uint8_t> bytes = murkle::EncodeReaperData(data);
    if (!engine::WriteFileAtomically(path, bytes, error)) return Fail(error);
    return 0;
}

int Bench(const std::string& path, long iterations) {
    std::vector<uint8_t> bytes;
    murkle::ReaperData data;
    std::string error;
    if (!Load(path, bytes, data, error)) return Fail(error);
    size_t check = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < iterations; ++i) {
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
    if (!murkle::AssetLoader::Instance().RunSetup() ||
        !murkle::CustomisationCatalogue::Instance().RunSetup() ||
        !murkle::SetsLog::Instance().RunSetup())
        return Fail("the item catalogue failed to set up");
    murkle::SaveLoad::Instance().SetStartingMurkleValues();
    const std::vector<uint8_t> bytes =
        murkle::EncodeReaperData(murkle::SaveLoad::RecordToWrite(control->murkleData, world.Now()));
    std::string error;
    if (!engine::WriteFileAtomically(path, bytes, error)) return Fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);  // this tool reports its own errors, one line each
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
    if (args.size() == 3 && args[0] == "write") return Write(args[1], args[2]);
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
