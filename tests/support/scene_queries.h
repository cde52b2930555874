// For tests: reading what a template or scene built, without a renderer.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/render.h"

namespace murkle::testing {

// Every MeshRenderer under root (root included), depth first.
inline std::vector<engine::render::MeshRenderer*> MeshRenderersUnder(engine::GameObject& root) {
    std::vector<engine::render::MeshRenderer*> found;
    std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
        if (auto* r = t.gameObject().GetComponent<engine::render::MeshRenderer>())
            found.push_back(r);
        for (engine::Transform* child : t.children())
            walk(*child);
    };
    walk(root.transform());
    return found;
}

}  // namespace murkle::testing
