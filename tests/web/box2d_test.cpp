// Box2D as built for the browser: a world steps, bodies fall under gravity, land and come to
// rest, and contacts are reported, the behaviour the play fields rely on.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace {

struct Landings : b2ContactListener {
    int begun = 0;
    void BeginContact(b2Contact*) override { ++begun; }
};

b2Body* Box(b2World& world, b2BodyType type, b2Vec2 at, float halfWidth, float halfHeight) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(halfWidth, halfHeight);
    body->CreateFixture(&shape, 1.0f);
    return body;
}

TEST(Box2D, ABoxFallsLandsOnTheGroundAndSleeps) {
    b2World world(b2Vec2(0.0f, -10.0f));
    Landings landings;
    world.SetContactListener(&landings);
    Box(world, b2_staticBody, {0.0f, -1.0f}, 10.0f, 1.0f);  // ground top at y = 0
    b2Body* box = Box(world, b2_dynamicBody, {0.0f, 4.0f}, 0.5f, 0.5f);

    // Half a second of free fall: y = 4 - g t^2 / 2, within the integrator's error.
    for (int i = 0; i < 30; ++i)
        world.Step(1.0f / 60.0f, 8, 3);
    EXPECT_NEAR(box->GetPosition().y, 4.0f - 0.5f * 10.0f * 0.25f, 0.1f);
    EXPECT_EQ(landings.begun, 0);

    for (int i = 0; i < 300; ++i)
        world.Step(1.0f / 60.0f, 8, 3);
    EXPECT_EQ(landings.begun, 1);
    EXPECT_NEAR(box->GetPosition().y, 0.5f, 0.02f);  // resting on the ground
    EXPECT_NEAR(box->GetLinearVelocity().y, 0.0f, 0.01f);
    EXPECT_FALSE(box->IsAwake());
}

TEST(Box2D, AKinematicBodyMovedByCodeTouchesNothingButADynamicOneDoes) {
    // Contacts arise only when one body is dynamic: code-moved touchers are dynamic bodies
    // without gravity.
    for (const b2BodyType type : {b2_kinematicBody, b2_dynamicBody}) {
        b2World world(b2Vec2(0.0f, -10.0f));
        Landings landings;
        world.SetContactListener(&landings);
        Box(world, b2_staticBody, {3.0f, 0.0f}, 0.5f, 0.5f);
        b2Body* mover = Box(world, type, {0.0f, 0.0f}, 0.5f, 0.5f);
        mover->SetGravityScale(0.0f);
        mover->SetLinearVelocity({3.0f, 0.0f});
        for (int i = 0; i < 60; ++i)
            world.Step(1.0f / 60.0f, 8, 3);
        EXPECT_EQ(landings.begun, type == b2_dynamicBody ? 1 : 0) << "body type " << type;
    }
}

}  // namespace
