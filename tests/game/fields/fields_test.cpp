// The tool play fields: the difficulty steps, the chain's retraction, souls herded, led and
// held, a tool lost to a close imp and the lives, the claw's states and the creature clusters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/2d/physics2d.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/minigames/fields/fields.h"

namespace murkle {
namespace {

using SoulState = SoulBehaviour::SoulState;

// The second argument is the number of souls collected before this one, so row 0 is the first
// soul. Each row starts from a fresh Difficulty, so its values come from that one step and do not
// build on the row above. The row for 3 and the row for 12 both show the starting values.
TEST(FieldRules, SoulsCollectedRaiseTheDifficultyByTheTable) {
    struct Case {
        int32_t before;
        float frequency;
        int32_t imps, souls;
        float speed;
    };
    const Case cases[] = {
        {0, 4.5f, 3, 2, 0.45f},  {1, 4.0f, 3, 2, 0.45f},
        {2, 3.5f, 3, 1, 0.45f},  {3, 5.0f, 2, 1, 0.25f},  // the fourth soul changes nothing
        {4, 2.5f, 3, 2, 0.45f},  {7, 2.0f, 3, 2, 0.45f},
        {11, 1.0f, 3, 1, 0.45f}, {12, 5.0f, 2, 1, 0.25f},
    };
    for (const Case& c : cases) {
        fields::Difficulty d;
        fields::SoulCollected(d, c.before);
        EXPECT_FLOAT_EQ(d.impSpawnFrequency, c.frequency) << c.before;
        EXPECT_EQ(d.impMaxCount, c.imps) << c.before;
        EXPECT_EQ(d.soulMaxCount, c.souls) << c.before;
        EXPECT_NEAR(d.impSpeed, c.speed, 1e-6f) << c.before;
    }
}

TEST(FieldRules, AChainPulledBackDropsItsMarkersOneByOneAndStopsAtItsOrigin) {
    fields::Chain chain;
    const glm::vec3 origin{0.0f, 4.5f, 0.0f};
    chain.SetUp({0.0f, 6.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 6, origin);
    ASSERT_EQ(chain.path.size(), 6u);
    // One piece is drawn between each pair of neighbouring markers, so there is always one fewer
    // piece than markers.
    EXPECT_EQ(chain.drawn.size(), 5u);
    EXPECT_EQ(chain.path.back(), origin);
    glm::vec3 head = origin;
    // 41 steps of 0.05 make 2.05 units, which holds 8 whole quarters. The extra step keeps
    // rounding from losing the eighth marker, which is due at exactly 2.0.
    for (int i = 0; i < 41; ++i) {  // out to the side, a little over 2 units
        head += glm::vec3(0.05f, 0.0f, 0.0f);
        chain.PlaceMarkers(head);
    }
    const size_t longest = chain.path.size();
    EXPECT_EQ(longest, 6u + 8u) << "a marker each quarter unit";
    float angle = 0.0f;
    size_t previous = longest;
    int steps = 0;
    // At 0.2 a step the 2.05 units need about ten steps. The limit of 100 only keeps a chain that
    // never arrives from looping for ever.
    while (glm::length(head - origin) > 0.1f && steps++ < 100) {
        // Each call pulls back 10 units a second for 0.02 s, which is 0.2 units. That is less than
        // the quarter unit between markers, so one call can pass at most one of them.
        chain.Retract(10.0f * 0.02f, head, angle, origin);
        EXPECT_LE(chain.path.size(), previous);
        EXPECT_LE(previous - chain.path.size(), 1u) << "one marker a step at this speed";
        previous = chain.path.size();
    }
    EXPECT_LE(glm::length(head - origin), 0.1f);
    // All 8 markers laid on the way out are gone, and the 6 from the set-up remain.
    EXPECT_EQ(chain.path.size(), 6u);
    EXPECT_EQ(chain.drawn.size(), 5u);
}

// A field whose creator hands out a plain test tool and makes no creatures of its own. Each test
// puts souls and imps exactly where it needs them, so the distances in the checks are known.
class ToolField : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;
    void SetUp() override {
        auto& resources = engine::Resources::Shared();
        resources.RegisterTemplate("Test/ChaseTool", [](engine::GameObject& r) {
            auto* s = r.AddComponent<engine::physics::SphereCollider>();
            s->radius = 1.0f;
            s->isTrigger = true;
            r.AddComponent<GrabTool_Chase>();
        });
        engine::GameObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().localPosition = {0, 0, -10};
        cam->AddComponent<engine::render::Camera>()->fieldOfView = 60.0f;
        engine::GameObject* root = world.CreateObject("Creator");
        creator = root->AddComponent<MinigameObjectCreator>();
        // Has to be set before the first frame, because the creator makes its first tool from this
        // template and the tests expect a tool to be there after the set-up.
        creator->toolReference = "Test/ChaseTool";
        gameOver = world.CreateObject("GameOver");
        gameOver->SetActive(false);
        creator->gameOverCanvas = gameOver;
        creator->impMaxCount = 0;  // no imp or soul of their own: the tests place them
        Run(Frame);
        // Set once the first frame has run, so whatever limits the start-up leaves behind, the
        // creator adds no soul or imp during the test.
        creator->impMaxCount = creator->soulMaxCount = 0;
    }
    void Run(float seconds) {
        // The small margin absorbs rounding in the summed time. Run(0.1f) gives six frames, and
        // without the margin a sum just under 0.1 could add a seventh.
        for (float t = 0.0f; t < seconds - 1e-4f; t += Frame) {
            world.Step(Frame);
            engine::Input::Of(world).EndFrame();  // as a host does after each frame
        }
    }
    SoulBehaviour* Soul(glm::vec3 at) {
        engine::GameObject* o = world.CreateObject("Soul");
        o->tag = "Soul";
        o->transform().localPosition = at;
        auto* s = o->AddComponent<engine::physics::SphereCollider>();
        s->radius = 0.2f;
        s->isTrigger = true;
        return o->AddComponent<SoulBehaviour>();
    }
    ImpBehaviour* Imp(glm::vec3 at) {
        engine::GameObject* o = world.CreateObject("Imp");
        o->tag = "Imp";
        o->transform().localPosition = at;
        auto* s = o->AddComponent<engine::physics::SphereCollider>();
        s->radius = 0.1f;
        s->isTrigger = true;
        auto* imp = o->AddComponent<ImpBehaviour>();
        // The target is far off so that the imp does not count as arrived while a test is using
        // it.
        imp->targetPos = at + glm::vec3(50.0f, 0.0f, 0.0f);
        imp->speed = 0.0f;  // stays where it is put, travelling or chasing
        imp->creator = creator;
        return imp;
    }
    // Asks the creator each time, since a lost tool is replaced and an old pointer would no longer
    // be the current one.
    engine::GameObject* Tool() { return creator->GetCurrentToolRef(); }
    engine::World world;
    MinigameObjectCreator* creator = nullptr;
    engine::GameObject* gameOver = nullptr;
};

TEST_F(ToolField, AChasedSoulIsHerdedUpAndAwayAndALoneSoulKeepsWandering) {
    ASSERT_NE(Tool(), nullptr);
    // The first soul is about 0.71 from the tool, inside the tool's radius of 1. The lone soul is
    // 2 away, beyond both radii together (1.2), so only the first is chased.
    Tool()->transform().SetPosition({0.5f, -3.0f, 0.0f});
    SoulBehaviour* soul = Soul({0.0f, -2.5f, 0.0f});
    SoulBehaviour* lone = Soul({2.5f, -3.0f, 0.0f});
    Run(0.1f);
    EXPECT_EQ(soul->myState, SoulState::CHASED);
    EXPECT_EQ(lone->myState, SoulState::WANDER);
    const glm::vec3 before = soul->transform().position();
    Run(0.5f);
    const glm::vec3 after = soul->transform().position();
    EXPECT_GT(after.y, before.y);
    EXPECT_LT(after.x, before.x) << "away from the tool on its right";
    // A soul no tool has taken that touches the portal goes on wandering.
    lone->SetState(SoulState::PORTAL);
    Run(Frame);
    EXPECT_EQ(lone->myState, SoulState::WANDER);
    EXPECT_FALSE(lone->gameObject().destroyed());
    EXPECT_EQ(creator->soulsCollected, 0);
}

TEST_F(ToolField, AnImpWithinPoint3DestroysTheToolAndTheThirdLossEndsTheField) {
    engine::GameObject* tool = Tool();
    tool->transform().SetPosition({0.0f, 0.0f, 0.0f});
    // 0.31 here and 0.29 further down lie on either side of the 0.3 limit.
    ImpBehaviour* far = Imp({0.31f, 0.0f, 0.0f});
    Run(0.05f);
    EXPECT_FALSE(tool->destroyed()) << "0.31 is not close enough";
    EXPECT_EQ(creator->toolLivesLeft, 3);
    // Moved away and not destroyed, so that it cannot take part in the three losses counted below.
    far->transform().SetPosition({50.0f, 50.0f, 0.0f});
    for (int lost = 1; lost <= 3; ++lost) {
        engine::GameObject* current = Tool();
        ASSERT_NE(current, nullptr) << lost;
        // A replacement tool need not appear at the centre, and the imp's distance is measured
        // from there.
        current->transform().SetPosition({0.0f, 0.0f, 0.0f});
        ImpBehaviour* near = Imp({0.0f, 0.29f, 0.0f});
        // Stops on the frame the life is lost, or after half a second at most. Running on with the
        // imp still in place could cost the next tool as well and spoil the count.
        for (int frame = 0; frame < 30 && creator->toolLivesLeft > 3 - lost; ++frame)
            Run(Frame);
        EXPECT_EQ(creator->toolLivesLeft, 3 - lost);
        near->transform().SetPosition({-50.0f, 50.0f, 0.0f});  // out of the next tool's way
        Run(Frame);
    }
    EXPECT_EQ(Tool(), nullptr) << "no tool after the last life";
    EXPECT_TRUE(gameOver->activeSelf());
}

TEST_F(ToolField, AGuidedSoulFollowsItsToolAndAForcedOneRidesIt) {
    Tool()->transform().SetPosition({0.0f, 5.0f, 0.0f});  // the field's own tool out of reach
    SoulBehaviour* soul = Soul({0.0f, 0.0f, 0.0f});
    engine::GameObject* tool = world.CreateObject("Wisp");
    tool->transform().localPosition = {2.0f, 0.0f, 0.0f};
    // The target is given before the state, because both the guided and the forced state take
    // their position from it.
    soul->SetTargetObject(tool);
    soul->SetState(SoulState::GUIDED);
    Run(0.5f);
    // The tool is 2 units to the right, so a soul that follows it must have moved clearly in that
    // direction after half a second.
    EXPECT_GT(soul->transform().position().x, 0.3f);
    soul->SetState(SoulState::FORCED);
    Run(0.05f);
    // Exact equality is meant: a forced soul takes over the tool's position and does not merely
    // come near it.
    EXPECT_EQ(soul->transform().position(), tool->transform().position());
}

// ---- the claw ----

class ClawField : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;
    void SetUp() override {
        engine::GameObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().localPosition = {0, 0, -10};
        camera = cam->AddComponent<engine::render::Camera>();
        camera->fieldOfView = 60.0f;
        engine::GameObject* o = world.CreateObject("Claw");
        trigger = o->AddComponent<engine::physics2d::CircleCollider2D>();
        trigger->radius = 0.3f;
        trigger->isTrigger = true;
        claw = o->AddComponent<ForceClaw>();
        Run(Frame);
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += Frame) {
            world.Step(Frame);
            engine::Input::Of(world).EndFrame();  // as a host does after each frame
        }
    }
    void Hold(glm::vec3 at) {
        // Touches are given in screen points, so the world position goes through the camera first.
        // The finger stays down over the following frames until Release.
        engine::Input::Of(world).FingerDown(0, glm::vec2(camera->WorldToScreenPoint(at)));
    }
    void Release() { engine::Input::Of(world).FingerUp(0); }
    engine::World world;
    engine::render::Camera* camera = nullptr;
    engine::physics2d::CircleCollider2D* trigger = nullptr;
    ForceClaw* claw = nullptr;
};

