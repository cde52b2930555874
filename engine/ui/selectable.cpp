/*
 * Eases a press into a tint and a scale. The pointer handlers set only pressed_; Update moves
 * blend_ toward it frame by frame, and ShowState writes the result to the graphic and the
 * RectTransform.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/pose_internal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/style.h"

namespace engine::ui {

Selectable::Selectable() {
    const Style& s = Style::Current();
    normalTint = s.normalTint;
    pressedTint = s.pressedTint;
    disabledTint = s.disabledTint;
    pressedScale = s.pressedScale;
    transitionSeconds = s.transitionSeconds;
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    for (const auto& c : gameObject().components())
        if (auto* g = detail::As<Graphic>(c.get()); g && !c->destroyed()) return g;
    return nullptr;
}

void Selectable::ShowState() {
    const bool on = IsInteractable();
    if (Graphic* g = Target())
        g->stateTint = on ? glm::mix(normalTint, pressedTint, blend_) : disabledTint;
    if (auto* rt = detail::Find<RectTransform>(gameObject()))
        rt->visualScale = on ? glm::mix(1.0f, pressedScale, blend_) : 1.0f;
}

void Selectable::Update() {
    const float target = pressed_ && IsInteractable() ? 1.0f : 0.0f;
    const float step = transitionSeconds > 0.0f ? world().deltaTime() / transitionSeconds : 1.0f;
    // The min and max stop an overshoot. With a transition of 0.08 s and frames of 0.016 s the
    // step is 0.2, so a full press takes five frames; a transition of zero jumps at once.
    blend_ = blend_ < target ? std::min(target, blend_ + step) : std::max(target, blend_ - step);
    ShowState();
}

void Selectable::OnEnable() {
    shownAt_ = world().time();
}

float Selectable::shownSeconds() const {
    return world().time() - shownAt_;
}

void Selectable::OnDisable() {
    // Cleared so that a control disabled in mid-press does not come back pressed.
    pressed_ = false;
    blend_ = 0.0f;
    if (Graphic* g = Target()) g->stateTint = normalTint;
    if (auto* rt = detail::Find<RectTransform>(gameObject())) rt->visualScale = 1.0f;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    // No interactable test here, or a control made non-interactable during a press would stay
    // pressed.
    pressed_ = false;
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine::ui
