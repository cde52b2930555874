/*
 * Turns lists of points into camera-facing ribbons in the frame's flat geometry. Both renderers
 * end in Ribbon, which opens one batch and fills it with triangles, so its points must be in world
 * space. Lines pass their points on, transformed first if they are local. Trails record positions
 * in LateUpdate and rebuild the path in Collect, measuring ages against the time stored by the
 * last update.
 */
#include "engine/render/lines.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/scene_internal.h"

namespace engine::render {
namespace {

// A camera-facing strip through points; t runs 0..1 from the first point to the last.
void Ribbon(FrameScene& scene, const Camera& camera, const std::vector<glm::vec3>& points,
            int sortingOrder, float startWidth, float endWidth, const glm::vec4& startColor,
            const glm::vec4& endColor, const std::vector<float>* along01 = nullptr) {
    // Fewer than two points have no direction. Leaving before BeginFlat avoids an empty batch, and
    // param never divides by zero.
    if (points.size() < 2) return;
    auto param = [&](size_t i) {
        return along01 ? (*along01)[i]
                       : static_cast<float>(i) / static_cast<float>(points.size() - 1);
    };
    glm::vec3 mid{0.0f};
    for (const glm::vec3& p : points)
        mid += p;
    mid /= static_cast<float>(points.size());
    // The whole ribbon gets one depth, that of its mean point, so it is ordered as a unit and not
    // per segment.
    scene.BeginFlat(SeeThrough::Kind::Ribbon, sortingOrder, scene.DepthOf(mid), {}, false);
    const bool ortho = camera.projection == Camera::Projection::Orthographic;
    std::vector<glm::vec3> left, right;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // Inner points take the direction between both neighbours, so joints turn halfway; the
        // clamped indices leave the end points with their single segment.
        glm::vec3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        // The neighbours coincide when the path doubles straight back on itself.
        if (glm::length(along) < 1e-7f) along = scene.right;
        const glm::vec3 view = ortho ? -scene.forward : scene.cameraPosition - points[i];
        glm::vec3 side = glm::cross(along, view);
        // The cross product vanishes where the ribbon points straight at the camera, and
        // normalising it would give NaN.
        side = glm::length(side) > 1e-9f ? glm::normalize(side) : scene.up;
        const float t = param(i);
        const float w = glm::mix(startWidth, endWidth, t) * 0.5f;
        left.push_back(points[i] - side * w);
        right.push_back(points[i] + side * w);
    }
    // Adjoining quads reuse the same left and right points, so no gaps open at joints; n points
    // give 6 * (n - 1) vertices.
    for (size_t i = 0; i + 1 < n; ++i) {
        const float t0 = param(i), t1 = param(i + 1);
        const glm::vec4 c0 = glm::mix(startColor, endColor, t0),
                        c1 = glm::mix(startColor, endColor, t1);
        const FlatVertex a{left[i], {t0, 0}, c0}, b{right[i], {t0, 1}, c0};
        const FlatVertex c{right[i + 1], {t1, 1}, c1}, d{left[i + 1], {t1, 0}, c1};
        for (const FlatVertex& v : {a, b, c, a, c, d})
            scene.AddVertex(v);
    }
}

}  // namespace

void LineRenderer::SetPositionCount(int count) {
    const glm::vec3 fill = positions.empty() ? glm::vec3(0.0f) : positions.back();
    positions.resize(static_cast<size_t>(std::max(0, count)), fill);
}

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)]
                                                 : glm::vec3(0.0f);
}

void LineRenderer::Collect(FrameScene& scene, const Camera& camera) const {
    if (useWorldSpace) {
        Ribbon(scene, camera, positions, sortingOrder, startWidth, endWidth, startColor, endColor);
        return;
    }
    const glm::mat4 m = transform().WorldMatrix();
    std::vector<glm::vec3> world;
    for (const glm::vec3& p : positions)
        world.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
    Ribbon(scene, camera, world, sortingOrder, startWidth, endWidth, startColor, endColor);
}

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::OnEnable() {
    // Gives Collect a current time even if it runs before the first LateUpdate.
    now_ = world().time();
}

void TrailRenderer::LateUpdate() {
    now_ = world().time();
    // Runs before the emitting check so that a stopped trail still fades out. With time 1, a point
    // born at 2.0 goes once now_ reaches 3.0.
    std::erase_if(points_, [&](const Point& p) { return now_ - p.born >= time; });
    if (!emitting) return;
    const glm::vec3 here = transform().position();
    if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance)
        points_.push_back({here, now_});
}

void TrailRenderer::Collect(FrameScene& scene, const Camera& camera) const {
    // Newest point first, so the start width and colour sit at the object; each point narrows
    // and fades with its age.
    std::vector<glm::vec3> path;
    std::vector<float> age;
    const float life = std::max(time, 1e-4f);
    if (emitting) {
        path.push_back(transform().position());
        age.push_back(0.0f);
    }
    // A point recorded this frame can coincide with the head already in path, so it is skipped.
    // path and age must grow together, as Ribbon indexes both alike.
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        if (path.empty() || glm::length(it->position - path.back()) > 1e-6f) {
            path.push_back(it->position);
            age.push_back(std::clamp((now_ - it->born) / life, 0.0f, 1.0f));
        }
    Ribbon(scene, camera, path, sortingOrder, startWidth, endWidth, startColor, endColor, &age);
}

}  // namespace engine::render
