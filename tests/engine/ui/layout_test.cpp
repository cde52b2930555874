// Where elements land: rect transforms on a scaled canvas, and what layout groups and fitters do
// with their children.
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using LayoutTest = UiTest;

RectTransform* Make(Transform* parent, const char* name, glm::vec2 size) {
    return CreateElement(parent, name, size);
}

// The size is sizeDelta plus the span between the anchors, and the pivot lands at the anchor point
// plus anchoredPosition. For the stretched case, 1080 - 100 gives a width of 980 centred on 540,
// which runs from 50 to 1030. For the bottom strip, the pivot is on the lower edge at height 40,
// so it reaches from 40 to 190.
TEST_F(LayoutTest, RectsFollowAnchorsPivotSizeAndPosition) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect expected;  // canvas units from the canvas's lower left (1080 x 1920)
    };
    const std::vector<Case> cases = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {{440, 910}, {640, 1010}}},
        {"a plaque at (0, 100)",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {450, 100},
         {0, 100},
         {{315, 1010}, {765, 1110}}},
        {"top left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {300, 50},
         {20, -30},
         {{20, 1840}, {320, 1890}}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-100, -200},
         {0, 0},
         {{50, 100}, {1030, 1820}}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 40}, {{0, 40}, {1080, 190}}},
        {"lower right pivot",
         {1, 0},
         {1, 0},
         {1, 0},
         {100, 100},
         {-10, 10},
         {{970, 10}, {1070, 110}}},
        {"half-width column", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {{0, 0}, {540, 1920}}},
    };
    for (const Case& c : cases) {
        // The elements pile up under the root, which does no harm because each is placed by its
        // own anchors and not by its siblings.
        RectTransform* rt = Make(root(), c.what, glm::vec2(0.0f));
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->anchoredPosition = c.anchoredPosition;
        // The rectangle is right straight after the fields are set, with no frame stepped, so it
        // is worked out from the fields and not from the last layout pass.
        EXPECT_EQ(rt->CanvasRect(), c.expected) << c.what;
        EXPECT_EQ(rt->rect().size(), c.expected.size()) << c.what;
        const Rect px = rt->PixelRect();
        EXPECT_EQ(px.min, c.expected.min * 0.5f) << c.what << ": the window is half the canvas";
        EXPECT_EQ(px.max, c.expected.max * 0.5f) << c.what;
        // World positions of interface objects are window pixels (of the pivot).
        const glm::vec2 pivotPx = glm::mix(px.min, px.max, c.pivot);
        EXPECT_EQ(glm::vec2(rt->transform().position()), pivotPx) << c.what;
    }
}

TEST_F(LayoutTest, ParentsScaleAndSizeTheirChildren) {
    RectTransform* parent = Make(root(), "Parent", {400, 200});
    parent->transform().localScale = glm::vec3(0.5f);
    RectTransform* child = Make(&parent->transform(), "Child", glm::vec2(0.0f));
    child->anchorMin = {0.5f, 0.0f};
    child->anchorMax = {1.0f, 1.0f};
    child->sizeDelta = {0, 0};
    // rect() is in the element's own units and ignores the parent's scale: half of 400 by the full
    // 200. The scale of 0.5 shows only in CanvasRect, where the child becomes 100 x 100.
    EXPECT_EQ(child->rect().size(), glm::vec2(200, 200));
    // The parent is drawn 200 x 100 about the canvas centre; the child is its right half.
    EXPECT_EQ(child->CanvasRect(), (Rect{{540, 910}, {640, 1010}}));

    child->SetSize({120, 80});  // stretched anchors: sizeDelta makes up the difference
    // The anchors already span 200 x 200, so sizeDelta holds wanted size less span: 120 - 200 =
    // -80 and 80 - 200 = -120.
    EXPECT_EQ(child->sizeDelta, glm::vec2(-80, -120));
    EXPECT_EQ(child->rect().size(), glm::vec2(120, 80));
}

