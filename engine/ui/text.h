// A text label. Sizes are canvas units (a label of font size 50 has a 50-unit em, scaled with
// the canvas); labels do not catch touches unless asked to.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

class Text : public Graphic {
public:
    Text();  // style colour and body size, centred, wrapping, not a touch catcher

    std::string text;
    float fontSize;
    render::HAlign hAlign = render::HAlign::Center;
    render::VAlign vAlign = render::VAlign::Middle;
    bool wrap = true;
    bool bold = false;
    float outline = 0.0f;  // canvas units of dark outline; 0: none

    // The size the text needs in canvas units: its widest line, and its lines' height (wrapped
    // at the element's current width when wrap is on).
    glm::vec2 PreferredSize() const;

    void Emit(const ElementPose& pose, const render::ClipRect& clip,
              render::DrawList2D& list) const override;
};

}  // namespace engine::ui
