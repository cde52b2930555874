// One frame of the render demo, update and draw, at 720 x 1280 in an offscreen window (Mesa's
// software renderer here), with and without multisampling; the GL work is waited for.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "content/render_demo.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl.h"

namespace {

void Frame(benchmark::State& state) {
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
        murkle::content::RegisterRenderDemo(world);
        world.LoadScene(murkle::content::RenderDemoSceneName);
        world.drawHook = [&] { window->renderer().Render(world); };
        for (int i = 0; i < 60; ++i)
            world.Step(1.0f / 60.0f);  // particles build up first
        window->renderer().Finish();
        for (auto _ : state) {
            world.Step(1.0f / 60.0f);
            window->renderer().Finish();
        }
        state.counters["triangles"] = window->renderer().stats().triangles;
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    }
}
BENCHMARK(Frame)->Arg(4)->Arg(0)->ArgName("msaa")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
