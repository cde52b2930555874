// 2D bodies and contacts through the world's fixed steps: landing and its reports with the
// relative velocity seen from each side, one-way surfaces, triggers between shapes moved by
// code, switching shapes off, freezing, and receivers that change the scene while told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/2d/physics2d.h"

namespace engine::physics2d {
namespace {

// Records what its object hears.
class Ear : public Component, public ICollision2DReceiver, public ITrigger2DReceiver {
public:
    struct Heard {
        std::string other;
        glm::vec2 relativeVelocity{0.0f};
        bool otherHasBody = false;
    };
    std::vector<Heard> collisions;
    std::vector<std::string> triggers;
    std::function<void(const Collision2D&)> onCollision;

    void OnCollisionEnter2D(const Collision2D& c) override {
        collisions.push_back({c.other->name, c.relativeVelocity, c.otherRigidbody != nullptr});
        if (onCollision) onCollision(c);
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        triggers.push_back(other.gameObject().name);
    }
};

class Physics2DTest : public ::testing::Test {
protected:
    GameObject* Object(const char* name, glm::vec2 at) {
        GameObject* o = world.CreateObject(name);
        o->transform().localPosition = glm::vec3(at, 0.0f);
        return o;
    }
    // A simulated ball of radius 0.5.
    GameObject* Ball(const char* name, glm::vec2 at) {
        GameObject* o = Object(name, at);
        o->AddComponent<CircleCollider2D>();
        o->AddComponent<Rigidbody2D>()->freezeRotation = true;
        o->AddComponent<Ear>();
        return o;
    }
    // A platform 4 wide moved by code.
    GameObject* Platform(const char* name, glm::vec2 at, bool oneWay) {
        GameObject* o = Object(name, at);
        auto* edge = o->AddComponent<EdgeCollider2D>();
        edge->points = {{-2.0f, 0.0f}, {2.0f, 0.0f}};
        edge->oneWay = oneWay;
        o->AddComponent<Ear>();
        return o;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i)
            world.Step(1.0f / 60.0f);
    }
    World world;
};

TEST_F(Physics2DTest, ABallLandsOnAPlatformAndEachSideHearsTheOthersVelocity) {
    Physics2D::Of(world).SetGravity({0.0f, -15.0f});
    GameObject* ball = Ball("Ball", {0.0f, 3.0f});
    GameObject* floor = Platform("Floor", {0.0f, 0.0f}, false);
    Seconds(2.0f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);   // resting on the edge
    EXPECT_EQ(floor->transform().position(), glm::vec3(0.0f));  // moved by code: not pushed
    const auto& heardByBall = ball->GetComponent<Ear>()->collisions;
    const auto& heardByFloor = floor->GetComponent<Ear>()->collisions;
    ASSERT_EQ(heardByBall.size(), 1u);
    ASSERT_EQ(heardByFloor.size(), 1u);
    EXPECT_EQ(heardByBall[0].other, "Floor");
    EXPECT_FALSE(heardByBall[0].otherHasBody);
    EXPECT_TRUE(heardByFloor[0].otherHasBody);
    // Falling at about -sqrt(2 * 15 * 2.5) when it touched: the floor sees the ball coming down.
    EXPECT_LT(heardByFloor[0].relativeVelocity.y, -7.0f);
    EXPECT_FLOAT_EQ(heardByBall[0].relativeVelocity.y, -heardByFloor[0].relativeVelocity.y);
}

TEST_F(Physics2DTest, AOneWayPlatformLetsARisingBallThroughAndCatchesItFalling) {
    GameObject* ball = Ball("Ball", {0.0f, -1.0f});
    GameObject* ledge = Platform("Ledge", {0.0f, 0.0f}, true);
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 9.0f});  // rises ~4 units
    Seconds(0.5f);
    EXPECT_GT(ball->transform().position().y, 1.0f);
    EXPECT_TRUE(ledge->GetComponent<Ear>()->collisions.empty()) << "passing up reports nothing";
    Seconds(2.0f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    const auto& heard = ledge->GetComponent<Ear>()->collisions;
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_LT(heard[0].relativeVelocity.y, 0.0f);  // reported on the way down
}

