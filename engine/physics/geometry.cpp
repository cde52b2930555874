// Ray, plane and box arithmetic.
#include "engine/physics/geometry.h"

#include <cmath>

namespace engine::physics {

namespace {
// Normalises the directions of rays and planes, and answers plane hits and box overlaps. Vectors
// shorter than this become zero instead of being divided by a tiny length, and the same limit
// decides when a ray is parallel to a plane.
constexpr float TinyLength = 1e-5f;

// Unit vector, or zero for a vector too short to have a direction (never NaN).
glm::vec3 UnitOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length < TinyLength ? glm::vec3(0.0f) : v / length;
}
}  // namespace

Ray::Ray(const glm::vec3& rayOrigin, const glm::vec3& rayDirection)
    : origin(rayOrigin), direction(UnitOrZero(rayDirection)) {}

Plane::Plane(const glm::vec3& planeNormal, float planeDistance)
    : normal(UnitOrZero(planeNormal)), distance(planeDistance) {}

// The distance uses the member normal, already unit length because it is declared first: normal
// (0, 2, 0) through (0, 3, 0) gives distance -3.
Plane::Plane(const glm::vec3& planeNormal, const glm::vec3& point)
    : normal(UnitOrZero(planeNormal)), distance(-glm::dot(normal, point)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const glm::vec3 direction = UnitOrZero(ray.direction);
    const float along = glm::dot(direction, normal);
    const float toPlane = -glm::dot(ray.origin, normal) - distance;
    if (std::fabs(along) < TinyLength) {
        enter = 0.0f;
        return false;
    }
    // From height 5 straight down onto the plane y = 0, this is -5 / -1 = 5.
    enter = toPlane / along;
    return enter > 0.0f;
}

bool Bounds::Intersects(const Bounds& other) const {
    const glm::vec3 gap = glm::abs(center - other.center) - (extents + other.extents);
    // Boxes that merely touch have a gap of 0 and count as intersecting.
    return gap.x <= 0.0f && gap.y <= 0.0f && gap.z <= 0.0f;
}

}  // namespace engine::physics
