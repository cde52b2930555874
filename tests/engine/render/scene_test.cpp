// What a frame draws, seen through the null back end (the same scene walk as GL): cameras in
// depth order with layer culling, only active and enabled renderers, and the interface lists
// submitted for the frame.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render.h"

namespace engine::render {
namespace {

// Builds small worlds and checks the renderer's counts instead of pixels. The draw hook makes
// world.Step render the frame, after which stats() describes that latest frame alone. Tests set up
// models and cameras, step, read the counts, and may change the scene and step again. The overlay
// test also calls Render directly, to draw without advancing the world.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() : renderer(CreateNullRenderer()) {
        world.drawHook = [this] { renderer->Render(world); };
    }
    MeshRenderer* Model(int layer) {
        GameObject* o = world.CreateObject("Model");
        o->layer = layer;
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Shapes::Box({1, 1, 1});
        return r;
    }
    Camera* MakeCamera(uint32_t mask) {
        auto* c = world.CreateObject("Camera")->AddComponent<Camera>();
        c->cullingMask = mask;
        return c;
    }
    World world;
    // Declared after world, so it is destroyed first, while the world it draws still exists.
    std::unique_ptr<Renderer> renderer;
};

TEST_F(SceneTest, EachCameraDrawsTheLayersItsMaskHolds) {
    Model(0);
    Model(5);
    MakeCamera(~0u);
    MakeCamera(1u << 5);
    world.Step(1 / 60.0f);
    EXPECT_EQ(renderer->stats().cameras, 2);
    EXPECT_EQ(renderer->stats().meshes, 3);  // both for the first camera, one for the second
    // A box has six faces of two triangles, 12 in all, and is counted once for each camera that
    // draws it.
    EXPECT_EQ(renderer->stats().triangles, 3 * 12);
}

TEST_F(SceneTest, HiddenRenderersAndCamerasDrawNothing) {
    MeshRenderer* a = Model(0);
    MeshRenderer* b = Model(0);
    // A third model, active and enabled but without a mesh, must be skipped as well.
    Model(0)->mesh = nullptr;
    Camera* off = MakeCamera(~0u);
    MakeCamera(~0u);
    off->SetEnabled(false);
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    world.Step(1 / 60.0f);
    EXPECT_EQ(renderer->stats().cameras, 1);
    EXPECT_EQ(renderer->stats().meshes, 0);
    a->SetEnabled(true);
    // With b destroyed and the third model still without a mesh, only a is left to count.
    world.Destroy(&b->gameObject());
    world.Step(1 / 60.0f);
    EXPECT_EQ(renderer->stats().meshes, 1);
}

TEST_F(SceneTest, SeeThroughDrawingsAreCounted) {
    MakeCamera(~0u);
    world.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
    auto* ps = world.CreateObject("Particles")->AddComponent<ParticleSystem>();
    // With no emission of its own, the system holds just the seven particles emitted by hand when
    // the frame is stepped.
    ps->emissionRate = 0.0f;
    ps->Emit(7);
    auto* line = world.CreateObject("Line")->AddComponent<LineRenderer>();
    line->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    auto* ghost = Model(0);
    ghost->material.baseColor.a = 0.5f;
    world.Step(1 / 60.0f);
    // Each particle counts as one sprite, on top of the single SpriteRenderer.
    EXPECT_EQ(renderer->stats().sprites, 1 + 7);
    // The line's three points make one ribbon, not one per segment.
    EXPECT_EQ(renderer->stats().ribbons, 1);
    // The half-transparent model still counts as a mesh.
    EXPECT_EQ(renderer->stats().meshes, 1);
}

TEST_F(SceneTest, TrailsRecordOnlyWhileEmittingAndFadeAway) {
    MakeCamera(~0u);
    GameObject* o = world.CreateObject("Mover");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->emitting = false;
    for (int i = 0; i < 10; ++i) {
        o->transform().localPosition.x += 0.2f;
        world.Step(1 / 60.0f);
    }
    // The object moved 0.2 before every step, so the empty trail is due to emitting being off and
    // not to standing still.
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    for (int i = 0; i < 10; ++i) {
        o->transform().localPosition.x += 0.2f;
        world.Step(1 / 60.0f);
    }
    // Each moved step adds one point. Ten steps last about 0.17 s, less than the trail's 0.5 s, so
    // none has expired yet.
    EXPECT_EQ(trail->positionCount(), 10);
    EXPECT_EQ(renderer->stats().ribbons, 1);
    trail->emitting = false;
    // Forty steps last about 0.67 s, longer than the 0.5 s a point lives, so even the newest one
    // is gone.
    for (int i = 0; i < 40; ++i)
        world.Step(1 / 60.0f);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(SceneTest, OverlaysAreDrawnInTheFrameTheyAreSubmitted) {
    MakeCamera(~0u);
    DrawList2D list;
    list.AddQuad({});
    list.AddText({});
    Overlays::Of(world).Submit(&list);
    renderer->Render(world);
    // A default quad and a default text count as one command each, even with nothing set in them.
    EXPECT_EQ(renderer->stats().overlayCommands, 2);
    renderer->Render(world);  // the queue was emptied
    EXPECT_EQ(renderer->stats().overlayCommands, 0);
    // A list submitted in a frame that was never drawn does not linger into the next one.
    Overlays::Of(world).Submit(&list);
    // Without the hook, Step passes a frame that draws nothing. The count below is then 2 rather
    // than 4, because the earlier submission was dropped.
    world.drawHook = nullptr;
    world.Step(1 / 60.0f);
    Overlays::Of(world).Submit(&list);
    renderer->Render(world);
    EXPECT_EQ(renderer->stats().overlayCommands, 2);
}

}  // namespace
}  // namespace engine::render
