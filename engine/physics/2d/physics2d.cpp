// The Box2D world of one scene world: bodies by object, the step with its two transform
// passes, and the buffered contact reports.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/world.h"
#include "engine/physics/2d/physics2d.h"

namespace engine::physics2d {
namespace {

// A body moved by code pushes simulated bodies as an immovable one would.
constexpr float ImmovableMass = 1.0e9f;
// A mover rising faster than this passes up through a one-way surface.
constexpr float OneWayRiseSpeed = 0.05f;
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;

glm::vec2 ToGlm(b2Vec2 v) {
    return {v.x, v.y};
}
b2Vec2 ToB2(glm::vec2 v) {
    return {v.x, v.y};
}
// The turn about the z axis of a rotation: where it takes the x axis, in the xy plane.
float ZAngle(const glm::quat& q) {
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Collects the receivers before calling any, because a call may change the object's component
// list. Each is checked again just before its turn, so one that an earlier receiver destroyed or
// disabled is skipped.
template <typename Receiver, typename Call>
void Tell(GameObject& object, Call call) {
    if (object.destroyed()) return;
    std::vector<std::pair<Component*, Receiver*>> receivers;
    for (const auto& c : object.components())
        if (auto* r = dynamic_cast<Receiver*>(c.get()); r && !c->destroyed())
            receivers.emplace_back(c.get(), r);
    for (auto& [component, receiver] : receivers)
        if (!component->destroyed() && component->isActiveAndEnabled()) call(*receiver);
}

}  // namespace

// Also the contact listener of its own Box2D world. Box2D calls it in the middle of a step, when
// bodies and fixtures must not be created or destroyed, so the callbacks only queue reports and
// Deliver hands them out later.
struct Physics2D::Impl : b2ContactListener {
    struct Entry {
        GameObject* object = nullptr;
        b2Body* body = nullptr;
        Rigidbody2D* rigidbody = nullptr;
        std::vector<Collider2D*> colliders;
        glm::vec2 lastPosition{0.0f};
        glm::vec3 written{0.0f};  // where the last step put a simulated object
        // False until the first push, so a new body gets no velocity from a lastPosition that was
        // never set.
        bool placed = false;
        bool simulatedLast = false;
    };
    struct Report {
        ObjectRef<Collider2D> a, b;
        glm::vec2 velocityA{0.0f}, velocityB{0.0f};
        bool trigger = false;
    };

    b2World world{b2Vec2(0.0f, -9.81f)};
    // Held by pointer so that an Entry keeps its address while the vector grows; the body's user
    // data points at it.
    std::vector<std::unique_ptr<Entry>> entries;  // in the order objects joined
    // Solid one-way contacts that touch but are not reported yet. EndContact has to erase them,
    // since Box2D frees or reuses a contact afterwards.
    std::unordered_set<b2Contact*> pendingOneWay;
    std::vector<Report> reports;

    Impl() { world.SetContactListener(this); }

    Entry* Find(GameObject& object) {
        for (auto& e : entries)
            if (e->object == &object) return e.get();
        return nullptr;
    }
    // Shapes and the Rigidbody2D of an object share one entry; whichever is enabled first creates
    // the body, at the object's current pose.
    Entry& Join(GameObject& object) {
        if (Entry* e = Find(object)) return *e;
        auto entry = std::make_unique<Entry>();
        entry->object = &object;
        b2BodyDef def;
        // Dynamic even for objects moved by code: Box2D makes no contact between two bodies when
        // neither is dynamic, so two such objects would never touch or trigger.
        def.type = b2_dynamicBody;
        const glm::vec3 p = object.transform().position();
        def.position = ToB2(glm::vec2(p));
        def.angle = ZAngle(object.transform().rotation());
        def.userData.pointer = reinterpret_cast<uintptr_t>(entry.get());
        entry->body = world.CreateBody(&def);
        entries.push_back(std::move(entry));
        return *entries.back();
    }
    // May free the entry, so callers must not use it afterwards.
    void LeaveIfEmpty(Entry& entry) {
        if (entry.rigidbody || !entry.colliders.empty()) return;
        world.DestroyBody(entry.body);
        std::erase_if(entries, [&entry](const auto& e) { return e.get() == &entry; });
    }

