// Trigger enter and exit: when they are reported, between which shapes, and that every pair
// exits when a shape stops taking part, also while reports are being delivered.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::physics {
namespace {

using namespace engine::physics::testing;
using Log = std::vector<std::string>;

Log events;

// Writes "<object> enter|exit <other object>" for every report it receives.
struct Recorder : Component, ITriggerReceiver {
    std::function<void(Recorder&, Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        events.push_back(gameObject().name + " enter " + other.gameObject().name);
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back(gameObject().name + " exit " + other.gameObject().name);
    }
};

// Marks the frame's phases in the same log.
struct Ticker : Component {
    std::function<void()> onFixed;
    void FixedUpdate() override {
        events.push_back("fixed");
        if (onFixed) onFixed();
    }
    void Update() override { events.push_back("update"); }
};

class Triggers : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }

    World world;

    Collider* Make(const std::string& name, const Shape& shape, glm::vec3 position,
                   bool isTrigger) {
        Collider* c = MakeShape(world, shape, {position, {}, {1, 1, 1}}, isTrigger, name);
        c->gameObject().AddComponent<Recorder>();
        return c;
    }
    Log Step() {
        events.clear();
        world.Step(World::FixedDeltaTime);
        return events;
    }
};

TEST_F(Triggers, EnterOnceAfterTheStepThenExitWhileMoving) {
    Collider* probe = Make("probe", Sphere(0.5f), {-3, 0, 0}, true);
    Make("wall", Box(), {0, 0, 0}, false);
    auto* ticker = world.CreateObject("ticker")->AddComponent<Ticker>();
    EXPECT_EQ(Step(), (Log{"fixed", "update"}));

    // Moved by code inside the step: the overlap is found by that step's trigger pass and
    // reported before the frame's updates.
    ticker->onFixed = [&] { probe->transform().localPosition.x = -0.9f; };
    EXPECT_EQ(Step(), (Log{"fixed", "probe enter wall", "wall enter probe", "update"}));
    ticker->onFixed = nullptr;
    EXPECT_EQ(Step(), (Log{"fixed", "update"})) << "a lasting overlap is reported once";

    probe->transform().localPosition.x = -1.01f;  // the sphere clears the box
    EXPECT_EQ(Step(), (Log{"fixed", "probe exit wall", "wall exit probe", "update"}));
    EXPECT_EQ(Step(), (Log{"fixed", "update"}));
}

TEST_F(Triggers, OnlyPairsWithATriggerAndNotWithinOneObject) {
    Make("plainA", Box(), {0, 0, 0}, false);
    Make("plainB", Sphere(), {0.2f, 0, 0}, false);
    Collider* both = Make("twin", Sphere(), {5, 0, 0}, true);
    AddShape(both->gameObject(), Box(), true);  // a second shape on the same object
    EXPECT_EQ(Step(), Log{});
    Make("zone", Sphere(), {0.1f, 0, 0}, true);
    EXPECT_EQ(Step(), (Log{"plainA enter zone", "zone enter plainA", "plainB enter zone",
                           "zone enter plainB"}));
}

