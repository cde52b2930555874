// The customisation menu's pictures, painted by code when first drawn: the rank medals of the
// body buttons, the set icons, and the small marks of the item buttons (tick, lock, hand, price
// plate, remove, owned and for-sale marks).
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "content/customisation/customisation_internal.h"
#include "engine/render/pictures.h"

namespace murkle::content::cust {

namespace {

using engine::render::PictureCanvas;

constexpr glm::vec4 White{1.0f};

// The shapes below are drawn with y running down the picture; pictures keep their rows bottom
// up, so each is turned over before it is registered.
void RegisterUpright(const PictureCanvas& c, const std::string& path) {
    // A second canvas is needed because flipping in place would overwrite rows before they were
    // copied. In a picture 128 high, row 0 lands on row 127 and row 127 on row 0.
    PictureCanvas upright(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            upright.Set(x, c.height() - 1 - y, c.Get(x, y));
    upright.Register(path);
}
constexpr glm::vec4 Ink{0.10f, 0.06f, 0.16f, 1.0f};

// Stamps overlapping discs from a to b about one pixel apart, which gives the stroke round ends
// that reach half a width past both points.
void Line(PictureCanvas& c, glm::vec2 a, glm::vec2 b, float width, const glm::vec4& color) {
    const float length = glm::distance(a, b);
    // At least one step, so that a line shorter than a pixel, or with a equal to b, does not
    // divide by zero below.
    const int steps = std::max(1, static_cast<int>(length));
    for (int i = 0; i <= steps; ++i)
        c.FillCircle(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps)),
                     width * 0.5f, color, 1.2f);
}

// An arc about centre from angle a0 to a1 (radians, y down), of a given width.
void Arc(PictureCanvas& c, glm::vec2 centre, float radius, float a0, float a1, float width,
         const glm::vec4& color, float taper = 0.0f) {
    // One step per pixel of arc length, and no fewer than eight. The absolute value lets an arc
    // run backwards, as the right-hand horn does from 0 to -0.62 pi.
    const int steps = std::max(8, static_cast<int>(std::abs(a1 - a0) * radius));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float a = glm::mix(a0, a1, t);
        // With y down, growing angles turn clockwise, so pi to two pi is the upper half of a
        // circle. The taper thins the stroke towards a1: width 16 with taper 0.9 goes from radius
        // 8 to 0.8.
        c.FillCircle(centre + radius * glm::vec2(std::cos(a), std::sin(a)),
                     width * 0.5f * (1.0f - taper * t), color, 1.2f);
    }
}

void Star(PictureCanvas& c, glm::vec2 at, float r, const glm::vec4& color) {
    for (int k = 0; k < 5; ++k) {
        // The first ray points straight up, since y runs down, and the others follow at 72 degree
        // steps. Rays have blunt round ends, so a star reaches a little further than r.
        const float a = -glm::half_pi<float>() + static_cast<float>(k) * glm::two_pi<float>() / 5;
        Line(c, at, at + r * glm::vec2(std::cos(a), std::sin(a)), r * 0.45f, color);
    }
    c.FillCircle(at, r * 0.4f, color);
}

// ---- medals ----

struct MethodLook {
    // Follows the rank digit in the medal's path, so these strings must match what the game asks
    // for: rank 2 with _CF ends in Medal_Rank2_CF.
    const char* code;
    glm::vec4 color;
};
constexpr MethodLook Methods[] = {
    {"_N", {0.70f, 0.68f, 0.76f, 1}},  {"_C", {0.92f, 0.30f, 0.30f, 1}},
    {"_F", {0.30f, 0.52f, 0.95f, 1}},  {"_G", {0.30f, 0.80f, 0.45f, 1}},
    {"_CF", {0.66f, 0.36f, 0.88f, 1}}, {"_FG", {0.20f, 0.76f, 0.80f, 1}},
    {"_GC", {0.96f, 0.62f, 0.22f, 1}},
};
// Indexed directly by rank with no bounds check, so a rank above 3 needs a new entry here first.
constexpr glm::vec4 RankRims[] = {{0.80f, 0.56f, 0.36f, 1},
                                  {0.78f, 0.80f, 0.86f, 1},
                                  {0.98f, 0.80f, 0.30f, 1},
                                  {0.72f, 0.95f, 1.00f, 1}};

