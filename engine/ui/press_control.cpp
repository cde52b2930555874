/*
 * Runs a control's action directly for a script, and separately works out where a finger would
 * touch an element. PressControl matches objects by name or label and acts on the first usable one
 * without sending pointer events, so it does not look at what is drawn on top. FingerPointOf cuts
 * an element's bounds down to what is visible and asks RaycastTop what a touch at the centre would
 * hit. Neither keeps anything between calls.
 */
#include "engine/ui/press_control.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/mask.h"
#include "engine/ui/pose_internal.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::ui {
namespace {

// A label is a Text on the button or below it, not inside another button.
bool HasLabel(const GameObject& o, const std::string& label, bool top) {
    // The starting object is exempt, or a button could never match its own label. A nested Button
    // ends the search on its branch; a nested Toggle does not.
    if (!top && o.GetComponent<Button>()) return false;
    if (const auto* t = o.GetComponent<Text>(); t && t->text == label) return true;
    for (const Transform* child : o.transform().children())
        if (HasLabel(child->gameObject(), label, false)) return true;
    return false;
}

// Why input would not reach any control now, or empty.
std::string InputBlocked(World& world) {
    if (!world.FindObjectOfType<EventSystem>(true)) return {};  // no event system: nothing gates
    EventSystem* es = EventSystem::current();
    if (!es) return "interface input is off (the event system is disabled)";
    if (!es->currentInputModule())
        return "interface input is off (every pointer input module is disabled)";
    return {};
}

// Rectangles that do not meet give a max below the min: x spans 0..10 and 20..30 become 20..10, a
// width of -10, which FingerPointOf rejects.
Rect Intersect(const Rect& a, const Rect& b) {
    return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

// The part of an element drawn on its canvas: its bounds cut by the window and by every
// enabled mask above it. Empty (zero or negative size) when nothing of it shows.
Rect DrawnPart(GameObject& element, const Canvas& canvas) {
    Rect seen = detail::PixelBounds(detail::ResolvePose(element));
    seen = Intersect(seen, Rect{glm::vec2(0.0f), canvas.pixelSize()});
    for (Transform* t = element.transform().parent(); t; t = t->parent()) {
        GameObject& above = t->gameObject();
        if (const Mask* mask = above.GetComponent<Mask>(); mask && mask->enabled())
            seen = Intersect(seen, detail::PixelBounds(detail::ResolvePose(above)));
        if (&above == &canvas.gameObject()) break;
    }
    return seen;
}

// A hit on a descendant counts as the element, since a label or graphic below it may catch the
// touch. A null hit gives false.
bool Within(const GameObject* hit, const GameObject& element) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &element) return true;
    return false;
}

}  // namespace

std::optional<glm::vec2> FingerPointOf(World& world, const std::string& name, bool& found) {
    found = false;
    std::optional<glm::vec2> drawn;
    for (const auto& o : world.objects()) {
        if (o->destroyed() || o->name != name || !o->activeInHierarchy()) continue;
        auto* rect = o->GetComponent<RectTransform>();
        if (!rect) continue;
        // Set before the canvas and visibility tests, so true with a nullopt result means an
        // active element exists but is off screen or on no enabled canvas.
        found = true;
        const Canvas* canvas = rect->canvas();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        const Rect seen = DrawnPart(*o, *canvas);
        if (seen.width() <= 0.0f || seen.height() <= 0.0f) continue;
        const glm::vec2 point = seen.center();
        if (Within(RaycastTop(world, point), *o)) return point;
        if (!drawn) drawn = point;
    }
    return drawn;
}

bool PressControl(World& world, const std::string& nameOrLabel, std::string& why) {
    std::string refusal;
    for (const auto& o : world.objects()) {
        if (o->destroyed()) continue;
        auto* button = o->GetComponent<Button>();
        auto* toggle = button ? nullptr : o->GetComponent<Toggle>();
        Selectable* control = button ? static_cast<Selectable*>(button) : toggle;
        if (!control || (o->name != nameOrLabel && !HasLabel(*o, nameOrLabel, true))) continue;
        std::string reason;
        if (!o->activeInHierarchy())
            reason = "is hidden";
        else if (!control->enabled())
            reason = "is switched off";
        else if (!control->interactable)
            reason = "is not interactable";
        if (!reason.empty()) {
            // The first refusal is the one kept, and the search goes on: a later match that is
            // usable still gets pressed.
            if (refusal.empty())
                refusal = "the control " + o->name + " (\"" + nameOrLabel + "\") " + reason;
            continue;
        }
        // Asked only once a usable control is found, so a missing or hidden control is reported as
        // such even while input is off.
        if (const std::string blocked = InputBlocked(world); !blocked.empty()) {
            why = "cannot press " + nameOrLabel + ": " + blocked;
            return false;
        }
        if (button)
            button->onClick.Invoke();
        else
            toggle->SetIsOn(!toggle->isOn());  // a switch flips, as a tap on it does
        return true;
    }
    why = refusal.empty() ? "there is no interface control named or labelled " + nameOrLabel
                          : "cannot press " + nameOrLabel + ": " + refusal;
    return false;
}

}  // namespace engine::ui
