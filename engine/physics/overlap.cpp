// Overlap tests between placed shapes, for the trigger pass. Boxes against boxes use the
// separating-axis test; everything round reduces to distances between points and segments.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/shapes_internal.h"

namespace engine::physics::detail {

// Decides whether two placed shapes touch or overlap. ShapesOverlap picks a test from a table by
// the two kinds. Spheres and capsules are treated as a point or segment with a radius, so their
// tests find the closest squared distance and compare it with the reach through Within, avoiding a
// square root. Two boxes have no such core and are tested by projecting both onto candidate axes.
glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    if (length2 <= 0.0f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
}

float SegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                             const glm::vec3& q2) {
    // The closest points of two segments, clamping each parameter in turn.
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    // Zero-length segments are handled apart because the divisions below need a and e to be
    // positive.
    if (a <= 0.0f && e <= 0.0f) return glm::dot(r, r);
    if (a <= 0.0f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 0.0f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;
            // Parallel segments have a zero denominator; any s then serves as a start, so 0 is
            // taken and t follows from it.
            s = denominator > 0.0f ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves 0..1 it is pinned to that end and s is solved again for it. For
            // (0,0,0)-(2,0,0) against (1,1,0)-(1,3,0), s = 0.5 and t = -0.5; t becomes 0, s stays
            // 0.5 and the squared distance is 1.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(gap, gap);
}

glm::vec3 ClosestOnBox(const WorldShape& box, const glm::vec3& p) {
    // The transpose undoes the rotation only while the axes are unit length and perpendicular. A
    // point inside the box is left as it is by the clamp, giving distance 0.
    const glm::vec3 local = glm::transpose(box.axes) * (p - box.center);
    return box.center + box.axes * glm::clamp(local, -box.halfSize, box.halfSize);
}

namespace {

float DistanceSquared(const glm::vec3& p, const glm::vec3& q) {
    return glm::dot(p - q, p - q);
}

bool Within(float distanceSquared, float reach) {
    // Touching counts as overlap. Squaring drops the sign, so reach must not be negative.
    return distanceSquared <= reach * reach;
}

// The squared distance from a segment to a box. Distance to a convex set is convex along the
// segment, so a golden-section search finds its minimum.
float SegmentBoxDistanceSquared(const glm::vec3& a, const glm::vec3& b, const WorldShape& box) {
    const auto at = [&](float t) {
        const glm::vec3 p = a + (b - a) * t;
        return DistanceSquared(p, ClosestOnBox(box, p));
    };
    constexpr float Golden = 0.618034f;
    float lo = 0.0f;
    float hi = 1.0f;
    // The inner points start near 0.382 and 0.618. With this ratio one of them can be reused after
    // each cut, so a round costs only one new distance.
    float x1 = hi - Golden * (hi - lo);
    float x2 = lo + Golden * (hi - lo);
    float f1 = at(x1);
    float f2 = at(x2);
    // Each round keeps about 0.618 of the interval, so 40 rounds leave roughly 4e-9 of the
    // segment, below what float resolves near 1.
    for (int i = 0; i < 40; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - Golden * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + Golden * (hi - lo);
            f2 = at(x2);
        }
    }
    // The search only probes inside the segment, so both ends are measured as well.
    return std::min({f1, f2, at(0.0f), at(1.0f)});
}

// Boxes apart exactly when some axis separates their projections: the six face normals or one
// of the nine edge-by-edge cross products.
bool BoxBox(const WorldShape& p, const WorldShape& q) {
    const glm::vec3 between = q.center - p.center;
    const auto separates = [&](const glm::vec3& axis) {
        if (glm::dot(axis, axis) < 1e-10f) return false;  // parallel edges: faces decide
        float reach = 0.0f;
        // Adds up how far both boxes extend along the axis. The axis need not be unit length,
        // since its length scales both sides of the comparison. Two unit cubes aligned with the
        // axes and 1.5 apart along x reach 0.5 + 0.5 = 1, so x separates them.
        for (int i = 0; i < 3; ++i)
            reach += p.halfSize[i] * std::fabs(glm::dot(p.axes[i], axis)) +
                     q.halfSize[i] * std::fabs(glm::dot(q.axes[i], axis));
        return std::fabs(glm::dot(between, axis)) > reach;
    };
    for (int i = 0; i < 3; ++i)
        if (separates(p.axes[i]) || separates(q.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(glm::cross(p.axes[i], q.axes[j]))) return false;
    return true;
}

bool BoxSphere(const WorldShape& box, const WorldShape& sphere) {
    return Within(DistanceSquared(sphere.center, ClosestOnBox(box, sphere.center)), sphere.radius);
}

bool BoxCapsule(const WorldShape& box, const WorldShape& capsule) {
    return Within(SegmentBoxDistanceSquared(capsule.a, capsule.b, box), capsule.radius);
}

bool SphereSphere(const WorldShape& p, const WorldShape& q) {
    return Within(DistanceSquared(p.center, q.center), p.radius + q.radius);
}

bool SphereCapsule(const WorldShape& sphere, const WorldShape& capsule) {
    const glm::vec3 nearest = ClosestOnSegment(sphere.center, capsule.a, capsule.b);
    return Within(DistanceSquared(sphere.center, nearest), sphere.radius + capsule.radius);
}

bool CapsuleCapsule(const WorldShape& p, const WorldShape& q) {
    return Within(SegmentDistanceSquared(p.a, p.b, q.a, q.b), p.radius + q.radius);
}

using OverlapTest = bool (*)(const WorldShape&, const WorldShape&);

// Indexed by the two kinds, the lower kind first (Box, Sphere, Capsule).
constexpr OverlapTest OverlapTests[ShapeKindCount][ShapeKindCount] = {
    {BoxBox, BoxSphere, BoxCapsule},
    {nullptr, SphereSphere, SphereCapsule},
    {nullptr, nullptr, CapsuleCapsule},
};

}  // namespace

bool ShapesOverlap(const WorldShape& first, const WorldShape& second) {
    const int i = static_cast<int>(first.kind);
    const int j = static_cast<int>(second.kind);
    // Only the cells with i <= j are filled, so the arguments are swapped along with the indices:
    // a capsule and a box run BoxCapsule with the box first.
    return i <= j ? OverlapTests[i][j](first, second) : OverlapTests[j][i](second, first);
}

}  // namespace engine::physics::detail
