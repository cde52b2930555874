// Rays, ray hits, planes and world-space boxes: the small value types every physics query
// speaks. They hold no references to the scene except the collider a hit names.
#pragma once

#include <glm/glm.hpp>

namespace engine::physics {

class Collider;

// A half-line. The direction is kept at unit length (or zero when built from a zero vector,
// which no query ever hits), so distances along it are world units.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& origin, const glm::vec3& direction);
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // the surface normal at the hit, unit length, facing the ray
    float distance = 0.0f;   // from the ray's origin, in world units
    Collider* collider = nullptr;
};

// The points p with dot(normal, p) + distance = 0. Rays hit it from either side.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(const glm::vec3& normal, float distance);
    Plane(const glm::vec3& normal, const glm::vec3& point);  // through point

    // True when the ray meets the plane ahead of its origin; enter is the distance along the
    // ray (0 when the ray runs parallel to the plane, negative when the plane lies behind it).
    bool Raycast(const Ray& ray, float& enter) const;
};

// A world-space axis-aligned box.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size along each axis

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    bool Intersects(const Bounds& other) const;
};

}  // namespace engine::physics
