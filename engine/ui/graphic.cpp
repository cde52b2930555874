/*
 * Turns an element's pose matrix into an upright box plus a rotation and a mirror flag, the form
 * quads are drawn in, and tests boxes against a clip rectangle.
 */
#include "engine/ui/graphic.h"

#include <cmath>

namespace engine::ui {

bool PlaceQuad(const ElementPose& pose, const Rect& r, QuadPlacement& out) {
    if (r.width() <= 0.0f || r.height() <= 0.0f) return false;
    const glm::mat4& m = pose.toPixels;
    const glm::vec2 xAxis(m[0][0], m[0][1]), yAxis(m[1][0], m[1][1]);
    const float sx = glm::length(xAxis), sy = glm::length(yAxis);
    if (sx < 1e-6f || sy < 1e-6f) return false;
    // A mirrored element is drawn as its picture flipped in u and turned by the rest.
    out.mirrored = xAxis.x * yAxis.y - xAxis.y * yAxis.x < 0.0f;
    // Negating x undoes the mirroring, so a scale of (-1, 1) gives turn (1, 0) and 0 degrees, not
    // 180.
    const glm::vec2 turn = out.mirrored ? -xAxis : xAxis;
    out.rotationDegrees = glm::degrees(std::atan2(turn.y, turn.x));
    // Snapped to exactly zero because callers compare with 0 to pick the unrotated case.
    if (std::abs(out.rotationDegrees) < 1e-4f) out.rotationDegrees = 0.0f;
    const glm::vec2 centre(m * glm::vec4(r.center(), 0.0f, 1.0f));
    const glm::vec2 half = r.size() * glm::vec2(sx, sy) * 0.5f;
    out.min = centre - half;
    out.max = centre + half;
    out.pixelsPerUnit = glm::vec2(sx, sy);
    return true;
}

bool Overlaps(const render::ClipRect& clip, glm::vec2 min, glm::vec2 max) {
    // Boxes that only share an edge do not overlap.
    return max.x > clip.min.x && max.y > clip.min.y && min.x < clip.max.x && min.y < clip.max.y;
}

}  // namespace engine::ui
