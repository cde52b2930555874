// The art drawn by code: every picture of the asset table is painted at its path in the shape
// its use needs, the eye sheet holds four open/closed pairs the iris tint can colour, the
// particle templates play one capped burst that is over before the game destroys the copy,
// and the decoration models dress the ground around the pet without covering it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "content/art.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "game/catalogues/catalogues.h"
#include "tests/support/scene_queries.h"

namespace {

using engine::render::MeshRenderer;
using engine::render::ParticleSystem;
using engine::render::Picture;
using engine::render::Pictures;

class Art : public ::testing::Test {
protected:
    static void SetUpTestSuite() { murkle::content::RegisterArt(); }

    static glm::vec4 At(const Picture& p, int x, int y) {
        const uint8_t* c = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
        return glm::vec4(c[0], c[1], c[2], c[3]) / 255.0f;
    }
    static int Count(const Picture& p, const std::function<bool(glm::vec4)>& test) {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                n += test(At(p, x, y)) ? 1 : 0;
        return n;
    }
    static bool Clear(glm::vec4 c) { return c.a < 0.02f; }
    static bool Light(glm::vec4 c) { return c.a > 0.9f && std::min({c.r, c.g, c.b}) > 0.85f; }
};

TEST_F(Art, EveryTablePictureIsPaintedInTheShapeItsUseNeeds) {
    murkle::AssetLoader loader;
    ASSERT_TRUE(loader.SetSpriteAddressStrings());
    ASSERT_EQ(loader.spriteResources.size(), 19u);
    // By folder: backdrops fill a portrait screen edge to edge; panels are rounded (clear
    // corners, solid middle); icons are white shapes on a clear ground.
    enum class Kind { Backdrop, Panel, Icon };
    const struct {
        const char* folder;
        Kind kind;
    } kinds[] = {{"/Backgrounds/", Kind::Backdrop},
                 {"/PanelOverlays/", Kind::Panel},
                 {"/Buttons/", Kind::Icon}};
    for (const auto& [key, path] : loader.spriteResources) {
        SCOPED_TRACE(key + " " + path);
        const Picture* p = Pictures::Shared().Find(path);
        ASSERT_NE(p, nullptr);
        const auto kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) {
            return path.find(k.folder) != std::string::npos;
        });
        ASSERT_NE(kind, std::end(kinds));
        const int corners = Clear(At(*p, 0, 0)) + Clear(At(*p, p->width - 1, 0)) +
                            Clear(At(*p, 0, p->height - 1)) +
                            Clear(At(*p, p->width - 1, p->height - 1));
        switch (kind->kind) {
            case Kind::Backdrop: {
                EXPECT_EQ(p->width, 540);
                EXPECT_EQ(p->height, 960);
                EXPECT_EQ(Count(*p, [](glm::vec4 c) { return c.a < 1.0f; }), 0);
                // Not one flat colour: the sky changes from top to bottom.
                EXPECT_GT(glm::length(At(*p, 270, 950) - At(*p, 270, 500)), 0.05f);
                break;
            }
            case Kind::Panel:
                EXPECT_EQ(corners, 4);
                EXPECT_GT(At(*p, p->width / 2, p->height / 2).a, 0.8f);
                break;
            case Kind::Icon:
                EXPECT_EQ(corners, 4);
                EXPECT_GT(Count(*p, Light), p->width * p->height / 10);
                break;
        }
    }
}

TEST_F(Art, TheEyeSheetHoldsFourOpenAndClosedPairsForTheIrisTint) {
    const auto* sheet = Pictures::Shared().FindSheet("ArtAssets/Sprites/eyeSprite");
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->size(), 8u);
    std::set<std::string> distinct;
    std::vector<int> light;
    for (const engine::render::Sprite& s : *sheet) {
        SCOPED_TRACE(s.picture);
        const Picture* p = Pictures::Shared().Find(s.picture);
        ASSERT_NE(p, nullptr);
        distinct.insert(s.picture);
        EXPECT_GE(s.uv.x, 0.0f);
        EXPECT_LE(s.uv.z, 1.0f);
        EXPECT_LT(s.uv.x, s.uv.z);
        EXPECT_LT(s.uv.y, s.uv.w);
        // On a clear ground for the socket behind it, white to take the tint, ink edges.
        EXPECT_TRUE(Clear(At(*p, 0, 0)) && Clear(At(*p, p->width - 1, p->height - 1)));
        light.push_back(Count(*p, Light));
        EXPECT_GT(light.back(), 0);
        EXPECT_GT(Count(*p, [](glm::vec4 c) { return c.a > 0.9f && c.r + c.g + c.b < 0.3f; }), 0);
    }
    EXPECT_EQ(distinct.size(), 8u);
    // Each open eye (even index) shows much more iris than its closed form.
    for (size_t i = 0; i < light.size(); i += 2)
        EXPECT_GT(light[i], 2 * light[i + 1]) << "pair " << i / 2;
}

