/*
 * Checks the tables of customisation items that are filled at start-up: order, sizes, prices, set
 * keys, start flags and resource paths. AssetLoader runs its setup first and the catalogue second,
 * since the catalogue looks up a model path under the key of each item. A first group of tests
 * compares a good build with values written out by hand. Later ones ask for unknown keys, damage
 * the tables or run a setup twice, and read the captured log to see which step stopped. The last
 * two go through Instance(), whose objects live and end with an engine::World.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/catalogues/catalogues.h"
#include "tests/support/log_capture.h"

namespace murkle {
namespace {

using Catalogue = CustomisationCatalogue;

using murkle::testing::LogCapture;

// Fresh asset tables and a catalogue built from them, set up as at start-up.
class CatalogueTest : public ::testing::Test {
protected:
    // Assets go first because the catalogue's setup fails on a model key it cannot find. A failed
    // ASSERT here also keeps the test body from running on half-filled tables. The capture ends
    // with this function, so a test that needs the log makes its own and starts with an empty
    // list.
    void SetUp() override {
        LogCapture log;
        ASSERT_TRUE(assets.RunSetup());
        ASSERT_TRUE(catalogue.RunSetup());
        EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
    }

    // The pointers lead into the catalogue's own lists, which is why both loops bind by reference:
    // items of a copied list would be gone after its pass. They hold until an item list changes.
    // The order is slot by slot, then by index within the slot.
    std::vector<const CustItemDetails*> AllItems() const {
        std::vector<const CustItemDetails*> all;
        for (const CustItemList& list : catalogue.customisationsData)
            for (const CustItemDetails& item : list.items)
                all.push_back(&item);
        return all;
    }

    // Declared before the catalogue because members are built in this order. The catalogue
    // receives it while its tables are still empty and yet finds the paths after SetUp, so it
    // works on this very object, not on a copy.
    AssetLoader assets;
    Catalogue catalogue{assets};
};

TEST_F(CatalogueTest, SlotsHaveTheirNamesAndFixedSizesInIndexOrder) {
    struct Case {
        int slot;
        const char* category;
        int count;
    };
    // The row order matters: row i describes slot i. Pins and OffHand are slots without items, so
    // a count of 0 is a valid result and not a sign of a failed build.
    const Case cases[] = {
        {Catalogue::Skulls, "Skulls", 40},
        {Catalogue::Hats, "Hats", 24},
        {Catalogue::Horns, "Horns", 40},
        {Catalogue::Pins, "Pins", 0},
        {Catalogue::Glasses, "Glasses", 5},
        {Catalogue::Neck, "Neck", 9},
        {Catalogue::Wings, "Wings", 40},
        {Catalogue::Scythes, "Scythes", 44},
        {Catalogue::OffHand, "OffHand", 0},
        {Catalogue::Cloaks, "Cloaks", 22},
        {Catalogue::Backgrounds, "Backgrounds", 6},
    };
    // These two are ASSERTs because the loop below indexes the rows and the slots up to 10 without
    // further checks.
    ASSERT_EQ(catalogue.NumberOfSlots(), 11);
    ASSERT_EQ(std::size(cases), 11u);
    for (int i = 0; i < 11; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.category);
        // Ties the named constant to its position. The other tests pass constants such as
        // Catalogue::Hats where an index is wanted, which works only while the two agree.
        EXPECT_EQ(c.slot, i);
        EXPECT_EQ(catalogue.customisationsData[i].category, c.category);
        EXPECT_EQ(Catalogue::SlotNames[i], c.category);
        EXPECT_EQ(catalogue.ItemCount(i), c.count);
    }
}

TEST_F(CatalogueTest, EveryKeyIsUniqueWithOneDefaultRecordAndOneModel) {
    const auto all = AllItems();
    // The sum of the slot sizes: 40 + 24 + 40 + 5 + 9 + 40 + 44 + 22 + 6 = 230, with nothing from
    // Pins and OffHand.
    ASSERT_EQ(all.size(), 230u);
    std::set<std::string> keys;
    for (const CustItemDetails* item : all) {
        SCOPED_TRACE(item->nameKey);
        EXPECT_FALSE(item->nameKey.empty());
        // insert() reports false in second when the key is already in the set, so a repeat is
        // caught at the later of the two items, whichever slots they are in.
        EXPECT_TRUE(keys.insert(item->nameKey).second) << "duplicate key";
        EXPECT_TRUE(catalogue.HasDefaults(item->nameKey));
        const auto model = assets.modelResources.find(item->nameKey);
        // Stops the test on a missing key, since the next line reads through the iterator and
        // end() must not be dereferenced.
        ASSERT_NE(model, assets.modelResources.end());
        EXPECT_EQ(item->fileAddress, model->second);
    }
    // Nothing beyond the catalogue's keys in either table.
    EXPECT_EQ(catalogue.purchaseDefaults.size(), 230u);
    // 230 distinct keys were each found in both tables above, so a size of exactly 230 leaves no
    // room for a stray entry.
    EXPECT_EQ(assets.modelResources.size(), 230u);
}

TEST_F(CatalogueTest, ModelPathsFollowFamilyAndVariantWords) {
    const std::string objects = "Prefabs/Customisations/Objects/";
    const std::string bodies = "Prefabs/MurkleModels/";
    // The short words of a key need not appear in its path: wrth gives Wrath and snapback gives
    // Cap. Hats of one family share a path ending in SKIN, so 011_hats_tophat_black and
    // 014_hats_tophat_patches have the same value on purpose, and paths can't be used to tell
    // items apart.
    const std::pair<const char*, std::string> cases[] = {
        {"033_skull_wrth_san", objects + "Skulls/Skull_Wrath_SanteMuerte"},
        {"104_skull_spkj_spc", objects + "Skulls/Skull_Spikejaw_Special"},
        {"063_wings_faerie_evolution", objects + "Wings/Wings_Faerie_Evolution"},
        {"014_wings_smlFeather_special", objects + "Wings/Wings_SmallFeathered_Special"},
        {"012_horns_round_dark", objects + "Horns/Horns_SmallRounded_Dark"},
        {"101_horns_antelope_standard", objects + "Horns/Horns_Antelope_Standard"},
        {"051_scythe_cf_std", objects + "Scythes/Scythe_ChaseForce_Standard"},
        {"114_scythe_notch_evo", objects + "Scythes/Scythe_Notch_Evolution"},
        {"1_cloak_0", bodies + "Cloak_Baby"},
        {"1_cloak_1_n", bodies + "Cloak_Neutral_Child"},
        {"6_cloak_3_fg", bodies + "Cloak_ForceGuide_Adult"},
        {"7_cloak_2_gc", bodies + "Cloak_GuideChase_Teen"},
        {"011_hats_tophat_black", objects + "Hats/Hat_Tophat_SKIN"},
        {"014_hats_tophat_patches", objects + "Hats/Hat_Tophat_SKIN"},
        {"021_hats_bow_redDots", objects + "Hats/Hat_Bow_SKIN"},
        {"036_hats_snapback_purgatory", objects + "Hats/Hat_Cap_SKIN"},
        {"046_hats_crown_cake", objects + "Hats/Hat_Crown_SKIN"},
        {"031_glasses_yolo", objects + "Glasses/Glasses_YOLO"},
        {"032_glasses_eyePatch", objects + "Glasses/Glasses_EyePatch"},
        {"071_neck_hourglass", objects + "Neck/Neck_Hourglass"},
        {"06_bg_temple", "Prefabs/Customisations/AssetFiles/Backgrounds/bg_temple_deco_BGPREFAB"},
    };
    for (const auto& [key, path] : cases) {
        SCOPED_TRACE(key);
        const auto found = assets.modelResources.find(key);
        ASSERT_NE(found, assets.modelResources.end());
        EXPECT_EQ(found->second, path);
    }
}

TEST_F(CatalogueTest, ItemsCarryTheirPricesSetKeysAndStartFlags) {
    // The slot and index pick the item, and the key then proves that the right one was met. The
    // order of sets counts, because the vectors are compared element by element: the kind's own
    // set comes before the evolution set.
    struct Case {
        int slot;
        int index;
        const char* key;
        int32_t souls;
        int32_t gems;
        std::vector<std::string> sets;
        bool available;
        bool purchased;
    };
    // For skulls, horns, wings and scythes the index follows from the key's digits: 074 is the
    // fourth variant of family 7, so 6 * 4 + 3 = 27. Bodies come in threes after the baby:
    // 5_cloak_2_cf is at 1 + 4 * 3 + 1 = 14. Membership of an evolution set does not settle the
    // available flag: the Neutral skull has it, the GuideChase skull does not.
    const Case cases[] = {
        {Catalogue::Skulls, 0, "011_skull_stnd_std", 0, 0, {"Skulls_Common"}, true, true},
        {Catalogue::Skulls,
         3,
         "014_skull_stnd_spc",
         0,
         10,
         {"Skulls_Special", "Neutral"},
         true,
         false},
        {Catalogue::Skulls,
         27,
         "074_skull_inst_spc",
         0,
         50,
         {"Skulls_Special", "GuideChase"},
         false,
         false},
        {Catalogue::Skulls, 39, "104_skull_spkj_spc", 0, 50, {"Skulls_Special"}, true, false},
        {Catalogue::Hats, 14, "033_hats_snapback_ReapeR", 220, 0, {"Hats_Fancy"}, true, false},
        {Catalogue::Hats, 22, "045_hats_crown_glowvex", 760, 0, {"Hats_Common"}, true, false},
        {Catalogue::Horns,
         7,
         "024_horns_antler_special",
         0,
         35,
         {"Horns_Grand", "Chase"},
         false,
         false},
        {Catalogue::Horns,
         23,
         "064_horns_dragon_special",
         0,
         50,
         {"Horns_Grand", "ForceGuide"},
         true,
         false},
        {Catalogue::Glasses, 3, "032_glasses_eyePatch", 500, 0, {"Glasses"}, true, false},
        {Catalogue::Neck, 8, "091_neck_teeth", 300, 0, {"Neck"}, true, false},
        {Catalogue::Wings,
         14,
         "043_wings_smlBat_evolution",
         110,
         0,
         {"Wings_Attractive", "GuideChase"},
         false,
         false},
        {Catalogue::Wings, 31, "084_wings_insect_special", 0, 45, {"Wings_Splendid"}, true, false},
        {Catalogue::Scythes, 0, "011_scythe_n_std", 0, 0, {"Scythes_Common"}, true, true},
        {Catalogue::Scythes, 39, "104_scythe_moon_evo", 0, 110, {"Scythes_Deadly"}, false, false},
        {Catalogue::Scythes, 43, "114_scythe_notch_evo", 0, 45, {}, true, false},
        {Catalogue::Cloaks, 0, "1_cloak_0", 1, 0, {}, true, true},
        {Catalogue::Cloaks, 14, "5_cloak_2_cf", 0, 0, {"ChaseForce"}, false, true},
        {Catalogue::Backgrounds, 0, "01_bg_grave", 0, 0, {}, true, true},
        {Catalogue::Backgrounds, 3, "04_bg_cliff", 0, 100, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const CustItemDetails& item = catalogue.Item(c.slot, c.index);
        EXPECT_EQ(item.nameKey, c.key);
        EXPECT_EQ(item.soulCost, c.souls);
        EXPECT_EQ(item.gemCost, c.gems);
        EXPECT_EQ(item.setNames, c.sets);
        // The start flags are kept apart from the item and are found by key, so a price and a flag
        // can go wrong independently of each other.
        const ItemDefaults flags = catalogue.Defaults(c.key);
        EXPECT_EQ(flags.isAvailable, c.available);
        EXPECT_EQ(flags.isPurchased, c.purchased);
    }
}

TEST_F(CatalogueTest, StartFlagsAndPricesFollowTheNewGameRules) {
    // Nothing in these four slots is owned at the start. Together with the rule on free items
    // further down, this means that each of them must have a price.
    for (int slot : {Catalogue::Hats, Catalogue::Horns, Catalogue::Glasses, Catalogue::Neck}) {
        for (const CustItemDetails& item : catalogue.Items(slot))
            EXPECT_FALSE(catalogue.Defaults(item.nameKey).isPurchased) << item.nameKey;
    }
    // These slots need something to wear or show in a new game, so their item 0 is both available
    // and owned. Their other items are left unchecked here.
    for (int slot :
         {Catalogue::Skulls, Catalogue::Wings, Catalogue::Scythes, Catalogue::Backgrounds}) {
        const ItemDefaults first = catalogue.Defaults(catalogue.Item(slot, 0).nameKey);
        EXPECT_TRUE(first.isAvailable && first.isPurchased) << Catalogue::SlotNames[slot];
    }
    // Starts at 1 because item 0, the baby body, is available as well as owned. The 21 later
    // bodies are owned but not yet available, so owning a body is not enough to use it.
    for (int i = 1; i < catalogue.ItemCount(Catalogue::Cloaks); ++i) {
        const std::string& key = catalogue.Item(Catalogue::Cloaks, i).nameKey;
        const ItemDefaults flags = catalogue.Defaults(key);
        EXPECT_TRUE(flags.isPurchased && !flags.isAvailable) << key;
    }
    // At most one price is set, and whatever is free is owned from the start.
    for (const CustItemDetails* item : AllItems()) {
        SCOPED_TRACE(item->nameKey);
        EXPECT_TRUE(item->soulCost == 0 || item->gemCost == 0);
        // The rule runs one way only. 1_cloak_0 costs 1 soul and is still owned from the start, so
        // a price does not imply that the item has yet to be bought.
        if (item->soulCost == 0 && item->gemCost == 0) {
            EXPECT_TRUE(catalogue.Defaults(item->nameKey).isPurchased);
        }
    }
}

TEST_F(CatalogueTest, OnlyBabyBodyNotchScythesAndBackgroundsLackSetKeys) {
    std::set<std::string> withoutSets;
    for (const CustItemDetails* item : AllItems())
        if (item->setNames.empty()) withoutSets.insert(item->nameKey);
    // One body, four scythes and six backgrounds. The glasses are absent because they do carry a
    // set key, "Glasses", even though the set tests find them in no set.
    const std::set<std::string> expected = {"1_cloak_0",
                                            "111_scythe_notch_std",
                                            "112_scythe_notch_ext",
                                            "113_scythe_notch_spc",
                                            "114_scythe_notch_evo",
                                            "01_bg_grave",
                                            "02_bg_moon",
                                            "03_bg_forest",
                                            "04_bg_cliff",
                                            "05_bg_beach",
                                            "06_bg_temple"};
    EXPECT_EQ(withoutSets, expected);
}

TEST_F(CatalogueTest, PictureTableHoldsKeysWithoutModels) {
    // The 13 keys listed below plus the 6 backgrounds make 19, so these two loops account for the
    // whole table.
    EXPECT_EQ(assets.spriteResources.size(), 19u);
    for (const char* key : {"bg_chase", "bg_force", "bg_guide", "bg_fire", "bg_skull", "pnl_chase",
                            "pnl_force", "pnl_guide", "btn_custom_face", "btn_custom_offhand",
                            "btn_custom_crown", "btn_custom_weapon", "btn_custom_wings"}) {
        EXPECT_TRUE(assets.spriteResources.contains(key)) << key;
        EXPECT_FALSE(assets.modelResources.contains(key)) << key;
    }
    // A background has its image here and its decoration among the models.
    for (const CustItemDetails& item : catalogue.Items(Catalogue::Backgrounds))
        EXPECT_TRUE(assets.spriteResources.contains(item.nameKey)) << item.nameKey;
    EXPECT_EQ(assets.GetSpriteCallString("03_bg_forest"),
              "ArtAssets/Sprites/Backgrounds/Prefab_SeparatedBGs/bg_forest_deco_BG");
    // The picture's file name has handitem where the key has offhand: the path comes from the
    // table and can't be built from the key.
    EXPECT_EQ(assets.GetSpriteCallString("btn_custom_offhand"),
              "ArtAssets/Sprites/UI/Buttons/icon_custom_handitem");
}

TEST_F(CatalogueTest, UnknownKeysLogAndFallBack) {
    LogCapture log;
    EXPECT_EQ(assets.GetSpriteCallString("bg_nowhere"), "");
    const ItemDefaults flags = catalogue.Defaults("000_hats_none");
    EXPECT_FALSE(flags.isAvailable || flags.isPurchased);
    // One message for each of the two lookups, in call order. The ASSERT protects the indexing
    // below.
    ASSERT_EQ(log.ErrorMessages().size(), 2u);
    EXPECT_NE(log.ErrorMessages()[0].find("bg_nowhere"), std::string::npos);
    EXPECT_NE(log.ErrorMessages()[1].find("000_hats_none"), std::string::npos);
}

TEST_F(CatalogueTest, DefaultsRejectAKeyAddedTwice) {
    // SetUp has already added the skull keys, so a second pass is refused, and the unchanged size
    // shows that it left no extra records.
    EXPECT_FALSE(catalogue.CreateSkullDefaults());
    EXPECT_EQ(catalogue.purchaseDefaults.size(), 230u);
}

TEST(CatalogueFailure, MissingModelEndsTheItemBuild) {
    AssetLoader assets;
    ASSERT_TRUE(assets.RunSetup());
    // Two keys gone: the first one met ends the build, so the second is never looked up.
    assets.modelResources.erase("014_hats_tophat_patches");
    // Backgrounds is the last slot and Hats the second, so the missing hat is reached first.
    assets.modelResources.erase("06_bg_temple");
    Catalogue catalogue(assets);

    LogCapture log;
    EXPECT_FALSE(catalogue.RunSetup());
    // From the cause outwards: the failed lookup, then the class, then the setup step.
    const std::vector<std::string> expected = {
        "modelResources does not have key: 014_hats_tophat_patches.",
        "Error Type: CustomisationCatalogue",
        "Setting up item data variables failed.",
    };
    EXPECT_EQ(log.ErrorMessages(), expected);
    // Default records are made after the items, so a failed item build leaves none at all. Hat 3
    // itself can still be read, but with an empty path, so callers have to heed the false result.
    EXPECT_TRUE(catalogue.purchaseDefaults.empty());
    EXPECT_EQ(catalogue.Item(Catalogue::Hats, 3).fileAddress, "");
}

TEST(AssetLoaderFailure, SecondSetupFailsOnThePictureTable) {
    AssetLoader assets;
    ASSERT_TRUE(assets.RunSetup());
    LogCapture log;
    EXPECT_FALSE(assets.RunSetup());
    // A single message shows that the model table was not tried again: the picture table comes
    // first and its keys are already taken.
    EXPECT_EQ(log.ErrorMessages(),
              std::vector<std::string>{"Setting up sprite string addresses failed."});
}

TEST(AssetLoaderFailure, DuplicateModelKeyEndsTheModelTable) {
    AssetLoader assets;
    // Planted before setup, so that the table's own entry for this key is the duplicate. The
    // pictures are complete by then, and the value planted here survives because a taken key is
    // not overwritten.
    assets.modelResources.emplace("042_horns_demon_dark", "elsewhere");
    LogCapture log;
    EXPECT_FALSE(assets.RunSetup());
    EXPECT_EQ(log.ErrorMessages(),
              std::vector<std::string>{"Setting up model asset string addresses failed."});
    EXPECT_EQ(assets.spriteResources.size(), 19u);
    // Slots built after horns were never reached; the first horns were.
    EXPECT_TRUE(assets.modelResources.contains("011_horns_round_standard"));
    EXPECT_FALSE(assets.modelResources.contains("063_wings_faerie_evolution"));
    EXPECT_EQ(assets.modelResources.at("042_horns_demon_dark"), "elsewhere");
}

TEST(SharedCatalogues, StartUpOrderBuildsTheWorldsInstances) {
    engine::World world;
    EXPECT_EQ(&AssetLoader::Instance(), &AssetLoader::Instance());
    EXPECT_EQ(&Catalogue::Instance(), &Catalogue::Instance());
    ASSERT_TRUE(AssetLoader::Instance().RunSetup());
    ASSERT_TRUE(Catalogue::Instance().RunSetup());
    // Wings 22 is 063, from 5 * 4 + 2. Equal paths show that the shared catalogue was filled from
    // the shared loader.
    EXPECT_EQ(Catalogue::Instance().Item(Catalogue::Wings, 22).fileAddress,
              AssetLoader::Instance().modelResources.at("063_wings_faerie_evolution"));
}

TEST(SharedCatalogues, ARestartedGameGetsFreshInstances) {
    {
        // The inner block ends this world before the next one is made, and its filled tables go
        // with it.
        engine::World first;
        ASSERT_TRUE(AssetLoader::Instance().RunSetup());
        ASSERT_TRUE(Catalogue::Instance().RunSetup());
    }
    engine::World second;
    EXPECT_TRUE(AssetLoader::Instance().modelResources.empty());
    EXPECT_EQ(Catalogue::Instance().ItemCount(Catalogue::Skulls), 0);
    // Set-up runs again on the fresh tables instead of failing on keys already there.
    LogCapture log;
    EXPECT_TRUE(AssetLoader::Instance().RunSetup());
    EXPECT_TRUE(Catalogue::Instance().RunSetup());
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace murkle
