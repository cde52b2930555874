// Membership, the fixed-step pass and ray queries over every shape of a world.
#include "engine/physics/physics_service.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shapes_internal.h"

namespace engine::physics {

// Runs the physics of one world: shapes and bodies join and leave its lists, Step moves the bodies
// and compares the overlapping pairs with the previous step's, and Cast searches the shapes for
// the nearest ray hit. The first call for a world hooks Step into its fixed steps, and the flag
// keeps later calls from hooking it twice. The hook holds a reference, so the service must not
// move while the hook can run.
Physics& Physics::Of(World& world) {
    Physics& physics = world.Service<Physics>();
    if (!physics.hooked_) {
        physics.hooked_ = true;
        world.fixedHooks.push_back([&physics] { physics.Step(); });
    }
    return physics;
}

void Physics::Add(Collider* collider) {
    // Ids only grow and members are appended, so the list stays in id order.
    members_.push_back({collider, nextId_++});
}

void Physics::Add(Rigidbody* body) {
    bodies_.push_back(body);
}

void Physics::Remove(Rigidbody* body) {
    std::erase(bodies_, body);
}

std::vector<Collider*> Physics::colliders() const {
    std::vector<Collider*> list;
    list.reserve(members_.size());
    for (const Member& m : members_)
        list.push_back(m.collider);
    return list;
}

void Physics::Step() {
    MoveBodies();
    std::vector<Pair> now = FindOverlaps();
    // Pairs that go on keep what their sides have been told.
    auto before = pairs_.begin();
    // Both lists must be sorted, so one forward walk finds every match.
    for (Pair& p : now) {
        while (before != pairs_.end() && *before < p)
            ++before;
        if (before != pairs_.end() && *before == p) {
            p.toldFirst = before->toldFirst;
            p.toldSecond = before->toldSecond;
        }
    }
    std::vector<Pair> exits;
    std::vector<Pair> enters;
    // With (1,2) and (1,3) before and (1,3) and (2,3) now, (1,2) exits, (2,3) enters and (1,3)
    // goes unreported.
    std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(),
                        std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(),
                        std::back_inserter(enters));
    // Stored before reporting, so the pairs are already current when Report runs.
    pairs_ = std::move(now);
    Report(exits, enters);
}

void Physics::MoveBodies() {
    for (Rigidbody* body : bodies_)
        body->Integrate(World::FixedDeltaTime, gravity);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit) {
    return Of(World::Current()).Cast(ray, maxDistance, layerMask, hit);
}

bool Physics::Cast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit) const {
    const Ray unit(ray.origin, ray.direction);
    if (unit.direction == glm::vec3(0.0f)) return false;
    bool found = false;
    float nearest = maxDistance;
    for (const Member& m : members_) {
        Collider& c = *m.collider;
        if (!Layers::Contains(layerMask, c.gameObject().layer)) continue;
        RaycastHit candidate;
        if (!detail::RaycastShape(c.Placed(), unit, nearest, candidate)) continue;
        // RaycastShape accepts a hit exactly at its limit, so equal distances must be refused
        // here, but only once something was found, or a first hit at exactly maxDistance would be
        // lost.
        if (found && candidate.distance >= nearest) continue;  // ties go to the earlier shape
        candidate.collider = &c;
        hit = candidate;
        nearest = candidate.distance;
        found = true;
    }
    return found;
}

}  // namespace engine::physics
