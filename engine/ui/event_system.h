// The event system: each frame, early in the Update pass, it lets its pointer input module turn the
// first finger (or the mouse) into pointer events on interface elements, so game components see a
// click's effects in the same frame. It also holds the selected element and the navigation-events
// flag. Input modules are components on the event system's own object; the first enabled one is
// used.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/object.h"

namespace engine::ui {

class PointerInputModule;

class EventSystem : public Component {
public:
    static constexpr int ExecutionOrder = -1000;

    // The current event system of the current world: the first enabled one, or nullptr.
    static EventSystem* current();

    bool sendNavigationEvents = true;
    // Points (a phone's CSS pixels: screen pixels over the input's pixelsPerPoint) a press moves
    // before it becomes a drag; a finger's tap wobbles more pixels on a denser screen.
    float pixelDragThreshold = 10.0f;
    // A finger that lands on a control within this long of the control coming on screen began
    // its touch before the player saw it (a screen appearing under a steering finger, a pop-up
    // under a second tap): the press goes to nothing.
    float freshControlSeconds = 0.1f;

    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* selected);  // nullptr clears it

    // Every pointer input module on this object, enabled or not, in component order.
    std::vector<PointerInputModule*> GetInputModules() const;
    PointerInputModule* currentInputModule() const;  // the first enabled one

    GameObject* RaycastTop(glm::vec2 pixel) const;
    // Whether the first finger (or the mouse) is over a touch catcher.
    bool IsPointerOverGameObject() const;

protected:
    void OnEnable() override;
    void OnDisable() override;  // drops presses under way
    void Update() override;

private:
    ObjectRef<GameObject> selected_;
};

}  // namespace engine::ui
