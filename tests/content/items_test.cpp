// The item models: every item model path of the catalogue has a template that builds a lit
// model of a sensible size, variants of a family differ in colour, and hats share their model.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "content/items.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "game/catalogues/catalogues.h"
#include "tests/support/scene_queries.h"

namespace {

using engine::render::Bounds;
using engine::render::MeshRenderer;

// Every test builds items through the shared template registry, so the templates must be
// registered before the first test body runs. Registration is done once for the whole suite, not
// once per test.
class ItemModels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { murkle::content::RegisterItemModels(); }

    // The model table's item paths (everything but cloaks and background decorations).
    static std::set<std::string> TablePaths() {
        // EXPECT is used because ASSERT returns without a value and cannot compile in a function
        // that returns one; after a failed setup the callers still run, on whatever paths were
        // loaded. The set merges table keys that name the same path, as hat variants do, so its
        // size counts models and not table rows.
        murkle::AssetLoader loader;
        EXPECT_TRUE(loader.RunSetup());
        std::set<std::string> paths;
        for (const auto& [key, path] : loader.modelResources)
            if (path.starts_with("Prefabs/Customisations/Objects/")) paths.insert(path);
        return paths;
    }
};

TEST_F(ItemModels, EveryItemPathBuildsAModelOfAPetsSize) {
    const std::set<std::string> paths = TablePaths();
    // The sum is 182 distinct paths, so adding or removing an item model in the table means
    // changing a term here.
    ASSERT_EQ(paths.size(), 40u + 4u + 40u + 5u + 9u + 40u + 44u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ASSERT_NE(engine::Resources::Shared().FindTemplate(path), nullptr);
        // A new world for each path keeps one item's objects away from the next.
        engine::World world;
        engine::GameObject* item = world.Instantiate(path);
        ASSERT_NE(item, nullptr);
        const std::vector<MeshRenderer*> parts = murkle::testing::MeshRenderersUnder(*item);
        ASSERT_FALSE(parts.empty());
        // The box starts inside out, so the first part's bounds replace both corners; the check
        // above guarantees at least one part.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (MeshRenderer* r : parts) {
            ASSERT_TRUE(r->mesh);
            EXPECT_GT(r->mesh->triangleCount(), 0u);
            EXPECT_LT(r->mesh->triangleCount(), 3000u);
            EXPECT_FALSE(r->material.unlit);
            const Bounds b = r->worldBounds();
            lo = glm::min(lo, b.min());
            hi = glm::max(hi, b.max());
        }
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_TRUE(std::isfinite(lo[axis]) && std::isfinite(hi[axis]));
            // Worn on a head about a unit across: nothing bigger than a scythe, nothing far
            // from the wearing point.
            EXPECT_LT(hi[axis] - lo[axis], 2.2f);
            // Size alone would miss an item placed off its wearing point: one spanning 1.5 to 2.0
            // is only 0.5 wide but fails here, as 2.0 is not below 1.8.
            EXPECT_LT(std::max(std::abs(lo[axis]), std::abs(hi[axis])), 1.8f);
        }
        // The diagonal is measured, so a model may be flat along one axis but not shrunk to a
        // point.
        EXPECT_GT(glm::length(hi - lo), 0.1f);
    }
}

TEST_F(ItemModels, PathsOutsideTheItemsHaveNoItemTemplate) {
    EXPECT_EQ(engine::Resources::Shared().FindTemplate("Prefabs/MurkleModels/Cloak_Baby"), nullptr);
    // Only the counts are compared; the test above looks up each table path.
    EXPECT_EQ(murkle::content::ItemModelPaths().size(), TablePaths().size());
}

TEST_F(ItemModels, VariantsOfAFamilyDifferInColourAndTheGlowingOnesGlow) {
    struct Case {
        std::string family;  // the path up to the variant
        // Must equal the name of a game object in the built model, or the search below finds
        // nothing and the test stops.
        std::string part;    // the main surface
        std::vector<std::string> variants;
        std::set<std::string> glowing;
    };
    const std::string root = "Prefabs/Customisations/Objects/";
    const Case cases[] = {
        {root + "Skulls/Skull_Ogre_",
         "Cranium",
         {"Standard", "Tribal", "SanteMuerte", "Special"},
         {"Special"}},
        {root + "Horns/Horns_Ram_",
         "Horn R",
         {"Standard", "Dark", "Fancy", "Special"},
         {"Special"}},
        {root + "Wings/Wings_LargeBat_",
         "Wing R",
         {"White", "Black", "Evolution", "Special"},
         {"Evolution", "Special"}},
        {root + "Scythes/Scythe_Moon_",
         "Blade",
         {"Standard", "Extra", "Special", "Evolution"},
         {"Special", "Evolution"}},
    };
    for (const Case& c : cases) {
        std::vector<glm::vec4> colors;
        for (const std::string& v : c.variants) {
            SCOPED_TRACE(c.family + v);
            engine::World world;
            engine::GameObject* item = world.Instantiate(c.family + v);
            ASSERT_NE(item, nullptr);
            const MeshRenderer* main = nullptr;
            for (MeshRenderer* r : murkle::testing::MeshRenderersUnder(*item))
                if (!main && r->gameObject().name == c.part) main = r;
            ASSERT_NE(main, nullptr);
            colors.push_back(main->material.baseColor);
            // Comparing the two booleans checks both directions: a listed variant must glow and an
            // unlisted one must not.
            EXPECT_EQ(glm::length(main->material.emission) > 0.05f, c.glowing.count(v) == 1);
        }
        // Each pair is compared once, six for four variants. Colours and variants share indices
        // because a missing part ends the test before anything is skipped.
        for (size_t a = 0; a < colors.size(); ++a)
            for (size_t b = a + 1; b < colors.size(); ++b)
                EXPECT_GT(glm::length(colors[a] - colors[b]), 0.1f)
                    << c.family << c.variants[a] << " vs " << c.variants[b];
    }
}

TEST_F(ItemModels, HatsOfAFamilyShareOneModelPath) {
    murkle::AssetLoader loader;
    ASSERT_TRUE(loader.RunSetup());
    std::map<std::string, std::set<std::string>> byFamily;  // "tophat" -> model paths
    for (const auto& [key, path] : loader.modelResources) {
        const size_t at = key.find("_hats_");
        if (at == std::string::npos) continue;
        // Skips the six characters of "_hats_". In "a_hats_tophat_b" the match is at 1, the name
        // starts at 7 and the next underscore is at 13, giving "tophat". With no later underscore
        // the rest of the key is taken.
        const size_t start = at + 6;
        byFamily[key.substr(start, key.find('_', start) - start)].insert(path);
    }
    // Without this count, a table with no hat keys would pass the loop below unchecked.
    ASSERT_EQ(byFamily.size(), 4u);
    for (const auto& [family, paths] : byFamily)
        EXPECT_EQ(paths.size(), 1u) << family;
}

}  // namespace