void PaintMedal(const std::string& path, int rank, const glm::vec4& centre) {
    // The painter runs after this call has returned, so it captures copies of the path and colour
    // instead of references to them.
    engine::render::Pictures::Shared().RegisterPainter(path, [path, rank, centre] {
        PictureCanvas c(128, 128);
        // Two ribbon tails behind the disc.
        Line(c, {50, 70}, {36, 122}, 22, centre * glm::vec4(0.7f, 0.7f, 0.7f, 1));
        Line(c, {78, 70}, {92, 122}, 22, centre * glm::vec4(0.7f, 0.7f, 0.7f, 1));
        // Later shapes cover earlier ones, so the discs go from largest to smallest: what stays
        // visible is a 4 pixel outline, a 10 pixel rim and the centre.
        c.FillCircle({64, 56}, 50, Ink);
        c.FillCircle({64, 56}, 46, RankRims[rank]);
        c.FillCircle({64, 56}, 36, centre);
        // One star per rank above the baby's; the baby's medal carries a small sprout.
        if (rank == 0) {
            c.FillCircle({64, 62}, 12, White);
            // The two leaves mirror each other about x = 64 and meet at (64, 46), just above the
            // sprout's round body.
            Arc(c, {52, 46}, 12, 0.0f, 1.6f, 6, White);
            Arc(c, {76, 46}, 12, glm::pi<float>() - 1.6f, glm::pi<float>(), 6, White);
        }
        for (int s = 0; s < rank; ++s) {
            // Centres the row of stars on x = 64, 26 pixels apart: rank 1 gives 64, rank 2 gives
            // 51 and 77, rank 3 gives 38, 64 and 90.
            const float x =
                64.0f + (static_cast<float>(s) - (static_cast<float>(rank) - 1) * 0.5f) * 26;
            Star(c, {x, 56}, 12, White);
        }
        RegisterUpright(c, path);
    });
}

// ---- set icons ----

struct SetLook {
    // Appended to SetIconFolder to form the picture's path, so renaming an entry moves its icon.
    const char* name;
    int glyph;  // 0 evolution, 1 horns, 2 scythes, 3 skulls, 4 wings, 5 hat, 6 neck, 7 pin
    // Also the number of stars drawn along the icon's foot; 0 draws none.
    int rarity;
    glm::vec4 color;
};
constexpr SetLook Sets[] = {
    {"Neutral", 0, 0, {0.70f, 0.68f, 0.76f, 1}},
    {"Chase", 0, 1, {0.92f, 0.30f, 0.30f, 1}},
    {"Force", 0, 1, {0.30f, 0.52f, 0.95f, 1}},
    {"Guide", 0, 1, {0.30f, 0.80f, 0.45f, 1}},
    {"ChaseForce", 0, 2, {0.66f, 0.36f, 0.88f, 1}},
    {"ForceGuide", 0, 2, {0.20f, 0.76f, 0.80f, 1}},
    {"GuideChase", 0, 2, {0.96f, 0.62f, 0.22f, 1}},
    {"Horns_Common", 1, 0, {0.55f, 0.50f, 0.62f, 1}},
    {"Horns_Respectable", 1, 1, {0.42f, 0.62f, 0.90f, 1}},
    {"Horns_Grand", 1, 2, {0.95f, 0.72f, 0.25f, 1}},
    {"Scythes_Common", 2, 0, {0.55f, 0.50f, 0.62f, 1}},
    {"Scythes_Dangerous", 2, 1, {0.85f, 0.35f, 0.35f, 1}},
    {"Scythes_Deadly", 2, 2, {0.55f, 0.25f, 0.80f, 1}},
    {"Skulls_Common", 3, 0, {0.55f, 0.50f, 0.62f, 1}},
    {"Skulls_Distinctive", 3, 1, {0.35f, 0.70f, 0.65f, 1}},
    {"Skulls_Festive", 3, 2, {0.92f, 0.45f, 0.60f, 1}},
    {"Skulls_Special", 3, 3, {0.98f, 0.80f, 0.30f, 1}},
    {"Wings_Common", 4, 0, {0.55f, 0.50f, 0.62f, 1}},
    {"Wings_Attractive", 4, 1, {0.45f, 0.70f, 0.95f, 1}},
    {"Wings_Splendid", 4, 2, {0.95f, 0.55f, 0.85f, 1}},
    {"Hats_Common", 5, 0, {0.55f, 0.50f, 0.62f, 1}},
    {"Hats_Fancy", 5, 2, {0.90f, 0.40f, 0.55f, 1}},
    {"Neck", 6, 1, {0.40f, 0.75f, 0.55f, 1}},
    {"Pins", 7, 1, {0.85f, 0.65f, 0.30f, 1}},
};

