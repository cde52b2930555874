// The introduction's scene: a dark pit backdrop, the stone pit with its fire and flare in the
// foreground, the skull that rises from it (the standard skull the pet wears), the three points
// its motion refers to, the hand that shows the flick, and the fade screen over everything.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/common.h"
#include "content/interface.h"
#include "content/intro.h"
#include "content/intro/intro_internal.h"
#include "engine/render/pictures.h"
#include "engine/render/render.h"
#include "game/intro/intro.h"

namespace murkle::content::first_run {

namespace {

using engine::anim::ClipBuilder;
using engine::anim::Interpolation;
using engine::render::PictureCanvas;

// The pit and the skull sit 7 units in front of the camera, where a finger holds the skull.
constexpr float Depth = -5.0f;
constexpr glm::vec3 PitPlace{0.0f, -2.35f, Depth};
constexpr glm::vec3 SkullStart{0.0f, -2.6f, Depth};
constexpr glm::vec3 SkullRest{0.0f, 0.55f, Depth};
constexpr glm::vec3 PitTarget{0.0f, -2.95f, Depth};  // under the lava
constexpr float SkullScale = 0.95f;

// ---- the backdrop ----

// A cavern at night: black-violet above, the fire's red glow rising from below, jagged rock
// walls at the sides and sparks drifting up.
void PaintBackdrop(PictureCanvas& c) {
    c.VerticalGradient({0.03f, 0.01f, 0.06f, 1}, {0.24f, 0.05f, 0.06f, 1});
    c.RadialGradient({135, 40}, 230, {0.85f, 0.32f, 0.08f, 0.75f}, {0.5f, 0.1f, 0.1f, 0.0f});
    const glm::vec4 rock{0.05f, 0.02f, 0.06f, 1};
    for (int i = 0; i < 14; ++i) {  // the walls, in lumps narrowing upward
        const float y = 20.0f + 34.0f * static_cast<float>(i);
        const float reach = 46.0f + 20.0f * std::sin(static_cast<float>(i) * 1.7f);
        c.FillCircle({-10.0f + reach * 0.5f, y}, reach * 0.75f, rock, 3.0f);
        c.FillCircle({280.0f - reach * 0.5f, y + 15.0f}, reach * 0.7f, rock, 3.0f);
    }
    for (int i = 0; i < 26; ++i) {  // sparks, the same every time
        const float x = 60.0f + std::fmod(47.0f * static_cast<float>(i) * 1.618f, 150.0f);
        const float y = 60.0f + std::fmod(71.0f * static_cast<float>(i) * 0.618f, 300.0f);
        const float glow = 0.35f + 0.5f * (1.0f - y / 360.0f);
        c.FillCircle({x, y}, 1.0f + static_cast<float>(i % 3) * 0.5f, {1, 0.6f, 0.25f, glow}, 1.2f);
    }
}

// ---- the pit ----

engine::render::ParticleSystem* Fire(engine::GameObject& pit, const char* name, bool flare) {
    engine::GameObject* holder = pit.world().CreateObject(name, &pit.transform());
    holder->transform().localPosition = {0, 0.05f, 0};
    auto* ps = holder->AddComponent<engine::render::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = true;
    ps->picture = EmberPicture;
    ps->additive = true;
    ps->direction = {0, 1, 0};
    ps->gravityModifier = -0.04f;
    if (!flare) {
        ps->emissionRate = 70.0f;
        ps->maxParticles = 120;
        ps->shapeRadius = 0.75f;
        ps->spreadAngle = 12.0f;
        ps->startLifetime = {0.5f, 1.0f};
        ps->startSpeed = {0.7f, 1.5f};
        ps->startSize = {0.3f, 0.6f};
        ps->startColor = {{1.0f, 0.82f, 0.35f, 1}, {1.0f, 0.45f, 0.12f, 1}};
        ps->colorOverLife.keys = {{0.0f, {1, 1, 1, 0}},
                                  {0.15f, {1, 1, 1, 1}},
                                  {0.6f, {1, 0.55f, 0.35f, 0.8f}},
                                  {1.0f, {0.6f, 0.1f, 0.1f, 0}}};
        ps->sizeOverLife.keys = {{0.0f, 0.7f}, {0.3f, 1.0f}, {1.0f, 0.3f}};
    } else {
        ps->emissionRate = 260.0f;
        ps->maxParticles = 500;
        ps->shapeRadius = 0.9f;
        ps->spreadAngle = 28.0f;
        ps->startLifetime = {0.8f, 1.6f};
        ps->startSpeed = {2.0f, 5.5f};
        ps->startSize = {0.5f, 1.2f};
        ps->startColor = {{1.0f, 1.0f, 0.85f, 1}, {1.0f, 0.75f, 0.3f, 1}};
        ps->colorOverLife.keys = {
            {0.0f, {1, 1, 1, 1}}, {0.7f, {1, 0.8f, 0.5f, 0.8f}}, {1.0f, {1, 0.5f, 0.2f, 0}}};
        ps->sizeOverLife.keys = {{0.0f, 0.6f}, {0.4f, 1.0f}, {1.0f, 1.4f}};
    }
    return ps;
}

// A ring of dark stones round a glowing hollow, with loose rocks about it.
engine::GameObject* BuildPit(engine::World& world) {
    using engine::render::Shapes::Cylinder;
    using engine::render::Shapes::Sphere;
    using engine::render::Shapes::Torus;
    engine::GameObject* pit = world.CreateObject("SkullPit");
    pit->transform().localPosition = PitPlace;
    Parts parts(*pit, PropFinish());
    parts.Add("Hollow", Cylinder(1.12f, 0.06f, 40), {0.35f, 0.06f, 0.03f, 1}, {0, -0.02f, 0}, {},
              glm::vec3(1), {0.9f, 0.3f, 0.06f});
    parts.Add("Rim", Torus(1.2f, 0.24f, 40, 12), {0.26f, 0.2f, 0.24f, 1}, {0, 0.04f, 0}, {},
              {1.0f, 0.75f, 1.0f});
    parts.Add("Lip", Torus(1.02f, 0.05f, 40, 6), {1.0f, 0.45f, 0.1f, 1}, {0, 0.1f, 0}, {},
              glm::vec3(1), {0.9f, 0.35f, 0.05f});
    for (int i = 0; i < 9; ++i) {
        const float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.3f) / 9.0f;
        const float r = 1.42f + 0.12f * std::sin(static_cast<float>(i) * 2.3f);
        const float size = 0.16f + 0.07f * std::cos(static_cast<float>(i) * 1.9f);
        parts.Add("Stone", Sphere(1.0f, 14, 9), {0.2f, 0.15f, 0.19f, 1},
                  {r * std::cos(a), 0.08f, r * std::sin(a)}, {0, glm::degrees(a), 0},
                  {size * 1.4f, size, size});
    }
    Fire(*pit, "PitFire", false);
    Fire(*pit, "PitFireFlareUp", true);
    return pit;
}

engine::GameObject* Point(engine::World& world, const char* name, glm::vec3 at) {
    engine::GameObject* point = world.CreateObject(name);
    point->transform().localPosition = at;
    return point;
}

Skull* BuildSkull(engine::World& world) {
    engine::GameObject* object = world.CreateObject("Skull");
    object->transform().localPosition = SkullStart;
    if (engine::GameObject* model = world.Instantiate(SkullModel, &object->transform())) {
        model->transform().localPosition = glm::vec3(0.0f);
        model->transform().localScale = glm::vec3(SkullScale);
    }
    auto* skull = object->AddComponent<Skull>();
    skull->startPosition = Point(world, "SkullStart", SkullStart);
    skull->endPosition = Point(world, "SkullRest", SkullRest);
    skull->skullPitPosition = Point(world, "SkullPitTarget", PitTarget);
    // A gentle weave on the way up (one swing each way) and a slow, small bob.
    skull->widthSwaySpeed = 0.55f;
    skull->widthSinHeight = glm::two_pi<float>();
    skull->heightSwaySpeed = 0.22f;
    object->SetActive(false);  // shown when the introduction starts
    return skull;
}

// ---- the flick hint ----

engine::anim::ControllerPtr FlickHintAnimation() {
    static const engine::anim::ControllerPtr controller = [] {
        engine::anim::ControllerBuilder b("FlickHint");
        b.Trigger("Start").Trigger("End");
        const auto hidden = ClipBuilder("FlickHidden")
                                .Length(0.0f)
                                .Active("Pointer", {{0.0f, false}})
                                .Active("Caption", {{0.0f, false}})
                                .Build();
        // The hand sweeps up past the skull and fades, again and again.
        const auto flick =
            ClipBuilder("Flick")
                .Loop()
                .Length(1.6f)
                .Active("Pointer", {{0.0f, true}})
                .Active("Caption", {{0.0f, true}})
                .Curve("Pointer/Hand", "localPosition.y",
                       {{0.0f, -60.0f}, {0.2f, -60.0f}, {0.75f, 330.0f}}, Interpolation::Smooth)
                .Curve("Pointer/Hand", "color.a",
                       {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.7f, 1.0f}, {0.95f, 0.0f}, {1.6f, 0.0f}})
                .Build();
        auto& layer = b.Layer("Base");
        layer.State("Hidden", hidden).State("Flick", flick).Default("Hidden");
        layer.AnyTransition("Flick").When("Start");
        layer.AnyTransition("Hidden").When("End");
        return b.Build();
    }();
    return controller;
}

