// Pointer events as the event system delivers them, and the handler interfaces components
// implement to receive them. A press goes to the nearest object at or above the touched
// graphic that handles it; drags go to the nearest drag handler. Handlers run only on enabled
// components of active objects.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;                            // the finger (0: the first finger or the mouse)
    glm::vec2 position{0.0f};                     // window pixels, origin bottom left
    glm::vec2 delta{0.0f};                        // movement since the last frame
    glm::vec2 pressPosition{0.0f};                // where the press began
    ObjectRef<GameObject> pointerCurrentRaycast;  // topmost touch catcher under the pointer
    ObjectRef<GameObject> rawPointerPress;        // the touch catcher hit by the press
    ObjectRef<GameObject> pointerPress;           // the object that took the press
    ObjectRef<GameObject> pointerDrag;            // the object that takes the drags
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // a potential-drag handler may switch it off
    bool canceled = false;         // set on the up and end-drag events of a dropped press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
// A press and release over the same handler, without a drag taken by another object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// At the press, on the object that would take drags (to stop a fling, or drop the threshold).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
