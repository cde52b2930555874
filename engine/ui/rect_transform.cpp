/*
 * Turns anchors, pivot, size and anchored position into a rectangle and a Transform position.
 * Sizes are found by recursion upwards: rect asks ParentRect, which asks the parent's rect, until
 * a root canvas, a plain object or the top ends it. PlaceIn writes the position and keeps it in
 * placed_, which is how it later notices an outside write.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"
#include "engine/ui/pose_internal.h"

namespace engine::ui {

void RectTransform::Awake() {
    // Without this, a nonzero starting position would look like an outside write and replace
    // anchoredPosition at the first placement.
    placed_ = glm::vec2(transform().localPosition);
}

Rect RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return {};
    if (Canvas* root = detail::RootCanvasOn(parent->gameObject())) {
        const glm::vec2 half = root->size() * 0.5f;
        return {-half, half};
    }
    if (const auto* rt = detail::Find<RectTransform>(parent->gameObject())) return rt->rect();
    return {};  // a plain object: a point at its origin
}

Rect RectTransform::LocalRectIn(const Rect& parentRect) const {
    // A parent 400 wide with anchors 0 and 1 and a sizeDelta of -20 gives 380; with pivot 0.5 the
    // rectangle runs from -190 to 190.
    const glm::vec2 size = parentRect.size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

Rect RectTransform::rect() const {
    if (Canvas* root = detail::RootCanvasOn(gameObject())) {
        const glm::vec2 half = root->size() * 0.5f;
        return {-half, half};
    }
    return LocalRectIn(ParentRect());
}

void RectTransform::PlaceIn(const Rect& parentRect) {
    const glm::vec2 reference =
        parentRect.min + parentRect.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
    glm::vec3& local = transform().localPosition;
    // The exact comparison works because placed_ holds the very floats written last. An outside
    // write wins over an anchoredPosition set since then, on both axes.
    if (glm::vec2(local) != placed_) anchoredPosition = glm::vec2(local) - reference;
    local.x = reference.x + anchoredPosition.x;
    local.y = reference.y + anchoredPosition.y;
    placed_ = glm::vec2(local);
}

Rect RectTransform::PixelRect() {
    return detail::PixelBounds(detail::ResolvePose(gameObject()));
}

Rect RectTransform::CanvasRect() {
    Rect r = PixelRect();
    if (Canvas* c = canvas()) {
        // Pixels already start at the lower left corner, so dividing is enough. Off a canvas the
        // result stays in pixels.
        const float s = c->scaleFactor();
        r.min /= s;
        r.max /= s;
    }
    return r;
}

bool RectTransform::ScreenPointToLocal(glm::vec2 pixel, glm::vec2& local) {
    return detail::PixelToLocal(detail::ResolvePose(gameObject()), pixel, local);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Rect parent = ParentRect();
    // Solves LocalRectIn for sizeDelta, so set the anchors first. A stretched element keeps this
    // size only while its parent keeps its own.
    sizeDelta[i] = size - parent.size()[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::SetSize(glm::vec2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::StretchToParent() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    anchoredPosition = glm::vec2(0.0f);
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Climbs to the top without stopping, so the outermost canvas overwrites any nested one.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = detail::Find<Canvas>(t->gameObject())) found = c;
    return found;
}

}  // namespace engine::ui
