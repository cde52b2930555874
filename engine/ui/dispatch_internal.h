// Finding and calling pointer handlers on objects: only enabled components of active objects
// take events; a handler may destroy or deactivate things while events are delivered.
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine::ui::detail {

template <class Handler>
Handler* AsHandler(Component* c) {
    auto* h = dynamic_cast<Handler*>(c);
    return h && c->isActiveAndEnabled() ? h : nullptr;
}

// The object at or nearest above from that has a handler of this kind.
template <class Handler>
GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (AsHandler<Handler>(c.get())) return &t->gameObject();
    return nullptr;
}

// Calls every handler of this kind on target; false if it has none.
template <class Handler, class Call>
bool Execute(GameObject* target, Call&& call) {
    if (!target || target->destroyed()) return false;
    std::vector<Component*> components;
    for (const auto& c : target->components())
        components.push_back(c.get());
    bool any = false;
    for (Component* c : components)
        if (Handler* h = AsHandler<Handler>(c)) {
            call(*h);
            any = true;
        }
    return any;
}

}  // namespace engine::ui::detail
