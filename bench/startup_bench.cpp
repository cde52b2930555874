// Start-up of `murkle --headless` through its first two frames (process start included; the
// music starts on the second), for a new game and for a returning player who finished the
// tutorial, each against a bare process reading the same save (`cat`); and the headless peak
// memory over a few seconds of play with either save.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ratios.h"
#include "engine/core/files.h"
#include "game/core/save_codec.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* Clock = "2026-12-23T09:00:00";

// Runs a program with its output thrown away; its exit status and peak memory in megabytes.
int Run(const std::vector<std::string>& args, double* peakMegabytes = nullptr) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);  // its log
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (peakMegabytes) *peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A folder per kind of player, holding the save the game starts from.
struct Folder {
    fs::path root = fs::temp_directory_path() / ("murkle_bench_" + std::to_string(getpid()));
    fs::path save, keep;
    std::string error;

    explicit Folder(bool returning) {
        fs::create_directories(root / "data");
        std::ofstream(root / "two_frames.txt") << "frames 2\n";
        std::ofstream(root / "play.txt") << "wait 4\ntap 0.5 0.55\nwait 2\n";
        save = root / "data" / "murkleData.sav";
        keep = root / "keep.sav";
        if (Run({MURKLE_SAVE_TOOL, "new", keep.string()}) != 0) {
            error = "could not make a save";
            return;
        }
        if (returning) MakeReturning();
    }
    ~Folder() { fs::remove_all(root); }

    // A player back after five hours, the tutorial long finished, with souls to spend.
    void MakeReturning() {
        std::vector<uint8_t> bytes;
        murkle::ReaperData d;
        if (!engine::ReadWholeFile(keep.string(), bytes, error) ||
            !murkle::DecodeReaperData(bytes, d, error))
            return;
        d.tutorialStage = 6;
        d.currencySouls = 3456;
        d.prevDate = *engine::DateTime::FromCivil(2026, 12, 23, 4, 0, 0);
        d.timeAtLastPat = d.prevDate;
        if (!engine::WriteFileAtomically(keep.string(), murkle::EncodeReaperData(d), error)) return;
    }

    void Restore() const { fs::copy_file(keep, save, fs::copy_options::overwrite_existing); }

    std::vector<std::string> Game(const char* script) const {
        return {MURKLE_GAME, "--headless", "--data-dir", (root / "data").string(), "--clock", Clock,
                "--seed",    "1",          "--script",   (root / script).string()};
    }
};

void Measure(benchmark::State& state, bool returning, bool game) {
    Folder folder(returning);
    if (!folder.error.empty()) {
        state.SkipWithError(folder.error.c_str());
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder.Restore();
        state.ResumeTiming();
        double runPeak = 0;
        const int status = game ? Run(folder.Game("two_frames.txt"), &runPeak)
                                : Run({"cat", folder.save.string()}, &runPeak);
        if (status != 0) state.SkipWithError("the program failed");
        peak = std::max(peak, runPeak);
    }
    state.counters["peak_MB"] = peak;
}

void CatNewGame(benchmark::State& state) {
    Measure(state, false, false);
}
void StartupNewGame(benchmark::State& state) {
    Measure(state, false, true);
}
void CatReturning(benchmark::State& state) {
    Measure(state, true, false);
}
void StartupReturning(benchmark::State& state) {
    Measure(state, true, true);
}
BENCHMARK(CatNewGame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StartupNewGame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CatReturning)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StartupReturning)->Unit(benchmark::kMillisecond)->UseRealTime();

// Six seconds of play (music, ambience, a tap on the pet): the most the process ever held.
void PeakMemory(benchmark::State& state, bool returning) {
    Folder folder(returning);
    double peak = 0;
    for (auto _ : state) {
        folder.Restore();
        if (Run(folder.Game("play.txt"), &peak) != 0) state.SkipWithError("the game failed");
    }
    state.counters["peak_MB"] = peak;
}
void PeakMemoryNewGame(benchmark::State& state) {
    PeakMemory(state, false);
}
void PeakMemoryReturning(benchmark::State& state) {
    PeakMemory(state, true);
}
BENCHMARK(PeakMemoryNewGame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PeakMemoryReturning)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndPrintRatios(
        argc, argv,
        {{"start-up, new game / cat", "StartupNewGame/real_time", "CatNewGame/real_time", "", 3},
         {"start-up, returning player / cat", "StartupReturning/real_time",
          "CatReturning/real_time", "", 3},
         {"headless peak MB, new game", "PeakMemoryNewGame/iterations:1/real_time", "", "peak_MB",
          25},
         {"headless peak MB, returning player", "PeakMemoryReturning/iterations:1/real_time", "",
          "peak_MB", 25}});
}
