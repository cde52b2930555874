// What canvases hand the renderer: quads and texts in window pixels, in drawing order, clipped
// by masks, with the look of pressed and disabled controls.
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/renderer.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using DrawListTest = UiTest;
using Command = render::DrawList2D::Command;

// Builds the list afresh from the world's present state without stepping a frame, so a change made
// just before the call shows in the result at once, and eased values show as far as the last frame
// took them.
render::DrawList2D Draw(World& world) {
    render::DrawList2D list;
    BuildCanvasDrawList(world, list);
    return list;
}

// Compares corner by corner within a thousandth of a pixel, because the boxes come out of chained
// scaling and rotation and need not be exact in floating point.
void ExpectBox(glm::vec2 min, glm::vec2 max, glm::vec2 wantMin, glm::vec2 wantMax,
               const char* what) {
    EXPECT_NEAR(min.x, wantMin.x, 1e-3f) << what;
    EXPECT_NEAR(min.y, wantMin.y, 1e-3f) << what;
    EXPECT_NEAR(max.x, wantMax.x, 1e-3f) << what;
    EXPECT_NEAR(max.y, wantMax.y, 1e-3f) << what;
}

// The fixture's 1080 x 1920 canvas is shown in a 540 x 960 window, so canvas units halve into
// pixels. The 400 x 300 card becomes 200 x 150 about the window centre (270, 480), which gives
// (170, 405) to (370, 555). A parent is emitted before its children, so the order is card, title,
// window, row.
TEST_F(DrawListTest, ACanvasEmitsItsElementsInPixelsInSiblingOrderAndClipsMaskedChildren) {
    const Style& style = Style::Current();
    Image* card = CreatePanel(root(), "Card", {400, 300});
    Text* title = CreateLabel(&card->transform(), "Title", "Hello", 50);
    title->gameObject().GetComponent<RectTransform>()->StretchToParent();
    Image* window = CreateImage(&card->transform(), "Window", "", {200, 100});
    // 50 units down is 25 pixels, which puts the masked window's centre at (270, 455) and its 100
    // x 50 pixel box at (220, 430) to (320, 480).
    window->gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, -50};
    window->gameObject().AddComponent<Mask>();
    Image* row = CreatePanel(&window->transform(), "Row", {300, 40});
    Image* away = CreatePanel(&window->transform(), "Away", {100, 40});
    // 500 units up is 250 pixels, far beyond the mask's 25 pixel half height, so the clip leaves
    // nothing of this panel and it is dropped from the list.
    away->gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, 500};
    CreatePanel(root(), "Hidden", {50, 50})->gameObject().SetActive(false);

    const render::DrawList2D list = Draw(world);
    const std::vector<Command>& cmds = list.commands();
    // The checks below index the commands directly, so a wrong count has to stop the test here.
    ASSERT_EQ(cmds.size(), 4u) << "hidden and wholly masked elements emit nothing";
    const render::ClipRect whole{{0, 0}, {540, 960}};

    const render::QuadCommand& cardQuad = cmds[0].quad;
    ASSERT_FALSE(cmds[0].isText);
    ExpectBox(cardQuad.min, cardQuad.max, {170, 405}, {370, 555}, "card");
    EXPECT_EQ(cardQuad.color, style.panelColor);
    EXPECT_FLOAT_EQ(cardQuad.cornerRadius, style.panelRadius * 0.5f) << "canvas units to pixels";
    EXPECT_FLOAT_EQ(cardQuad.shadow, style.panelShadow * 0.5f);
    // The shadow fades with the panel that casts it: its alpha is the style's shadow alpha times
    // the panel's own alpha.
    EXPECT_FLOAT_EQ(cardQuad.shadowColor.a, style.shadowColor.a * style.panelColor.a);
    ExpectBox(cardQuad.clip.min, cardQuad.clip.max, whole.min, whole.max, "card clip");

    ASSERT_TRUE(cmds[1].isText);
    const render::TextCommand& text = cmds[1].text;
    EXPECT_EQ(text.text, "Hello");
    ExpectBox(text.min, text.max, {170, 405}, {370, 555}, "title");
    EXPECT_FLOAT_EQ(text.fontSize, 25.0f);
    EXPECT_EQ(text.hAlign, render::HAlign::Center);
    EXPECT_EQ(text.color, style.textColor);

    const render::QuadCommand& windowQuad = cmds[2].quad;
    ExpectBox(windowQuad.min, windowQuad.max, {220, 430}, {320, 480}, "window");
    ExpectBox(windowQuad.clip.min, windowQuad.clip.max, whole.min, whole.max,
              "a mask is not clipped by itself");
    EXPECT_EQ(windowQuad.cornerRadius, 0.0f);

    const render::QuadCommand& rowQuad = cmds[3].quad;
    // The row keeps its full 150 pixel width, wider than the mask's 100. The box is not trimmed;
    // the cut is carried separately in the clip rectangle.
    ExpectBox(rowQuad.min, rowQuad.max, {195, 445}, {345, 465}, "row");
    ExpectBox(rowQuad.clip.min, rowQuad.clip.max, {220, 430}, {320, 480},
              "row clipped to the mask");
    EXPECT_EQ(rowQuad.color, style.panelColor);
    (void)row;
}

