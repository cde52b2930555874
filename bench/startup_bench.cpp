// Start-up of `murkle --headless` through its first two frames (process start included; the
// music starts on the second), for a new game and for a returning player who finished the
// tutorial, each against a bare process reading the same save (`cat`); and the headless peak
// memory over a few seconds of play with either save, and over ten minutes with saves of the
// usual size and larger.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ratios.h"
#include "bench/saves.h"
#include "bench/spawn.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* Clock = "2026-12-23T09:00:00";

// A folder per kind of player, holding the save the game starts from.
struct Folder {
    fs::path root = fs::temp_directory_path() / ("murkle_bench_" + std::to_string(getpid()));
    fs::path save, keep;
    std::string error;

    explicit Folder(bool returning, int growth = 1) {
        fs::create_directories(root / "data");
        std::ofstream(root / "two_frames.txt") << "frames 2\n";
        std::ofstream(root / "play.txt") << "wait 4\ntap 0.5 0.55\nwait 2\n";
        // Ten minutes: the music's tracks and the ambience's beds have all come round.
        std::ofstream(root / "ten_minutes.txt") << "wait 300\ntap 0.5 0.55\nwait 300\n";
        save = root / "data" / "murkleData.sav";
        keep = root / "keep.sav";
        // A returning player last played five hours before the clock.
        if (returning)
            bench::WriteReturningSave(
                keep.string(), *engine::DateTime::FromCivil(2026, 12, 23, 4, 0, 0), error, growth);
        else if (!bench::WriteNewGameSave(keep.string()))
            error = "could not make a save";
    }
    ~Folder() { fs::remove_all(root); }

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
    for (auto _ : state) {
        state.PauseTiming();
        folder.Restore();
        state.ResumeTiming();
        const int status = game ? bench::Spawn(folder.Game("two_frames.txt"))
                                : bench::Spawn({"cat", folder.save.string()});
        if (status != 0) state.SkipWithError("the program failed");
    }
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

// Six seconds (or ten minutes) of play (music, ambience, a tap on the pet): the most the process
// ever held, also with a returning player's save ten and a hundred times the usual size.
void PeakMemory(benchmark::State& state, bool returning, const char* script, int growth = 1) {
    Folder folder(returning, growth);
    if (!folder.error.empty()) {
        state.SkipWithError(folder.error.c_str());
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        folder.Restore();
        peak = bench::PeakMegabytes(folder.Game(script));
        if (peak <= 0) state.SkipWithError("the game failed");
    }
    state.counters["peak_MB"] = peak;
    state.counters["save_KB"] = double(fs::file_size(folder.keep)) / 1024.0;
}
void PeakMemoryNewGame(benchmark::State& state) {
    PeakMemory(state, false, "play.txt");
}
void PeakMemoryReturning(benchmark::State& state) {
    PeakMemory(state, true, "play.txt");
}
void PeakMemoryTenMinutes(benchmark::State& state) {
    PeakMemory(state, true, "ten_minutes.txt", static_cast<int>(state.range(0)));
}
BENCHMARK(PeakMemoryNewGame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PeakMemoryReturning)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PeakMemoryTenMinutes)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->ArgName("save_size")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::RunMeasurerIfAsked(argc, argv);
    return bench::RunAndPrintRatios(
        argc, argv,
        {{"start-up, new game / cat", "StartupNewGame/real_time", "CatNewGame/real_time", "", 3},
         {"start-up, returning player / cat", "StartupReturning/real_time",
          "CatReturning/real_time", "", 3},
         {"headless peak MB, new game", "PeakMemoryNewGame/iterations:1/real_time", "", "peak_MB",
          25},
         {"headless peak MB, returning player", "PeakMemoryReturning/iterations:1/real_time", "",
          "peak_MB", 25},
         {"headless peak MB, ten minutes of play",
          "PeakMemoryTenMinutes/save_size:1/iterations:1/real_time", "", "peak_MB", 20},
         // Growth with the save (the save's size is printed beside each peak): no target here;
         // linear growth shows as a steady rise per kilobyte from 1x to 10x to 100x.
         {"  ten minutes, save 10x / usual save",
          "PeakMemoryTenMinutes/save_size:10/iterations:1/real_time",
          "PeakMemoryTenMinutes/save_size:1/iterations:1/real_time", "peak_MB"},
         {"  ten minutes, save 100x / usual save",
          "PeakMemoryTenMinutes/save_size:100/iterations:1/real_time",
          "PeakMemoryTenMinutes/save_size:1/iterations:1/real_time", "peak_MB"}});
}
