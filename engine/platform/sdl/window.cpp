// The SDL window, its GL context, and SDL's events turned into engine::Input.
#include <SDL2/SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl.h"
#include "engine/services/services.h"

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
// A phone shows 2-3 pixels a point. Past two the eye sees no more detail, but the drawing costs
// the square of the density: the canvas holds at most this many pixels a point and the page
// scales it up to the screen.
constexpr double MaxPixelsPerPoint = 2.0;

double PixelsPerPoint() {
    return std::min(emscripten_get_device_pixel_ratio(), MaxPixelsPerPoint);
}

// Sizes the canvas's pixels to its size on the page at the capped density (the browser's SDL
// sizes it to the full device density on every resize).
void CapCanvas() {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        return;
    const double ratio = PixelsPerPoint();
    const int w = std::max(1, static_cast<int>(cssWidth * ratio + 0.5));
    const int h = std::max(1, static_cast<int>(cssHeight * ratio + 0.5));
    int now[2] = {0, 0};
    emscripten_get_canvas_element_size("#canvas", &now[0], &now[1]);
    if (now[0] != w || now[1] != h) emscripten_set_canvas_element_size("#canvas", w, h);
}
}  // namespace
#endif

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options, std::string& why) {
    // Touch and mouse stay apart: SDL's own copies of one as the other would double events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = std::string("SDL video could not start: ") + SDL_GetError();
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL 2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own frame
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->minAspect_ = options.minAspect;
    w->maxAspect_ = options.maxAspect;
    w->window_ = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
        options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        why = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 180, 320);
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    render::GLOptions gl;
    gl.msaaSamples = options.msaaSamples;
    gl.smoothEdges = options.smoothEdges;
#ifdef __EMSCRIPTEN__
    // At two pixels a point the screen's density hides the 3D's stair-steps: no smoothing pass.
    if (PixelsPerPoint() >= MaxPixelsPerPoint) gl.smoothEdges = false;
#endif
    w->renderer_ = render::GLRenderer::Create(gl, why);
    if (!w->renderer_) return nullptr;
    Log::Info("Desktop window: " + w->renderer_->description() +
              (w->vsync_ ? ", vsync" : ", no vsync"));
    w->UpdateViewport();
    return w;
}

// Tears down in the reverse order of Open. The null checks matter because a failed Open can drop
// an object with no context or renderer yet.
DesktopWindow::~DesktopWindow() {
    renderer_.reset();  // its GL objects go while the context is still there
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopWindow::UpdateViewport() {
#ifdef __EMSCRIPTEN__
    // The canvas's own pixels: SDL would report the full device density it sized it to.
    CapCanvas();
    emscripten_get_canvas_element_size("#canvas", &drawable_.x, &drawable_.y);
#else
    SDL_GL_GetDrawableSize(window_, &drawable_.x, &drawable_.y);
#endif
    SDL_GetWindowSize(window_, &windowSize_.x, &windowSize_.y);
    drawable_ = glm::max(drawable_, glm::ivec2(1));
    windowSize_ = glm::max(windowSize_, glm::ivec2(1));
    // The largest portrait rectangle in the allowed shapes, centred; black bars fill the rest.
    int w = drawable_.x, h = drawable_.y;
    if (static_cast<float>(w) > static_cast<float>(h) * maxAspect_)
        w = std::max(1, static_cast<int>(static_cast<float>(h) * maxAspect_ + 0.5f));
    else if (static_cast<float>(w) < static_cast<float>(h) * minAspect_)
        h = std::max(1, static_cast<int>(static_cast<float>(w) / minAspect_ + 0.5f));
    viewport_ = {(drawable_.x - w) / 2, (drawable_.y - h) / 2, w, h};
}

// With a 960x540 point window, a 1920x1080 drawable and the viewport {656, 0, 608, 1080}, the
// point (480, 270) becomes pixel (960, 540) and then game pixel (304, 540), the middle of the
// screen. Points over the bars are not clamped: they come out negative or past the screen size.
glm::vec2 DesktopWindow::ToScreen(float x, float y) const {
    const float px = x * static_cast<float>(drawable_.x) / static_cast<float>(windowSize_.x);
    const float py = y * static_cast<float>(drawable_.y) / static_cast<float>(windowSize_.y);
    // SDL counts from the top left; the game from the bottom left of its letterboxed area.
    return {px - static_cast<float>(viewport_.x),
            static_cast<float>(drawable_.y) - py - static_cast<float>(viewport_.y)};
}

// Undoes ToScreen step by step, so a change to one needs the same change in the other. With the
// sizes used there, (304, 540) goes back to (480, 270).
glm::vec2 DesktopWindow::ToPage(glm::vec2 screen) const {
    const float px = screen.x + static_cast<float>(viewport_.x);
    const float py = static_cast<float>(drawable_.y) - screen.y - static_cast<float>(viewport_.y);
    return {px * static_cast<float>(windowSize_.x) / static_cast<float>(drawable_.x),
            py * static_cast<float>(windowSize_.y) / static_cast<float>(drawable_.y)};
}

glm::vec4 DesktopWindow::InsetsToScreen(glm::vec4 points) const {
    const float sx = static_cast<float>(drawable_.x) / static_cast<float>(windowSize_.x);
    const float sy = static_cast<float>(drawable_.y) / static_cast<float>(windowSize_.y);
    const float barX = static_cast<float>(viewport_.x), barY = static_cast<float>(viewport_.y);
    const float barRight = static_cast<float>(drawable_.x - viewport_.x - viewport_.z);
    const float barTop = static_cast<float>(drawable_.y - viewport_.y - viewport_.w);
    return glm::max(glm::vec4(points.x * sx - barX, points.y * sy - barTop,
                              points.z * sx - barRight, points.w * sy - barY),
                    glm::vec4(0.0f));
}

// Maps SDL's arbitrary finger ids to small indices; -1 marks a free slot. The table never shrinks,
// so a held finger keeps its index when others lift: with ids 7 and 9 in slots 0 and 1, lifting 7
// lets a new finger take slot 0 while 9 stays in 1.
int DesktopWindow::FingerSlot(long long sdlFinger) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == sdlFinger) return static_cast<int>(i);
    // A new finger takes the lowest free slot; slot 0 is the mouse's while its button is held.
    for (size_t i = mouseDown_ ? 1 : 0; i < fingers_.size(); ++i)
        if (fingers_[i] == -1) {
            fingers_[i] = sdlFinger;
            return static_cast<int>(i);
        }
    // With the mouse held and no slots yet, a free placeholder fills slot 0, so the finger lands
    // in slot 1 and does not mix with the mouse.
    if (mouseDown_ && fingers_.empty()) fingers_.push_back(-1);
    fingers_.push_back(sdlFinger);
    return static_cast<int>(fingers_.size() - 1);
}

