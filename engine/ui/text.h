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

    // What the label shows: its text in the player's language, at its font size grown for
    // large text and fitted to its box (see Style::textScale and Style::translate).
    const std::string& Shown() const;
    float ShownFontSize() const;
    // Whether the shown words at the shown size fit the label's box (true without a box).
    bool ShownFits() const;

    // The size the text needs in canvas units: its widest line, and its lines' height (wrapped
    // at the element's current width when wrap is on).
    glm::vec2 PreferredSize() const;

    void Emit(const ElementPose& pose, const render::ClipRect& clip,
              render::DrawList2D& list) const override;

private:
    // The last translation and fit, kept until the text, the size or the box changes.
    mutable std::string shownFor_, shown_, fittedText_;
    mutable unsigned shownVersion_ = 0;
    mutable glm::vec4 fitFor_{-1.0f};  // font size, scale, box width, box height
    mutable float fitted_ = 0.0f;
};

}  // namespace engine::ui
