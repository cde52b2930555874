/*
 * Clicks and setters go through Set, which ignores an unchanged state and updates the visuals
 * before listeners run.
 */
#include "engine/ui/toggle.h"

#include <cmath>

#include "engine/core/world.h"

namespace engine::ui {

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowValue();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowValue() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
    if (RectTransform* k = knob.get()) {
        const float end = isOn_ ? 1.0f : 0.0f;
        k->anchorMin.x = k->anchorMax.x = k->pivot.x = end;
        // Only the sign depends on the state, so repeated calls keep the distance: 8.4 becomes
        // -8.4 when on.
        const float inset = std::abs(k->anchoredPosition.x);
        k->anchoredPosition.x = isOn_ ? -inset : inset;
    }
}

void Toggle::RefreshOnCanvas() {
    Selectable::RefreshOnCanvas();
    ShowValue();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine::ui
