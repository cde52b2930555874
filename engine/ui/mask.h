// Clips the drawing and the touch catching of an element's children to its rectangle (scroll
// areas use one on their viewport).
#pragma once

#include "engine/core/object.h"

namespace engine::ui {

class Mask final : public Component {
public:
    bool showMaskGraphic = true;  // whether the masking element's own graphic is drawn
};

}  // namespace engine::ui