// Draws one symbol near the middle of a 128 by 128 canvas. A number without a case of its own
// falls through to the pin.
void Glyph(PictureCanvas& c, int glyph, const glm::vec4& ink) {
    const float pi = glm::pi<float>();
    switch (glyph) {
        case 0:  // a soul flame
            c.FillCircle({64, 76}, 24, ink);
            // Thirty shrinking discs rise 48 pixels from the body and sway up to 8 pixels to the
            // right. Dividing by 29 makes the last t exactly 1, where the radius reaches zero.
            for (int i = 0; i < 30; ++i) {
                const float t = static_cast<float>(i) / 29.0f;
                c.FillCircle({64.0f + 8.0f * std::sin(t * 3.0f), 76.0f - 48.0f * t},
                             24.0f * (1 - t), ink);
            }
            c.FillCircle({56, 78}, 5, White);
            c.FillCircle({72, 78}, 5, White);
            break;
        case 1:  // a pair of horns
            // The thick ends stand at the outer sides, x = 14 and x = 114, and the thin tips curve
            // inwards to about x = 55 and x = 73.
            Arc(c, {44, 86}, 30, pi, 1.62f * pi, 16, ink, 0.9f);
            Arc(c, {84, 86}, 30, 0.0f, -0.62f * pi, 16, ink, 0.9f);
            break;
        case 2:  // a scythe
            Line(c, {40, 104}, {80, 28}, 9, ink);
            Arc(c, {58, 40}, 30, -0.35f * pi, 0.15f * pi, 12, ink, 0.9f);
            break;
        case 3:  // a skull
            c.FillCircle({64, 58}, 30, ink);
            c.FillRoundedRect({48, 70}, {80, 98}, 8, ink);
            c.FillCircle({53, 58}, 8, White * glm::vec4(1, 1, 1, 0.9f));
            c.FillCircle({75, 58}, 8, White * glm::vec4(1, 1, 1, 0.9f));
            break;
        case 4:  // wings
            // Three discs a side step outwards and down while shrinking: offsets 18, 28 and 38
            // from the middle, with radii 16, 13 and 10.
            for (int side : {-1, 1})
                for (float f = 0.0f; f < 3.0f; f += 1.0f)
                    c.FillCircle(
                        {64.0f + static_cast<float>(side) * (18.0f + 10.0f * f), 56.0f + 10.0f * f},
                        16.0f - 3.0f * f, ink);
            break;
        case 5:  // a pointed hat
            c.FillRoundedRect({30, 88}, {98, 100}, 6, ink);
            for (int i = 0; i < 40; ++i) {
                const float t = static_cast<float>(i) / 39.0f;
                // The added 2 keeps the tip of the hat from vanishing: the radius falls from 22 at
                // the brim to 2 at the top.
                c.FillCircle({64.0f + 6.0f * t, 88.0f - 60.0f * t}, 20.0f * (1 - t) + 2, ink);
            }
            break;
        case 6:  // a string of beads
            for (int i = 0; i < 9; ++i) {
                // Nine beads run from 0.15 pi to 0.85 pi, evenly about straight down, so the
                // string hangs as a lower arc.
                const float a = 0.15f * pi + static_cast<float>(i) * 0.0875f * pi;
                c.FillCircle({64.0f + 36.0f * std::cos(a), 44.0f + 36.0f * std::sin(a)}, 9, ink);
            }
            break;
        default:  // a pin
            c.FillCircle({64, 48}, 20, ink);
            Line(c, {64, 60}, {64, 104}, 7, ink);
            break;
    }
}

void PaintSetIcon(const SetLook& look) {
    const std::string path = std::string(SetIconFolder) + look.name;
    // Copying look is enough to keep it valid later, as its name points to a string literal.
    engine::render::Pictures::Shared().RegisterPainter(path, [path, look] {
        PictureCanvas c(128, 128);
        c.FillRoundedRect({4, 4}, {124, 124}, 28, Ink);
        c.FillRoundedRect({8, 8}, {120, 120}, 24, look.color);
        c.RadialGradient({64, 50}, 64, glm::vec4(1, 1, 1, 0.0f), glm::vec4(0, 0, 0, 0.0f));
        Glyph(c, look.glyph, Ink);
        for (int s = 0; s < look.rarity; ++s)
            Star(c, {28.0f + 18.0f * static_cast<float>(s), 112}, 6, White);
        RegisterUpright(c, path);
    });
}

// ---- item button marks ----

void Paint(const std::string& path, int w, int h, void (*draw)(PictureCanvas&)) {
    // Because draw is a plain function pointer, the lambdas passed in cannot capture anything;
    // sizes and colours have to be written inside them.
    engine::render::Pictures::Shared().RegisterPainter(path, [path, w, h, draw] {
        PictureCanvas c(w, h);
        draw(c);
        RegisterUpright(c, path);
    });
}

}  // namespace

