// The desktop frame loop: interactive until the window closes, or a headless script replayed
// in the window, drawing each frame.
#include <SDL2/SDL.h>

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl.h"

namespace engine {
namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

// The game's own screenshot: the frame drawn last (an end-of-frame sequence asks after drawing).
bool Save(DesktopWindow& window, const std::string& path) {
    std::string why;
    if (window.SaveScreenshot(path, why)) return true;
    Log::Error("Screenshot: " + why);
    return false;
}

int RunInteractive(DesktopWindow& window, const HeadlessOptions& options, const GameCallbacks& game,
                   bool systemClock) {
    World world;
    window.PumpEvents(&world, false);  // settle the first size before the game measures it
    world.dataPath = options.dataDir;
    world.random.Seed(options.seed);
    if (!systemClock) world.SetClock(std::make_unique<ManualClock>(options.clockStart));
    world.drawHook = [&] { window.renderer().Render(world); };
    world.screenshotHook = [&](const std::string& path) { return Save(window, path); };
    game.start(world);

    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    while (window.PumpEvents(&world, true)) {
        if (world.paused()) {
            // A paused game runs no frames and no frame time builds up.
            SDL_WaitEventTimeout(nullptr, 100);
            window.Present();
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) * tick;
        last = now;
        world.Step(static_cast<float>(elapsed));
        Input::Of(world).EndFrame();
        window.Present();
        if (world.quitRequested()) break;
        // Without vsync (or when the driver ignores it) hold the frame to 1/60 s.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) * tick;
        if (spent < FrameSeconds - 0.001)
            SDL_Delay(static_cast<uint32_t>((FrameSeconds - spent) * 1000.0));
    }
    world.SendApplicationQuit();
    return 0;
}

int RunScripted(DesktopWindow& window, const HeadlessOptions& options, const GameCallbacks& game) {
    ScriptHost host;
    host.prepare = [&](World& world) {
        window.PumpEvents(&world, false);  // each world's input starts afresh, sized to the window
        world.drawHook = [&window, &world] { window.renderer().Render(world); };
        world.screenshotHook = [&window](const std::string& path) { return Save(window, path); };
    };
    // Scripted frames take their input from the script alone, so replays stay exact.
    host.frame = [&](World& world, float seconds) {
        const bool open = window.PumpEvents(&world, false);
        world.Step(seconds);
        window.Present();
        return open;
    };
    host.screenshot = [&](World&, const std::string& file, std::string& why) {
        return window.SaveScreenshot(file, why);
    };
    return RunScript(options, game, host);
}

}  // namespace

int RunDesktop(const HeadlessOptions& options, const GameCallbacks& game,
               const WindowOptions& windowOptions, bool systemClock) {
    std::string why;
    std::unique_ptr<DesktopWindow> window = DesktopWindow::Open(windowOptions, why);
    if (!window) {
        std::fprintf(stderr, "murkle: cannot open the game window: %s\n", why.c_str());
        return 3;
    }
#ifdef __EMSCRIPTEN__
    if (options.script.empty()) return RunBrowser(std::move(window), options, game);
#endif
    const int status = options.script.empty() ? RunInteractive(*window, options, game, systemClock)
                                              : RunScripted(*window, options, game);
    window.reset();
    SDL_Quit();
    return status;
}

}  // namespace engine
