// Automatic layout: groups place their active children (in sibling order) and a content size
// fitter sizes its element to what it holds. Both run in the canvas layout pass. Children a
// group places get top-left anchors; sizes are canvas units.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/canvas_hooks.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class LayoutGroup : public Component, public CanvasRefresher {
public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    // The size the children need, padding included.
    virtual glm::vec2 PreferredSize() const = 0;
    // Places the children now (the layout pass does this each frame).
    virtual void Arrange() = 0;
    void RefreshOnCanvas() override { Arrange(); }

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // (0, 0.5 or 1 from the left, 0, 0.5 or 1 from the top)
    glm::vec2 AlignmentFactors() const;
    // Puts child at x from the left and y down from the top of this element, with that size.
    static void Place(RectTransform& child, glm::vec2 fromTopLeft, glm::vec2 size);
};

// A row (horizontal) or a column (vertical). With childControl on an axis the group sets the
// children's size on it to their preferred size, or, with childForceExpand too, fills the
// space (shared out along the row or column, the whole width or height across it).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    glm::vec2 PreferredSize() const override;
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : vertical_(isVertical) {}

private:
    std::vector<glm::vec2> ChildSizes(const std::vector<RectTransform*>& children, const Rect& own,
                                      glm::vec2 inner, bool measuring) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size. The fill order is the start corner (where child 0 goes) and the start
// axis (Horizontal: along a row first; Vertical: down a column first); a fixed column or row
// count fixes the grid's shape, else as many columns fit as the width allows.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    glm::vec2 PreferredSize() const override;
    void Arrange() override;

private:
    glm::ivec2 CellCounts(int children, float width, float height) const;
};

class ContentSizeFitter : public Component, public LayoutFitter {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void FitToContent() override;
};

// What an element would like to be: a layout group's need, a text's size, else its size now.
glm::vec2 PreferredSizeOf(GameObject& element);

}  // namespace engine::ui
