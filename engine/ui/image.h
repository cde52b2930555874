// A picture or a flat shape: rounded corners and a soft shadow make panels and buttons; a fill
// method and amount make bars and radial timers.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    Image();

    std::string picture;        // resource path of a picture made in code; empty: flat colour
    float cornerRadius = 0.0f;  // canvas units (kept within half the shorter side)
    float shadow = 0.0f;        // soft drop shadow in canvas units; 0: none
    glm::vec4 shadowColor;      // from the style; fades with the image's own alpha
    render::FillMethod fillMethod = render::FillMethod::None;
    float fillAmount = 1.0f;  // 0..1 of the fill method

    void Emit(const ElementPose& pose, const render::ClipRect& clip,
              render::DrawList2D& list) const override;
};

}  // namespace engine::ui