TEST_F(Physics2DTest, TriggersMovedByCodeReportEachOtherUntilSwitchedOff) {
    // Neither object is simulated: both are moved by setting their positions.
    GameObject* spike = Object("Spike", {0.0f, 5.0f});
    auto* spikeShape = spike->AddComponent<BoxCollider2D>();
    spikeShape->isTrigger = true;
    spike->AddComponent<Ear>();
    GameObject* guide = Object("Guide", {0.0f, 0.0f});
    guide->AddComponent<CircleCollider2D>();
    guide->AddComponent<Ear>();
    for (int i = 0; i < 60; ++i) {  // the guide rises into the spike and on through it
        guide->transform().localPosition.y += 0.2f;
        world.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(spike->GetComponent<Ear>()->triggers, std::vector<std::string>{"Guide"});
    EXPECT_EQ(guide->GetComponent<Ear>()->triggers, std::vector<std::string>{"Spike"});
    EXPECT_TRUE(guide->GetComponent<Ear>()->collisions.empty());

    // Switched off, the spike raises nothing when the guide comes back through it.
    spikeShape->SetEnabled(false);
    for (int i = 0; i < 60; ++i) {
        guide->transform().localPosition.y -= 0.2f;
        world.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(spike->GetComponent<Ear>()->triggers.size(), 1u);
    // Switched on again it reports the next entry.
    spikeShape->SetEnabled(true);
    for (int i = 0; i < 60; ++i) {
        guide->transform().localPosition.y += 0.2f;
        world.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(spike->GetComponent<Ear>()->triggers.size(), 2u);
}

TEST_F(Physics2DTest, AFrozenBodyStaysAndFallsOnceFreed) {
    GameObject* ball = Ball("Ball", {0.0f, 10.0f});
    auto* body = ball->GetComponent<Rigidbody2D>();
    body->frozen = true;
    Seconds(1.0f);
    EXPECT_EQ(ball->transform().position().y, 10.0f);
    body->gravityScale = 0.0f;
    body->frozen = false;
    Seconds(0.5f);
    EXPECT_EQ(ball->transform().position().y, 10.0f);  // free, but without gravity
    body->gravityScale = 1.0f;
    body->SetVelocity({5.0f, 0.0f});
    Seconds(1.0f);
    EXPECT_LT(ball->transform().position().y, 6.0f);
    EXPECT_NEAR(ball->transform().position().x, 5.0f, 0.1f);
    EXPECT_NEAR(body->velocity().x, 5.0f, 1e-3f);
}

TEST_F(Physics2DTest, AReceiverMayDestroyAndCreateShapesWhileTold) {
    GameObject* ball = Ball("Ball", {0.0f, 2.0f});
    GameObject* crumbly = Platform("Crumbly", {0.0f, 0.0f}, false);
    crumbly->GetComponent<Ear>()->onCollision = [&](const Collision2D&) {
        world.Destroy(crumbly);  // breaks under the ball, leaving a remnant lower down
        Platform("Remnant", {0.0f, -3.0f}, false);
    };
    Seconds(3.0f);
    EXPECT_EQ(world.Find("Crumbly"), nullptr);
    EXPECT_NEAR(ball->transform().position().y, -2.5f, 0.05f);  // on the remnant
    EXPECT_EQ(Physics2D::Of(world).shapeCount(), 2u);           // the ball and the remnant
}

}  // namespace
}  // namespace engine::physics2d

namespace engine::physics2d {
namespace {
TEST_F(Physics2DTest, AFrozenBodyJustAboveAOneWaySurfaceRestsOnItWhenFreed) {
    GameObject* ball = Ball("Ball", {0.0f, 0.55f});
    ball->transform().localScale = glm::vec3(0.25f);
    ball->GetComponent<CircleCollider2D>()->radius = 2.0f;  // 0.5 in the world
    ball->GetComponent<Rigidbody2D>()->frozen = true;
    Platform("Ground", {0.0f, 0.0f}, true);
    Seconds(0.5f);
    ball->GetComponent<Rigidbody2D>()->frozen = false;
    Seconds(1.0f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}
}  // namespace
}  // namespace engine::physics2d

namespace engine::physics2d {
namespace {
class Steer : public Component {
protected:
    void FixedUpdate() override {
        auto* b = gameObject().GetComponent<Rigidbody2D>();
        glm::vec2 v = b->velocity();
        v.x = 0.0f;
        b->SetVelocity(v);
    }
};
TEST_F(Physics2DTest, DebugSteered) {
    Physics2D::Of(world).SetGravity({0.0f, -15.0f});
    GameObject* ball = Ball("Ball", {0.0f, 0.45f});
    ball->transform().localScale = glm::vec3(0.25f);
    ball->GetComponent<CircleCollider2D>()->radius = 1.6f;
    ball->AddComponent<Steer>();
    GameObject* g = Object("Ground", {0.0f, -0.1f});
    auto* edge = g->AddComponent<EdgeCollider2D>();
    edge->points = {{-4.0f, 0.1f}, {4.0f, 0.1f}};
    edge->oneWay = true;
    edge->friction = 0.0f;
    Seconds(1.0f);
    EXPECT_NEAR(ball->transform().position().y, 0.4f, 0.05f);
}
}  // namespace
}  // namespace engine::physics2d
