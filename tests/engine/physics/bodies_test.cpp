// Bodies moving under gravity, velocity, drag, forces and torque, one fixed step at a time.
// The integrator is semi-implicit Euler (velocity first, then position with the new velocity),
// so a fall from rest after n steps of dt is g dt² n(n + 1) / 2, slightly more than ½ g t².
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::physics {
namespace {

constexpr int StepsPerSecond = 50;

void RunOneSecond(World& world) {
    for (int i = 0; i < StepsPerSecond; ++i)
        world.Step(World::FixedDeltaTime);
}

TEST(Rigidbody, FallsUnderGravityForOneSecond) {
    World world;
    auto* body = world.CreateObject("bag")->AddComponent<Rigidbody>();
    world.CreateObject("other")->AddComponent<Rigidbody>();
    RunOneSecond(world);

    const float g = 9.81f;
    const float dt = World::FixedDeltaTime;
    const float n = StepsPerSecond;
    const float fallen = g * dt * dt * n * (n + 1) / 2;  // 5.0031
    EXPECT_NEAR(body->transform().position().y, -fallen, 1e-3f);
    EXPECT_NEAR(body->transform().position().y, -0.5f * g, 0.5f * g * 0.021f)
        << "within about 2% of the continuous fall of 4.905";
    EXPECT_NEAR(body->velocity.y, -g, 1e-3f);
    EXPECT_EQ(world.fixedHooks.size(), 1u) << "one physics pass per world, however many bodies";
}

TEST(Rigidbody, MovesByItsSettings) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&)> setUp;
        glm::vec3 position;  // after one second
        glm::vec3 velocity;
    };
    const float dt = World::FixedDeltaTime;
    const float fall = 9.81f * dt * dt * 50 * 51 / 2;
    const Case cases[] = {
        {"thrown",
         [](Rigidbody& b) {
             b.velocity = {3, 6, -2};
         },
         {3, 6 - fall, -2},
         {3, 6 - 9.81f, -2}},
        {"without gravity",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.velocity = {1, 0, 0};
         },
         {1, 0, 0},
         {1, 0, 0}},
        {"kinematic: moved by code only",
         [](Rigidbody& b) {
             b.isKinematic = true;
             b.velocity = {1, 0, 0};
             b.AddForce({100, 0, 0});
         },
         {0, 0, 0},
         {1, 0, 0}},
        {"a force acts over one step",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.mass = 2;
             b.AddForce({50, 0, 0});  // 25 units/s² for one step: 0.5 units/s
         },
         {0.5f, 0, 0},
         {0.5f, 0, 0}},
        {"drag",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.drag = 1;
             b.velocity = {2, 0, 0};
         },
         // v_k = 2 / 1.02^k; the sum of v_k dt for k = 1..50
         {2 * dt * (1 - std::pow(1 / 1.02f, 50.0f)) / 0.02f, 0, 0},
         {2 / std::pow(1.02f, 50.0f), 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto* body = world.CreateObject("body")->AddComponent<Rigidbody>();
        c.setUp(*body);
        RunOneSecond(world);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(body->transform().position()[i], c.position[i], 1e-3f) << "position " << i;
            EXPECT_NEAR(body->velocity[i], c.velocity[i], 1e-3f) << "velocity " << i;
        }
    }
}

TEST(Rigidbody, SpinsFromTorque) {
    World world;
    GameObject* half = world.CreateObject("top half");
    auto* body = half->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->AddTorque({0, 0, 50});  // one step at 50 / inertia 1: 1 rad/s about z
    world.Step(World::FixedDeltaTime);
    EXPECT_NEAR(body->angularVelocity.z, 1.0f, 1e-5f);
    for (int i = 1; i < StepsPerSecond; ++i)
        world.Step(World::FixedDeltaTime);
    EXPECT_NEAR(body->angularVelocity.z, 1.0f, 1e-5f) << "spin keeps without angular drag";

    const glm::quat expected = glm::angleAxis(1.0f, glm::vec3(0, 0, 1));  // 1 rad in 1 s
    EXPECT_NEAR(std::fabs(glm::dot(half->transform().rotation(), expected)), 1.0f, 1e-5f);
    EXPECT_EQ(half->transform().position(), glm::vec3(0.0f));

    // A child body turns about its own world position, whatever its parent's pose.
    GameObject* parent = world.CreateObject("parent");
    parent->transform().localPosition = {5, 0, 0};
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    GameObject* child = world.CreateObject("child", &parent->transform());
    auto* spinner = child->AddComponent<Rigidbody>();
    spinner->useGravity = false;
    spinner->angularVelocity = {0, glm::half_pi<float>(), 0};
    spinner->velocity = {0, 1, 0};
    RunOneSecond(world);
    EXPECT_NEAR(child->transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(child->transform().position().y, 1.0f, 1e-4f);
    const glm::quat turned = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    EXPECT_NEAR(std::fabs(glm::dot(child->transform().rotation(), turned)), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::physics