TEST_F(Art, ParticleTemplatesPlayOneCappedBurstOverBeforeTheirDuration) {
    // Where each effect is born around the pet (floor (0, -3, 0), head about (0, 0.3, 0)).
    const struct {
        const char* path;
        glm::vec3 lo, hi;
    } effects[] = {
        {"ArtAssets/Sprites/Particles/Heart_Particles", {-1, 0.7f, -2}, {1, 2, 0}},
        {"ArtAssets/Sprites/Particles/Soul_Particles", {-2.5f, -3, -3}, {2.5f, 1.5f, 1}},
        {"ArtAssets/Sprites/Particles/Splash_Particles", {-1.5f, -0.5f, -2.5f}, {1.5f, 1.5f, 0}},
        {"ArtAssets/Sprites/Particles/Equip_Particles", {-2, 0.8f, -2.5f}, {2, 3.8f, 1}},
        {"ArtAssets/Sprites/Particles/Pulse_Particles", {-1, -1.5f, -2}, {1, 0.5f, 0}},
    };
    for (const auto& e : effects) {
        SCOPED_TRACE(e.path);
        engine::World world;
        engine::GameObject* copy = world.Instantiate(e.path);
        ASSERT_NE(copy, nullptr);
        auto* system = copy->GetComponentInChildren<ParticleSystem>();
        ASSERT_NE(system, nullptr);
        EXPECT_FALSE(system->looping);
        EXPECT_EQ(system->emissionRate, 0.0f);
        EXPECT_NE(Pictures::Shared().Find(system->picture), nullptr);
        EXPECT_GE(system->duration, 0.8f);
        EXPECT_LE(system->duration, 2.5f);
        EXPECT_LE(system->startLifetime.max, system->duration);
        EXPECT_GE(system->startSize.min, 0.5f) << "too small to read on a phone";
        // The game caps the count after making the copy; the burst fills the cap.
        system->maxParticles = 2;
        world.Step(1.0f / 60.0f);
        ASSERT_EQ(system->particleCount(), 2);
        for (const ParticleSystem::Particle& p : system->particles())
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(p.position[axis], e.lo[axis]) << "axis " << axis;
                EXPECT_LE(p.position[axis], e.hi[axis]) << "axis " << axis;
            }
        for (float t = 0.0f; t < system->duration; t += 1.0f / 60.0f)
            world.Step(1.0f / 60.0f);
        EXPECT_EQ(system->particleCount(), 0);
        EXPECT_FALSE(system->IsAlive());
    }
}

TEST_F(Art, DecorationsDressTheGroundAroundThePetWithoutCoveringIt) {
    murkle::AssetLoader loader;
    ASSERT_TRUE(loader.SetModelAddressStrings());
    std::set<std::string> table;
    for (const auto& [key, path] : loader.modelResources)
        if (path.find("/Backgrounds/") != std::string::npos) table.insert(path);
    const std::vector<std::string> paths = murkle::content::DecorationModelPaths();
    ASSERT_EQ(paths.size(), 6u);
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()), table);
    const std::set<std::string> glowing = {"bg_moon", "bg_temple", "bg_grave", "bg_forest"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        engine::World world;
        engine::GameObject* root = world.Instantiate(path);
        ASSERT_NE(root, nullptr);
        const std::vector<MeshRenderer*> parts = murkle::testing::MeshRenderersUnder(*root);
        ASSERT_GT(parts.size(), 5u);
        const MeshRenderer* ground = nullptr;
        bool glows = false;
        for (const MeshRenderer* r : parts) {
            ASSERT_TRUE(r->mesh);
            EXPECT_GT(r->mesh->triangleCount(), 0u);
            glows = glows || glm::length(r->material.emission) > 0.1f;
            const engine::render::Bounds b = r->worldBounds();
            if (r->gameObject().name == "Ground") {
                ground = r;
                continue;
            }
            if (r->gameObject().name == "Ground Far") continue;
            // Nothing stands where the pet floats or in front of it.
            const bool covers =
                b.min().x < 2.5f && b.max().x > -2.5f && b.min().z < 2.0f && b.max().y > -3.15f;
            EXPECT_FALSE(covers) << r->gameObject().name << " at (" << b.center.x << ", "
                                 << b.center.y << ", " << b.center.z << ")";
        }
        ASSERT_NE(ground, nullptr);
        const engine::render::Bounds g = ground->worldBounds();
        EXPECT_LE(g.min().x, -8.0f);
        EXPECT_GE(g.max().x, 8.0f);
        EXPECT_LE(g.min().z, -5.0f);  // under the bottom of the screen
        EXPECT_GE(g.max().z, 7.0f);
        // Its top is at the pet's floor under the pet.
        float under = -1e9f;
        for (const glm::vec3& v : ground->mesh->positions)
            if (std::abs(v.x) < 1.0f && std::abs(v.z) < 1.0f) under = std::max(under, v.y);
        EXPECT_NEAR(under, -3.2f, 0.01f);
        const bool expected = std::any_of(
            glowing.begin(), glowing.end(),
            [&](const std::string& w) { return path.find(w + "_") != std::string::npos; });
        if (expected) {
            EXPECT_TRUE(glows) << "its lights should glow";
        }
    }
}

}  // namespace
