/*
 * Setters, limit changes and pointer input all end in Set, which clamps, stores, shows and then
 * notifies. FollowPointer turns a pointer pixel into a fraction of the slide area, and
 * SetNormalizedValue turns that into a value. ShowValue goes the other way, writing the fraction
 * to the anchors of the fill and the handle. RefreshOnCanvas repeats it, which picks up a
 * direction changed through its public field.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/pose_internal.h"

namespace engine::ui {

// A bar does not shrink under the finger.
Slider::Slider() {
    pressedScale = 1.0f;
}

float Slider::Clamped(float v) const {
    if (v < min_) v = min_;
    // Tested last, so the maximum wins if the limits cross: 4 with a minimum of 5 and a maximum of
    // 3 gives 3.
    if (v > max_) v = max_;
    return whole_ ? std::nearbyint(v) : v;  // the default rounding mode: halves to even
}

void Slider::Set(float v, bool notify) {
    const float next = Clamped(v);
    // An unchanged value stops here, so a listener that sets the same value again does not loop.
    if (next == value_) return;
    value_ = next;
    ShowValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    if (v == min_) return;
    min_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet its fraction has changed: 5 in 0..10 sits
    // at 0.5, but in 4..10 at about 0.17.
    ShowValue();
}

void Slider::SetMaxValue(float v) {
    if (v == max_) return;
    max_ = v;
    Set(value_, true);
    ShowValue();
}

void Slider::SetWholeNumbers(bool on) {
    if (on == whole_) return;
    whole_ = on;
    Set(value_, true);
    ShowValue();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(min_ + (max_ - min_) * n);
}

void Slider::ShowValue() {
    const int axis =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // Reversed directions grow from the far end: 0.3 spans 0.7 to 1.
        fill->anchorMin[axis] = reverse ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = reverse ? 1.0f : n;
    }
    if (RectTransform* handle = handleRect.get())
        handle->anchorMin[axis] = handle->anchorMax[axis] = reverse ? 1.0f - n : n;
}

void Slider::RefreshOnCanvas() {
    Selectable::RefreshOnCanvas();
    ShowValue();
}

void Slider::FollowPointer(glm::vec2 pixel) {
    // The handle moves inside its parent (the slide area); without a handle, the fill's.
    RectTransform* area = nullptr;
    for (RectTransform* part : {handleRect.get(), fillRect.get()})
        if (part && part->transform().parent())
            if ((area = detail::Find<RectTransform>(part->transform().parent()->gameObject())))
                break;
    if (!area) area = detail::Find<RectTransform>(gameObject());
    if (!area) return;
    glm::vec2 local;
    if (!area->ScreenPointToLocal(pixel, local)) return;
    const Rect r = area->rect();
    const int axis =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float span = r.size()[axis];
    if (span <= 0.0f) return;
    // With r.min at -300 and a span of 600, a local 150 gives 0.75, or 0.25 when reversed.
    float n = std::clamp((local[axis] - r.min[axis]) / span, 0.0f, 1.0f);
    SetNormalizedValue(reverse ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) FollowPointer(eventData.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;  // the value follows the finger from the first pixel
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) FollowPointer(eventData.position);
}

}  // namespace engine::ui
