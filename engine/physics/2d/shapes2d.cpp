// The 2D shapes and the body component: each shape builds its Box2D fixture from its fields
// and the object's scale when it starts taking part.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/2d/physics2d.h"

namespace engine::physics2d {
namespace {

// Turns each collider's fields and its object's scale into a Box2D fixture, and enlists colliders
// and bodies with their world's Physics2D while they are enabled. The three MakeFixture methods
// build a temporary shape and pass it through Definition, which adds the shared material fields.
// CreateFixture clones the shape, so the pointer held by the definition need only stay valid until
// that call returns.
b2FixtureDef Definition(const Collider2D& c, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = c.isTrigger;
    def.friction = c.friction;
    def.restitution = c.restitution;
    def.density = c.density;
    return def;
}

}  // namespace

void Collider2D::OnEnable() {
    Physics2D::Of(world()).Add(*this);
}
void Collider2D::OnDisable() {
    Physics2D::Of(world()).Remove(*this);
}

void Collider2D::Refresh() {
    if (!fixture_) return;
    Physics2D& physics = Physics2D::Of(world());
    // A fixture keeps the values it was built with, so changed fields take effect by leaving and
    // joining again.
    physics.Remove(*this);
    physics.Add(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    auto* rb = gameObject().GetComponent<Rigidbody2D>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

b2Fixture* BoxCollider2D::MakeFixture(b2Body& body, glm::vec2 scale) {
    // The absolute value keeps half extents positive on a mirrored object, while the offset below
    // keeps its sign and so moves to the other side. The floor keeps a flat box from degenerating:
    // size (2, 0) at scale (-3, 1) gives half (3, 0.005).
    const glm::vec2 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec2(0.005f));
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y, b2Vec2(offset.x * scale.x, offset.y * scale.y), 0.0f);
    const b2FixtureDef def = Definition(*this, box);
    return body.CreateFixture(&def);
}

b2Fixture* CircleCollider2D::MakeFixture(b2Body& body, glm::vec2 scale) {
    b2CircleShape circle;
    // A circle cannot stretch, so the larger factor counts: radius 0.5 at scale (2, -3) gives 1.5.
    circle.m_radius = std::max(0.005f, radius * std::max(std::abs(scale.x), std::abs(scale.y)));
    circle.m_p.Set(offset.x * scale.x, offset.y * scale.y);
    const b2FixtureDef def = Definition(*this, circle);
    return body.CreateFixture(&def);
}

b2Fixture* EdgeCollider2D::MakeFixture(b2Body& body, glm::vec2 scale) {
    if (points.size() < 2) {
        return nullptr;  // nothing to touch
    }
    std::vector<b2Vec2> at;
    for (const glm::vec2& p : points)
        at.emplace_back((p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y);
    if (at.size() == 2) {
        b2EdgeShape edge;
        edge.SetTwoSided(at[0], at[1]);
        const b2FixtureDef def = Definition(*this, edge);
        return body.CreateFixture(&def);
    }
    b2ChainShape chain;
    chain.CreateChain(at.data(), static_cast<int32>(at.size()), at.front(), at.back());
    const b2FixtureDef def = Definition(*this, chain);
    return body.CreateFixture(&def);
}

void Rigidbody2D::OnEnable() {
    Physics2D::Of(world()).Add(*this);
}
void Rigidbody2D::OnDisable() {
    Physics2D::Of(world()).Remove(*this);
}

glm::vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(glm::vec2 v) {
    velocity_ = v;
    if (body_) {
        body_->SetLinearVelocity(b2Vec2(v.x, v.y));
        // Box2D wakes a body by itself only for a nonzero velocity, so this covers setting it to
        // zero.
        body_->SetAwake(true);
    }
}

}  // namespace engine::physics2d
