// For tests that draw or read input through the real window: SDL's offscreen video driver,
// which gives the same pixels as a display. Tests skip where no GL window can be made.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/sdl/sdl.h"

namespace engine::testing {

class OffscreenWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string why;
        window = DesktopWindow::Open({}, why);
        if (!window) GTEST_SKIP() << "no GL window here: " << why;
        window->PumpEvents(nullptr, false);
    }
    std::unique_ptr<DesktopWindow> window;
};

}  // namespace engine::testing
