// One frame, update and draw, at 720 x 1280 in an offscreen window (Mesa's software renderer
// here), with and without multisampling; the GL work is waited for. The main scene is the game's
// own frame: a returning player's pet, awake and dressed, on its background with the interface
// shown. The headline pairs it as shipped (no multisampling, smoothed edges) with the trivial GL
// program (bench/gl_reference.h) at the same size and sampling, and the game window's peak memory
// with the trivial program's at the same sampling; other pairings are printed apart, labelled.
// The gallery is the measure of the toolkit (every widget, shape and effect at once); the render
// demo is kept beside it as the small scene.
#include <sys/resource.h>

#include "bench/gl_reference.h"
#include "bench/ratios.h"
#include "bench/saves.h"
#include "bench/spawn.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/art.h"
#include "content/content.h"
#include "content/gallery.h"
#include "content/items.h"
#include "content/minigames.h"
#include "content/pet.h"
#include "content/render_demo.h"
#include "content/scenes.h"
#include "content/sounds.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl.h"
#include "game/catalogues/catalogues.h"

namespace {

constexpr int Width = 720, Height = 1280;

// The process's CPU time, every thread (the software renderer rasterizes on several): the work
// a frame costs, less swayed than the wall clock when the machine is busy.
double ProcessCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
            double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec)) /
           1000.0;
}

void Frame(benchmark::State& state, void (*registerScene)(engine::World&), const char* scene,
           bool returningPlayer = false) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions options;
    options.width = Width;
    options.height = Height;
    options.vsync = false;
    options.msaaSamples = static_cast<int>(state.range(0));
    options.smoothEdges = state.range(1) != 0;
    std::string why;
    auto window = engine::DesktopWindow::Open(options, why);
    if (!window) {
        state.SkipWithError(("no GL window: " + why).c_str());
        return;
    }
    {
        engine::World world;
        window->PumpEvents(&world, false);
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / "murkle_frame_bench";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        world.dataPath = data.string();
        if (returningPlayer) {
            std::string error;
            if (!bench::WriteReturningSave((data / "murkleData.sav").string(), world.Now(),
                                           error)) {
                state.SkipWithError(error.c_str());
                return;
            }
        }
        registerScene(world);
        world.LoadScene(scene);
        world.drawHook = [&] { window->renderer().Render(world); };
        for (int i = 0; i < 60; ++i)
            world.Step(1.0f / 60.0f);  // particles build up first
        window->renderer().Finish();
        const double cpu = ProcessCpuMilliseconds();
        int stageDraws = 0;
        for (auto _ : state) {
            world.Step(1.0f / 60.0f);
            window->renderer().Finish();
            stageDraws += window->renderer().stats().stageDraws;
        }
        // How often the still stage's picture had to be drawn again (0: never after the first).
        state.counters["stage_draws"] =
            benchmark::Counter(stageDraws, benchmark::Counter::kAvgIterations);
        state.counters["cpu_ms"] =
            benchmark::Counter(ProcessCpuMilliseconds() - cpu, benchmark::Counter::kAvgIterations);
        const engine::render::FrameStats& stats = window->renderer().stats();
        state.counters["triangles"] = stats.triangles;
        state.counters["meshes"] = stats.meshes;
        state.counters["ui_cmds"] = stats.overlayCommands;
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    }
}

