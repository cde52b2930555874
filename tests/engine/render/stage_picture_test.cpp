// The GL back end's stage picture: what is marked still is drawn once and reused, and a frame
// drawn over it reads the same as the whole frame drawn afresh. Each change to something the
// picture shows (its camera, a still prop, the lights, the backdrop, the screen) draws it again;
// a moving part behind a still one stays hidden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl.h"
#include "engine/render/render.h"
#include "tests/engine/render/offscreen_window.h"

namespace engine::render {
namespace {

class StagePicture : public engine::testing::OffscreenWindowTest {
protected:
    void SetUp() override {
        OffscreenWindowTest::SetUp();
        if (!window) return;
        window->PumpEvents(&world, false);  // the world's input takes the window's size
        auto* back = world.CreateObject("BackCamera")->AddComponent<Camera>();
        back->depth = -1;
        back->cullingMask = 0;
        back->backgroundColor = {0.1f, 0.1f, 0.2f, 1};
        QuadCommand sky;
        sky.min = {0, 480};
        sky.max = {540, 960};
        sky.color = {0.3f, 0.2f, 0.5f, 1};
        backdrop.AddQuad(sky);

        cameraObject = world.CreateObject("Main Camera");
        cameraObject->transform().localPosition = {0, 0, -10};
        auto* main = cameraObject->AddComponent<Camera>();
        main->clearFlags = Camera::ClearFlags::DepthOnly;
        // A still wall in front of the lower half of the moving box, a still pillar beside it.
        wall = Part("Wall", {0, -1.5f, -2}, {4, 2, 0.5f}, {0.8f, 0.5f, 0.2f, 1});
        pillar = Part("Pillar", {-2.5f, 0, 1}, {1, 5, 1}, {0.4f, 0.7f, 0.4f, 1});
        MarkStill(wall->gameObject());
        MarkStill(pillar->gameObject());
        mover = Part("Mover", {0, 0, 0}, {2, 3, 2}, {0.9f, 0.9f, 0.9f, 1});
        QuadCommand button;
        button.min = {170, 40};
        button.max = {370, 120};
        button.cornerRadius = 30;
        button.color = {1, 0.6f, 0.1f, 1};
        interface.AddQuad(button);
    }

    MeshRenderer* Part(const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
        GameObject* o = world.CreateObject(name);
        o->transform().localPosition = at;
        o->transform().SetLocalEulerAngles({15, 30, 0});
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Shapes::Box(size);
        r->material.baseColor = color;
        return r;
    }

    std::vector<uint8_t> Frame(bool keepStage) {
        window->renderer().KeepStage(keepStage);
        OverlayLayer under{&backdrop, -1.0f};
        under.still = true;
        window->renderer().Render(world, {under, OverlayLayer{&interface}});
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(window->renderer().ReadPixels(rgba, w, h));
        return rgba;
    }

    // Pixels that differ visibly between two frames.
    static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (size_t i = 0; i < a.size(); i += 4)
            n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) +
                     std::abs(a[i + 2] - b[i + 2]) >
                 6;
        return n;
    }

    // The frame from the stage picture against the same frame drawn whole. They may differ
    // along a line: a still edge in front of a moving part keeps the smoothing it was given
    // against what lay behind it when the picture was drawn. A stale picture differs by far more.
    void ExpectSameAsWhole(const char* what) {
        const std::vector<uint8_t> kept = Frame(true);
        const FrameStats stats = window->renderer().stats();
        EXPECT_EQ(stats.framesFromStage, 1) << what;
        const int differing = Differing(kept, Frame(false));
        EXPECT_GE(differing, 0) << what;
        EXPECT_LT(differing, 540) << what;
        lastDraws = stats.stageDraws;
    }

public:  // the table of changes below reaches in
    World world;
    DrawList2D backdrop, interface;
    GameObject* cameraObject = nullptr;
    MeshRenderer *wall = nullptr, *pillar = nullptr, *mover = nullptr;
    int lastDraws = 0;
};

TEST_F(StagePicture, IsDrawnOnceAndFramesOverItMatchTheWholeFrame) {
    ExpectSameAsWhole("first frame");
    EXPECT_EQ(lastDraws, 1);
    for (int i = 0; i < 3; ++i) {  // the box turns; the stage stays as it was drawn
        mover->transform().SetLocalEulerAngles({15, 30 + 20.0f * static_cast<float>(i + 1), 0});
        ExpectSameAsWhole("the box turned");
        EXPECT_EQ(lastDraws, 0) << "the stage was drawn again though nothing of it changed";
    }
    // The wall hides the box's lower half: the stage's depth is kept under what moves.
    const std::vector<uint8_t> rgba = Frame(true);
    const size_t i = (static_cast<size_t>(960 - 1 - 300) * 540 + 270) * 4;  // (270, 300)
    EXPECT_GT(rgba[i], rgba[i + 2] + 60) << "the wall's orange, not the box's white";
}

TEST_F(StagePicture, AnyChangeToWhatItShowsDrawsItAgain) {
    const struct {
        const char* what;
        std::function<void(StagePicture&)> change;
    } changes[] = {
        {"the camera moved",
         [](StagePicture& t) { t.cameraObject->transform().localPosition.x += 0.3f; }},
        {"a still prop moved",
         [](StagePicture& t) { t.pillar->transform().localPosition.x += 1.0f; }},
        {"a still prop's colour",
         [](StagePicture& t) {
             t.wall->material.baseColor = {0.2f, 0.3f, 0.9f, 1};
         }},
        {"the lights", [](StagePicture& t) { Lighting::Of(t.world).key.color *= 0.5f; }},
        {"the backdrop",
         [](StagePicture& t) {
             QuadCommand moon;
             moon.min = {400, 800};
             moon.max = {480, 880};
             moon.cornerRadius = 40;
             t.backdrop.AddQuad(moon);
         }},
        {"a prop no longer still",
         [](StagePicture& t) { MarkStill(t.pillar->gameObject(), false); }},
    };
    ExpectSameAsWhole("first frame");
    for (const auto& c : changes) {
        c.change(*this);
        ExpectSameAsWhole(c.what);
        EXPECT_EQ(lastDraws, 1) << c.what;
        ExpectSameAsWhole(c.what);
        EXPECT_EQ(lastDraws, 0) << c.what << ", the frame after";
    }
}

TEST_F(StagePicture, NothingMarkedStillMeansNoPicture) {
    MarkStill(wall->gameObject(), false);
    MarkStill(pillar->gameObject(), false);
    window->renderer().KeepStage(true);
    window->renderer().Render(world, {OverlayLayer{&backdrop, -1.0f}});  // a list not marked
    EXPECT_EQ(window->renderer().stats().framesFromStage, 0);
    EXPECT_EQ(window->renderer().stats().meshes, 3);
}

}  // namespace
}  // namespace engine::render
