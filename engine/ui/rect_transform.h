// Layout rectangles of interface elements. A RectTransform sits beside its object's Transform:
// anchors, pivot, size and anchored position decide where the element lies inside its parent's
// rectangle, and the canvas passes write the result into the Transform's local x and y (in
// canvas units, about the parent's pivot). Writing the Transform's position moves the element
// too: the next pass takes it over into anchoredPosition. The element owns no children; the
// object hierarchy does.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine::ui {

class Canvas;

struct Rect {
    glm::vec2 min{0.0f}, max{0.0f};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool operator==(const Rect&) const = default;
};

enum class Axis { Horizontal, Vertical };

// Where an element is drawn: its rectangle in its own space (canvas units about its pivot) and
// the map from that space to window pixels (origin bottom left).
struct ElementPose {
    glm::mat4 toPixels{1.0f};
    Rect local;
};

class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f};  // fractions of the parent's rectangle
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};  // fraction of this rectangle that the position refers to
    glm::vec2 sizeDelta{
        100.0f};  // size beyond the anchors' span; the size itself for point anchors
    glm::vec2 anchoredPosition{0.0f};  // pivot relative to the anchors' reference point

    // Press feedback of widgets: scales the drawing of this element and its children about the
    // pivot. Layout and hit testing ignore it.
    float visualScale = 1.0f;

    // In this element's own space: canvas units about the pivot, before any scale.
    Rect rect() const;
    float width() const { return rect().width(); }
    float height() const { return rect().height(); }
    // Where it lies on its canvas as drawn (scales and rotations of the chain applied; the
    // bounds of the result): canvas units from the canvas's lower left corner.
    Rect CanvasRect();
    Rect PixelRect();  // the same in window pixels
    // A window pixel in this element's own space (the space of rect()); false if the element
    // is collapsed to nothing.
    bool ScreenPointToLocal(glm::vec2 pixel, glm::vec2& local);

    // Size under the current anchors: sizeDelta becomes whatever gives that size.
    void SetSize(glm::vec2 size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at the parent's corners, no offsets: the element covers its parent.
    void StretchToParent();

    Canvas* canvas() const;  // the outermost canvas this element is on, or nullptr

    // ---- used by the canvas passes ----
    Rect ParentRect() const;
    Rect LocalRectIn(const Rect& parentRect) const;
    // Writes the Transform's local x, y for this parent rectangle, first taking over a local
    // position that someone else wrote since the last placement.
    void PlaceIn(const Rect& parentRect);

protected:
    void Awake() override;

private:
    glm::vec2 placed_{0.0f};
};

}  // namespace engine::ui
