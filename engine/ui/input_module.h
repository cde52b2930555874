// Turns the first finger (touch 0, or the mouse, which doubles it) into pointer events for the
// event system on its object. Disabling the module, or the event system, drops a press under
// way: the pressed element gets its up (and end-drag) event marked canceled, and no click comes
// from that press, even if the finger is lifted after the module is enabled again.
#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class EventSystem;

class PointerInputModule : public Component {
public:
    // One frame of input; called by the event system from its Update.
    void Process(EventSystem& eventSystem);
    void CancelPress();
    bool pressing() const { return tracking_; }
    const PointerEventData& pointerData() const { return data_; }

protected:
    void OnDisable() override { CancelPress(); }

private:
    void Press(EventSystem& es, glm::vec2 position, int pointerId);
    void Move(EventSystem& es, glm::vec2 position);
    void Release(EventSystem& es, glm::vec2 position);

    PointerEventData data_;
    bool tracking_ = false;
    bool releasing_ = false;
    uint64_t serial_ = 0;  // changes when a press begins or is dropped
};

}  // namespace engine::ui