// Expand takes the smaller of the two window to reference ratios, so the canvas never gets smaller
// than 1080 x 1920 on either axis. A 1920 x 1080 window has ratios of 1.78 and 0.5625; the scale
// is 0.5625 and the canvas becomes about 3413 x 1920. The match modes use one axis whatever the
// other gives.
TEST_F(LayoutTest, CanvasScalesTheReferenceToTheWindow) {
    struct Case {
        glm::vec2 window;
        Canvas::ScaleMode mode;
        float scale;
    };
    const std::vector<Case> cases = {
        {{540, 960}, Canvas::ScaleMode::Expand, 0.5f},
        {{1080, 2340}, Canvas::ScaleMode::Expand, 1.0f},     // a tall phone matches width
        {{1920, 1080}, Canvas::ScaleMode::Expand, 0.5625f},  // a wide window matches height
        {{1080, 2340}, Canvas::ScaleMode::MatchHeight, 2340.0f / 1920.0f},
        {{1920, 1080}, Canvas::ScaleMode::MatchWidth, 1920.0f / 1080.0f},
    };
    for (const Case& c : cases) {
        Input::Of(world).SetScreenSize(c.window);
        canvas->scaleMode = c.mode;
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        // Size times scale has to give back the window on both axes: the canvas stretches to fill
        // it and leaves no bars, even when the shapes differ.
        EXPECT_FLOAT_EQ(canvas->size().x * c.scale, c.window.x);
        EXPECT_FLOAT_EQ(canvas->size().y * c.scale, c.window.y);
        RectTransform* full = Make(root(), "Full", glm::vec2(0.0f));
        full->StretchToParent();
        EXPECT_EQ(full->PixelRect(), (Rect{glm::vec2(0.0f), c.window}));
    }
}

TEST_F(LayoutTest, MovingTheTransformMovesTheElement) {
    RectTransform* rt = Make(root(), "Moved", {100, 100});
    Frames(1);
    rt->transform().localPosition = glm::vec3(30.0f, -40.0f, 5.0f);  // about the canvas centre
    Frames(1);
    // The element is anchored at the canvas centre, so its local offset and its anchored position
    // are the same numbers. The layout pass takes the move over into anchoredPosition and does not
    // put the element back.
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(30, -40));
    EXPECT_EQ(rt->transform().localPosition.z, 5.0f) << "depth is left alone";

    rt->transform().SetPosition(glm::vec3(100.0f, 200.0f, 0.0f));  // window pixels
    // No frame is stepped between setting the position and reading the rectangle, so the move has
    // to take effect at once.
    EXPECT_EQ(rt->PixelRect().center(), glm::vec2(100, 200));

    // Re-parenting keeps the element where it is on screen.
    RectTransform* other = Make(root(), "Other", {300, 300});
    other->anchoredPosition = {-200, 0};
    Frames(1);  // placed by the layout pass
    // The new parent's centre is 200 units left of the canvas centre, at pixel (170, 480). To stay
    // at (100, 200) the element's offset has to become (-70, -280) pixels, which is (-140, -560)
    // canvas units.
    rt->transform().SetParent(&other->transform());
    EXPECT_EQ(rt->PixelRect().center(), glm::vec2(100, 200));
}

// The column count is fixed at 3 whichever axis is filled first, so 6 children make 2 rows and 8
// make 3. Along the vertical axis a column takes as many children as there are rows: with 8
// children, child 4 goes to column 1, row 1, and the last column holds only 2.
TEST_F(LayoutTest, GridFillsInItsStartCornerAndAxisOrder) {
    using Corner = GridLayoutGroup::Corner;
    struct Case {
        const char* what;
        Corner corner;
        Axis axis;
        int columns, children;
        // Expected cell (column from the left, row from the top) of child i.
        glm::ivec2 (*cell)(int i);
    };
    const std::vector<Case> cases = {
        {"rows from the upper left", Corner::UpperLeft, Axis::Horizontal, 3, 6,
         [](int i) { return glm::ivec2(i % 3, i / 3); }},
        {"columns from the upper left", Corner::UpperLeft, Axis::Vertical, 3, 6,
         [](int i) { return glm::ivec2(i / 2, i % 2); }},
        {"rows from the upper right", Corner::UpperRight, Axis::Horizontal, 3, 6,
         [](int i) { return glm::ivec2(2 - i % 3, i / 3); }},
        {"rows from the lower right", Corner::LowerRight, Axis::Horizontal, 3, 6,
         [](int i) { return glm::ivec2(2 - i % 3, 1 - i / 3); }},
        // The colour puzzle's board: created column by column, each column from the bottom.
        {"columns from the lower left", Corner::LowerLeft, Axis::Vertical, 3, 6,
         [](int i) { return glm::ivec2(i / 2, 1 - i % 2); }},
        {"a ragged last column", Corner::UpperLeft, Axis::Vertical, 3, 8,
         [](int i) { return glm::ivec2(i / 3, i % 3); }},
    };
    for (const Case& c : cases) {
        RectTransform* holder = Make(root(), c.what, {600, 600});
        auto* grid = holder->gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {90, 90};
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = c.columns;
        std::vector<RectTransform*> cells;
        for (int i = 0; i < c.children; ++i)
            cells.push_back(Make(&holder->transform(), "Cell", {1, 1}));
        Frames(1);
        const Rect area = holder->CanvasRect();
        // Cells are measured from the area's upper left corner even for the other start corners.
        // The block of 270 stays at the upper left of the 600 wide area, and the start corner only
        // changes the order inside it, so the first child from the upper right sits at 180 and not
        // at 510.
        for (int i = 0; i < c.children; ++i) {
            const Rect r = cells[static_cast<size_t>(i)]->CanvasRect();
            const glm::ivec2 cell = c.cell(i);
            // The children were made 1 x 1, so this shows that the grid sets their size from
            // cellSize.
            EXPECT_EQ(r.size(), glm::vec2(90, 90)) << c.what;
            EXPECT_EQ(r.min.x - area.min.x, 90.0f * static_cast<float>(cell.x))
                << c.what << " child " << i;
            EXPECT_EQ(area.max.y - r.max.y, 90.0f * static_cast<float>(cell.y))
                << c.what << " child " << i;
        }
        // The holders share one place on the canvas; hiding each finished one keeps its grid out
        // of the frames stepped for later cases.
        holder->gameObject().SetActive(false);
    }
}

