// The gallery drawn offscreen at 540 x 960 after a fixed number of frames (fixed clock and
// seed): its cards, buttons, stage and shapes show in their colours where the layout puts them,
// and its banner opens and closes on its loop. Colours are compared with a tolerance, not byte
// for byte.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/gallery.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/style.h"
#include "tests/engine/render/offscreen_game.h"

namespace {

namespace fs = std::filesystem;
namespace g = murkle::content::gallery;

constexpr int Width = murkle::testing::ShotWidth, Height = murkle::testing::ShotHeight;
using Image = murkle::testing::Shot;

// Runs the gallery: a shot at 1.5 s (banner shown) and one at 3 s (banner put away).
class GalleryShot : public murkle::testing::OffscreenGame {
protected:
    int Shoot() {
        return Run("Gallery", 7,
                   "frames 90\nscreenshot " + (root / "open.png").string() +
                       "\nframes 90\nscreenshot " + (root / "closed.png").string() + "\n");
    }
    void Load(const char* name, Image& image) {
        ASSERT_TRUE(image.Load(root / name)) << "no readable 540 x 960 PNG " << name;
    }
};

// A colour's share of red, green and blue: what lighting leaves of a lit surface's base colour.
glm::vec3 Hue(glm::vec3 c) {
    return c / std::max(c.r + c.g + c.b, 1e-3f);
}
glm::vec3 Rgb(glm::vec4 c) {
    return glm::vec3(c);
}

TEST_F(GalleryShot, ShowsItsInterfaceOverTheLitStageAndLoopsTheBanner) {
    const int status = Shoot();
    if (status == 3) GTEST_SKIP() << "no GL window here: " << Errors();
    ASSERT_EQ(status, 0) << Errors();
    Image open, closed;
    ASSERT_NO_FATAL_FAILURE(Load("open.png", open));
    ASSERT_NO_FATAL_FAILURE(Load("closed.png", closed));

    // Where the gallery's camera puts the stage on this screen, and canvas units in pixels.
    engine::World world;
    engine::Input::Of(world).SetScreenSize({Width, Height});
    engine::GameObject* o = world.CreateObject("Camera");
    o->transform().localPosition = g::CameraPosition;
    o->transform().SetLocalEulerAngles({g::CameraPitch, 0, 0});
    auto* camera = o->AddComponent<engine::render::Camera>();
    camera->fieldOfView = g::FieldOfView;
    auto screen = [&](glm::vec3 p) { return glm::vec2(camera->WorldToScreenPoint(p)); };
    auto canvas = [](glm::vec2 p) { return p * (float(Width) / 1080.0f); };
    const engine::ui::Style style;

    // Flat interface colours (cards are a touch see-through, so a little of the stage shows).
    const glm::vec3 feed = Rgb(style.buttonColor);
    const glm::vec3 card = Rgb(g::CardColor);
    const glm::vec3 locked = glm::mix(card, feed * Rgb(style.disabledTint), style.disabledTint.a);
    struct Flat {
        const char* what;
        glm::vec2 at;  // canvas units
        glm::vec3 color;
    };
    const Flat flats[] = {
        {"welcome card margin", {60, 1000}, card},
        {"feed button", {g::FeedButtonCentre.x - 110, g::FeedButtonCentre.y}, feed},
        {"disabled button", {g::FeedButtonCentre.x + 2 * 320 - 110, g::FeedButtonCentre.y}, locked},
        {"banner", {870, 1675}, {1.0f, 0.80f, 0.42f}},
    };
    for (const Flat& f : flats) {
        const glm::vec3 got = open.At(canvas(f.at));
        EXPECT_LT(glm::length(got - f.color), 0.07f)
            << f.what << ": got (" << got.r << ", " << got.g << ", " << got.b << ")";
    }

    // Lit shapes keep their hue; the key light from the upper left brightens that side.
    struct Lit {
        const char* what;
        glm::vec3 at;
        glm::vec4 color;
    };
    const float shelfTop = g::SpherePosition.y - g::SphereRadius;
    const Lit lits[] = {
        {"sphere", g::SpherePosition + glm::vec3(0.05f, 0.05f, 0), g::SphereColor},
        {"back shelf", {0.0f, shelfTop - 0.08f, g::SpherePosition.z - 0.45f}, g::ShelfColor},
    };
    for (const Lit& l : lits) {
        const glm::vec3 got = open.At(screen(l.at));
        EXPECT_LT(glm::length(Hue(got) - Hue(Rgb(l.color))), 0.06f)
            << l.what << ": got (" << got.r << ", " << got.g << ", " << got.b << ")";
        EXPECT_GT(got.r + got.g + got.b, 0.6f) << l.what << " is too dark";
    }
    const glm::vec2 c = screen(g::SpherePosition);
    const float r =
        0.6f * glm::distance(c, screen(g::SpherePosition + glm::vec3(g::SphereRadius, 0, 0)));
    const glm::vec3 lit = open.At(c + glm::vec2(-r, r)), shade = open.At(c + glm::vec2(r, -r));
    EXPECT_GT(lit.r + lit.g + lit.b, shade.r + shade.g + shade.b + 0.2f);

    // A frame of many colours, not one cleared screen.
    float spread = 0.0f;
    const glm::vec3 first = open.At({5, 5});
    for (int y = 10; y < Height; y += 40)
        for (int x = 10; x < Width; x += 40)
            spread = std::max(spread, glm::length(open.At({x, y}) - first));
    EXPECT_GT(spread, 0.5f);

    // 1.5 s later the banner has closed (its loop closes it after two seconds shown); the cards
    // stay as they were.
    const glm::vec3 gone = closed.At(canvas({870, 1675}));
    EXPECT_GT(glm::length(gone - flats[3].color), 0.25f)
        << "banner still shown: (" << gone.r << ", " << gone.g << ", " << gone.b << ")";
    EXPECT_LT(glm::length(closed.At(canvas(flats[1].at)) - feed), 0.07f);
}

}  // namespace
