/*
 * Keeps a list of enabled event systems per world and lets the one at its front drive pointer
 * input. Enabling appends to the list and disabling removes, so when the front one goes the next
 * enabled takes over, and one enabled again joins at the back. Update does nothing unless its
 * system is the current one, which then hands the frame to its first enabled input module.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_module.h"

namespace engine::ui {
namespace {

// The enabled event systems of a world, in the order they were enabled.
struct EnabledEventSystems {
    std::vector<ObjectRef<EventSystem>> list;
};

glm::vec2 PointerPosition() {
    // Touch 0 wins over the mouse while a finger is down, whatever its finger id.
    const Input& input = Input::Of(World::Current());
    if (input.touchCount() > 0) return input.GetTouch(0).position;
    return input.mousePosition();
}

}  // namespace

EventSystem* EventSystem::current() {
    auto& systems = World::Current().Service<EnabledEventSystems>().list;
    // Entries that no longer refer to a live component are dropped first, so the front is one that
    // can be used.
    std::erase_if(systems, [](const ObjectRef<EventSystem>& e) { return !e; });
    return systems.empty() ? nullptr : systems.front().get();
}

GameObject* EventSystem::currentSelectedGameObject() const {
    return selected_.get();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    selected_ = selected;
}

void EventSystem::OnEnable() {
    world().Service<EnabledEventSystems>().list.push_back(ObjectRef<EventSystem>(this));
}

void EventSystem::OnDisable() {
    auto& systems = world().Service<EnabledEventSystems>().list;
    std::erase_if(systems,
                  [this](const ObjectRef<EventSystem>& e) { return !e || e.get() == this; });
    // The list is already updated here, so handlers called by CancelPress see the next system as
    // current. Modules without a tracked press ignore the call.
    for (PointerInputModule* m : GetInputModules())
        m->CancelPress();
}

std::vector<PointerInputModule*> EventSystem::GetInputModules() const {
    std::vector<PointerInputModule*> out;
    for (const auto& c : gameObject().components())
        if (auto* m = dynamic_cast<PointerInputModule*>(c.get()); m && !m->destroyed())
            out.push_back(m);
    return out;
}

PointerInputModule* EventSystem::currentInputModule() const {
    for (PointerInputModule* m : GetInputModules())
        if (m->isActiveAndEnabled()) return m;
    return nullptr;
}

GameObject* EventSystem::RaycastTop(glm::vec2 pixel) const {
    return ui::RaycastTop(world(), pixel);
}

bool EventSystem::IsPointerOverGameObject() const {
    return RaycastTop(PointerPosition()) != nullptr;
}

void EventSystem::Update() {
    if (current() != this) return;
    // Hit-testing uses the layout of the last frame drawn: what the player saw and touched.
    if (PointerInputModule* m = currentInputModule()) m->Process(*this);
}

}  // namespace engine::ui