engine::ui::Image* FullScreenImage(engine::Transform* parent, const char* name,
                                   const std::string& picture, glm::vec4 color) {
    auto* image = engine::ui::CreateImage(parent, name, picture, {0, 0});
    ui::Fill(image);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

}  // namespace

void BuildIntroduction(engine::World& world) {
    PaintHintPictures();
    auto& pictures = engine::render::Pictures::Shared();
    if (!pictures.Known(PitBackdrop))
        pictures.RegisterPainter(PitBackdrop, 270, 480, PaintBackdrop);

    // The backdrop covers the main background, under the 3D scene.
    engine::ui::Canvas* back = engine::ui::CreateCanvas(world, "IntroBackground", -90);
    back->afterCameraDepth = -1.0f;
    FullScreenImage(&back->transform(), "Backdrop", PitBackdrop, glm::vec4(1.0f));
    back->gameObject().SetActive(false);

    engine::GameObject* pit = BuildPit(world);
    pit->SetActive(false);
    Skull* skull = BuildSkull(world);

    // Over everything: the flick hint, then the fade screen above it.
    engine::ui::Canvas* top = engine::ui::CreateCanvas(world, "IntroScreen", 900);
    const HintPointer* flick =
        MakeHint(&top->transform(), "FlickHint", FlickHintAnimation(),
                 {{"Flick", "Skull", "Flick the skull up, into the fire!", true}}, -300.0f);
    auto* screen = FullScreenImage(&top->transform(), "Screen", "", {0, 0, 0, 0});
    screen->gameObject().SetActive(false);

    // The stage made the introduction's object; the scenery is hung on it here.
    auto* intro = world.FindObjectOfType<Introduction>(true);
    if (!intro) intro = world.CreateObject("Introduction")->AddComponent<Introduction>();
    intro->screen = screen;
    intro->skullPit = pit;
    intro->pitFire = pit->transform()
                         .Find("PitFire")
                         ->gameObject()
                         .GetComponent<engine::render::ParticleSystem>();
    intro->pitFireFlareUp = pit->transform()
                                .Find("PitFireFlareUp")
                                ->gameObject()
                                .GetComponent<engine::render::ParticleSystem>();
    intro->murkleSkull = skull;
    intro->backgroundCanvas = &back->gameObject();
    intro->flickAnim = flick->animator;
}

}  // namespace murkle::content::first_run

namespace murkle::content {

void BuildFirstRun(engine::World& world) {
    first_run::BuildIntroduction(world);
    first_run::BuildTutorial(world);
}

}  // namespace murkle::content
