// The content folders' shared model helpers: child parts, the mesh cache and swept tubes.
#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>

#include "content/common.h"
#include "engine/core/world.h"

namespace murkle::content {

using namespace engine::render;

Material ItemFinish() {
    Material look;
    look.shininess = 36.0f;
    look.specular = 0.3f;
    return look;
}

Material PropFinish() {
    Material look;
    look.shininess = 20.0f;
    look.specular = 0.15f;
    look.rim = 0.6f;
    return look;
}

MeshRenderer* Parts::Add(const char* name, MeshPtr mesh, glm::vec4 color, glm::vec3 position,
                         glm::vec3 euler, glm::vec3 scale, glm::vec3 glow) {
    // Works on a copy, so one part's colour and glow do not carry over to the next.
    Material look = finish_;
    look.baseColor = color;
    look.emission = glow;
    return AddMeshPart(root_, name, std::move(mesh), look, position, euler, scale);
}

// The key alone decides what is returned: a later call with the same key gets the first mesh and
// its make function is not run. Keys must therefore include whatever changes the shape, and
// editing a returned mesh changes it for all its users.
MeshPtr Cached(const std::string& key, const std::function<MeshPtr()>& make) {
    static std::map<std::string, MeshPtr, std::less<>> cache;
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    return cache.emplace(key, make()).first->second;
}

MeshPtr Tube(const std::vector<glm::vec3>& points, const std::vector<float>& radii, int sides) {
    auto mesh = std::make_shared<Mesh>();
    const size_t n = points.size();
    // Too few points or a radius count that does not match gives an empty mesh, not a null
    // pointer. The code below relies on at least two points.
    if (n < 2 || radii.size() != n) return mesh;
    // Frames carried along the curve so the rings do not twist.
    glm::vec3 t0 = glm::normalize(points[1] - points[0]);
    // The starting reference must not be parallel to the tube, or removing its share along t0
    // would leave nothing to normalise; a tube running mostly along z therefore starts from x.
    glm::vec3 normal = std::abs(t0.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    normal = glm::normalize(normal - t0 * glm::dot(normal, t0));
    glm::vec3 previous = t0;
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, or along the
        // single adjoining segment at an end. Those two points must differ, as a zero vector
        // cannot be normalised.
        const glm::vec3 a = points[i > 0 ? i - 1 : 0], b = points[i + 1 < n ? i + 1 : n - 1];
        const glm::vec3 t = glm::normalize(b - a);
        const glm::vec3 axis = glm::cross(previous, t);
        // On a straight stretch the cross product is nearly zero and gives no usable axis, so the
        // frame is carried on unchanged.
        if (glm::length(axis) > 1e-6f) {
            // Rounding can push the dot product slightly past 1, where acos would return NaN.
            const float angle = std::acos(glm::clamp(glm::dot(previous, t), -1.0f, 1.0f));
            normal = glm::angleAxis(angle, glm::normalize(axis)) * normal;
        }
        previous = t;
        const glm::vec3 binormal = glm::cross(t, normal);
        for (int s = 0; s < sides; ++s) {
            const float angle =
                glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
            const glm::vec3 dir = normal * std::cos(angle) + binormal * std::sin(angle);
            mesh->positions.push_back(points[i] + dir * radii[i]);
            mesh->normals.push_back(dir);
        }
    }
    // Ring i starts at vertex i * sides, and two triangles join each pair of neighbouring vertices
    // to the next ring. The modulo closes the loop: with 8 sides, i = 1 and s = 7 give a = 15, b =
    // 8, c = 23, d = 16.
    for (size_t i = 0; i + 1 < n; ++i) {
        for (int s = 0; s < sides; ++s) {
            const auto a = static_cast<uint32_t>(i * sides + s);
            const auto b = static_cast<uint32_t>(i * sides + (s + 1) % sides);
            const auto c = a + sides, d = b + sides;
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    }
    // Flat caps at both ends.
    for (int end = 0; end < 2; ++end) {
        const size_t i = end == 0 ? 0 : n - 1;
        // An end that narrows to a point has no opening to cover.
        if (radii[i] <= 0.0f) continue;
        const glm::vec3 t =
            glm::normalize(end == 0 ? points[0] - points[1] : points[n - 1] - points[n - 2]);
        const auto centre = static_cast<uint32_t>(mesh->positions.size());
        mesh->positions.push_back(points[i]);
        mesh->normals.push_back(t);
        for (int s = 0; s < sides; ++s) {
            // The rim is duplicated because the cap needs normals along the tube, while the ring's
            // own vertices point outwards. The copies follow the centre, hence the centre + 1
            // below.
            mesh->positions.push_back(mesh->positions[i * sides + s]);
            mesh->normals.push_back(t);
        }
        for (int s = 0; s < sides; ++s) {
            const uint32_t a = centre + 1 + s, b = centre + 1 + (s + 1) % sides;
            // The caps face opposite ways, so their triangles wind in opposite orders.
            if (end == 0)
                mesh->indices.insert(mesh->indices.end(), {centre, b, a});
            else
                mesh->indices.insert(mesh->indices.end(), {centre, a, b});
        }
    }
    // Filled after the caps so that these arrays have one entry for every vertex.
    mesh->colors.assign(mesh->positions.size(), glm::vec4(1.0f));
    mesh->uvs.assign(mesh->positions.size(), glm::vec2(0.0f));
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

// Moves first and turns afterwards, so the first segment follows dir exactly, and returns steps +
// 1 points. From the origin along x, two steps of 1 with a bend of 90 give (0,0), (1,0), (1,1).
std::vector<glm::vec3> Bend(glm::vec3 start, glm::vec2 dir, int steps, float step, float bend) {
    std::vector<glm::vec3> points{start};
    glm::vec2 d = glm::normalize(dir);
    const float turn = glm::radians(bend);
    for (int i = 0; i < steps; ++i) {
        start += glm::vec3(d * step, 0.0f);
        points.push_back(start);
        d = {d.x * std::cos(turn) - d.y * std::sin(turn),
             d.x * std::sin(turn) + d.y * std::cos(turn)};
    }
    return points;
}

// Both ends are exact: a count of 3 from 1 to 0 gives 1, 0.5, 0. The count must be at least 2
// because the step divides by count - 1. To match a Bend, pass its steps + 1.
std::vector<float> Taper(size_t count, float base, float tip) {
    std::vector<float> radii(count);
    for (size_t i = 0; i < count; ++i)
        radii[i] = base + (tip - base) * static_cast<float>(i) / static_cast<float>(count - 1);
    return radii;
}

std::vector<glm::vec2> MirrorX(const std::vector<glm::vec2>& outline) {
    // Flipping x alone would reverse the winding, so the points are also taken in reverse order.
    std::vector<glm::vec2> mirrored(outline.rbegin(), outline.rend());
    for (glm::vec2& p : mirrored)
        p.x = -p.x;
    return mirrored;
}

std::vector<glm::vec2> Ccw(std::vector<glm::vec2> outline) {
    float area = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // Sums to twice the signed area, which is positive for a counter-clockwise outline: a unit
        // square gives 2, or -2 when listed clockwise.
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0f) std::reverse(outline.begin(), outline.end());
    return outline;
}

// Walks up the left edge and back down the right. For a spine along +x that runs clockwise, which
// is why the result passes through Ccw. There must be a width for every spine point.
std::vector<glm::vec2> Ribbon(const std::vector<glm::vec2>& spine,
                              const std::vector<float>& widths) {
    std::vector<glm::vec2> left, right;
    const size_t n = spine.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 d =
            glm::normalize(spine[std::min(i + 1, n - 1)] - spine[i > 0 ? i - 1 : 0]);
        const glm::vec2 side{-d.y, d.x};
        const float half = widths[i] * 0.5f;
        left.push_back(spine[i] + side * half);
        // Where the width is zero both edges meet, so the point is added once and the outline has
        // no duplicate at a tip.
        if (half > 1e-5f) right.push_back(spine[i] - side * half);
    }
    std::vector<glm::vec2> outline = left;
    outline.insert(outline.end(), right.rbegin(), right.rend());
    return Ccw(outline);
}

// Points run counter-clockwise for positive radii, and the last does not repeat the first, so the
// outline closes implicitly. The tilt is applied before the shift to c, turning the ellipse about
// its own centre.
std::vector<glm::vec2> Ellipse(glm::vec2 c, glm::vec2 radii, float tilt, int points) {
    std::vector<glm::vec2> outline;
    const float ct = std::cos(glm::radians(tilt)), st = std::sin(glm::radians(tilt));
    for (int i = 0; i < points; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        const glm::vec2 p{std::cos(a) * radii.x, std::sin(a) * radii.y};
        outline.push_back(c + glm::vec2(p.x * ct - p.y * st, p.x * st + p.y * ct));
    }
    return outline;
}

// Lets a curve from Bend, which lies in a plane of constant z, serve as the spine of a Ribbon.
std::vector<glm::vec2> Flat(const std::vector<glm::vec3>& points) {
    std::vector<glm::vec2> flat;
    for (const glm::vec3& p : points)
        flat.emplace_back(p.x, p.y);
    return flat;
}

}  // namespace murkle::content