// Walks once round the claw's states: idle, following, paused at the finger, retracting after
// release, idle again. The waits are chosen to land inside each state, so a change of the claw's
// speed may need new times here.
TEST_F(ClawField, TheClawFollowsTheFingerAndWindsBackWhenLetGo) {
    using State = ForceClaw::ClawState;
    EXPECT_EQ(claw->myState, State::IDLE);
    EXPECT_EQ(claw->transform().position(), claw->originPoint);
    Hold({0.0f, 0.0f, 0.0f});
    Run(0.2f);
    EXPECT_EQ(claw->myState, State::FOLLOW);
    Run(0.6f);
    EXPECT_EQ(claw->myState, State::PAUSE) << "at the finger";
    EXPECT_NEAR(claw->transform().position().y, 0.0f, 0.2f);
    Release();
    Run(0.1f);
    EXPECT_EQ(claw->myState, State::RETRACT);
    Run(1.0f);
    EXPECT_EQ(claw->myState, State::IDLE);
    EXPECT_LE(glm::length(claw->transform().position() - claw->originPoint), 0.1f);
}

TEST_F(ClawField, AGrabWhileFollowingIsHauledBackAtHalfTheFollowSpeed) {
    Hold({0.0f, 2.0f, 0.0f});
    Run(0.4f);
    // The claw must still be on its way when the imp appears, since this test is about a catch
    // made while following.
    ASSERT_EQ(claw->myState, ForceClaw::ClawState::FOLLOW);
    engine::GameObject* imp = world.CreateObject("Imp");
    imp->tag = "Imp";
    // Placed right on the claw, so the two triggers overlap from the next frame.
    imp->transform().localPosition = claw->transform().position();
    auto* shape = imp->AddComponent<engine::physics2d::CircleCollider2D>();
    shape->radius = 0.3f;
    shape->isTrigger = true;
    auto* object = imp->AddComponent<ForceObject>();
    // On its own the imp would fly off to the side. The last check, that it is still at the claw,
    // therefore shows the grab has taken over its movement.
    object->SetTargetPos(imp->transform().position() + glm::vec3(10.0f, 0.0f, 0.0f));
    Run(0.05f);
    EXPECT_EQ(claw->myState, ForceClaw::ClawState::DRAG);
    EXPECT_TRUE(object->clawed);
    EXPECT_FALSE(trigger->enabled()) << "one catch at a time";
    const float y0 = claw->transform().position().y;
    Run(0.5f);
    const float hauled = y0 - claw->transform().position().y;
    // The follow speed of 10.5, halved while hauling, over half a second gives 2.625 units. The
    // claw's origin lies below, so the distance is measured downwards.
    EXPECT_NEAR(hauled, 10.5f * 0.5f * 0.5f, 0.3f);  // 2.6 units in half a second, not 15.7
    EXPECT_NEAR(glm::length(imp->transform().position() - claw->transform().position()), 0.0f,
                0.05f);
}

