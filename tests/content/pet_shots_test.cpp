// The pet showcase and the close look drawn by the game offscreen: every method's cloak colour
// and the bone of the skulls and hands show, and the close look fills the frame. The pictures are
// kept in the build tree (the "screenshots" folder) for people to look at; the checks are
// coarse, by colour share, not pixel for pixel, except that the cloth and clips kept on disk must
// draw the pets exactly as those made afresh.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "../engine/render/offscreen_game.h"

namespace {

namespace fs = std::filesystem;
using murkle::testing::OffscreenGame;
using murkle::testing::Shot;

// A colour's share of red, green and blue: what lighting leaves of a lit surface's base colour.
glm::vec3 Hue(glm::vec3 c) {
    return c / std::max(c.r + c.g + c.b, 1e-3f);
}

// The share of sampled pixels (every other one) in an area (x0 y0 x1 y1, 0..1 from the bottom
// left) whose hue is within tolerance of the colour's and which are lit at least that bright.
float ShareOf(const Shot& shot, glm::vec3 color, glm::vec4 area = {0, 0, 1, 1},
              float tolerance = 0.035f, float bright = 0.35f) {
    const float w = static_cast<float>(shot.w), h = static_cast<float>(shot.h);
    int near = 0, all = 0;
    for (float y = area.y * h; y < area.w * h; y += 2.0f)
        for (float x = area.x * w; x < area.z * w; x += 2.0f) {
            const glm::vec3 c = shot.At({x, y});
            ++all;
            if (c.r + c.g + c.b > bright && glm::length(Hue(c) - Hue(color)) < tolerance) ++near;
        }
    return all > 0 ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
}

// The share of sampled pixels in an area that differ from the sky behind (a vertical gradient,
// so the picture's left edge on the same row shows it).
float Covered(const Shot& shot, glm::vec4 area) {
    const float w = static_cast<float>(shot.w), h = static_cast<float>(shot.h);
    int covered = 0, all = 0;
    for (float y = area.y * h; y < area.w * h; y += 2.0f)
        for (float x = area.x * w; x < area.z * w; x += 2.0f) {
            ++all;
            if (glm::length(shot.At({x, y}) - shot.At({1.0f, y})) > 0.12f) ++covered;
        }
    return all > 0 ? static_cast<float>(covered) / static_cast<float>(all) : 0.0f;
}

class PetShots : public OffscreenGame {
protected:
    // Runs a scene for two seconds and keeps its picture as name in the screenshots folder.
    void Shoot(const char* scene, const char* name, Shot& shot) {
        const fs::path png = root / name;
        const int status = Run(scene, 7, "frames 120\nscreenshot " + png.string() + "\n");
        if (status == 3) GTEST_SKIP() << "no GL window here: " << Errors();
        ASSERT_EQ(status, 0) << Errors();
        fs::create_directories(MURKLE_SHOTS_DIR);
        fs::copy_file(png, fs::path(MURKLE_SHOTS_DIR) / name, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(shot.Load(png)) << "no readable 540 x 960 PNG " << name;
    }
};

TEST_F(PetShots, ShowcaseShowsEveryMethodsCloak) {
    Shot shot;
    ASSERT_NO_FATAL_FAILURE(Shoot("PetShowcase", "pet_showcase.png", shot));
    if (IsSkipped()) return;
    struct Cloak {
        const char* method;
        glm::vec3 color;
    };
    const Cloak cloaks[] = {
        {"Baby", {0.66f, 0.62f, 0.86f}},       {"Chase", {0.84f, 0.27f, 0.34f}},
        {"Force", {0.26f, 0.40f, 0.84f}},      {"Guide", {0.97f, 0.72f, 0.26f}},
        {"ChaseForce", {0.58f, 0.30f, 0.78f}}, {"ForceGuide", {0.22f, 0.64f, 0.54f}},
        {"GuideChase", {0.98f, 0.50f, 0.26f}},
    };
    for (const Cloak& c : cloaks)
        EXPECT_GT(ShareOf(shot, c.color), 0.0012f) << c.method << " cloak not seen";
    const glm::vec3 bone{0.97f, 0.94f, 0.87f};
    EXPECT_GT(ShareOf(shot, bone, {0, 0, 1, 1}, 0.02f, 2.0f), 0.01f) << "skulls and hands not seen";
    EXPECT_GT(Covered(shot, {0, 0, 1, 1}), 0.15f) << "the pets are too small";
}

TEST_F(PetShots, CloseLookFillsTheFrame) {
    Shot shot;
    ASSERT_NO_FATAL_FAILURE(Shoot("PetCloseUp", "pet_close_up.png", shot));
    if (IsSkipped()) return;
    // The guide adult above in its gold, the baby below, each covering a good part of its half.
    EXPECT_GT(ShareOf(shot, {0.97f, 0.72f, 0.26f}, {0.0f, 0.5f, 1.0f, 1.0f}), 0.01f);
    EXPECT_GT(Covered(shot, {0.0f, 0.55f, 1.0f, 1.0f}), 0.2f);
    EXPECT_GT(Covered(shot, {0.0f, 0.0f, 1.0f, 0.45f}), 0.2f);
    EXPECT_GT(ShareOf(shot, {0.97f, 0.94f, 0.87f}, {0, 0, 1, 1}, 0.02f, 2.0f), 0.03f)
        << "faces not seen";
}

// The cloth and the clips are kept in the data folder after a start: the next start draws the
// same pets from them, and a copy that is damaged, cut short or not one at all is made again,
// the look the same.
TEST_F(PetShots, KeptClothAndClipsDrawTheSamePetsAndADamagedCopyIsMadeAgain) {
    auto shoot = [&](const char* name, std::vector<unsigned char>& pixels) {
        const fs::path png = root / name;
        const int status = Run("PetCloseUp", 7, "frames 3\nscreenshot " + png.string() + "\n");
        if (status == 3) GTEST_SKIP() << "no GL window here: " << Errors();
        ASSERT_EQ(status, 0) << Errors();
        Shot shot;
        ASSERT_TRUE(shot.Load(png)) << name;
        pixels.assign(shot.data, shot.data + static_cast<size_t>(shot.w) * shot.h * 4);
    };
    auto bytesOf = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    std::vector<unsigned char> made, again;
    ASSERT_NO_FATAL_FAILURE(shoot("made.png", made));
    if (IsSkipped()) return;
    const fs::path files[] = {root / "data" / "meshes.cache", root / "data" / "clips.cache"};
    std::vector<std::vector<char>> copies;
    std::vector<fs::file_time_type> written;
    for (const fs::path& kept : files) {
        ASSERT_TRUE(fs::exists(kept)) << kept;
        copies.push_back(bytesOf(kept));
        written.push_back(fs::last_write_time(kept));
    }
    ASSERT_NO_FATAL_FAILURE(shoot("kept.png", again));
    EXPECT_TRUE(again == made) << "the kept copies draw differently";
    for (size_t f = 0; f < 2; ++f)
        EXPECT_EQ(fs::last_write_time(files[f]), written[f]) << "a sound copy was written again";

    struct Damage {
        const char* what;
        std::function<void(std::vector<char>&)> apply;
    };
    const Damage damages[] = {
        {"a byte changed inside", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x40; }},
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() * 2 / 3); }},
        {"not a copy at all", [](std::vector<char>& b) { b.assign(4096, 'x'); }},
    };
    for (size_t f = 0; f < 2; ++f)
        for (const Damage& d : damages) {
            SCOPED_TRACE(files[f].filename().string() + ": " + d.what);
            std::vector<char> bytes = copies[f];
            d.apply(bytes);
            std::ofstream(files[f], std::ios::binary | std::ios::trunc)
                .write(bytes.data(), std::streamsize(bytes.size()));
            ASSERT_NO_FATAL_FAILURE(shoot("remade.png", again));
            EXPECT_TRUE(again == made) << "the remade copy draws differently";
            EXPECT_TRUE(bytesOf(files[f]) == copies[f]) << "the copy was not made again whole";
        }
}

}  // namespace
