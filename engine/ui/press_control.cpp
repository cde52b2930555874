/*
 * Presses a Button or Toggle found by object name or label text, without going through pointer
 * events. PressControl walks the world's objects, remembers why a matching control was refused,
 * and acts on the first one that can be pressed. Input gating is checked only once such a control
 * is found, so a hidden control is reported as hidden even while input is off.
 */
#include "engine/ui/press_control.h"

#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::ui {
namespace {

// A label is a Text on the button or below it, not inside another button.
bool HasLabel(const GameObject& o, const std::string& label, bool top) {
    // The control being tested passes top as true, so its own Button does not end the search. A
    // Button further down does, which keeps an outer control from answering to an inner button's
    // label.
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

}  // namespace

bool PressControl(World& world, const std::string& nameOrLabel, std::string& why) {
    std::string refusal;
    for (const auto& o : world.objects()) {
        if (o->destroyed()) continue;
        auto* button = o->GetComponent<Button>();
        auto* toggle = button ? nullptr : o->GetComponent<Toggle>();
        // On an object with both components the Button wins and the Toggle is ignored.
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
            // Only the first refusal is kept, but the search goes on: with two controls named
            // Play, the first hidden, the second is still pressed.
            if (refusal.empty())
                refusal = "the control " + o->name + " (\"" + nameOrLabel + "\") " + reason;
            continue;
        }
        if (const std::string blocked = InputBlocked(world); !blocked.empty()) {
            why = "cannot press " + nameOrLabel + ": " + blocked;
            return false;
        }
        // The function returns right after this call, so one call presses one control and the walk
        // over the objects does not resume after listeners have run.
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
