// The climbs' pieces as a designer would make them: the jump's four platforms, the ground, the
// crumbling remnant, the launch flare and the imp; the dodge's spikes and wall pieces; and the
// pictures of the scrolling background panels.
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/common.h"
#include "content/minigames/climb_internal.h"
#include "content/minigames/minigames_internal.h"
#include "engine/anim/anim.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/2d/physics2d.h"
#include "engine/render/pictures.h"
#include "engine/render/render.h"
#include "game/comfort/comfort.h"
#include "game/minigames/dodge/dodge.h"
#include "game/minigames/jump/jump.h"

namespace murkle::content::minigames {
namespace {

using engine::anim::ClipBuilder;
using engine::anim::ControllerBuilder;
using engine::anim::ControllerPtr;
using engine::anim::Interpolation;
using engine::render::MeshPtr;
using engine::render::PictureCanvas;
namespace Shapes = engine::render::Shapes;

// Parts stretch this unit box to size, so its rounding stretches too: the 0.18 corner on a body
// 1.5 wide and 0.26 high becomes about 0.27 across but only 0.05 up.
MeshPtr Slab() {
    return Cached("climb/slab", [] { return Shapes::RoundedBox({1.0f, 1.0f, 1.0f}, 0.18f, 4); });
}
// The dodge walls' bricks: eighty at a time on screen, each a few dozen pixels across, so their
// corners round in two steps.
MeshPtr Brick() {
    return Cached("climb/brick", [] { return Shapes::RoundedBox({1.0f, 1.0f, 1.0f}, 0.18f, 2); });
}
MeshPtr Ball() {
    return Cached("climb/ball", [] { return Shapes::Sphere(1.0f, 18, 12); });
}
MeshPtr Horn() {
    return Cached("climb/cone", [] { return Shapes::Cone(1.0f, 1.0f, 14); });
}

// A platform's bounce: a squash, then it sinks and shrinks away; a plain one-second life. For
// less motion it only sinks and shrinks away.
ControllerPtr BounceController(bool wanted) {
    // Builds one variant of the graph. The clips address the child named "Look", so the name must
    // match the one BuildPlatform creates; moving that child leaves the root and its collider
    // where they are.
    auto make = [](bool calm) {
        ControllerBuilder b("PlatformBounce");
        b.Trigger("Bounce");
        auto& base = b.Layer("Base");
        // Pins scale and height to their rest values, the same two tracks that Bounce moves, so a
        // waiting platform has a defined pose.
        const auto still = ClipBuilder("Still")
                               .Length(1.0f)
                               .Vec3("Look", "localScale", {{0, glm::vec3(1)}})
                               .Curve("Look", "localPosition.y", {{0, 0}})
                               .Build();
        const glm::vec3 squash = calm ? glm::vec3(1.0f) : glm::vec3(1.15f, 0.6f, 1.1f);
        // The lively clip squashes to 0.6 of the height at 0.1 s, is back to full size at 0.25 s,
        // then shrinks to 0.05 while sinking 0.8 by the end. The calm one keeps scale 1 until 0.25
        // s, so it shows just the last part.
        const auto bounce =
            ClipBuilder("Bounce")
                .Length(1.0f)
                .Vec3("Look", "localScale",
                      {{0, glm::vec3(1)},
                       {0.1f, squash},
                       {0.25f, glm::vec3(1.0f)},
                       {1.0f, glm::vec3(0.05f)}},
                      Interpolation::Smooth)
                .Curve("Look", "localPosition.y", {{0, 0}, {0.1f, calm ? 0.0f : -0.1f}, {1, -0.8f}})
                .Build();
        base.State("Still", still).State("Bounce", bounce);
        // The trigger works from whichever state is current, and no transition leads back to
        // Still: this graph does not restore a platform that has bounced.
        base.AnyTransition("Bounce").When("Bounce");
        return b.Build();
    };
    // Both variants are built on the first call and shared from then on. Here `still` is the calm
    // controller, not the clip of that name above, and `wanted` being true means less motion.
    static const ControllerPtr lively = make(false), still = make(true);
    return wanted ? still : lively;
}

// One row of the platform table. A row's position is the platform's kind, so reordering rows
// changes the list PlatformTemplates returns and the stone BuildPlatformHalf copies from row 0.
struct PlatformLook {
    const char* path;
    // Passed on to Platform, and also picks the decoration: above 19 adds the dome, exactly 0 adds
    // the cracks. A new value can therefore change the look as well.
    float jumpForce;
    bool moving;
    glm::vec4 top, body;
    glm::vec3 glow;
    // Sets both the drawn body and the landing edge, which keeps what is seen and what is touched
    // in step.
    float width;
};

// Plain mossy stone, the rare launch pad, the cracked coffin lid that gives way, the bone
// raft that drifts from side to side.
const PlatformLook PlatformLooks[] = {
    {"Prefabs/Minigames/Jump/Platform_0",
     10.0f,
     false,
     {0.42f, 0.78f, 0.5f, 1},
     {0.44f, 0.42f, 0.55f, 1},
     {},
     1.5f},
    {"Prefabs/Minigames/Jump/Platform_1",
     22.0f,
     false,
     {0.55f, 1.0f, 0.75f, 1},
     {0.2f, 0.5f, 0.45f, 1},
     {0.15f, 0.6f, 0.4f},
     1.3f},
    {"Prefabs/Minigames/Jump/Platform_2",
     0.0f,
     false,
     {0.55f, 0.36f, 0.22f, 1},
     {0.38f, 0.24f, 0.15f, 1},
     {},
     1.5f},
    {"Prefabs/Minigames/Jump/Platform_3",
     10.0f,
     true,
     {0.95f, 0.92f, 0.82f, 1},
     {0.78f, 0.74f, 0.66f, 1},
     {},
     1.4f},
};

// Makes the landing surface a single line centred on the root, with no sides or underside to bump
// into. A width of 1.5 runs from -0.75 to 0.75. Zero friction keeps a landing from dragging on
// sideways movement.
void AddEdge(engine::GameObject& root, float width, float height) {
    auto* edge = root.AddComponent<engine::physics2d::EdgeCollider2D>();
    edge->points = {{-width * 0.5f, height}, {width * 0.5f, height}};
    edge->oneWay = true;
    edge->friction = 0.0f;
}

// Splits the platform in two: the meshes go under "Look", which the animator may squash and
// shrink, while the collider, Platform and Animator sit on the root and are not deformed by it.
void BuildPlatform(engine::GameObject& root, const PlatformLook& look) {
    engine::World& world = root.world();
    engine::GameObject* shape = world.CreateObject("Look", &root.transform());
    Parts parts(*shape);
    parts.Add("Body", Slab(), look.body, {0, -0.06f, 0}, {}, {look.width, 0.26f, 0.7f});
    parts.Add("Top", Slab(), look.top, {0, 0.08f, 0}, {}, {look.width * 1.04f, 0.1f, 0.74f},
              look.glow);
    if (look.jumpForce > 19.0f)  // the launch pad: a glowing dome
        parts.Add("Pad", Ball(), {0.7f, 1.0f, 0.85f, 1}, {0, 0.12f, 0}, {}, {0.45f, 0.12f, 0.3f},
                  {0.4f, 1.0f, 0.7f});
    // The exact comparison works because the value comes straight from a literal 0 in the table
    // and is never computed.
    if (look.jumpForce == 0.0f) {  // cracks across the lid
        // Centred at 0.14, just above the slab's surface at 0.13, so the cracks are not buried in
        // it, and shifted to -z, the side the camera looks from.
        for (float x : {-0.35f, 0.15f, 0.45f})
            parts.Add("Crack", Slab(), {0.15f, 0.08f, 0.05f, 1}, {x, 0.14f, -0.2f}, {0, 0, 25},
                      {0.05f, 0.02f, 0.3f});
    }
    if (look.moving) {  // bone ends
        for (float side : {-1.0f, 1.0f})
            parts.Add("Knob", Ball(), look.top, {side * look.width * 0.5f, 0.02f, 0}, {},
                      glm::vec3(0.2f));
    }
    // The height matches the top slab: its centre at 0.08 plus half its 0.1 thickness gives 0.13.
    // Change one and the other must follow, or the pet lands above or below the visible surface.
    AddEdge(root, look.width, 0.13f);
    auto* platform = root.AddComponent<Platform>();
    platform->jumpForce = look.jumpForce;
    platform->moving = look.moving;
    platform->highLaunchEffect = LaunchEffectTemplate;
    platform->platformHalf = PlatformHalfTemplate;
    auto* anim = root.AddComponent<engine::anim::Animator>();
    // The setting is read when this builder runs and is not watched afterwards.
    anim->SetController(BounceController(Comfort::Instance().settings().reducedMotion));
    platform->myAnim = anim;
}

// The ground the climb starts from: wide, solid, never used up.
void BuildGround(engine::GameObject& root) {
    engine::World& world = root.world();
    engine::GameObject* shape = world.CreateObject("Look", &root.transform());
    Parts parts(*shape);
    parts.Add("Earth", Slab(), {0.3f, 0.26f, 0.38f, 1}, {0, -0.6f, 0.5f}, {}, {8.0f, 1.2f, 2.0f});
    parts.Add("Grass", Slab(), {0.32f, 0.55f, 0.42f, 1}, {0, 0.0f, 0.5f}, {}, {8.2f, 0.2f, 2.1f});
    // The tilt follows the position, so the stones lean apart: -2.4 gives -7.2 degrees and 2.6
    // gives 7.8. At z 1.2 they stand behind the line the pet climbs on.
    for (float x : {-2.4f, -1.1f, 1.4f, 2.6f})
        parts.Add("Stone", Slab(), {0.6f, 0.6f, 0.7f, 1}, {x, 0.35f, 1.2f}, {0, 0, x * 3.0f},
                  {0.45f, 0.7f, 0.15f});
    // 0.1 is the top of the grass, which is 0.2 thick and centred on 0. The edge is 8.0 wide, so
    // the 8.2 of grass overhangs it by 0.1 at each end.
    AddEdge(root, 8.0f, 0.1f);
    auto* platform = root.AddComponent<Platform>();
    // Only this flag marks the ground. The jump force keeps Platform's own default, and no
    // animator is attached, so nothing here can squash or shrink it.
    platform->isGiant = true;
}

// What is left of a plain platform: two halves that tumble down and fade.
class Crumble : public engine::Component {
protected:
    // Moves every child of the root as a falling half, so anything else put under that root would
    // tumble too. The speed grows before it is applied; by 1.2 s it is about 10.8 and the halves
    // have dropped some 6.5 units.
    void Update() override {
        age_ += world().deltaTime();
        speed_ += 9.0f * world().deltaTime();
        for (engine::Transform* half : transform().children()) {
            // The side is read from the sign of x each frame. It cannot flip, because the halves
            // start at -0.38 and 0.38 and only move outwards.
            const float side = half->localPosition.x < 0.0f ? -1.0f : 1.0f;
            half->localPosition += glm::vec3(side * 0.6f, -speed_, 0) * world().deltaTime();
            // The angle is set from the age and not added up, so it does not depend on the frame
            // rate: after one second the halves have turned 90 degrees in opposite directions.
            half->SetLocalEulerAngles({0, 0, side * -age_ * 90.0f});
        }
        // Comes after the loop, so the children are not destroyed while they are being walked
        // through.
        if (age_ > 1.2f) world().Destroy(&gameObject());
    }

private:
    float age_ = 0.0f, speed_ = 0.0f;
};

void BuildPlatformHalf(engine::GameObject& root) {
    Parts parts(root);
    const PlatformLook& look = PlatformLooks[0];
    // Each half is 0.7 wide and centred 0.38 out, so it spans 0.03 to 0.73. Together they cover
    // 1.46, close to the 1.5 of the plain platform they replace, with a thin gap at the break.
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject* half = root.world().CreateObject("Half", &root.transform());
        half->transform().localPosition = {side * 0.38f, 0, 0};
        Parts(*half).Add("Stone", Slab(), look.body, {}, {}, {0.7f, 0.24f, 0.6f});
    }
    root.AddComponent<Crumble>();
}

// The flare of a high launch: green sparks bursting downwards from the pad.
void BuildLaunchEffect(engine::GameObject& root) {
    auto* s = root.AddComponent<engine::render::ParticleSystem>();
    s->looping = false;
    s->duration = 1.0f;
    // With no steady emission and no looping, the single burst of 40 at time 0 is the whole
    // effect.
    s->emissionRate = 0.0f;
    s->bursts = {{0.0f, 40}};
    s->startLifetime = {0.5f, 1.0f};
    s->startSpeed = {2.0f, 5.0f};
    s->startSize = {0.15f, 0.35f};
    s->startColor = {{0.5f, 1.0f, 0.7f, 1.0f}, {0.9f, 1.0f, 0.6f, 1.0f}};
    s->direction = {0, -1, 0};
    s->spreadAngle = 70.0f;
    s->additive = true;
    s->picture = SparkPicture;
    // The keys stay white and change only in alpha, so the sparks fade out without shifting from
    // their start colours.
    s->colorOverLife.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
}

// A small horned imp with glowing eyes, bobbing where it waits.
class Bob : public engine::Component {
protected:
    // Sways the "Look" child and not the root, so the imp's collider stays still while the picture
    // moves 0.12 up and down. At 3 radians a second one bob takes about 2.1 s.
    void Update() override {
        t_ += world().deltaTime();
        if (engine::Transform* look = transform().Find("Look"))
            look->localPosition.y = 0.12f * std::sin(t_ * 3.0f);
    }

private:
    float t_ = 0.0f;
};

void BuildImp(engine::GameObject& root) {
    engine::GameObject* look = root.world().CreateObject("Look", &root.transform());
    Parts parts(*look);
    const glm::vec4 skin{0.55f, 0.12f, 0.2f, 1}, dark{0.25f, 0.05f, 0.1f, 1};
    parts.Add("Body", Ball(), skin, {}, {}, glm::vec3(0.34f));
    // Mirrors the paired parts: `side` flips both the x position and the tilt, so the horn at 0.18
    // leans -25 degrees and the one at -0.18 leans 25.
    for (float side : {-1.0f, 1.0f}) {
        parts.Add("Horn", Horn(), dark, {side * 0.18f, 0.33f, 0}, {0, 0, side * -25.0f},
                  {0.08f, 0.22f, 0.08f});
        parts.Add("Eye", Ball(), {1, 0.85f, 0.3f, 1}, {side * 0.12f, 0.07f, 0.28f}, {},
                  glm::vec3(0.07f), {1.0f, 0.8f, 0.2f});
        parts.Add("Wing", Slab(), dark, {side * 0.42f, 0.05f, -0.05f}, {0, 0, side * 30.0f},
                  {0.35f, 0.18f, 0.03f});
    }
    // Fits the body, not the silhouette: the wings are centred 0.42 out, beyond the circle's 0.36,
    // so brushing a wing tip is no contact.
    root.AddComponent<engine::physics2d::CircleCollider2D>()->radius = 0.36f;
    root.AddComponent<ImpObstacleChase>();
    root.AddComponent<Bob>();
}

// ---- dodge ----

// A spike points away from the wall it stands on, also after switching walls.
class SpikeFacing : public engine::Component {
protected:
    // Runs late so that a move made in the same frame's Update is already seen. It writes only the
    // rotation while the shift clip writes only the scale, so the two can share "Look".
    void LateUpdate() override {
        // The spike is modelled pointing up. On the right, 90 degrees turns up into left, towards
        // the shaft's middle; on the left, -90 turns it right. An x of exactly 0 counts as left.
        if (engine::Transform* look = transform().Find("Look"))
            look->SetLocalEulerAngles({0, 0, transform().position().x > 0.0f ? 90.0f : -90.0f});
    }
};

// A spike about to shift pulses as a warning; for less motion it pulses less, and slower.
ControllerPtr ShiftController(bool wanted) {
    auto make = [](bool calm) {
        ControllerBuilder b("SpikeShift");
        b.Trigger("Shift");
        auto& base = b.Layer("Base");
        const auto still = ClipBuilder("Still")
                               .Length(1.0f)
                               .Vec3("Look", "localScale", {{0, glm::vec3(1)}})
                               .Build();
        const float beat = calm ? 0.6f : 0.3f;
        // The loop ends on the scale it starts with, so the pulse repeats without a jump. `beat`
        // is the length of a whole pulse, with the peak halfway: at 0.15 s lively, 0.3 s calm.
        const auto shake = ClipBuilder("Shake")
                               .Loop()
                               .Length(beat)
                               .Vec3("Look", "localScale",
                                     {{0, glm::vec3(1)},
                                      {beat * 0.5f, glm::vec3(calm ? 1.06f : 1.2f)},
                                      {beat, glm::vec3(1)}},
                                     Interpolation::Smooth)
                               .Build();
        base.State("Still", still).State("Shake", shake);
        // Leads one way only, from Still: once started, the pulse loops on, as no transition
        // leaves Shake.
        base.Transition("Still", "Shake").When("Shift");
        return b.Build();
    };
    static const ControllerPtr lively = make(false), still = make(true);
    return wanted ? still : lively;
}

// Nests three levels: an empty root, the tagged "Spike" with trigger, animator and scripts, and
// under it "Look" with the meshes. Both the shift clip and SpikeFacing find "Look" by name
// directly below "Spike".
void BuildSpike(engine::GameObject& root) {
    engine::World& world = root.world();
    engine::GameObject* spike = world.CreateObject("Spike", &root.transform());
    spike->tag = "Spook";
    engine::GameObject* look = world.CreateObject("Look", &spike->transform());
    Parts parts(*look);
    parts.Add("Base", Slab(), {0.3f, 0.28f, 0.36f, 1}, {0, -0.35f, 0}, {}, {0.5f, 0.2f, 0.5f});
    parts.Add("Point", Horn(), {0.82f, 0.84f, 0.9f, 1}, {0, 0.05f, 0}, {}, {0.26f, 0.75f, 0.26f});
    parts.Add("Glint", Horn(), {1, 0.5f, 0.5f, 1}, {0, 0.33f, 0}, {}, {0.08f, 0.2f, 0.08f},
              {0.6f, 0.1f, 0.1f});
    auto* shape = spike->AddComponent<engine::physics2d::BoxCollider2D>();
    // The long side lies along x although the spike is modelled upright, because SpikeFacing turns
    // only "Look" and this box stays unturned. On the wall the spike lies sideways, 0.7 long and
    // 0.45 across.
    shape->size = {0.7f, 0.45f};
    shape->isTrigger = true;
    // The animator is handed to Spike here and given its controller in the next statement; both
    // refer to the same component.
    spike->AddComponent<Spike>()->anim = spike->AddComponent<engine::anim::Animator>();
    spike->GetComponent<engine::anim::Animator>()->SetController(
        ShiftController(Comfort::Instance().settings().reducedMotion));
    spike->AddComponent<SpikeFacing>();
}

void BuildWall(engine::GameObject& root) {
    Parts parts(root);
    const glm::vec4 stone{0.24f, 0.22f, 0.32f, 1}, mortar{0.16f, 0.14f, 0.22f, 1};
    // Ten units tall and centred at 5, so a wall piece reaches from its root up to 10. Its front
    // lies at z -0.1, and the bricks, reaching -0.15, stand out from the mortar by 0.05.
    parts.Add("Face", Slab(), mortar, {0, 5, 0.4f}, {}, {1.2f, 10.0f, 1.0f});
    // The bricks, each its own shade, are one mesh: one draw for the wall's twenty.
    const MeshPtr bricks = Cached("climb/bricks", [] {
        auto mesh = std::make_shared<engine::render::Mesh>();
        for (int row = 0; row < 10; ++row)
            for (int i = 0; i < 2; ++i) {
                // Staggers the rows: even ones have bricks centred at -0.45 and 0.05, odd ones at
                // 0.0 and 0.5. Each brick is 0.46 wide in a 0.5 step, which leaves a 0.04 joint.
                const float x =
                    (row % 2 == 0 ? -0.25f : 0.2f) + static_cast<float>(i) * 0.5f - 0.2f;
                // A sine of the brick's indices stands in for chance, so the pattern is the same
                // each time. The shade stays between 0.8 and 1.0; the first brick gets 0.9.
                const float shade = 0.9f + 0.1f * std::sin(static_cast<float>(row * 7 + i * 3));
                // The scale applies first and the move second, so the offsets are not shrunk. Rows
                // sit at 0.5 to 9.5 and, 0.9 high, leave a 0.1 joint.
                const glm::mat4 place = glm::scale(
                    glm::translate(glm::mat4(1.0f), {x, 0.5f + static_cast<float>(row), 0.0f}),
                    {0.46f, 0.9f, 0.3f});
                // Position and shade are baked into the vertices, since the merged mesh has just
                // one placement and one colour, the stone passed to Add.
                mesh->Append(*Brick(), place, glm::vec4(shade, shade, shade, 1));
            }
        return mesh;
    });
    parts.Add("Bricks", bricks, stone);
}

// ---- panel pictures ----

void PaintPanel(PictureCanvas& c, int kind) {
    // Shapes are placed by fractions of the canvas but have fixed pixel sizes, such as the
    // 32-pixel tombs, so a different canvas size would change their proportions. Any kind other
    // than 0 and 1 paints the stars.
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    if (kind == 0) {  // tombs and crooked crosses on a hill
        for (int i = 0; i < 9; ++i) {
            const float x = w * (0.06f + 0.11f * static_cast<float>(i));
            const float top = h * (0.22f + 0.08f * std::sin(static_cast<float>(i) * 2.3f));
            c.FillRoundedRect({x - 16, 0}, {x + 16, top}, 14, {0.18f, 0.15f, 0.3f, 0.85f});
            // Tombs 1, 4 and 7 get a cross: an upright 44 pixels tall with a bar 24 to 32 pixels
            // above the stone.
            if (i % 3 == 1) {
                c.FillRoundedRect({x - 4, top}, {x + 4, top + 44}, 2, {0.18f, 0.15f, 0.3f, 0.85f});
                c.FillRoundedRect({x - 16, top + 24}, {x + 16, top + 32}, 2,
                                  {0.18f, 0.15f, 0.3f, 0.85f});
            }
        }
        // Painted last to cover the feet of the tombs. At 12% of the height it stays below the
        // lowest tomb, which reaches at least 14%.
        c.FillRoundedRect({0, 0}, {w, h * 0.12f}, 0, {0.14f, 0.12f, 0.24f, 0.9f});
    } else if (kind == 1) {  // wisps of mist and far ruined towers
        for (int i = 0; i < 4; ++i) {
            const float x = w * (0.15f + 0.24f * static_cast<float>(i));
            const float top = h * (0.35f + 0.15f * static_cast<float>(i % 2));
            c.FillRoundedRect({x - 22, h * 0.05f}, {x + 22, top}, 6, {0.2f, 0.18f, 0.34f, 0.6f});
            c.FillRoundedRect({x - 30, top}, {x + 30, top + 18}, 4, {0.2f, 0.18f, 0.34f, 0.6f});
        }
        // Each band is 5% high and starts 7% above the one before, leaving a 2% gap, and shifts
        // 10% to the right: the first spans 10% less than half the width from the left edge, the
        // last 40% to 85%.
        for (int i = 0; i < 5; ++i)
            c.FillRoundedRect(
                {w * 0.1f * static_cast<float>(i), h * (0.55f + 0.07f * static_cast<float>(i))},
                {w * (0.45f + 0.1f * static_cast<float>(i)),
                 h * (0.6f + 0.07f * static_cast<float>(i))},
                12, {0.75f, 0.8f, 1.0f, 0.12f});
    } else {  // stars and drifting souls
        // The wrapped multiples scatter the stars the same way on each painting. On a width of
        // 512, star 6 falls at 583.8 - 512 = 71.8. The radii cycle through 1.5, 2.5 and 3.5.
        for (int i = 0; i < 40; ++i) {
            const float x = std::fmod(static_cast<float>(i) * 97.3f, w);
            const float y = std::fmod(static_cast<float>(i) * 61.7f + 13.0f, h);
            c.FillCircle({x, y}, 1.5f + static_cast<float>(i % 3), {1, 1, 0.9f, 0.7f});
        }
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 at{w * (0.2f + 0.2f * static_cast<float>(i)),
                               h * (0.3f + 0.12f * static_cast<float>(i % 3))};
            // Both ends share one hue and differ only in alpha, so the glow thins out without a
            // dark rim.
            c.RadialGradient(at, 40, {0.7f, 1.0f, 0.95f, 0.45f}, {0.7f, 1.0f, 0.95f, 0.0f});
        }
    }
}

}  // namespace