TEST(ClawClusters, TwoImpsAimAtTheMiddleAndTheEndOfTheirFan) {
    engine::World world;
    engine::Resources::Shared().RegisterTemplate(
        "Test/FlyingImp", [](engine::GameObject& r) { r.AddComponent<ForceObject>(); });
    auto* spawner = world.CreateObject("Spawner")->AddComponent<CreatureSpawner>();
    // Both kinds use the same template, so every creature of a cluster can be found by its
    // ForceObject.
    spawner->imp = spawner->soul = "Test/FlyingImp";
    // Seeds until a cluster without a soul: two creatures.
    std::vector<ForceObject*> made;
    // The size of a cluster depends on the random numbers, so seeds are tried in order until one
    // gives two creatures. If none up to 49 does, the assertion after the loop fails.
    for (uint64_t seed = 1; seed < 50 && made.size() != 2; ++seed) {
        for (const auto& o : world.objects())
            if (o->GetComponent<ForceObject>()) world.Destroy(o.get());
        // The step clears away the destroyed creatures of the previous try. Seeding comes after
        // it, so random numbers drawn during the step cannot change the cluster a seed gives.
        world.Step(1.0f / 60.0f);
        world.random.Seed(seed);
        spawner->SpawnCluster();
        made.clear();
        for (const auto& o : world.objects())
            if (!o->destroyed())
                if (auto* f = o->GetComponent<ForceObject>()) made.push_back(f);
    }
    ASSERT_EQ(made.size(), 2u);
    const glm::vec3 from = spawner->spawnPos;
    const glm::vec3 a = glm::normalize(made[0]->targetPos - from);
    const glm::vec3 b = glm::normalize(made[1]->targetPos - from);
    // 32 degrees of fan: the first at its middle (16 from its start), the second at its end.
    const float between = glm::degrees(std::acos(glm::clamp(glm::dot(a, b), -1.0f, 1.0f)));
    EXPECT_NEAR(between, 16.0f, 0.5f);
    // The target lies 10 units from the spawn point; the fan changes only its direction.
    EXPECT_NEAR(glm::length(made[0]->targetPos - from), 10.0f, 1e-3f);
}

}  // namespace
}  // namespace murkle
