// What every shape shares: taking part while enabled, and the one-shape queries.
#include "engine/physics/collider.h"

#include "engine/physics/physics_service.h"
#include "engine/physics/shapes_internal.h"

namespace engine::physics {

// Enlists a shape with its world's Physics while it is enabled, and answers ray and bounds queries
// for that shape alone by handing what Placed() returns to the shared shape routines.
void Collider::OnEnable() {
    Physics::Of(world()).Add(this);
}
void Collider::OnDisable() {
    Physics::Of(world()).Remove(this);
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (!isActiveAndEnabled()) return false;
    // The ray's direction is a public field, so it is normalised again: (0, 0, 2) becomes (0, 0,
    // 1).
    const Ray unit(ray.origin, ray.direction);
    if (unit.direction == glm::vec3(0.0f)) return false;
    if (!detail::RaycastShape(Placed(), unit, maxDistance, hit)) return false;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

Bounds Collider::bounds() const {
    return detail::BoundsOf(Placed());
}

}  // namespace engine::physics
