/*
 * Turns the state of one pointer into press, move and release steps each frame and calls the
 * handlers of the elements involved. The steps run in that order, so a tap that begins and ends
 * within one frame still gets its whole sequence. They share data_, the record of the current
 * press, and tracking_, which tells whether one is under way. A handler may cancel the press in
 * the middle of a step, so steps compare serial_ with a saved copy before they go on.
 */
#include "engine/ui/input_module.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/dispatch_internal.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace engine::ui {
namespace {

using detail::Execute;
using detail::FindHandler;

struct Sample {
    glm::vec2 position{0.0f};
    int pointerId = 0;
    bool down = false, up = false;
};

// The first finger doubles as the mouse, so the mouse's one-frame flags also catch a touch
// that began and ended within one frame; another finger standing first is read by its phase.
Sample Read() {
    const Input& input = Input::Of(World::Current());
    Sample s;
    if (input.touchCount() > 0 && input.GetTouch(0).fingerId != 0) {
        const Touch& t = input.GetTouch(0);
        s.position = t.position;
        s.pointerId = t.fingerId;
        s.down = t.phase == TouchPhase::Began;
        s.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    } else {
        s.position = input.mousePosition();
        s.down = input.GetMouseButtonDown(0);
        s.up = input.GetMouseButtonUp(0);
    }
    return s;
}

// Passes over selectables that are not interactable and keeps climbing, so an interactable parent
// can still be found.
GameObject* SelectableAbove(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (auto* s = t->gameObject().GetComponent<Selectable>(); s && s->IsInteractable())
            return &t->gameObject();
    return nullptr;
}

}  // namespace

void PointerInputModule::Process(EventSystem& es) {
    const Sample s = Read();
    // Another finger now stands first. The old press ends at its own last position, as the
    // sample's belongs to the new finger, which starts nothing until its own down.
    if (tracking_ && s.pointerId != data_.pointerId) Release(es, data_.position);
    if (s.down) {
        if (tracking_) Release(es, data_.position);
        Press(es, s.position, s.pointerId);
    }
    if (tracking_) Move(es, s.position);
    if (s.up && tracking_) Release(es, s.position);
}

void PointerInputModule::Press(EventSystem& es, glm::vec2 position, int pointerId) {
    const uint64_t serial = ++serial_;
    tracking_ = true;
    data_ = PointerEventData{};
    data_.pointerId = pointerId;
    data_.position = data_.pressPosition = position;
    data_.eligibleForClick = true;
    GameObject* hit = es.RaycastTop(position);
    // With hit cleared, every lookup below finds nothing and the selection is cleared. The press
    // is still tracked, but has no target: a control shown for 0.05 s is ignored at the default
    // 0.1 s.
    if (const GameObject* control = SelectableAbove(hit);
        control && control->GetComponent<Selectable>()->shownSeconds() < es.freshControlSeconds)
        hit = nullptr;
    data_.pointerCurrentRaycast = hit;
    data_.rawPointerPress = hit;
    es.SetSelectedGameObject(SelectableAbove(hit));

    GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
    // The click handler is only a fallback. If a child takes the down and its parent the click,
    // the child holds the press and Release sends no click.
    data_.pointerPress = downTarget ? downTarget : FindHandler<IPointerClickHandler>(hit);
    GameObject* drag = FindHandler<IDragHandler>(hit);
    data_.pointerDrag = drag;
    Execute<IPointerDownHandler>(downTarget,
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // The down handler may have cancelled this press, so no drag may be prepared for it.
    if (serial != serial_) return;
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void PointerInputModule::Move(EventSystem& es, glm::vec2 position) {
    const uint64_t serial = serial_;
    data_.delta = position - data_.position;
    data_.position = position;
    data_.pointerCurrentRaycast = es.RaycastTop(position);
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    if (!data_.dragging) {
        const glm::vec2 moved = position - data_.pressPosition;
        // Points become pixels: 10 points at 3 pixels each make 30, so a move of (24, 18), exactly
        // 30 long, starts the drag. Squared lengths spare a square root.
        const float threshold = es.pixelDragThreshold * Input::Of(es.world()).pixelsPerPoint();
        if (data_.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        // Set before the call, so that a cancel from inside OnBeginDrag still sends the matching
        // end-drag event.
        data_.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        if (serial != serial_) return;
        // A drag taken by another object ends the press: no click from it.
        GameObject* press = data_.pointerPress.get();
        // When one object takes both press and drag, it keeps the press and may still be clicked
        // on release. Otherwise its up event goes out here, and clearing pointerPress keeps
        // Release from sending a second.
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            if (serial != serial_) return;
            data_.eligibleForClick = false;
            data_.pointerPress = nullptr;
            data_.rawPointerPress = nullptr;
        }
    }
    // The frame that starts a drag gets its OnDrag too; a pointer held still sends none.
    if (data_.delta != glm::vec2(0.0f))
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void PointerInputModule::Release(EventSystem& es, glm::vec2 position) {
    const uint64_t serial = serial_;
    data_.delta = position - data_.position;
    data_.position = position;
    GameObject* hit = es.RaycastTop(position);
    data_.pointerCurrentRaycast = hit;
    GameObject* press = data_.pointerPress.get();
    GameObject* drag = data_.pointerDrag.get();
    const bool wasDragging = data_.dragging;
    // Makes a CancelPress called from the handlers below only change serial_; otherwise it would
    // send the up and end-drag events a second time.
    releasing_ = true;
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    const bool dropped = serial != serial_;  // an up handler switched input off
    // The pointer must be over the same click handler again. The test for a press comes first
    // because two null pointers would compare equal.
    if (!dropped && press && data_.eligibleForClick &&
        press == FindHandler<IPointerClickHandler>(hit))
        Execute<IPointerClickHandler>(press,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    // A drag that began gets its end even if the up handler cancelled the press; canceled then
    // tells the two cases apart.
    if (wasDragging && drag) {
        data_.canceled = dropped;
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    releasing_ = false;
    if (serial == serial_) ++serial_;
    tracking_ = false;
    data_.pointerPress = data_.rawPointerPress = data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
}

void PointerInputModule::CancelPress() {
    if (!tracking_) return;
    // Changed before anything else, so that a Press, Move or Release further up the call stack
    // sees the cancel when its handler returns.
    ++serial_;
    if (releasing_) return;  // the release under way delivers its own up and end events, unclicked
    // Cleared before the handlers run, so a nested cancel returns at once and a later lift of the
    // finger releases nothing.
    tracking_ = false;
    data_.canceled = true;
    data_.eligibleForClick = false;
    GameObject* press = data_.pointerPress.get();
    GameObject* drag = data_.pointerDrag.get();
    const bool wasDragging = data_.dragging;
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    if (wasDragging && drag)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    data_.pointerPress = data_.rawPointerPress = data_.pointerDrag = nullptr;
    data_.dragging = false;
}

}  // namespace engine::ui
