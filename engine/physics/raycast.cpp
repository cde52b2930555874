// Exact ray tests against placed shapes: slabs for boxes, the quadratic for spheres, and for
// capsules the side of the swept segment plus its two end spheres. A ray that starts inside a
// shape does not hit it.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/physics/shapes_internal.h"

namespace engine::physics::detail {

namespace {

constexpr float Parallel = 1e-8f;

// Distance along the ray to the shape's surface and the outward normal there.
using RayTest = bool (*)(const WorldShape&, const Ray&, float& t, glm::vec3& normal);

glm::vec3 UnitOr(const glm::vec3& v, const glm::vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-12f ? v / length : fallback;
}

bool RaySphere(const glm::vec3& center, float radius, const Ray& ray, float& t, glm::vec3& normal) {
    const glm::vec3 m = ray.origin - center;
    const float b = glm::dot(m, ray.direction);
    const float c = glm::dot(m, m) - radius * radius;
    if (c < 0.0f) return false;              // starts inside
    if (c > 0.0f && b > 0.0f) return false;  // outside and heading away
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(discriminant));
    normal = UnitOr(ray.GetPoint(t) - center, -ray.direction);
    return true;
}

bool RayBox(const WorldShape& s, const Ray& ray, float& t, glm::vec3& normal) {
    const glm::vec3 origin = glm::transpose(s.axes) * (ray.origin - s.center);
    const glm::vec3 direction = glm::transpose(s.axes) * ray.direction;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const float h = s.halfSize[i];
        if (std::fabs(direction[i]) < Parallel) {
            if (std::fabs(origin[i]) > h) return false;  // runs beside this pair of faces
            continue;
        }
        float nearT = (-h - origin[i]) / direction[i];
        float farT = (h - origin[i]) / direction[i];
        if (nearT > farT) std::swap(nearT, farT);
        if (nearT > enter) {
            enter = nearT;
            enterAxis = i;
        }
        exit = std::min(exit, farT);
        if (enter > exit) return false;
    }
    if (enterAxis < 0 || enter < 0.0f) return false;  // starts inside
    t = enter;
    normal = s.axes[enterAxis] * (direction[enterAxis] > 0.0f ? -1.0f : 1.0f);
    return true;
}

bool RaySphereShape(const WorldShape& s, const Ray& ray, float& t, glm::vec3& normal) {
    return RaySphere(s.center, s.radius, ray, t, normal);
}

bool RayCapsule(const WorldShape& s, const Ray& ray, float& t, glm::vec3& normal) {
    const glm::vec3 ba = s.b - s.a;
    const float baba = glm::dot(ba, ba);
    if (baba <= 0.0f) return RaySphere(s.a, s.radius, ray, t, normal);
    const glm::vec3 onAxis = ClosestOnSegment(ray.origin, s.a, s.b);
    if (glm::dot(ray.origin - onAxis, ray.origin - onAxis) < s.radius * s.radius) return false;

    bool hit = false;
    // The side: the infinite cylinder, kept where the hit projects inside the segment.
    const glm::vec3 oa = ray.origin - s.a;
    const float bard = glm::dot(ba, ray.direction);
    const float baoa = glm::dot(ba, oa);
    const float k2 = baba - bard * bard;
    if (k2 > Parallel * baba) {
        const float k1 = baba * glm::dot(oa, ray.direction) - baoa * bard;
        const float k0 = baba * glm::dot(oa, oa) - baoa * baoa - s.radius * s.radius * baba;
        const float h = k1 * k1 - k2 * k0;
        if (h >= 0.0f) {
            const float side = (-k1 - std::sqrt(h)) / k2;
            const float y = baoa + side * bard;
            if (side >= 0.0f && y >= 0.0f && y <= baba) {
                t = side;
                normal = UnitOr(ray.GetPoint(side) - (s.a + ba * (y / baba)), -ray.direction);
                hit = true;
            }
        }
    }
    // The ends: the first hit of the union is the nearest first hit of its pieces.
    for (const glm::vec3& end : {s.a, s.b}) {
        float capT;
        glm::vec3 capNormal;
        if (RaySphere(end, s.radius, ray, capT, capNormal) && (!hit || capT < t)) {
            t = capT;
            normal = capNormal;
            hit = true;
        }
    }
    return hit;
}

constexpr RayTest RayTests[] = {RayBox, RaySphereShape, RayCapsule};
static_assert(std::size(RayTests) == ShapeKindCount);

}  // namespace

bool RaycastShape(const WorldShape& shape, const Ray& ray, float maxDistance, RaycastHit& hit) {
    float t = 0.0f;
    glm::vec3 normal(0.0f);
    if (!RayTests[static_cast<int>(shape.kind)](shape, ray, t, normal) || t > maxDistance)
        return false;
    hit.point = ray.GetPoint(t);
    hit.normal = normal;
    hit.distance = t;
    return true;
}

}  // namespace engine::physics::detail
