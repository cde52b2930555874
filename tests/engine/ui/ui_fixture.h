// A fresh world with a canvas and an event system on a 540 x 960 window (half the reference
// size, so one canvas unit is half a pixel), and the first finger driven the way hosts drive it.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace engine::ui::testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Input::Of(world).SetScreenSize({540.0f, 960.0f});
        canvas = CreateCanvas(world, "Canvas");
        eventSystem = CreateEventSystem(world);
        // The tests tap what they have just built; the guard on new controls has its own test.
        eventSystem->freshControlSeconds = 0.0f;
        Frames(1);
    }

    Transform* root() { return &canvas->transform(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(1.0f / 60.0f);
            Input::Of(world).EndFrame();
        }
    }
    // Finger positions are canvas units (the tests' layouts are written in them).
    static glm::vec2 Px(glm::vec2 canvasUnits) { return canvasUnits * 0.5f; }
    void Down(glm::vec2 at) {
        Input::Of(world).FingerDown(0, Px(at));
        Frames(1);
    }
    void MoveTo(glm::vec2 at) {
        Input::Of(world).FingerMove(0, Px(at));
        Frames(1);
    }
    void Up() {
        Input::Of(world).FingerUp(0);
        Frames(1);
    }
    void Tap(glm::vec2 at) {
        Down(at);
        Up();
    }
    // An element at a point of the canvas (point anchors at the lower left corner).
    RectTransform* At(RectTransform* rt, glm::vec2 centre) {
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
        rt->anchoredPosition = centre;
        return rt;
    }

    World world;
    Canvas* canvas = nullptr;
    EventSystem* eventSystem = nullptr;
};

}  // namespace engine::ui::testing