void PaintCustomisationArt() {
    // The tick stands for the whole batch: once the registry knows it, nothing below is registered
    // again.
    if (engine::render::Pictures::Shared().Known(Pictures::Tick)) return;
    for (int rank = 0; rank <= 3; ++rank) {
        if (rank == 0) {
            // The lowest rank has a single medal without a method code. Ranks 1 to 3 have one for
            // each of the seven methods, which makes 22 medals in all.
            PaintMedal(std::string(MedalFolder) + "0", 0, {0.86f, 0.82f, 0.92f, 1});
            continue;
        }
        for (const MethodLook& m : Methods)
            PaintMedal(std::string(MedalFolder) + std::to_string(rank) + m.code, rank, m.color);
    }
    for (const SetLook& look : Sets)
        PaintSetIcon(look);

    Paint(Pictures::Tick, 96, 96, [](PictureCanvas& c) {
        c.FillCircle({48, 48}, 44, Ink);
        c.FillCircle({48, 48}, 40, {0.36f, 0.86f, 0.52f, 1});
        Line(c, {28, 50}, {42, 66}, 11, White);
        Line(c, {42, 66}, {70, 32}, 11, White);
    });
    Paint(Pictures::Lock, 96, 96, [](PictureCanvas& c) {
        // The shackle is the upper half circle; its ends at y = 42 are tucked under the body,
        // which starts at y = 40 and is drawn after it.
        Arc(c, {48, 42}, 20, glm::pi<float>(), glm::two_pi<float>(), 10, {0.85f, 0.85f, 0.9f, 1});
        c.FillRoundedRect({20, 40}, {76, 88}, 10, {0.85f, 0.85f, 0.9f, 1});
        c.FillCircle({48, 60}, 7, Ink);
        Line(c, {48, 62}, {48, 76}, 6, Ink);
    });
    Paint(Pictures::Hand, 128, 128, [](PictureCanvas& c) {
        const glm::vec4 skin{1.0f, 0.92f, 0.80f, 1};
        c.FillRoundedRect({36, 56}, {96, 116}, 22, Ink);
        c.FillRoundedRect({40, 60}, {92, 112}, 18, skin);
        // The finger is drawn after the palm, so its dark outline also shows across the palm and
        // sets the two apart.
        Line(c, {52, 62}, {52, 14}, 22, Ink);
        Line(c, {52, 62}, {52, 16}, 15, skin);
    });
    Paint(Pictures::Plate, 64, 64, [](PictureCanvas& c) {
        c.FillRoundedRect({0, 0}, {64, 64}, 24, {0.16f, 0.10f, 0.24f, 0.92f});
    });
    Paint(Pictures::Remove, 128, 128, [](PictureCanvas& c) {
        Arc(c, {64, 64}, 40, 0.0f, glm::two_pi<float>(), 12, {0.95f, 0.40f, 0.40f, 1});
        // The bar's ends lie about 39.6 pixels from the centre, so they meet the ring of radius
        // 40.
        Line(c, {36, 92}, {92, 36}, 12, {0.95f, 0.40f, 0.40f, 1});
    });
    Paint(Pictures::Card, 16, 128, [](PictureCanvas& c) {
        c.VerticalGradient({0.98f, 0.96f, 1.0f, 1}, {0.84f, 0.80f, 0.93f, 1});
    });
    Paint(Pictures::Ramp, 128, 8, [](PictureCanvas& c) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 128; ++x) {
                // Brightness climbs from 0.18 in the first column to 1 in the last. It stays grey
                // because the eye colour sliders use this picture as a track and tint it.
                const float v = 0.18f + 0.82f * static_cast<float>(x) / 127.0f;
                c.Set(x, y, {v, v, v, 1.0f});
            }
    });
    // An item not to be had yet: a grey card with a padlock on it.
    Paint(Pictures::CardGrey, 128, 128, [](PictureCanvas& c) {
        c.VerticalGradient({0.46f, 0.44f, 0.50f, 1}, {0.34f, 0.32f, 0.38f, 1});
        const glm::vec4 lock{0.70f, 0.68f, 0.76f, 1};
        Arc(c, {64, 54}, 17, glm::pi<float>(), glm::two_pi<float>(), 9, lock);
        // Straight legs carry the shackle from y = 54 down into the body, which begins at y = 62.
        Line(c, {47, 54}, {47, 64}, 9, lock);
        Line(c, {81, 54}, {81, 64}, 9, lock);
        c.FillRoundedRect({38, 62}, {90, 98}, 8, lock);
        // The keyhole repeats the card gradient's second colour, so it looks cut through the lock.
        c.FillCircle({64, 78}, 6, {0.34f, 0.32f, 0.38f, 1}, 1.0f);
    });
}

}  // namespace murkle::content::cust
