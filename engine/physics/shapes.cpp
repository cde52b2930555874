// Placing each kind of collider in the world, and the world boxes around placed shapes.
#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/shapes_internal.h"

namespace engine::physics {

namespace detail {

WorldShape BoxShape(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfSize) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    // Normalized first because a quaternion that is not of unit length would give axes that are
    // not unit vectors.
    s.axes = glm::mat3_cast(glm::normalize(rotation));
    s.halfSize = halfSize;
    return s;
}

WorldShape SphereShape(const glm::vec3& center, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

WorldShape CapsuleShape(const glm::vec3& a, const glm::vec3& b, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = (a + b) * 0.5f;
    s.a = a;
    s.b = b;
    s.radius = radius;
    return s;
}

Bounds BoundsOf(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Box: {
            // Each world axis gathers the box's half sizes projected onto it.
            const glm::mat3 reach(glm::abs(s.axes[0]) * s.halfSize.x,
                                  glm::abs(s.axes[1]) * s.halfSize.y,
                                  glm::abs(s.axes[2]) * s.halfSize.z);
            // For half sizes of 1 and a turn of 45° about z, x and y each reach 0.707 + 0.707 =
            // 1.414, while z stays at 1.
            return {s.center, reach[0] + reach[1] + reach[2]};
        }
        case ShapeKind::Sphere:
            return {s.center, glm::vec3(s.radius)};
        case ShapeKind::Capsule: {
            const glm::vec3 lo = glm::min(s.a, s.b) - s.radius;
            const glm::vec3 hi = glm::max(s.a, s.b) + s.radius;
            return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
        }
    }
    return {};
}

}  // namespace detail

namespace {

glm::vec3 WorldPoint(const Transform& t, const glm::vec3& local) {
    return glm::vec3(t.WorldMatrix() * glm::vec4(local, 1.0f));
}

// A mirrored object has negative scale; the absolute value keeps the sizes computed from it from
// turning negative.
glm::vec3 AbsScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

}  // namespace

detail::WorldShape BoxCollider::Placed() const {
    const Transform& t = transform();
    return detail::BoxShape(WorldPoint(t, center), t.rotation(),
                            glm::abs(size) * AbsScale(t) * 0.5f);
}

detail::WorldShape SphereCollider::Placed() const {
    const Transform& t = transform();
    const glm::vec3 scale = AbsScale(t);
    // A sphere stays a sphere under uneven scale, so the largest axis decides: radius 0.5 at scale
    // (1, 2, 3) becomes 1.5.
    const float largest = std::max({scale.x, scale.y, scale.z});
    return detail::SphereShape(WorldPoint(t, center), std::fabs(radius) * largest);
}

detail::WorldShape CapsuleCollider::Placed() const {
    const Transform& t = transform();
    const glm::vec3 scale = AbsScale(t);
    const int along = static_cast<int>(axis);
    // The axis value serves as a vector index, and the remainder picks the other two: 1 gives 2
    // and 0.
    const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    const float worldRadius = std::fabs(radius) * across;
    // The height includes both round caps. At scale 1, height 2 and radius 0.5 leave a half
    // segment of 0.5; height 0.8 would give -0.1, so it is clamped to 0 and the capsule becomes a
    // sphere.
    const float halfSegment = std::max(0.0f, std::fabs(height) * scale[along] * 0.5f - worldRadius);
    glm::vec3 localAxis(0.0f);
    localAxis[along] = 1.0f;
    const glm::vec3 direction = glm::normalize(t.rotation()) * localAxis;
    const glm::vec3 middle = WorldPoint(t, center);
    return detail::CapsuleShape(middle - direction * halfSegment, middle + direction * halfSegment,
                                worldRadius);
}

}  // namespace engine::physics
