// A bar with a value between a minimum and a maximum: a slider when interactable (press or drag
// along it), a fill bar when not. The value is clamped, and rounded to whole numbers (halves to
// even) when wholeNumbers is on; onValueChanged runs at once whenever the stored value changes,
// also when the game sets it or moves the limits. The fill's and the handle's anchors follow the
// value inside their parents (the fill area and the handle area).
#pragma once

#include "engine/ui/listeners.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider();

    Direction direction = Direction::LeftToRight;
    ObjectRef<RectTransform> fillRect;
    ObjectRef<RectTransform> handleRect;
    Listeners<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float minValue() const { return min_; }
    void SetMinValue(float minValue);
    float maxValue() const { return max_; }
    void SetMaxValue(float maxValue);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool wholeNumbers);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void RefreshOnCanvas() override;

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void ShowValue();
    void FollowPointer(glm::vec2 pixel);

    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
    bool whole_ = false;
};

using FillBar = Slider;

}  // namespace engine::ui