// Shape pairs whose world boxes overlap but whose shapes may not: the exact test decides.
TEST_F(Triggers, ExactOverlapOfEachPairOfKinds) {
    struct Case {
        const char* name;
        Shape a;
        Pose poseA;
        Shape b;
        Pose poseB;
        bool overlaps;
    };
    const Pose origin{};
    const auto at = [](glm::vec3 p, glm::vec3 euler = glm::vec3(0)) {
        return Pose{p, euler, glm::vec3(1)};
    };
    const Case cases[] = {
        {"sphere by a box corner, overlapping", Box(), origin, Sphere(0.5f), at({0.85f, 0.85f, 0}),
         true},
        {"sphere by a box corner, apart", Box(), origin, Sphere(0.5f), at({0.9f, 0.9f, 0}), false},
        {"turned boxes along a diagonal, apart", Box(), at({}, {0, 0, 45}), Box(),
         at({1, 1, 0}, {0, 0, 45}), false},
        {"turned boxes along a diagonal, overlapping", Box(), at({}, {0, 0, 45}), Box(),
         at({0.6f, 0.6f, 0}, {0, 0, 45}), true},
        {"sphere by a capsule's end, apart", Capsule(0.5f, 3), origin, Sphere(0.5f),
         at({0.75f, 1.75f, 0}), false},
        {"sphere by a capsule's end, overlapping", Capsule(0.5f, 3), origin, Sphere(0.5f),
         at({0.65f, 1.65f, 0}), true},
        {"capsule across a box corner, apart", Box(), origin, Capsule(0.25f, 2),
         at({0.85f, 0.85f, 0}, {0, 0, 45}), false},
        {"capsule across a box corner, overlapping", Box(), origin, Capsule(0.25f, 2),
         at({0.65f, 0.65f, 0}, {0, 0, 45}), true},
        {"long capsule grazing a box face", Box(), origin,
         Capsule(0.1f, 10, CapsuleCollider::Axis::X), at({0, 0.55f, 0}), true},
        // The second capsule lies level, across the first, 1.05 or 0.95 from its axis.
        {"crossed capsules, apart", Capsule(0.5f, 4), origin, Capsule(0.5f, 4),
         at({0.7425f, 0, 0.7425f}, {0, 45, 90}), false},
        {"crossed capsules, overlapping", Capsule(0.5f, 4), origin, Capsule(0.5f, 4),
         at({0.6718f, 0, 0.6718f}, {0, 45, 90}), true},
        {"spheres touching", Sphere(0.5f), origin, Sphere(0.5f), at({1, 0, 0}), true},
        {"spheres apart", Sphere(0.5f), origin, Sphere(0.5f), at({0, 0, 1.01f}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World caseWorld;
        Collider* a = MakeShape(caseWorld, c.a, c.poseA, true, "a");
        Collider* b = MakeShape(caseWorld, c.b, c.poseB, false, "b");
        caseWorld.Step(World::FixedDeltaTime);
        EXPECT_EQ(Physics::Of(caseWorld).Overlapping(*a, *b), c.overlaps);
    }
}

TEST_F(Triggers, EveryPairExitsWhenAShapeStopsTakingPart) {
    struct Case {
        const char* name;
        std::function<void(World&, Collider&)> stop;
        std::function<void(Collider&)> resume;  // none: the shape is gone
        Log expected;
    };
    const Case cases[] = {
        {"shape disabled",
         [](World&, Collider& c) { c.SetEnabled(false); },
         [](Collider& c) { c.SetEnabled(true); },
         {"probe exit wall", "wall exit probe", "probe exit zone", "zone exit probe"}},
        {"object deactivated",
         [](World&, Collider& c) { c.gameObject().SetActive(false); },
         [](Collider& c) { c.gameObject().SetActive(true); },
         {"probe exit wall", "wall exit probe", "probe exit zone", "zone exit probe"}},
        {"shape destroyed",
         [](World& w, Collider& c) { w.Destroy(&c); },
         nullptr,
         {"probe exit wall", "wall exit probe", "probe exit zone", "zone exit probe"}},
        {"object destroyed",
         [](World& w, Collider& c) { w.Destroy(&c.gameObject()); },
         nullptr,
         {"wall exit probe", "zone exit probe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();  // the last case's world reported its exits as it was torn down
        World caseWorld;
        const auto make = [&](const std::string& name, const Shape& s, glm::vec3 p, bool trigger) {
            Collider* made = MakeShape(caseWorld, s, {p, {}, {1, 1, 1}}, trigger, name);
            made->gameObject().AddComponent<Recorder>();
            return made;
        };
        Collider* probe = make("probe", Sphere(0.5f), {0, 0, 0}, true);
        Collider* wall = make("wall", Box(), {0.6f, 0, 0}, false);
        make("zone", Sphere(0.5f), {-0.6f, 0, 0}, true);
        caseWorld.Step(World::FixedDeltaTime);
        ASSERT_EQ(events.size(), 4u) << "probe with wall and with zone";

        events.clear();
        c.stop(caseWorld, *probe);
        EXPECT_EQ(events, c.expected) << "reported at once, so lists holding the shape stay clean";
        EXPECT_FALSE(Physics::Of(caseWorld).Overlapping(*probe, *wall));
        events.clear();
        caseWorld.Step(World::FixedDeltaTime);
        EXPECT_EQ(events, Log{}) << "nothing left to report";
        if (c.resume) {
            c.resume(*probe);
            caseWorld.Step(World::FixedDeltaTime);
            EXPECT_EQ(events.size(), 4u) << "back in: both pairs enter again at the next step";
        }
    }
}

TEST_F(Triggers, SphereTriggersAddedAndRemovedAtRunTime) {
    // A chain of markers, each given a small trigger in the chain's local space; an imp sits by
    // the last marker. The chain's own triggers touch each other but report nothing.
    GameObject* chain = MakeObject(world, "chain", {{10, 0, 0}, {}, {1, 1, 1}});
    chain->AddComponent<Recorder>();
    Collider* imp = Make("imp", Sphere(0.1f), {10.4f, 0, 0}, true);
    imp->gameObject().tag = "Imp";
    world.Step(World::FixedDeltaTime);

    std::vector<SphereCollider*> links;
    for (float x : {0.0f, 0.15f, 0.3f}) {
        auto* link = chain->AddComponent<SphereCollider>();
        link->isTrigger = true;
        link->radius = 0.1f;
        link->center = {x, 0, 0};
        links.push_back(link);
    }
    EXPECT_EQ(events, Log{}) << "new shapes wait for the next step";
    EXPECT_EQ(Step(), (Log{"imp enter chain", "chain enter imp"}));
    EXPECT_EQ(Step(), Log{});

    events.clear();
    world.Destroy(links.back());  // the newest trigger goes when a marker is dropped
    EXPECT_EQ(events, (Log{"imp exit chain", "chain exit imp"}));
    EXPECT_EQ(Step(), Log{});
}

TEST_F(Triggers, AReceiverRemovingShapesWhileReportsAreDelivered) {
    // The chain drops all its triggers when an imp touches it; the imp touches two of them, so
    // two enters are pending when the first is delivered.
    GameObject* chain = MakeObject(world, "chain", {});
    std::vector<SphereCollider*> links;
    for (float x : {0.0f, 0.15f, 0.3f}) {
        auto* link = chain->AddComponent<SphereCollider>();
        link->isTrigger = true;
        link->radius = 0.1f;
        link->center = {x, 0, 0};
        links.push_back(link);
    }
    chain->AddComponent<Recorder>()->onEnter = [&](Recorder&, Collider& other) {
        if (other.gameObject().tag != "Imp") return;
        for (SphereCollider* link : links)
            world.Destroy(link);
    };
    Collider* imp = Make("imp", Sphere(0.1f), {0.225f, 0, 0}, true);
    imp->gameObject().tag = "Imp";

    // The chain heard one enter, so it hears one exit; the imp heard of neither pair.
    EXPECT_EQ(Step(), (Log{"chain enter imp", "chain exit imp"}));
    EXPECT_EQ(Step(), Log{});
    EXPECT_TRUE(Physics::Of(world).colliders() == std::vector<Collider*>{imp});
}

}  // namespace
}  // namespace engine::physics
