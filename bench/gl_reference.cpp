// The trivial GL program as a process of its own, for the peak memory the game's window is
// compared with: opens the game's window (offscreen when SDL_VIDEODRIVER says so) and draws the
// reference frame. gl_reference [--frames N] [--msaa S]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/gl_reference.h"
#include "engine/platform/sdl/sdl.h"

int main(int argc, char** argv) {
    int frames = 120, samples = 4;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--msaa") == 0) samples = std::atoi(argv[i + 1]);
    }
    engine::WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.vsync = false;
    options.msaaSamples = samples;
    std::string why;
    auto window = engine::DesktopWindow::Open(options, why);
    if (!window) {
        std::fprintf(stderr, "no GL window: %s\n", why.c_str());
        return 3;
    }
    const bench::GLReference reference(720, 1280, samples);
    for (int i = 0; i < frames; ++i) {
        window->PumpEvents(nullptr, false);
        reference.Frame();
        window->Present();
    }
    return 0;
}
