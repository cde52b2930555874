// One frame, update and draw, at 720 x 1280 in an offscreen window (Mesa's software renderer
// here), with and without multisampling; the GL work is waited for. The gallery is the measure
// of the toolkit (every widget, shape and effect at once); the render demo is kept beside it as
// the small scene; the main scene is the game's own frame: the dressed pet on its background
// with the interface (a new game's, with the pet shown asleep).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <filesystem>

#include "content/art.h"
#include "content/content.h"
#include "content/gallery.h"
#include "content/items.h"
#include "content/pet.h"
#include "content/render_demo.h"
#include "content/scenes.h"
#include "content/sounds.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl.h"

namespace {

void Frame(benchmark::State& state, void (*registerScene)(engine::World&), const char* scene) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.vsync = false;
    options.msaaSamples = static_cast<int>(state.range(0));
    std::string why;
    auto window = engine::DesktopWindow::Open(options, why);
    if (!window) {
        state.SkipWithError(("no GL window: " + why).c_str());
        return;
    }
    window->PumpEvents(nullptr, false);
    engine::Input::Shared().SetScreenSize(window->screenSize());
    {
        engine::World world;
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / "murkle_frame_bench";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        world.dataPath = data.string();
        registerScene(world);
        world.LoadScene(scene);
        world.drawHook = [&] { window->renderer().Render(world); };
        for (int i = 0; i < 60; ++i)
            world.Step(1.0f / 60.0f);  // particles build up first
        window->renderer().Finish();
        for (auto _ : state) {
            world.Step(1.0f / 60.0f);
            window->renderer().Finish();
        }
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
void MainScene(benchmark::State& state) {
    Frame(
        state,
        [](engine::World& world) {
            murkle::content::RegisterData();
            murkle::content::RegisterItemModels();
            murkle::content::RegisterPetModels();
            murkle::content::RegisterArt();
            murkle::content::RegisterSounds();
            murkle::content::RegisterScenes(world);
        },
        murkle::content::MainSceneName);
}
BENCHMARK(MainScene)->Arg(4)->Arg(0)->ArgName("msaa")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Gallery)->Arg(4)->Arg(0)->ArgName("msaa")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderDemo)
    ->Arg(4)
    ->Arg(0)
    ->ArgName("msaa")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
