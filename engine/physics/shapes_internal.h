// Shapes placed in the world, as the ray and overlap tests see them. Each collider turns its
// local description and its Transform into one of these; nothing outside the folder uses them.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/geometry.h"

namespace engine::physics::detail {

enum class ShapeKind { Box, Sphere, Capsule };
constexpr int ShapeKindCount = 3;

struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 center{0.0f};    // box and sphere centre; capsule segment midpoint
    glm::mat3 axes{1.0f};      // box: its unit axes, as columns
    glm::vec3 halfSize{0.0f};  // box: half its size along each of its axes
    glm::vec3 a{0.0f};         // capsule: the segment's two ends
    glm::vec3 b{0.0f};
    float radius = 0.0f;  // sphere and capsule
};

WorldShape BoxShape(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfSize);
WorldShape SphereShape(const glm::vec3& center, float radius);
WorldShape CapsuleShape(const glm::vec3& a, const glm::vec3& b, float radius);

Bounds BoundsOf(const WorldShape& shape);

// ray.direction must be unit length. Fills point, normal and distance; not the collider.
bool RaycastShape(const WorldShape& shape, const Ray& ray, float maxDistance, RaycastHit& hit);

// Touching counts as overlapping.
bool ShapesOverlap(const WorldShape& first, const WorldShape& second);

// Geometry shared by the tests above.
glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
float SegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                             const glm::vec3& q2);
glm::vec3 ClosestOnBox(const WorldShape& box, const glm::vec3& p);

}  // namespace engine::physics::detail
