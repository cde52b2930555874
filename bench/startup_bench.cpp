// Start-up of `murkle --headless` to its first frame (process start included), for a new game
// and for a returning player's full save; and the cost of one frame of an empty world.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/world.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);  // its log
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    return WEXITSTATUS(status);
}

struct Folder {
    fs::path root = fs::temp_directory_path() / ("murkle_bench_" + std::to_string(getpid()));
    Folder() {
        fs::create_directories(root / "data");
        std::ofstream(root / "script.txt") << "frames 1\n";
    }
    ~Folder() { fs::remove_all(root); }
    std::vector<std::string> Game() const {
        return {MURKLE_GAME,  "--headless",
                "--data-dir", (root / "data").string(),
                "--clock",    "2026-12-23T09:00:00",
                "--seed",     "1",
                "--script",   (root / "script.txt").string()};
    }
};

void StartupNewGame(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(folder.root / "data" / "murkleData.sav");
        state.ResumeTiming();
        if (Run(folder.Game()) != 0) state.SkipWithError("the game failed");
    }
}
BENCHMARK(StartupNewGame)->Unit(benchmark::kMillisecond)->UseRealTime();

void StartupWithFullSave(benchmark::State& state) {
    Folder folder;
    const std::string save = (folder.root / "data" / "murkleData.sav").string();
    const std::string keep = save + ".keep";
    // A new game's file already holds every item and every quest.
    if (Run({MURKLE_SAVE_TOOL, "new", keep}) != 0) state.SkipWithError("could not make a save");
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(keep, save, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        if (Run(folder.Game()) != 0) state.SkipWithError("the game failed");
    }
}
BENCHMARK(StartupWithFullSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void EmptyWorldFrame(benchmark::State& state) {
    engine::World world;
    for (auto _ : state)
        world.Step(1.0f / 60);
}
BENCHMARK(EmptyWorldFrame);

}  // namespace