TEST_F(LayoutTest, GridCentresItsBlockWhenAligned) {
    RectTransform* holder = Make(root(), "Board", {400, 400});
    auto* grid = holder->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    grid->childAlignment = Alignment::MiddleCenter;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    RectTransform* first = Make(&holder->transform(), "A", {1, 1});
    for (int i = 0; i < 3; ++i)
        Make(&holder->transform(), "B", {1, 1});
    Frames(1);
    // A 210 x 210 block in the middle of 400 x 400.
    EXPECT_EQ(first->CanvasRect().min - holder->CanvasRect().min, glm::vec2(95, 400 - 95 - 100));
    EXPECT_EQ(grid->PreferredSize(), glm::vec2(210, 210));
}

TEST_F(LayoutTest, ColumnsStackActiveChildrenInSiblingOrderAndFitTheirContent) {
    RectTransform* list = Make(root(), "List", {500, 10});
    list->anchorMin = list->anchorMax = list->pivot = {0.5f, 1.0f};  // grows downwards
    auto* column = list->gameObject().AddComponent<VerticalLayoutGroup>();
    // The values are left, right, top and bottom, as the checks below show: widths lose 10 + 10,
    // the first child starts 20 down and 30 is left under the last.
    column->padding = {10, 10, 20, 30};
    column->spacing = 5;
    column->childControlWidth = column->childForceExpandWidth = true;
    auto* fitter = list->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* a = Make(&list->transform(), "A", {100, 50});
    // Its height would dominate the column if an inactive child were counted. It has to take up
    // neither height nor a gap.
    RectTransform* hidden = Make(&list->transform(), "Hidden", {100, 999});
    RectTransform* b = Make(&list->transform(), "B", {100, 80});
    RectTransform* c = Make(&list->transform(), "C", {100, 30});
    hidden->gameObject().SetActive(false);
    Frames(1);

    const auto top = [&](RectTransform* rt) {
        return list->CanvasRect().max.y - rt->CanvasRect().max.y;
    };
    EXPECT_EQ(top(a), 20.0f);
    EXPECT_EQ(top(b), 20.0f + 50 + 5);
    EXPECT_EQ(top(c), 20.0f + 50 + 5 + 80 + 5);
    // The fitter replaces the starting height of 10 with the sum of padding, active children and
    // two gaps, which is 220.
    EXPECT_EQ(list->height(), 20.0f + 50 + 5 + 80 + 5 + 30 + 30);
    EXPECT_EQ(a->width(), 480.0f) << "widths fill the column inside its padding";
    EXPECT_EQ(a->CanvasRect().min.x - list->CanvasRect().min.x, 10.0f);

    c->transform().SetAsFirstSibling();
    // The column controls widths but not heights, so a height set on the child itself is kept. The
    // next frame moves the rest up, and the list shrinks from 220 to 150.
    b->sizeDelta.y = 10;
    Frames(1);
    EXPECT_EQ(top(c), 20.0f);
    EXPECT_EQ(top(a), 20.0f + 30 + 5);
    EXPECT_EQ(top(b), 20.0f + 30 + 5 + 50 + 5);
    EXPECT_EQ(list->height(), 20.0f + 30 + 5 + 50 + 5 + 10 + 30);
}

TEST_F(LayoutTest, RowsShareOutTheirWidthWhenExpanding) {
    RectTransform* row = Make(root(), "Row", {620, 100});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childControlWidth = group->childForceExpandWidth = true;
    group->childControlHeight = group->childForceExpandHeight = true;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(Make(&row->transform(), "Item", {100, 40}));
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        const Rect r = items[static_cast<size_t>(i)]->CanvasRect();
        // Two gaps of 10 leave 600 of the 620, shared as 200 for each item, so items start every
        // 210. The height of 40 given at creation gives way to the row's 100.
        EXPECT_EQ(r.size(), glm::vec2(200, 100));
        EXPECT_EQ(r.min.x - row->CanvasRect().min.x, 210.0f * static_cast<float>(i));
    }
}

}  // namespace
}  // namespace engine::ui::testing
