// What an interface element shows: the base of pictures and texts. A graphic draws into its
// element's rectangle, tinted by its colour (which animation clips can drive), and with
// raycastTarget it catches touches for the event system.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/tint.h"
#include "engine/render/draw2d.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Graphic : public Component, public Tintable {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;  // touch catching
    // Set by a widget that uses this graphic to show its state (pressed, disabled); multiplies
    // color when drawn.
    glm::vec4 stateTint{1.0f};

    glm::vec4 GetTint() const override { return color; }
    void SetTint(const glm::vec4& rgba) override { color = rgba; }
    glm::vec4 DrawColor() const { return color * stateTint; }

    // Appends this graphic's commands for an element at pose, clipped to clip.
    virtual void Emit(const ElementPose& pose, const render::ClipRect& clip,
                      render::DrawList2D& list) const = 0;
};

// How a quad lies in window pixels: an axis-aligned box turned about its centre.
struct QuadPlacement {
    glm::vec2 min{0.0f}, max{0.0f};
    float rotationDegrees = 0.0f;
    glm::vec2 pixelsPerUnit{1.0f};  // along the element's own x and y
    bool mirrored = false;          // drawn flipped (a negative scale)
};
// False when the rectangle is empty or collapsed by a zero scale.
bool PlaceQuad(const ElementPose& pose, const Rect& r, QuadPlacement& out);
bool Overlaps(const render::ClipRect& clip, glm::vec2 min, glm::vec2 max);

}  // namespace engine::ui
