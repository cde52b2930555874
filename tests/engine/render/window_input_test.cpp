// SDL's event queue into the engine's input, as a player's mouse, fingers and window would
// send them: the mouse is the first finger, fingers get slots, Escape is the back key, focus
// pauses the application, letterboxing shifts the game's pixels, closing quits.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl.h"
#include "tests/engine/render/offscreen_window.h"

// Under the sanitizers: Mesa's driver keeps allocations to the end (and is unloaded before the
// leak check can name it), so leak checking is off for this GL program; the scene code's leaks
// are checked by render_test.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace engine {
namespace {

struct PauseProbe : Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class WindowInput : public engine::testing::OffscreenWindowTest {
protected:
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = fx;
        e.tfinger.y = fy;
        Push(e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
};

TEST_F(WindowInput, TheMouseIsTheFirstFingerInGamePixels) {
    World world;
    window->PumpEvents(&world, false);  // the world's input takes the window's size
    Input& input = Input::Of(world);
    EXPECT_EQ(input.screenSize(), glm::vec2(540, 960));
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    EXPECT_TRUE(window->PumpEvents(&world, true));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 760));  // origin bottom left
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    input.EndFrame();
    Mouse(SDL_MOUSEMOTION, 110, 190);
    window->PumpEvents(&world, true);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(10, 10));
    // A finger while the button is held takes the second slot.
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    window->PumpEvents(&world, true);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(270, 720));
    input.multiTouchEnabled = false;
    EXPECT_EQ(input.touchCount(), 1);
    input.multiTouchEnabled = true;
    Mouse(SDL_MOUSEBUTTONUP, 110, 190);
    Finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    window->PumpEvents(&world, true);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    input.EndFrame();
    EXPECT_EQ(input.touchCount(), 0);
    // With the mouse up, a finger is the first finger again.
    Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f);
    window->PumpEvents(&world, true);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_TRUE(input.GetMouseButton(0));  // a touch is also the primary button
}

TEST_F(WindowInput, EscapeFocusAndCloseReachTheGame) {
    World world;
    auto* probe = world.CreateObject("Probe")->AddComponent<PauseProbe>();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already paused: no second notice
    EXPECT_TRUE(window->PumpEvents(&world, true));
    EXPECT_TRUE(Input::Of(world).GetKeyDown(Key::Escape));
    EXPECT_TRUE(world.paused());
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->PumpEvents(&world, true);
    EXPECT_FALSE(world.paused());
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
    // Scripted runs take no input from the window.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window->PumpEvents(&world, false);
    EXPECT_FALSE(world.paused());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(window->PumpEvents(&world, false));
}

}  // namespace
}  // namespace engine