    void Queue(b2Contact* contact, Collider2D& a, Collider2D& b, bool trigger) {
        b2Body* bodyA = contact->GetFixtureA()->GetBody();
        b2Body* bodyB = contact->GetFixtureB()->GetBody();
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // A trigger contact has no manifold points; the midpoint between the two centres of mass
        // stands in for the contact point.
        const b2Vec2 at = contact->GetManifold()->pointCount > 0
                              ? manifold.points[0]
                              : 0.5f * (bodyA->GetWorldCenter() + bodyB->GetWorldCenter());
        reports.push_back({ObjectRef<Collider2D>(&a), ObjectRef<Collider2D>(&b),
                           ToGlm(bodyA->GetLinearVelocityFromWorldPoint(at)),
                           ToGlm(bodyB->GetLinearVelocityFromWorldPoint(at)), trigger});
    }

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        const bool trigger = a->isTrigger || b->isTrigger;
        // A trigger skips the one-way rule and is reported at once, whichever way the mover
        // travels.
        if (!trigger && (a->oneWay || b->oneWay)) {
            pendingOneWay.insert(contact);  // opens in PreSolve once the mover stops rising
            return;
        }
        Queue(contact, *a, *b, trigger);
    }
    void EndContact(b2Contact* contact) override { pendingOneWay.erase(contact); }
    // Box2D enables a touching contact again on each update, so the one-way decision is repeated
    // every step. Against a resting surface, a mover rising at 2 passes (2 - 0 > 0.05); once it
    // falls at -0.3 the contact stays enabled and it lands.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b || !(a->oneWay || b->oneWay)) return;
        // If both shapes are oneWay, A counts as the surface.
        const bool surfaceIsA = a->oneWay;
        const b2Body* surface =
            (surfaceIsA ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
        const b2Body* mover =
            (surfaceIsA ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
        if (mover->GetLinearVelocity().y - surface->GetLinearVelocity().y > OneWayRiseSpeed) {
            contact->SetEnabled(false);
            return;
        }
        // The erase succeeds only the first time the contact opens, so later steps of the same
        // contact queue no second report.
        if (pendingOneWay.erase(contact)) Queue(contact, *a, *b, false);
    }

    // Bodies moved by code follow their Transforms; simulated ones only when code moved them.
    void PushTransforms(float dt) {
        for (auto& e : entries) {
            Transform& t = e->object->transform();
            const glm::vec3 p = t.position();
            const glm::vec2 at(p);
            const float angle = ZAngle(t.rotation());
            Rigidbody2D* rb = e->rigidbody;
            const bool simulated = rb && !rb->frozen;
            if (simulated) {
                e->body->SetGravityScale(rb->gravityScale);
                e->body->SetFixedRotation(rb->freezeRotation);
                // Replaces the immovable mass with one computed from the fixtures.
                // SetFixedRotation does this only when its flag changes, which it does not for a
                // body with freezeRotation that was frozen until now.
                if (!e->simulatedLast) e->body->ResetMassData();
                if (!e->simulatedLast || p != e->written) e->body->SetTransform(ToB2(at), angle);
            } else {
                // Moving from x = 1.0 to 1.1 in a 0.02 s step gives 5 units per second. The step
                // carries the body on at that speed, but the next push puts it back on its
                // Transform.
                const glm::vec2 velocity =
                    e->placed && dt > 0.0f ? (at - e->lastPosition) / dt : glm::vec2(0.0f);
                e->body->SetTransform(ToB2(at), angle);
                e->body->SetLinearVelocity(ToB2(velocity));
                e->body->SetAngularVelocity(0.0f);
                e->body->SetGravityScale(0.0f);
                e->body->SetFixedRotation(true);  // turned by code only
                // Must follow SetFixedRotation, which recomputes the mass when its flag changes.
                // It is set on every push because adding or removing a fixture recomputes it too.
                b2MassData mass{ImmovableMass, b2Vec2(0.0f, 0.0f), 0.0f};
                e->body->SetMassData(&mass);
            }
            e->body->SetAwake(true);
            e->simulatedLast = simulated;
            e->lastPosition = at;
            e->placed = true;
        }
    }
    void PullTransforms() {
        for (auto& e : entries) {
            // simulatedLast was set by this step's push, and no game code runs between the two
            // passes, so rigidbody is not null below.
            if (!e->simulatedLast) continue;
            Transform& t = e->object->transform();
            const glm::vec3 before = t.position();
            const glm::vec2 at = ToGlm(e->body->GetPosition());
            t.SetPosition({at.x, at.y, before.z});
            if (!e->rigidbody->freezeRotation) {
                const glm::quat q = t.rotation();
                // Only the difference about z is applied, in front of the current rotation, so a
                // tilt about other axes survives. The body's angle is not wrapped while ZAngle is:
                // 3.5 against -2.78 gives a turn of about 6.28, a full circle that changes nothing
                // visible.
                const float turn = e->body->GetAngle() - ZAngle(q);
                if (turn != 0.0f) t.SetRotation(glm::angleAxis(turn, glm::vec3(0, 0, 1)) * q);
            }
            // Read back from the Transform rather than taken from the body, so rounding in a
            // parent's space does not look like a move by code in the next push.
            e->written = t.position();
            e->lastPosition = at;
        }
    }
    void Deliver() {
        std::vector<Report> now;
        // Takes the batch out first, so the loop runs over a list that no receiver can change.
        now.swap(reports);
        for (const Report& r : now) {
            // Tested again after the first side is told, because that receiver may have destroyed
            // or disabled either shape. A disabled shape has lost its fixture, which drops its
            // report.
            auto live = [&r] { return r.a && r.b && r.a->fixture_ && r.b->fixture_; };
            if (!live()) continue;
            if (r.trigger) {
                Tell<ITrigger2DReceiver>(r.a->gameObject(),
                                         [&](ITrigger2DReceiver& x) { x.OnTriggerEnter2D(*r.b); });
                if (!live()) continue;
                Tell<ITrigger2DReceiver>(r.b->gameObject(),
                                         [&](ITrigger2DReceiver& x) { x.OnTriggerEnter2D(*r.a); });
                continue;
            }
            const Collision2D forA{r.a.get(), r.b.get(), &r.b->gameObject(),
                                   r.b->attachedRigidbody(), r.velocityB - r.velocityA};
            Tell<ICollision2DReceiver>(
                r.a->gameObject(), [&](ICollision2DReceiver& x) { x.OnCollisionEnter2D(forA); });
            if (!live()) continue;
            const Collision2D forB{r.b.get(), r.a.get(), &r.a->gameObject(),
                                   r.a->attachedRigidbody(), r.velocityA - r.velocityB};
            Tell<ICollision2DReceiver>(
                r.b->gameObject(), [&](ICollision2DReceiver& x) { x.OnCollisionEnter2D(forB); });
        }
    }
};

Physics2D& Physics2D::Of(World& world) {
    Physics2D& physics = world.Service<Physics2D>();
    // The hook is added once per world, however often this is called; a second one would step the
    // physics twice. The captured reference holds because the world keeps the service as long as
    // it lives.
    if (!physics.hooked_) {
        physics.hooked_ = true;
        world.fixedHooks.push_back([&physics] { physics.Step(World::FixedDeltaTime); });
    }
    return physics;
}

Physics2D::Physics2D() : impl_(std::make_unique<Impl>()) {}
Physics2D::~Physics2D() = default;

glm::vec2 Physics2D::gravity() const {
    return ToGlm(impl_->world.GetGravity());
}
void Physics2D::SetGravity(glm::vec2 gravity) {
    impl_->world.SetGravity(ToB2(gravity));
}

size_t Physics2D::shapeCount() const {
    size_t n = 0;
    for (const auto& e : impl_->entries)
        n += e->colliders.size();
    return n;
}

void Physics2D::Step(float dt) {
    impl_->PushTransforms(dt);
    impl_->world.Step(dt, VelocityIterations, PositionIterations);
    impl_->PullTransforms();
    impl_->Deliver();
}

void Physics2D::Add(Collider2D& collider) {
    Impl::Entry& entry = impl_->Join(collider.gameObject());
    // The scale is read only here, when the fixture is made; scaling the object later does not
    // resize the shape by itself.
    const glm::vec3 scale = collider.transform().lossyScale();
    collider.fixture_ = collider.MakeFixture(*entry.body, glm::vec2(scale));
    if (collider.fixture_)
        collider.fixture_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&collider);
    // Listed even when MakeFixture returned nullptr, so the object keeps its body until Remove
    // takes the collider off.
    entry.colliders.push_back(&collider);
}

void Physics2D::Remove(Collider2D& collider) {
    Impl::Entry* entry = impl_->Find(collider.gameObject());
    if (!entry) return;
    // Destroying the fixture ends its touching contacts, and EndContact then clears any that wait
    // in pendingOneWay.
    if (collider.fixture_) entry->body->DestroyFixture(collider.fixture_);
    collider.fixture_ = nullptr;
    std::erase(entry->colliders, &collider);
    impl_->LeaveIfEmpty(*entry);
}

void Physics2D::Add(Rigidbody2D& body) {
    Impl::Entry& entry = impl_->Join(body.gameObject());
    entry.rigidbody = &body;
    body.body_ = entry.body;
    // Hands over the velocity kept while there was no body; Remove stores it again, so motion
    // survives disabling and enabling.
    entry.body->SetLinearVelocity(ToB2(body.velocity_));
}

void Physics2D::Remove(Rigidbody2D& body) {
    Impl::Entry* entry = impl_->Find(body.gameObject());
    if (!entry) return;
    body.velocity_ = ToGlm(entry->body->GetLinearVelocity());
    body.body_ = nullptr;
    entry->rigidbody = nullptr;
    // The body stays if shapes remain; without a rigidbody the next push treats it as moved by
    // code.
    impl_->LeaveIfEmpty(*entry);
}

}  // namespace engine::physics2d