void RegisterClimbContent() {
    auto& pictures = engine::render::Pictures::Shared();
    // The first picture stands for all three, as they are registered together; a new one must stay
    // in this loop.
    if (!pictures.Known(ClimbPanelPictures[0]))
        for (size_t i = 0; i < ClimbPanelPictures.size(); ++i) {
            // The picture's index is the kind PaintPanel draws, so the order of ClimbPanelPictures
            // decides which name gets which scene. It is captured by value because the loop
            // variable is gone once the loop ends.
            const int kind = static_cast<int>(i);
            pictures.RegisterPainter(ClimbPanelPictures[i], 512, 512,
                                     [kind](PictureCanvas& c) { PaintPanel(c, kind); });
        }
    auto& resources = engine::Resources::Shared();
    // The builder keeps a reference to its row, which stays valid because the table lives as long
    // as the program.
    for (const PlatformLook& look : PlatformLooks)
        resources.RegisterTemplate(
            look.path, [&look](engine::GameObject& root) { BuildPlatform(root, look); });
    resources.RegisterTemplate(GroundTemplate, BuildGround);
    resources.RegisterTemplate(PlatformHalfTemplate, BuildPlatformHalf);
    resources.RegisterTemplate(LaunchEffectTemplate, BuildLaunchEffect);
    resources.RegisterTemplate(ImpTemplate, BuildImp);
    resources.RegisterTemplate(SpikeTemplate, BuildSpike);
    resources.RegisterTemplate(WallTemplate, BuildWall);
    // The climbs' coin: the minigames' coin, sized for the climbs' closer camera.
    resources.RegisterTemplate(ClimbCoinTemplate, [](engine::GameObject& root) {
        // The shared coin is looked up when this builder runs, not at registration, so it only has
        // to be registered by then. If it is not found, just the scale below is applied.
        if (const engine::TemplateBuilder* coin =
                engine::Resources::Shared().FindTemplate(CoinTemplate))
            (*coin)(root);
        constexpr float Scale = 0.36f;
        root.transform().localScale = glm::vec3(Scale);
        // The radius is in the scaled coin's own units, so it is divided by the scale: 0.45 / 0.36
        // = 1.25, which the scale brings back to 0.45.
        if (auto* touch = root.GetComponentInChildren<engine::physics2d::CircleCollider2D>(true))
            touch->radius = 0.45f / Scale;  // the pet's body touches it within 0.45
    });
}

// Keeps the table's order, so an index into the result is the platform's kind: 0 the plain stone,
// 1 the launch pad, 2 the lid, 3 the raft.
std::vector<std::string> PlatformTemplates() {
    std::vector<std::string> paths;
    for (const PlatformLook& look : PlatformLooks)
        paths.emplace_back(look.path);
    return paths;
}

}  // namespace murkle::content::minigames
