/*
 * Builds a self-contained drawing scene. It paints four small pictures in code and registers them
 * by name, then creates the camera, the models, the sprite, the particles and a moving wisp that
 * refer to those names. After the build, two components do the per-frame work: one moves the
 * wisp's transform, which its sprite and trail share, and the other lays out the 2D panel again
 * and submits it. Positions and colours that tests look at come from the header's constants, so
 * changing them there moves both sides together.
 */
#include "content/render_demo.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "game/comfort/comfort.h"

namespace murkle::content {
namespace {

using namespace engine::render;
namespace demo = render_demo;

// These names are the only link between a painted picture and the materials, sprites and particles
// that show it.
constexpr const char* BackdropPicture = "RenderDemo/Backdrop";
constexpr const char* SoulPicture = "RenderDemo/Soul";
constexpr const char* SparklePicture = "RenderDemo/Sparkle";
constexpr const char* ShadowPicture = "RenderDemo/Shadow";

void PaintPictures() {
    // Eight pixels of width are enough because the colour changes only with height; the quad
    // stretches the picture.
    PictureCanvas backdrop(8, 256);
    backdrop.VerticalGradient({0.56f, 0.50f, 0.80f, 1.0f}, {0.98f, 0.78f, 0.70f, 1.0f});
    backdrop.Register(BackdropPicture);

    // A little soul: a glowing body with two dark eyes.
    PictureCanvas soul(128, 128);
    // The glow's radius is half the picture's width, so its alpha reaches 0 at the edges and no
    // square outline shows.
    soul.RadialGradient({64, 64}, 64, {0.75f, 0.95f, 1.0f, 0.9f}, {0.6f, 0.85f, 1.0f, 0.0f});
    soul.FillCircle({64, 60}, 34, {0.93f, 0.98f, 1.0f, 1.0f}, 2.0f);
    soul.FillCircle({52, 66}, 6, {0.14f, 0.12f, 0.25f, 1.0f}, 1.5f);
    soul.FillCircle({76, 66}, 6, {0.14f, 0.12f, 0.25f, 1.0f}, 1.5f);
    soul.FillCircle({54, 68}, 2, {1, 1, 1, 1}, 1.0f);
    soul.FillCircle({78, 68}, 2, {1, 1, 1, 1}, 1.0f);
    // The mouth, at y 46 to 50, lies below the eyes at y 66 only if y is counted upward.
    soul.FillRoundedRect({58, 46}, {70, 50}, 2, {0.14f, 0.12f, 0.25f, 0.8f}, 1.0f);
    soul.Register(SoulPicture);

    PictureCanvas sparkle(32, 32);
    sparkle.RadialGradient({16, 16}, 16, {1, 1, 1, 1}, {1, 1, 1, 0});
    sparkle.Register(SparklePicture);

    PictureCanvas shadow(64, 64);
    // Both ends have the same colour and differ in alpha alone, so the rim fades without changing
    // tint.
    shadow.RadialGradient({32, 32}, 32, {0.25f, 0.15f, 0.35f, 1.0f}, {0.25f, 0.15f, 0.35f, 0.0f});
    shadow.Register(ShadowPicture);
}

// Bobs up and down, so the trail behind it shows.
class Bob : public engine::Component {
public:
    glm::vec3 centre{0.0f};
    float radius = 0.5f;

protected:
    // The position is worked out afresh from the world's time, so errors do not add up, but
    // anything else written to localPosition is overwritten: move `centre` instead. The height
    // swings twice per sideways swing, which draws a lying figure of eight in about 4.5 seconds
    // (2π / 1.4). With radius 1.25 it reaches 1.25 to each side and 0.375 up and down.
    void Update() override {
        const float t = world().time() * 1.4f;
        transform().localPosition =
            centre + glm::vec3(std::cos(t), std::sin(t * 2.0f) * 0.3f, 0) * radius;
    }
};

// The interface part of the demo: a title plaque and a button-like bar, in window pixels from
// a 1080 x 1920 reference.
class DemoOverlay : public engine::Component {
protected:
    void LateUpdate() override {
        const glm::vec2 screen = engine::Input::Of(world()).screenSize();
        // Scale follows the width alone: a 540-pixel-wide window gives 0.5. Heights use the same
        // factor from y = 0, so on a window taller than 16:9 the extra room is left above the
        // plaque.
        const float k = screen.x / 1080.0f;
        list_.Clear();
        QuadCommand plaque;
        plaque.min = glm::vec2(160, 1640) * k;
        plaque.max = glm::vec2(920, 1830) * k;
        plaque.color = demo::PanelColor;
        plaque.cornerRadius = 60 * k;
        plaque.shadow = 30 * k;
        list_.AddQuad(plaque);

        TextCommand title;
        title.text = "Murkle";
        title.min = plaque.min;
        title.max = plaque.max;
        title.fontSize = 110 * k;
        title.bold = true;
        title.hAlign = HAlign::Center;
        title.vAlign = VAlign::Middle;
        title.color = {1.0f, 0.93f, 0.72f, 1.0f};
        list_.AddText(title);

        QuadCommand bar;
        bar.min = glm::vec2(190, 130) * k;
        bar.max = glm::vec2(890, 290) * k;
        bar.color = {1.0f, 0.62f, 0.36f, 1.0f};
        // Half of the bar's height of 160, which makes the ends full half circles.
        bar.cornerRadius = 80 * k;
        bar.shadow = 24 * k;
        list_.AddQuad(bar);
        // Copied from the bar and inset by 16 on each side, so it is 668 by 128 units; radius 64
        // keeps its ends round and parallel to the bar's. The copied shadow has to be cleared, or
        // the fill would cast its own onto the bar.
        QuadCommand fill = bar;
        fill.min += glm::vec2(16 * k);
        fill.max -= glm::vec2(16 * k);
        fill.color = {1.0f, 0.80f, 0.45f, 1.0f};
        fill.cornerRadius = 64 * k;
        fill.shadow = 0;
        fill.fill = FillMethod::Horizontal;
        fill.fillAmount = 0.65f;
        list_.AddQuad(fill);

        TextCommand label;
        // Drawn straight to the list, not as a label: translated here.
        label.text = Comfort::Instance().Translate("Pet me, pat me");
        label.min = bar.min;
        label.max = bar.max;
        label.fontSize = 58 * k;
        label.bold = true;
        label.outline = 3 * k;
        label.hAlign = HAlign::Center;
        label.vAlign = VAlign::Middle;
        list_.AddText(label);

        // A timer ring filled clockwise from the bottom, and a turned badge with a caption.
        QuadCommand ring;
        ring.min = glm::vec2(70, 1420) * k;
        ring.max = glm::vec2(210, 1560) * k;
        ring.color = {0.16f, 0.13f, 0.27f, 0.35f};
        // Radius 70 on a 140-unit square gives a full circle. The same command is added twice:
        // first as the faint whole, then recoloured and cut to 0.7 of a turn, 252 degrees.
        ring.cornerRadius = 70 * k;
        list_.AddQuad(ring);
        ring.color = {0.55f, 0.95f, 0.85f, 1.0f};
        ring.fill = FillMethod::Radial360;
        ring.fillAmount = 0.7f;
        list_.AddQuad(ring);
        QuadCommand badge;
        badge.min = glm::vec2(890, 1440) * k;
        badge.max = glm::vec2(990, 1540) * k;
        badge.color = {1.0f, 0.45f, 0.55f, 1.0f};
        badge.cornerRadius = 22 * k;
        badge.shadow = 14 * k;
        // Turned about its centre, the 100-unit square reaches about 71 units down from y 1490
        // before its corners are rounded, so it just clears the caption, whose top is at 1420.
        badge.rotationDegrees = 45.0f;
        list_.AddQuad(badge);
        TextCommand caption;
        caption.text = Comfort::Instance().Translate("Level 7");
        caption.min = glm::vec2(840, 1360) * k;
        caption.max = glm::vec2(1040, 1420) * k;
        caption.fontSize = 34 * k;
        caption.hAlign = HAlign::Center;
        caption.color = {0.16f, 0.13f, 0.27f, 1.0f};
        list_.AddText(caption);

        Overlays::Of(world()).Submit(&list_);
    }

private:
    // Submit is given this list's address, so it is a member that lives on after LateUpdate
    // returns.
    DrawList2D list_;
};

// Returns the renderer so that callers can set the picture, shine or rotation afterwards; they
// reach the object's transform through it.
MeshRenderer* AddModel(engine::World& world, const char* name, MeshPtr mesh, glm::vec4 color,
                       glm::vec3 position) {
    engine::GameObject* o = world.CreateObject(name);
    o->transform().localPosition = position;
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material.baseColor = color;
    return r;
}

void BuildRenderDemo(engine::World& world) {
    PaintPictures();

    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = demo::CameraPosition;
    cam->transform().SetLocalEulerAngles({demo::CameraPitch, 0.0f, 0.0f});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = demo::FieldOfView;
    // Equal to one end of the backdrop's gradient, so a gap beside the quad blends in; change the
    // two together.
    camera->backgroundColor = {0.98f, 0.78f, 0.70f, 1.0f};

    // A backdrop far behind, unlit, so the gradient reads as sky.
    MeshRenderer* backdrop =
        AddModel(world, "Backdrop", Shapes::Quad({14.0f, 18.0f}), glm::vec4(1.0f), {0, 0.5f, 12});
    backdrop->material.unlit = true;
    backdrop->material.picture = BackdropPicture;

    AddModel(world, "Stage", Shapes::Cylinder(2.3f, 0.35f, 64), {0.70f, 0.62f, 0.90f, 1.0f},
             {0, -1.75f, 0.6f});
    // Soft contact shadows on the stage, under the sphere and the capsule.
    for (const glm::vec3 at :
         {glm::vec3(demo::SpherePosition.x, -1.56f, demo::SpherePosition.z),
          glm::vec3(demo::CapsulePosition.x + 0.15f, -1.56f, demo::CapsulePosition.z)}) {
        // The height -1.56 is a narrow fit: the stage's top is at -1.75 + 0.35 / 2 = -1.575 and
        // the sphere's lowest point at -1.55. Lower, the shadow sinks into the stage; higher, it
        // cuts into the sphere.
        MeshRenderer* blob =
            AddModel(world, "Shadow", Shapes::Quad({1.9f, 1.9f}), {1.0f, 1.0f, 1.0f, 0.55f}, at);
        blob->transform().SetLocalEulerAngles({-90, 0, 0});
        blob->material.unlit = true;
        blob->material.picture = ShadowPicture;
    }
    AddModel(world, "Sphere", Shapes::Sphere(demo::SphereRadius, 48, 32), demo::SphereColor,
             demo::SpherePosition)
        ->material.shininess = 40.0f;
    MeshRenderer* capsule = AddModel(world, "Capsule", Shapes::Capsule(0.45f, 1.9f, 40, 12),
                                     demo::CapsuleColor, demo::CapsulePosition);
    // Tips the top towards +x, the side to which the capsule's shadow is shifted by 0.15.
    capsule->transform().SetLocalEulerAngles({0, 0, -12});
    MeshRenderer* torus = AddModel(world, "Torus", Shapes::Torus(0.62f, 0.22f, 64, 28),
                                   demo::TorusColor, demo::TorusPosition);
    torus->transform().SetLocalEulerAngles({70, 0, 0});
    torus->material.shininess = 60.0f;
    torus->material.specular = 0.5f;

    engine::GameObject* soul = world.CreateObject("Soul");
    soul->transform().localPosition = demo::SpritePosition;
    auto* sprite = soul->AddComponent<SpriteRenderer>();
    sprite->picture = SoulPicture;
    sprite->size = {1.1f, 1.1f};

    engine::GameObject* sparkles = world.CreateObject("Sparkles");
    // The camera looks along +z from z = -10, so the negative z offset brings the sparkles in
    // front of the torus.
    sparkles->transform().localPosition = demo::TorusPosition + glm::vec3(0, -0.3f, -0.5f);
    auto* ps = sparkles->AddComponent<ParticleSystem>();
    ps->emissionRate = 14.0f;
    // Room to spare: 14 a second living at most 2 seconds makes about 28 at once. A rate above 40
    // could reach this cap.
    ps->maxParticles = 80;
    ps->startLifetime = {1.2f, 2.0f};
    ps->startSpeed = {0.4f, 0.9f};
    ps->startSize = {0.10f, 0.22f};
    ps->startColor = {{1.0f, 0.95f, 0.6f, 1.0f}, {1.0f, 0.7f, 0.9f, 1.0f}};
    ps->spreadAngle = 50.0f;
    ps->shapeRadius = 0.5f;
    ps->gravityModifier = -0.02f;
    ps->picture = SparklePicture;
    ps->additive = true;
    // Alpha rises over the first fifth of a life and falls over the rest, so sparkles neither pop
    // in nor vanish abruptly.
    ps->colorOverLife.keys = {{0.0f, {1, 1, 1, 0}}, {0.2f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    ps->sizeOverLife.keys = {{0.0f, 0.6f}, {1.0f, 1.0f}};

    engine::GameObject* wisp = world.CreateObject("Wisp");
    auto* bob = wisp->AddComponent<Bob>();
    // Bob sets the wisp's position from this centre, so the object is given none of its own.
    bob->centre = demo::SpritePosition + glm::vec3(0, -0.1f, -0.2f);
    bob->radius = 1.25f;
    auto* head = wisp->AddComponent<SpriteRenderer>();
    head->picture = SparklePicture;
    head->size = {0.35f, 0.35f};
    head->color = {0.85f, 0.97f, 1.0f, 1.0f};
    head->additive = true;
    auto* trail = wisp->AddComponent<TrailRenderer>();
    trail->time = 0.6f;
    trail->startWidth = 0.12f;
    trail->startColor = {0.8f, 0.95f, 1.0f, 0.9f};
    trail->endColor = {0.8f, 0.9f, 1.0f, 0.0f};

    world.CreateObject("Overlay")->AddComponent<DemoOverlay>();
}

}  // namespace

// RegisterScenes does not name this scene, so a program that wants it has to call this as well.
void RegisterRenderDemo(engine::World& world) {
    world.RegisterScene(RenderDemoSceneName, BuildRenderDemo);
}

}  // namespace murkle::content