TEST_F(DrawListTest, PressedControlsDarkenAndShrinkAndDisabledOnesGreyOut) {
    const Style& style = Style::Current();
    Button* button = CreateButton(root(), "Buy", "Buy", {400, 200});
    // Each call draws again, so these read the button as it is at that moment. The button's own
    // quad comes first and its label second, and at() throws if either is missing.
    const auto quadOf = [&] { return Draw(world).commands().at(0).quad; };
    const auto labelOf = [&] { return Draw(world).commands().at(1).text; };
    EXPECT_EQ(quadOf().color, style.buttonColor);

    Down({540, 960});
    Frames(10);  // the press eases in
    const render::QuadCommand pressed = quadOf();
    EXPECT_EQ(pressed.color, style.buttonColor * style.pressedTint);
    const float half = 0.5f * 0.5f * style.pressedScale;  // half size, in pixels per canvas unit
    ExpectBox(pressed.min, pressed.max, glm::vec2(270, 480) - glm::vec2(400, 200) * half,
              glm::vec2(270, 480) + glm::vec2(400, 200) * half, "pressed about its centre");
    EXPECT_FLOAT_EQ(labelOf().fontSize, style.bodyFontSize * 0.5f * style.pressedScale)
        << "the label shrinks with its button";
    // The equality above would also hold for a tint of plain white, so this checks that the
    // pressed tint really darkens.
    EXPECT_LT(pressed.color.r + pressed.color.g + pressed.color.b,
              style.buttonColor.r + style.buttonColor.g + style.buttonColor.b);

    Up();
    Frames(10);
    EXPECT_EQ(quadOf().color, style.buttonColor);
    ExpectBox(quadOf().min, quadOf().max, {170, 430}, {370, 530}, "released");

    // No frame is stepped after this, so the disabled tint has to apply without easing, unlike the
    // press.
    button->interactable = false;
    EXPECT_EQ(quadOf().color, style.buttonColor * style.disabledTint) << "shown at once";
}

TEST_F(DrawListTest, CanvasesDrawBySortOrderAndTurnedOrMirroredElementsKeepTheirPlace) {
    // The higher canvas and its panel are made first, so creation order alone would put them first
    // in the list. Only sorting by sortOrder puts the fixture's canvas, at 0, before this one at
    // 10.
    Canvas* top = CreateCanvas(world, "Top", 10);
    CreatePanel(&top->transform(), "Over", {100, 100});
    Image* under = CreateImage(root(), "Under", "Icons/Skull", {200, 100});
    std::vector<Command> cmds = Draw(world).commands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].quad.picture, "Icons/Skull") << "the lower canvas first";

    under->transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    cmds = Draw(world).commands();
    EXPECT_NEAR(cmds[0].quad.rotationDegrees, 90.0f, 1e-3f);
    // The quad keeps the box it had before turning, 100 x 50 pixels about (270, 480), and carries
    // the angle apart from it. A box grown to fit the turned shape would be 50 x 100 here.
    ExpectBox(cmds[0].quad.min, cmds[0].quad.max, {220, 455}, {320, 505},
              "turned about its centre");

    under->transform().localRotation = glm::quat(1, 0, 0, 0);
    under->transform().localScale = glm::vec3(-1, 1, 1);
    cmds = Draw(world).commands();
    // The u coordinate runs from 1 to 0 while min stays below max. The negative scale is expressed
    // through uv alone, so the box is not turned inside out and the rotation stays at zero.
    EXPECT_EQ(cmds[0].quad.uv, glm::vec4(1, 0, 0, 1)) << "mirrored: the picture flips";
    EXPECT_NEAR(cmds[0].quad.rotationDegrees, 0.0f, 1e-3f);
    ExpectBox(cmds[0].quad.min, cmds[0].quad.max, {220, 455}, {320, 505}, "mirrored in place");
}

TEST_F(DrawListTest, CanvasesHandTheRendererListsThatShowThisFramesAnimation) {
    Image* panel = CreatePanel(root(), "Panel", {100, 100});
    Canvas* top = CreateCanvas(world, "Top", 3);
    top->afterCameraDepth = 1.0f;
    CreatePanel(&top->transform(), "Over", {10, 10});
    // Stands in for the animation pass, which runs as a late hook after LateUpdate.
    const glm::vec4 faded(1, 1, 1, 0.5f);
    // The hook captures locals by reference and stays registered, so it runs again in the second
    // Frames call below; frames may be stepped only while this test body is still running.
    world.lateHooks.push_back([&] { panel->SetTint(faded); });
    Frames(1);

    const std::vector<render::OverlayLayer>& layers = render::Overlays::Of(world).layers();
    ASSERT_EQ(layers.size(), 2u);
    // Addresses are compared because a layer points at the canvas's own list and does not hold a
    // copy, so the canvas has to outlive the layers that refer to it.
    EXPECT_EQ(layers[0].list, &canvas->drawList());
    EXPECT_EQ(layers[0].sortOrder, 0);
    EXPECT_EQ(layers[1].list, &top->drawList());
    EXPECT_EQ(layers[1].sortOrder, 3);
    EXPECT_EQ(layers[1].afterCameraDepth, 1.0f);
    ASSERT_EQ(canvas->drawList().commands().size(), 1u);
    EXPECT_EQ(canvas->drawList().commands()[0].quad.color, faded) << "filled after the late hooks";

    top->gameObject().SetActive(false);
    Frames(1);
    // The earlier frame left two layers, so this also shows that the layers are gathered anew each
    // frame and a stale entry does not linger.
    EXPECT_EQ(render::Overlays::Of(world).layers().size(), 1u)
        << "a hidden canvas hands in nothing";
}

}  // namespace
}  // namespace engine::ui::testing
