// An on/off switch. A click flips it; onValueChanged runs at once whenever the state changes,
// also when the game sets it. Its graphic shows while on, and an optional knob slides to the
// right end while on and the left end while off.
#pragma once

#include "engine/ui/listeners.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ObjectRef<Graphic> graphic;
    ObjectRef<RectTransform> knob;
    Listeners<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void OnPointerClick(PointerEventData& eventData) override;
    void RefreshOnCanvas() override;

private:
    void Set(bool on, bool notify);
    void ShowValue();

    bool isOn_ = false;
};

}  // namespace engine::ui
