// The desktop host: an SDL2 window in portrait 9:16 (letterboxed when resized, F11 for full
// screen, high-DPI aware) with an OpenGL 3.3 core context, the frame loop at 60 frames a second
// with vsync, and SDL's event queue turned into engine::Input (the mouse doubles as the first
// finger, Escape is the back key). Focus loss and minimising pause the application, focus
// brings it back, closing the window quits. With SDL_VIDEODRIVER=offscreen it runs with no
// display. It runs the headless host's scripts too, drawing every frame.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/headless/headless.h"
#include "engine/render/gl/gl.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    int width = 540, height = 960;  // window points at start
    std::string title = "Murkle";
    // The game's anti-aliasing: the renderer's edge smoothing pass, as smooth to the eye as 4x
    // multisampling at a fraction of its cost and memory. msaaSamples > 1 multisamples instead.
    int msaaSamples = 0;
    bool smoothEdges = true;
    bool vsync = true;
    // The game's screen is portrait: its width over its height is kept between these, with
    // black bars beside or above it otherwise. The desktop keeps 9:16; a phone's browser fills
    // its whole (taller) screen.
    float minAspect = 9.0f / 16.0f, maxAspect = 9.0f / 16.0f;
};

// The window, its GL context and renderer. One at a time.
class DesktopWindow {
public:
    // nullptr, with the reason, when no window or GL 3.3 context can be had.
    static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options, std::string& why);
    ~DesktopWindow();

    render::GLRenderer& renderer() { return *renderer_; }
    // The game's drawing area in pixels: the largest 9:16 rectangle in the window.
    glm::ivec2 screenSize() const { return {viewport_.z, viewport_.w}; }

    // Takes every queued event. With input on, touches, mouse and keys go to engine::Input and
    // focus changes to world's pause notification; window changes are handled either way.
    // False once the window was asked to close.
    bool PumpEvents(World* world, bool input);
    // Shows the last drawn frame.
    void Present();
    bool SaveScreenshot(const std::string& path, std::string& why);
    void ToggleFullscreen();
    // Game pixels (origin bottom left) to window points (origin top left): where to touch.
    glm::vec2 ToPage(glm::vec2 screen) const;
    // Insets from the window's edges in window points (left, top, right, bottom) as insets of
    // the game's screen in its pixels, less any black bars already there.
    glm::vec4 InsetsToScreen(glm::vec4 points) const;
    // Fingers (and mouse presses) that went down since the window opened.
    int presses() const { return presses_; }

private:
    DesktopWindow() = default;
    void UpdateViewport();
    glm::vec2 ToScreen(float windowX, float windowY) const;  // window points to game pixels
    int FingerSlot(long long sdlFinger);
    void HandleInput(const SDL_Event& e, World* world);
    void HandleDrop(char* file, World* world);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<render::GLRenderer> renderer_;
    glm::ivec2 drawable_{0, 0}, windowSize_{0, 0};
    glm::ivec4 viewport_{0, 0, 1, 1};  // in the drawable, origin bottom left
    bool vsync_ = false;
    bool mouseDown_ = false;
    bool paused_ = false;
    int presses_ = 0;
    float minAspect_ = 9.0f / 16.0f, maxAspect_ = 9.0f / 16.0f;
    std::vector<long long> fingers_;  // SDL finger ids by slot; slot 0 is the first finger
};

// Runs the game in a window until it is closed, or runs options.script in the window when it
// has one (then with the script's clock and seed, exactly as headless). systemClock: the device
// clock is the computer's (an interactive run without --clock). Returns the exit status; 3 when
// no window or GL context could be made.
int RunDesktop(const HeadlessOptions& options, const GameCallbacks& game,
               const WindowOptions& window, bool systemClock);

#ifdef __EMSCRIPTEN__
// The browser's loop: runs the game in the page's canvas, one frame per animation frame.
// Returns at once; the page keeps the game running.
int RunBrowser(std::unique_ptr<DesktopWindow> window, const HeadlessOptions& options,
               const GameCallbacks& game);
#endif

}  // namespace engine
