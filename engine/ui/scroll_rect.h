// A scroll area: dragging moves its content inside the viewport (this element unless set; give
// it a Mask to clip), with a fling that slows down and, in Elastic mode, a rubber band past the
// ends that springs back. Normalised positions run from 0 (left, bottom) to 1 (right, top);
// setting one clamps it to 0..1 and does nothing while the content fits inside the viewport.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/canvas_hooks.h"
#include "engine/ui/listeners.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ObjectRef<RectTransform> content;
    ObjectRef<RectTransform> viewport;  // none: this element
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes to settle back
    bool inertia = true;
    float decelerationRate = 0.135f;      // velocity kept after one second of a fling
    Listeners<glm::vec2> onValueChanged;  // the normalised position, when the content moved

    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(glm::vec2 position);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetAxis(0, value); }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetAxis(1, value); }
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;

private:
    struct Bounds {
        Rect view, content;  // window pixels; content grown to the view's size if smaller
        bool valid = false;
    };
    Bounds Measure();
    glm::vec2 OffsetToFit(const Bounds& b, glm::vec2 movePixels) const;
    ElementPose ContentParentPose();
    void MoveContentTo(glm::vec2 anchored);
    void SetAxis(int axis, float value);
    void NotifyIfMoved();

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};  // content units per second
    glm::vec2 previous_{0.0f};
    glm::vec2 lastNotified_{0.0f};  // content position last reported
    bool notifiedOnce_ = false;
};

}  // namespace engine::ui
