/*
 * Draws an image as one quad command: it gives up early when nothing would show, places the quad
 * with PlaceQuad, culls it against the clip, then converts canvas units to pixels and adds the
 * command to the list.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/style.h"

namespace engine::ui {

Image::Image() : shadowColor(Style::Current().shadowColor) {}

void Image::Emit(const ElementPose& pose, const render::ClipRect& clip,
                 render::DrawList2D& list) const {
    const glm::vec4 tint = DrawColor();
    if (tint.a <= 0.0f) return;
    if (fillMethod != render::FillMethod::None && fillAmount <= 0.0f) return;
    QuadPlacement at;
    if (!PlaceQuad(pose, pose.local, at)) return;
    // A turned quad reaches out to its half diagonal.
    glm::vec2 reachMin = at.min, reachMax = at.max;
    if (at.rotationDegrees != 0.0f) {
        // A 30 x 40 quad has a half diagonal of 25, so a 50 x 50 box holds it at any angle.
        const float r = glm::length(at.max - at.min) * 0.5f;
        const glm::vec2 c = (at.min + at.max) * 0.5f;
        reachMin = c - r;
        reachMax = c + r;
    }
    if (!Overlaps(clip, reachMin, reachMax)) return;

    // The smaller scale is used for both axes, so corners stay round under uneven scaling.
    const float unit = std::min(at.pixelsPerUnit.x, at.pixelsPerUnit.y);
    const glm::vec2 size = at.max - at.min;
    render::QuadCommand q;
    q.min = at.min;
    q.max = at.max;
    q.color = tint;
    q.cornerRadius = std::clamp(cornerRadius * unit, 0.0f, 0.5f * std::min(size.x, size.y));
    q.shadow = std::max(shadow, 0.0f) * unit;
    q.shadowColor = shadowColor;
    q.shadowColor.a *= tint.a;
    q.picture = picture;
    // The u ends are swapped here, since PlaceQuad took the mirroring out of the rotation.
    if (at.mirrored) q.uv = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    q.fill = fillMethod;
    q.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    q.rotationDegrees = at.rotationDegrees;
    q.clip = clip;
    list.AddQuad(q);
}

}  // namespace engine::ui