// Measures again at once, so events handled later in the same pump already use the new size.
void DesktopWindow::ToggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateViewport();
}

void DesktopWindow::HandleInput(const SDL_Event& e, World* world) {
    if (!world) return;
    Input& input = Input::Of(*world);
    input.SetPixelsPerPoint(static_cast<float>(drawable_.x) / static_cast<float>(windowSize_.x));
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!fingers_.empty() && fingers_[0] != -1) break;  // a real finger holds slot 0
            mouseDown_ = true;
            ++presses_;
            input.FingerDown(
                0, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            input.FingerMove(
                0, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            mouseDown_ = false;
            input.FingerUp(0);
            break;
        case SDL_FINGERDOWN:
            ++presses_;
            input.FingerDown(FingerSlot(e.tfinger.fingerId),
                             ToScreen(e.tfinger.x * static_cast<float>(windowSize_.x),
                                      e.tfinger.y * static_cast<float>(windowSize_.y)));
            break;
        case SDL_FINGERMOTION:
            input.FingerMove(FingerSlot(e.tfinger.fingerId),
                             ToScreen(e.tfinger.x * static_cast<float>(windowSize_.x),
                                      e.tfinger.y * static_cast<float>(windowSize_.y)));
            break;
        case SDL_FINGERUP: {
            const int slot = FingerSlot(e.tfinger.fingerId);
            input.FingerUp(slot);
            fingers_[static_cast<size_t>(slot)] = -1;
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                input.KeyDown(Key::Escape);
            break;
        case SDL_WINDOWEVENT:
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND: {
            if (!world) break;
            bool pause = paused_;
            if (e.type == SDL_APP_WILLENTERBACKGROUND) pause = true;
            if (e.type == SDL_APP_DIDENTERFOREGROUND) pause = false;
#ifndef __EMSCRIPTEN__  // a page pauses when hidden (browser.cpp), not on focus changes
            if (e.type == SDL_WINDOWEVENT) {
                const auto ev = e.window.event;
                if (ev == SDL_WINDOWEVENT_FOCUS_LOST || ev == SDL_WINDOWEVENT_MINIMIZED)
                    pause = true;
                if (ev == SDL_WINDOWEVENT_FOCUS_GAINED || ev == SDL_WINDOWEVENT_RESTORED)
                    pause = false;
            }
#endif
            if (pause != paused_) {
                paused_ = pause;
                world->SendApplicationPause(pause);
                world->Service<Mixer>().PauseSdlOutput(pause);  // silent in the background
                if (pause) {  // a finger held when leaving is let go
                    if (mouseDown_) input.FingerUp(0);
                    mouseDown_ = false;
                }
            }
            break;
        }
        default:
            break;
    }
}

bool DesktopWindow::PumpEvents(World* world, bool input) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) open = false;
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          e.window.event == SDL_WINDOWEVENT_RESIZED))
            UpdateViewport();
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
            ToggleFullscreen();
        if (e.type == SDL_DROPFILE) {
            HandleDrop(e.drop.file, input ? world : nullptr);
            continue;
        }
        if (input) HandleInput(e, world);
    }
    if (world) Input::Of(*world).SetScreenSize(glm::vec2(screenSize()));
    return open;
}

// A file dropped on the window goes to the game (a save to import); SDL's copy of the name is
// freed here either way.
void DesktopWindow::HandleDrop(char* file, World* world) {
    if (!file) return;
    const std::string path = file;
    SDL_free(file);
    if (!world) return;
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadWholeFile(path, bytes, why, size_t{64} << 20)) {
        Log::Warning("The dropped file could not be read: " + why);
        return;
    }
    const size_t slash = path.find_last_of("/\\");
    world->Service<FileExchange>().Give(slash == std::string::npos ? path : path.substr(slash + 1),
                                        bytes);
}

// Draws nothing new, so it can be called again without a step, as the desktop loop does while
// paused.
void DesktopWindow::Present() {
    renderer_->Present(drawable_, viewport_);
    SDL_GL_SwapWindow(window_);
}

bool DesktopWindow::SaveScreenshot(const std::string& path, std::string& why) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!renderer_->ReadPixels(rgba, w, h)) {
        why = "no frame has been drawn yet";
        return false;
    }
    // Encoded in memory and written like every other file of ours: whole, and only as a file.
    std::vector<uint8_t> png;
    const auto append = [](void* to, void* data, int size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(to)->insert(
            static_cast<std::vector<uint8_t>*>(to)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4)) {
        why = "could not encode the screenshot " + path;
        return false;
    }
    std::string error;
    if (!WriteFileAtomically(path, png, error)) {
        why = "could not write the screenshot: " + error;
        return false;
    }
    return true;
}

}  // namespace engine
