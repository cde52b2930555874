// Controls the player presses. A selectable shows its state on a target graphic (its own
// object's graphic unless set): pressed darkens it and shrinks the control a little, eased over
// a short time; not interactable greys it and lets no press through to anything below.
// Buttons run their click list on a click, or when the game invokes it. A control takes no press
// in its first moments on screen: a finger that lands then was on its way to what was there
// before (the event system's freshControlSeconds).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/ui/canvas_hooks.h"
#include "engine/ui/graphic.h"
#include "engine/ui/listeners.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public CanvasRefresher {
public:
    Selectable();  // state tints, scale and timing from the style

    bool interactable = true;
    ObjectRef<Graphic> targetGraphic;  // none: the graphic on this object
    glm::vec4 normalTint, pressedTint, disabledTint;
    float pressedScale;
    float transitionSeconds;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }
    // Seconds of frame time since the control last came on screen (was enabled and shown).
    float shownSeconds() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void RefreshOnCanvas() override { ShowState(); }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    Graphic* Target() const;
    void ShowState();

private:
    bool pressed_ = false;
    float blend_ = 0.0f;  // 0 normal .. 1 pressed
    float shownAt_ = 0.0f;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Listeners<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine::ui
