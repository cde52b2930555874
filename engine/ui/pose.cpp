/*
 * Works out how an element's own space maps to window pixels, from the outermost canvas down.
 * CanvasPose gives the first map, ChildPose extends it by one level, and ResolvePose climbs to the
 * top of the chain and then applies both on the way down. Resolving writes Transform positions as
 * it goes, so even a plain query changes state. The remaining functions only read a finished pose.
 */
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/pose_internal.h"

namespace engine::ui::detail {

Canvas* RootCanvasOn(const GameObject& object) {
    auto* canvas = detail::Find<Canvas>(object);
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

ElementPose CanvasPose(Canvas& canvas) {
    const glm::vec2 pixels = canvas.pixelSize();
    const float s = canvas.scaleFactor();
    // The canvas's Transform mirrors the overlay, so world positions of interface objects are
    // window pixels.
    Transform& t = canvas.transform();
    t.localPosition = glm::vec3(pixels * 0.5f, 0.0f);
    t.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    t.localScale = glm::vec3(s, s, 1.0f);
    if (auto* rt = detail::Find<RectTransform>(canvas.gameObject())) {
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
        rt->sizeDelta = canvas.size();
        rt->anchoredPosition = glm::vec2(0.0f);
    }
    ElementPose pose;
    pose.toPixels = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(pixels * 0.5f, 0.0f)),
                               glm::vec3(s, s, 1.0f));
    const glm::vec2 half = canvas.size() * 0.5f;
    pose.local = {-half, half};
    return pose;
}

ElementPose ChildPose(const ElementPose& parent, GameObject& child, bool withVisualScale) {
    ElementPose pose;
    float visual = 1.0f;
    if (auto* rt = detail::Find<RectTransform>(child)) {
        // PlaceIn has to come before LocalMatrix is read below, since it writes the local position
        // that matrix is built from. Without a RectTransform the local rectangle stays empty, and
        // children then anchor to a point at this object's origin.
        rt->PlaceIn(parent.local);
        pose.local = rt->LocalRectIn(parent.local);
        visual = rt->visualScale;
    }
    pose.toPixels = parent.toPixels * child.transform().LocalMatrix();
    // The factor goes into toPixels, so descendants inherit it when this pose is passed on as
    // their parent.
    if (withVisualScale && visual != 1.0f)
        pose.toPixels = glm::scale(pose.toPixels, glm::vec3(visual, visual, 1.0f));
    return pose;
}

ElementPose ResolvePose(GameObject& object) {
    std::vector<GameObject*> chain;
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if (RootCanvasOn(t->gameObject())) break;
    }
    GameObject& top = *chain.back();
    ElementPose pose;
    if (Canvas* canvas = RootCanvasOn(top)) {
        pose = CanvasPose(*canvas);
    } else {
        // Not on a canvas: world units are taken as pixels.
        if (auto* rt = detail::Find<RectTransform>(top)) {
            // The top has no parent, so ParentRect is empty: its anchors add nothing and its size
            // is sizeDelta alone.
            rt->PlaceIn(rt->ParentRect());
            pose.local = rt->LocalRectIn(rt->ParentRect());
        }
        pose.toPixels = top.transform().WorldMatrix();
    }
    // Parents come first because each pose needs the one above it. The top, at the last index, is
    // already done, so the loop starts one below it and does not run for a chain of one.
    for (size_t i = chain.size() - 1; i-- > 0;)
        pose = ChildPose(pose, *chain[i], false);
    return pose;
}

Rect PixelBounds(const ElementPose& pose, const Rect& r) {
    // Four corners are needed because a rotation can make any of them the extreme one.
    const glm::vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    Rect out{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec2& c : corners) {
        const glm::vec2 p(pose.toPixels * glm::vec4(c, 0.0f, 1.0f));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

bool PixelToLocal(const ElementPose& pose, glm::vec2 pixel, glm::vec2& local) {
    const glm::mat4& m = pose.toPixels;
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    // A collapsed element has no inverse; local is then left unwritten.
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 v = pixel - glm::vec2(m[3][0], m[3][1]);
    // Inverse of the 2x2 part. With scale 2 and origin (400, 300), pixel (420, 310) gives v = (20,
    // 10), det = 4 and local (10, 5).
    local = glm::vec2(d * v.x - c * v.y, -b * v.x + a * v.y) / det;
    return true;
}

glm::vec2 PixelVectorToLocal(const ElementPose& pose, glm::vec2 pixels) {
    const glm::mat4& m = pose.toPixels;
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return glm::vec2(0.0f);
    return glm::vec2(d * pixels.x - c * pixels.y, -b * pixels.x + a * pixels.y) / det;
}

}  // namespace engine::ui::detail
