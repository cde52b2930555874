// The interface panels' common controller: triggers "Open" and "On" bring a panel in, "Close"
// and "Off" take it out, by scale and (through the panel's Tintable) alpha. States: "Opening",
// "Shown", "Closing", "Hidden". A trigger that asks for what is already showing is consumed by
// the resting state, so it never fires later by surprise.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/anim/controller.h"

namespace engine::anim {

struct PanelAnimation {
    std::string name = "Panel";
    std::string target;      // path of the animated object; "" is the animator's own
    float duration = 0.25f;  // of both the in and the out clip (the first clip is "Opening")
    glm::vec3 shownScale{1.0f};
    glm::vec3 hiddenScale{0.85f};
    bool fade = true;  // alpha 0 when hidden, through the target's Tintable
    float shownAlpha = 1.0f;
    bool startShown = true;
};

// Adds the four triggers and the panel states to a new layer of `builder`, so a screen can add
// its own states ("Return", ...) beside them.
LayerBuilder& AddPanelLayer(ControllerBuilder& builder, const PanelAnimation& panel = {});
ControllerPtr MakePanelController(const PanelAnimation& panel = {});

}  // namespace engine::anim
