// engine/physics/2d: 2D rigid bodies and contacts for the minigames, on Box2D. Each world owns
// one Physics2D service with one Box2D world, stepped in the world's fixed 0.02 s steps; contact
// and trigger reports are buffered during the step and delivered after it, so receivers may
// create, destroy, enable and disable anything. Shapes are components on scene objects.
//
// Every object that carries a 2D shape has a body. An object with a Rigidbody2D that is not
// frozen is simulated: gravity and contacts move it and its Transform follows. Any other object
// is moved by code: its Transform is pushed to its body before each step (with the velocity
// that motion implies) and never read back, so shapes moved by setting positions still touch,
// trigger and push simulated bodies, as if they were immovable.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/object.h"

class b2Body;
class b2Fixture;

namespace engine {
class World;
}

namespace engine::physics2d {

class Rigidbody2D;
class Physics2D;

// What every 2D shape shares. A shape takes part while it is enabled and its object active;
// disabling it ends its contacts and it raises no further reports until enabled again.
class Collider2D : public Component {
public:
    glm::vec2 offset{0.0f};  // local space, scaled with the object
    // A trigger reports entering shapes and pushes nothing.
    bool isTrigger = false;
    // A one-way surface: bodies pass through it from below and land on it from above. Its
    // contact with a body opens (and reports) only once that body is no longer rising.
    bool oneWay = false;
    float friction = 0.4f;
    float restitution = 0.0f;
    float density = 1.0f;

    // The body of the shape's object when it has a simulated one, else nullptr.
    Rigidbody2D* attachedRigidbody() const;
    // Rebuilds the shape after a change of its fields (size, radius, points, flags).
    void Refresh();

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics2D;
    // Builds the shape on body; nullptr when there is nothing to touch.
    virtual b2Fixture* MakeFixture(b2Body& body, glm::vec2 scale) = 0;
    b2Fixture* fixture_ = nullptr;
};

// A box of size on the local x and y axes, centred on offset.
class BoxCollider2D final : public Collider2D {
public:
    glm::vec2 size{1.0f};

private:
    b2Fixture* MakeFixture(b2Body& body, glm::vec2 scale) override;
};

// A circle, scaled by the larger of the object's x and y scale.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

private:
    b2Fixture* MakeFixture(b2Body& body, glm::vec2 scale) override;
};

// An open line through points (at least two), solid from both sides unless oneWay.
class EdgeCollider2D final : public Collider2D {
public:
    std::vector<glm::vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};

private:
    b2Fixture* MakeFixture(b2Body& body, glm::vec2 scale) override;
};

// Makes its object a simulated body (while not frozen).
class Rigidbody2D final : public Component {
public:
    float gravityScale = 1.0f;
    bool freezeRotation = false;
    // Frozen in all axes: the body stays where its Transform puts it, as if moved by code.
    bool frozen = false;

    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 velocity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    glm::vec2 velocity_{0.0f};  // kept while the object has no body
    b2Body* body_ = nullptr;
};

// A contact of two solid shapes, as seen by one side.
struct Collision2D {
    Collider2D* collider = nullptr;         // the receiver's shape
    Collider2D* otherCollider = nullptr;    // the shape it touched
    GameObject* other = nullptr;            // that shape's object
    Rigidbody2D* otherRigidbody = nullptr;  // the other's simulated body, if it has one
    // The other side's velocity minus the receiver's, at the contact point, as the contact
    // began (before the step resolved it): a body falling onto a platform shows the platform
    // a negative vertical speed, and the body sees a positive one.
    glm::vec2 relativeVelocity{0.0f};
};

// Implemented by components that want to hear of contacts of shapes on their own object.
// Calls come after the step that found them; a destroyed or disabled receiver is not called,
// nor one whose shape stopped taking part before the delivery.
class ICollision2DReceiver {
public:
    virtual ~ICollision2DReceiver() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
};
class ITrigger2DReceiver {
public:
    virtual ~ITrigger2DReceiver() = default;
    // other: the shape that entered this object's trigger, or whose trigger this object entered.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
};

// The 2D physics of one world. Created on first use through Of(world), which also puts the
// step into the world's fixed hooks; it lives as long as its world.
class Physics2D {
public:
    static Physics2D& Of(World& world);

    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    glm::vec2 gravity() const;
    void SetGravity(glm::vec2 gravity);

    // One step of dt seconds: bodies moved by code follow their Transforms, the world steps,
    // simulated Transforms follow their bodies, then the buffered reports are delivered. The
    // world's fixed hook calls it with 0.02 s; tests may call it directly.
    void Step(float dt);

    // Shapes taking part now (for tests and tools).
    size_t shapeCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);

    std::unique_ptr<Impl> impl_;
    bool hooked_ = false;
};

}  // namespace engine::physics2d
