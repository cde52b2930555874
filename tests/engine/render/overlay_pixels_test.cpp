// The GL back end draws interface lists as the toolkit expects, checked on read-back pixels:
// clip rectangles, fills, rounded corners, text inside its rectangle, and lists drawn between
// cameras (a 3D model over an interface panel), and painted pictures whose pixels only the card
// keeps.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl.h"
#include "engine/render/render.h"
#include "tests/engine/render/offscreen_window.h"

namespace engine::render {
namespace {

// Draws through the real window's renderer and judges single pixels of the result. Draw renders a
// world with its overlay layers and reads the frame back into the shared pixels, width and height.
// At looks colours up there, so Draw has to come first. One test draws overlay commands with no
// camera in the world, and the other places a panel between two cameras.
class OverlayPixels : public engine::testing::OffscreenWindowTest {
protected:
    void Draw(World& world, const std::vector<OverlayLayer>& layers) {
        window->renderer().Render(world, layers);
        ASSERT_TRUE(window->renderer().ReadPixels(pixels, width, height));
    }
    // 0..1 colour at game pixel (origin bottom left).
    glm::vec3 At(int x, int y) const {
        // The buffer holds four bytes per pixel with the top row first, so y is flipped. In a 540
        // x 960 frame, At(0, 0) reads row 959, starting at byte 959 * 540 * 4 = 2071440.
        // Coordinates are not clamped and must lie inside the frame.
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return glm::vec3(pixels[i], pixels[i + 1], pixels[i + 2]) / 255.0f;
    }
    static void ExpectColor(glm::vec3 got, glm::vec3 want, const char* what) {
        // The distance is taken over all three channels together; 0.05 is about 13 steps of 255 in
        // a single channel.
        EXPECT_LT(glm::length(got - want), 0.05f)
            << what << ": (" << got.r << ", " << got.g << ", " << got.b << ")";
    }
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(OverlayPixels, ClipsFillsCornersAndText) {
    World world;
    window->PumpEvents(&world, false);  // the world's input takes the window's size
    DrawList2D list;
    QuadCommand clipped;
    clipped.min = {0, 0};
    clipped.max = {540, 960};
    clipped.color = {1, 0, 0, 1};
    // The quad covers the whole window, so whatever is missing to the right of x = 270 or below y
    // = 500 was cut by the clip alone.
    clipped.clip.min = {0, 500};
    clipped.clip.max = {270, 960};
    list.AddQuad(clipped);
    QuadCommand bar;
    bar.min = {0, 0};
    bar.max = {540, 100};
    bar.color = {0, 1, 0, 1};
    bar.fill = FillMethod::Horizontal;
    // Half of 540 is 270, so the probe at x = 100 falls in the filled part and the one at x = 400
    // in the empty part.
    bar.fillAmount = 0.5f;
    list.AddQuad(bar);
    QuadCommand round;
    round.min = {300, 200};
    round.max = {500, 400};
    round.color = {0, 0, 1, 1};
    // The radius is half the 200-pixel side, with the centre at (400, 300). The probe at (305,
    // 205) is about 134 pixels from it, inside the quad but outside the circle.
    round.cornerRadius = 100;  // a circle
    list.AddQuad(round);
    TextCommand text;
    text.text = "MMMM";
    text.min = {0, 600};
    text.max = {540, 700};
    text.fontSize = 80;
    text.color = {1, 1, 1, 1};
    text.hAlign = HAlign::Center;
    text.vAlign = VAlign::Middle;
    list.AddText(text);
    Draw(world, {{&list}});
    ASSERT_EQ(width, 540);
    // The background is sampled rather than assumed; this point lies outside the clip, the bar,
    // the circle and the text.
    const glm::vec3 clear = At(530, 300);
    ExpectColor(At(100, 800), {1, 0, 0}, "inside the clip");
    ExpectColor(At(400, 800), clear, "right of the clip");
    ExpectColor(At(100, 400), clear, "below the clip");
    ExpectColor(At(100, 50), {0, 1, 0}, "the filled half");
    ExpectColor(At(400, 50), clear, "the unfilled half");
    ExpectColor(At(400, 300), {0, 0, 1}, "the circle's middle");
    ExpectColor(At(305, 205), clear, "a rounded-off corner");
    int lit = 0, stray = 0;
    for (int y = 560; y < 740; ++y)
        for (int x = 0; x < 540; ++x) {
            // Green tells the white text from the red quad behind its left half, which has none.
            // The scan reaches 40 rows above and below the text's rectangle to catch spill.
            const bool bright = At(x, y).g > 0.5f;
            if (y >= 600 && y < 700)
                lit += bright;
            else if (bright)
                ++stray;
        }
    EXPECT_GT(lit, 2000) << "the text drew too little";
    EXPECT_EQ(stray, 0) << "text outside its line";
}

TEST_F(OverlayPixels, AListBetweenCamerasIsCoveredByTheLaterCamera) {
    World world;
    window->PumpEvents(&world, false);  // the world's input takes the window's size
    GameObject* back = world.CreateObject("Back");
    back->transform().localPosition = {0, 0, -10};
    auto* first = back->AddComponent<Camera>();
    first->backgroundColor = {0, 0, 1, 1};
    first->cullingMask = ~(1u << 8);
    GameObject* front = world.CreateObject("Front");
    front->transform().localPosition = {0, 0, -10};
    auto* second = front->AddComponent<Camera>();
    second->depth = 1;
    // Keeps the colours already drawn; clearing them would wipe out the panel and the first
    // camera's blue.
    second->clearFlags = Camera::ClearFlags::DepthOnly;
    second->cullingMask = 1u << 8;
    GameObject* ball = world.CreateObject("Ball");
    ball->layer = 8;
    auto* r = ball->AddComponent<MeshRenderer>();
    r->mesh = Shapes::Sphere(1.0f);
    r->material.baseColor = {1, 0, 0, 1};
    // Without lighting the ball shows its exact base colour, which can then be compared directly.
    r->material.unlit = true;
    DrawList2D panel;
    QuadCommand white;
    white.min = {0, 0};
    white.max = {540, 960};
    panel.AddQuad(white);
    // The layer's 0 sorts the panel after the first camera and before the second, whose depth is
    // 1.
    Draw(world, {{&panel, 0.0f}});
    ExpectColor(At(270, 480), {1, 0, 0}, "the ball over the panel");
    ExpectColor(At(20, 20), {1, 1, 1}, "the panel over the first camera");
    EXPECT_EQ(window->renderer().stats().cameras, 2);
    EXPECT_EQ(window->renderer().stats().meshes, 1);  // the first camera's mask leaves it out
}

TEST_F(OverlayPixels, PaintedPicturesHandTheirPixelsToTheCardAndComeBackTheSame) {
    Pictures& pictures = Pictures::Shared();
    int paints = 0;
    pictures.RegisterPainter("Test/HandedBack", 8, 8, [&](PictureCanvas& c) {
        ++paints;
        c.FillRoundedRect({-2, -2}, {10, 10}, 0, {1, 0.5f, 0, 1});
    });
    World world;
    window->PumpEvents(&world, false);
    DrawList2D list;
    QuadCommand quad;
    quad.min = {0, 0};
    quad.max = {540, 960};
    quad.picture = "Test/HandedBack";
    list.AddQuad(quad);
    Draw(world, {{&list}});
    ExpectColor(At(270, 480), {1, 0.5f, 0}, "the picture, first drawn");
    // The card holds it now: no copy stays here, and drawing it again paints nothing.
    const Picture* held = pictures.Painted("Test/HandedBack");
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->rgba.empty());
    const uint32_t version = held->version;
    Draw(world, {{&list}});
    ExpectColor(At(270, 480), {1, 0.5f, 0}, "the picture, drawn again");
    EXPECT_EQ(paints, 1);
    // Asked for, its pixels are painted again, the same, as the same version; a new window
    // (a renderer with no copy) draws it as before.
    const Picture* again = pictures.Find("Test/HandedBack");
    ASSERT_EQ(again->rgba.size(), 8u * 8u * 4u);
    EXPECT_EQ(again->version, version);
    EXPECT_EQ(paints, 2);
    window.reset();
    std::string why;
    window = DesktopWindow::Open({}, why);
    ASSERT_TRUE(window) << why;
    window->PumpEvents(&world, false);
    pictures.ReleasePixels("Test/HandedBack");
    Draw(world, {{&list}});
    ExpectColor(At(270, 480), {1, 0.5f, 0}, "the picture in a new window");

    // Pixels not from the path's own painter are never handed back: they could not be remade.
    pictures.Register("Test/Outright", 1, 1, {0, 255, 0, 255});
    pictures.Register("Test/HandedBack", 1, 1, {0, 0, 255, 255});
    for (const char* path : {"Test/Outright", "Test/HandedBack"}) {
        pictures.ReleasePixels(path);
        EXPECT_EQ(pictures.Painted(path)->rgba.size(), 4u) << path;
    }
    quad.picture = "Test/HandedBack";
    DrawList2D replaced;
    replaced.AddQuad(quad);
    Draw(world, {{&replaced}});
    ExpectColor(At(270, 480), {0, 0, 1}, "the replaced picture");
    EXPECT_EQ(pictures.Painted("Test/HandedBack")->rgba.size(), 4u);
}

}  // namespace
}  // namespace engine::render