void Gallery(benchmark::State& state) {
    Frame(state, murkle::content::RegisterGallery, murkle::content::GallerySceneName);
}
void RenderDemo(benchmark::State& state) {
    Frame(state, murkle::content::RegisterRenderDemo, murkle::content::RenderDemoSceneName);
}
void RegisterGame(engine::World& world) {
    murkle::content::RegisterData();
    murkle::content::RegisterItemModels();
    murkle::content::RegisterPetModels();
    murkle::content::RegisterArt();
    murkle::content::RegisterSounds();
    murkle::content::RegisterScenes(world);
}
void MainScene(benchmark::State& state) {
    Frame(state, RegisterGame, murkle::content::MainSceneName, /*returningPlayer=*/true);
}
// The dodge climb waiting for its first touch, the returning player's pet on its wall.
void DodgeScene(benchmark::State& state) {
    Frame(state, RegisterGame, murkle::MinigameRowOf(murkle::MinigameKind::Dodge).scene,
          /*returningPlayer=*/true);
}
BENCHMARK(DodgeScene)
    ->Args({0, 1})
    ->ArgNames({"msaa", "smooth"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(MainScene)
    ->Args({4, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->ArgNames({"msaa", "smooth"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void GLReference(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions options;
    options.width = Width;
    options.height = Height;
    options.vsync = false;
    options.msaaSamples = static_cast<int>(state.range(0));
    std::string why;
    auto window = engine::DesktopWindow::Open(options, why);
    if (!window) {
        state.SkipWithError(("no GL window: " + why).c_str());
        return;
    }
    const bench::GLReference reference(Width, Height, options.msaaSamples);
    for (int i = 0; i < 10; ++i)
        reference.Frame();
    const double cpu = ProcessCpuMilliseconds();
    for (auto _ : state)
        reference.Frame();
    state.counters["cpu_ms"] =
        benchmark::Counter(ProcessCpuMilliseconds() - cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(GLReference)
    ->Arg(4)
    ->Arg(0)
    ->ArgName("msaa")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The most a process held: the game's window on the main scene for three seconds (a returning
// player's dressed pet, drawn as shipped: no multisampling, smoothed edges), against the trivial
// program drawing as many frames with the same sampling (and, labelled apart, with 4x MSAA).
void WindowPeakMemory(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / "murkle_frame_bench_window";
    std::filesystem::create_directories(root / "data");
    std::ofstream(root / "script.txt") << "wait 3\n";
    std::string error;
    const engine::DateTime clock = *engine::DateTime::FromCivil(2026, 12, 23, 9, 0, 0);
    if (!bench::WriteReturningSave((root / "data" / "murkleData.sav").string(), clock, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double peak = 0;
    for (auto _ : state)
        peak = bench::PeakMegabytes({MURKLE_GAME, "--window", "720x1280", "--data-dir",
                                     (root / "data").string(), "--clock", "2026-12-23T09:00:00",
                                     "--seed", "1", "--script", (root / "script.txt").string()});
    std::filesystem::remove_all(root);
    if (peak <= 0) state.SkipWithError("the game failed");
    state.counters["peak_MB"] = peak;
}
BENCHMARK(WindowPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReferencePeakMemory(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string samples = std::to_string(state.range(0));
    double peak = 0;
    for (auto _ : state)
        peak = bench::PeakMegabytes({GL_REFERENCE_PROGRAM, "--frames", "180", "--msaa", samples});
    if (peak <= 0) state.SkipWithError("the reference failed");
    state.counters["peak_MB"] = peak;
}
BENCHMARK(ReferencePeakMemory)
    ->Arg(0)
    ->Arg(4)
    ->ArgName("msaa")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(Gallery)
    ->Args({4, 0})
    ->Args({0, 0})
    ->ArgNames({"msaa", "smooth"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(RenderDemo)
    ->Args({4, 0})
    ->Args({0, 0})
    ->ArgNames({"msaa", "smooth"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::RunMeasurerIfAsked(argc, argv);
    return bench::RunAndPrintRatios(
        argc, argv,
        {// The headline: the game as shipped against the reference with the same sampling.
         {"main scene as shipped / GL reference, no MSAA", "MainScene/msaa:0/smooth:1/real_time",
          "GLReference/msaa:0/real_time", "", 1.5},
         {"  the same in CPU time", "MainScene/msaa:0/smooth:1/real_time",
          "GLReference/msaa:0/real_time", "cpu_ms", 1.5},
         {"window peak memory / GL reference's, no MSAA", "WindowPeakMemory/iterations:1/real_time",
          "ReferencePeakMemory/msaa:0/iterations:1/real_time", "peak_MB", 1.3},
         // Other pairings, for what each part of the frame costs; no targets.
         {"other: dodge minigame as shipped / reference, no MSAA",
          "DodgeScene/msaa:0/smooth:1/real_time", "GLReference/msaa:0/real_time", ""},
         {"other: main scene unsmoothed / reference, no MSAA",
          "MainScene/msaa:0/smooth:0/real_time", "GLReference/msaa:0/real_time", ""},
         {"other: main scene / reference, both 4x MSAA", "MainScene/msaa:4/smooth:0/real_time",
          "GLReference/msaa:4/real_time", ""},
         {"other: window memory / reference with 4x MSAA",
          "WindowPeakMemory/iterations:1/real_time",
          "ReferencePeakMemory/msaa:4/iterations:1/real_time", "peak_MB"}});
}
