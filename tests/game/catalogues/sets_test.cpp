/*
 * Tests how SetsLog turns set files and catalogue items into the sets of each kind. Data runs from
 * the registered files into setsLog.sets, one entry for each file, and from there into itemSets,
 * grouped by kind and ordered by rank, after which the catalogue's items are placed by their set
 * keys. The asset loader and catalogue must therefore be set up before SetsLog::RunSetup. The
 * fixture does that and leaves RunSetup to the tests, which choose a folder of good, extra or
 * unfit files. Two tests of the naming rules need no files and use a bare SetsLog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/content.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/catalogues/catalogues.h"
#include "tests/support/log_capture.h"

namespace murkle {
namespace {

using murkle::testing::LogCapture;
using Kind = ItemSetTypes;
using Files = std::vector<std::pair<const char*, const char*>>;  // name, bytes (static)

// Held as a std::string so that the tests can append "/" and a file name to it.
const std::string SetFolderPath(SetsLog::SetFolder);

// Registers files under folder, after a copy of the game's set files (all but leaveOut) when
// withGameSets. The registry is the program's, so each fixture has a folder of its own.
std::string MakeFolder(const std::string& folder, const Files& files, bool withGameSets = false,
                       std::string_view leaveOut = {}) {
    // The game's files must already be registered when a copy is asked for, which SetUp sees to.
    // With no copy and no files nothing is registered, and the returned folder is simply empty:
    // the NoSetsAtAll case relies on this.
    engine::Resources& resources = engine::Resources::Shared();
    if (withGameSets) {
        for (const engine::DataFile* file : resources.LoadAllData(SetFolderPath))
            if (file->name != leaveOut)
                resources.RegisterData(folder + "/" + file->name, file->bytes);
    }
    for (const auto& [name, bytes] : files)
        resources.RegisterData(folder + "/" + name, bytes);
    return folder;
}

// Keeps the order of the set, so a comparison with the result checks the sequence of the items as
// well as their presence.
std::vector<std::string> KeysOf(const ItemSet& set) {
    std::vector<std::string> keys;
    for (const Item& item : set.items)
        keys.push_back(item.itemNameKey);
    return keys;
}

// A fresh world with the catalogue set up as at start-up and the game's content registered.
class SetsTest : public ::testing::Test {
protected:
    // SetsLog reads the catalogue's items when it places them in sets, and the catalogue reads the
    // model paths, hence this order. The sets themselves are not built here, because several tests
    // must first choose a folder or remove a description.
    void SetUp() override {
        content::RegisterData();
        ASSERT_TRUE(AssetLoader::Instance().RunSetup());
        ASSERT_TRUE(CustomisationCatalogue::Instance().RunSetup());
    }

    // The kind's number is its index in itemSets, so this is meant for kinds below
    // SetsLog::KindCount. The reference shows whatever the latest RunSetup left there.
    const std::vector<ItemSet>& SetsOf(Kind kind) const {
        return setsLog.itemSets[static_cast<size_t>(kind)];
    }
    // Returns the first match, or nullptr when the kind has no set of that name. The pointer leads
    // into setsLog, so it must not be kept across another RunSetup.
    const ItemSet* Find(Kind kind, std::string_view rarityName) const {
        for (const ItemSet& set : SetsOf(kind))
            if (set.rarityName == rarityName) return &set;
        return nullptr;
    }

    // Must stay above setsLog: members are initialised in the order of declaration, and
    // SetsLog::Instance() has to be taken from this test's own world.
    engine::World world;
    SetsLog& setsLog = SetsLog::Instance();
};

TEST_F(SetsTest, ContentRegistersEverySetFileUnderItsPathAndASecondRunChangesNothing) {
    // SetUp has made the first call. If this one registered the files again under new entries,
    // names would show up twice in the list below.
    content::RegisterData();
    // The order is part of the check: LoadAllData has to hand the files over sorted by name, with
    // Chase before ChaseForce.
    const std::vector<std::string> expected = {"Chase",
                                               "ChaseForce",
                                               "Force",
                                               "ForceGuide",
                                               "Guide",
                                               "GuideChase",
                                               "Hats_Common",
                                               "Hats_Fancy",
                                               "Horns_Common",
                                               "Horns_Grand",
                                               "Horns_Respectable",
                                               "Neck",
                                               "Neutral",
                                               "Pins",
                                               "Scythes_Common",
                                               "Scythes_Dangerous",
                                               "Scythes_Deadly",
                                               "Skulls_Common",
                                               "Skulls_Distinctive",
                                               "Skulls_Festive",
                                               "Skulls_Special",
                                               "Wings_Attractive",
                                               "Wings_Common",
                                               "Wings_Splendid"};
    std::vector<std::string> names;
    for (const engine::DataFile* file : engine::Resources::Shared().LoadAllData(SetFolderPath)) {
        names.push_back(file->name);
        EXPECT_EQ(file->path, SetFolderPath + "/" + file->name);
        // The first and last byte show that the whole text was embedded. A counted terminating
        // null, for instance, would make the last byte '\0' instead of the newline.
        EXPECT_EQ(file->bytes.front(), '{') << file->name;
        EXPECT_EQ(file->bytes.back(), '\n') << file->name;
    }
    EXPECT_EQ(names, expected);
    // Files are registered without an extension, so the same path with .json finds nothing.
    EXPECT_NE(engine::Resources::Shared().LoadData(SetFolderPath + "/Skulls_Festive"), nullptr);
    EXPECT_EQ(engine::Resources::Shared().LoadData(SetFolderPath + "/Skulls_Festive.json"),
              nullptr);
}

TEST_F(SetsTest, GameSetsBuildEveryKindInRarityOrder) {
    // The place of a row in its list is also the expected rarityPriority, so rows must be kept in
    // rank order.
    struct Row {
        const char* rarityName;
        const char* fileName;
        size_t items;
    };
    // An evolution set has 7 items: four wearables and three bodies. Names depend on the kind: an
    // evolution set takes its whole file name, Horns_Grand becomes Grand, and the Misc set
    // Hats_Common becomes Hats-Common. The Pins set is listed although its slot has no items, so
    // an empty set is not dropped.
    const std::map<Kind, std::vector<Row>> expected = {
        {Kind::Evolution,
         {{"Neutral", "Neutral", 7},
          {"Chase", "Chase", 7},
          {"Force", "Force", 7},
          {"Guide", "Guide", 7},
          {"ChaseForce", "ChaseForce", 7},
          {"ForceGuide", "ForceGuide", 7},
          {"GuideChase", "GuideChase", 7}}},
        {Kind::Horns,
         {{"Common", "Horns_Common", 20},
          {"Respectable", "Horns_Respectable", 10},
          {"Grand", "Horns_Grand", 10}}},
        {Kind::Scythes,
         {{"Common", "Scythes_Common", 20},
          {"Dangerous", "Scythes_Dangerous", 10},
          {"Deadly", "Scythes_Deadly", 10}}},
        {Kind::Skulls,
         {{"Common", "Skulls_Common", 10},
          {"Distinctive", "Skulls_Distinctive", 10},
          {"Festive", "Skulls_Festive", 10},
          {"Special", "Skulls_Special", 10}}},
        {Kind::Wings,
         {{"Common", "Wings_Common", 20},
          {"Attractive", "Wings_Attractive", 10},
          {"Splendid", "Wings_Splendid", 10}}},
        {Kind::Misc,
         {{"Hats-Common", "Hats_Common", 12},
          {"Hats-Fancy", "Hats_Fancy", 12},
          {"Neck", "Neck", 9},
          {"Pins", "Pins", 0}}},
    };

    LogCapture log;
    ASSERT_TRUE(setsLog.RunSetup());
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
    // One entry for each file: 7 evolution sets, 3 for horns, 3 for scythes, 4 for skulls, 3 for
    // wings and 4 for Misc.
    EXPECT_EQ(setsLog.sets.size(), 24u);
    for (const auto& [kind, rows] : expected) {
        const std::vector<ItemSet>& sets = SetsOf(kind);
        // An ASSERT, because the loop below indexes sets by the number of expected rows.
        ASSERT_EQ(sets.size(), rows.size()) << static_cast<int>(kind);
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].fileName);
            EXPECT_EQ(sets[i].rarityName, rows[i].rarityName);
            EXPECT_EQ(sets[i].rarityPriority, static_cast<int32_t>(i));
            EXPECT_EQ(sets[i].items.size(), rows[i].items);
            EXPECT_EQ(sets[i].setImage,
                      std::string("ArtAssets/Sprites/UI/SetIcons/") + rows[i].fileName);
            // Every set of the game's data has one to three bonuses.
            const auto lines =
                std::count(sets[i].setDetails.begin(), sets[i].setDetails.end(), '\n');
            // Each effect adds one text that ends in a newline, so counting newlines counts the
            // bonuses.
            EXPECT_TRUE(lines >= 1 && lines <= 3) << sets[i].setDetails;
        }
    }
}

TEST_F(SetsTest, EvolutionSetsHoldOneOfEachWearableAndTheirThreeBodies) {
    // The items come in the catalogue's slot order: skull, horns, wings, scythe, then bodies by
    // age. The wings are third variants and the other wearables fourth ones. The family number of
    // horns or wings does not tell the set: Neutral has horns 104 and wings 023.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Neutral",
         {"014_skull_stnd_spc", "104_horns_antelope_special", "023_wings_medTatter_evolution",
          "014_scythe_n_evo", "1_cloak_1_n", "1_cloak_2_n", "1_cloak_3_n"}},
        {"Chase",
         {"024_skull_strm_spc", "024_horns_antler_special", "103_wings_energy_evolution",
          "024_scythe_c_evo", "2_cloak_1_c", "2_cloak_2_c", "2_cloak_3_c"}},
        {"Force",
         {"034_skull_wrth_spc", "094_horns_elk_special", "053_wings_lrgBat_evolution",
          "034_scythe_f_evo", "3_cloak_1_f", "3_cloak_2_f", "3_cloak_3_f"}},
        {"Guide",
         {"044_skull_shrp_spc", "034_horns_ram_special", "033_wings_lrgFeather_evolution",
          "044_scythe_g_evo", "4_cloak_1_g", "4_cloak_2_g", "4_cloak_3_g"}},
        {"ChaseForce",
         {"054_skull_plag_spc", "084_horns_jackalope_special", "093_wings_silky_evolution",
          "054_scythe_cf_evo", "5_cloak_1_cf", "5_cloak_2_cf", "5_cloak_3_cf"}},
        {"ForceGuide",
         {"064_skull_cute_spc", "064_horns_dragon_special", "063_wings_faerie_evolution",
          "064_scythe_fg_evo", "6_cloak_1_fg", "6_cloak_2_fg", "6_cloak_3_fg"}},
        {"GuideChase",
         {"074_skull_inst_spc", "054_horns_gazelle_special", "043_wings_smlBat_evolution",
          "074_scythe_gc_evo", "7_cloak_1_gc", "7_cloak_2_gc", "7_cloak_3_gc"}},
    };
    ASSERT_TRUE(setsLog.RunSetup());
    for (const auto& [name, keys] : cases) {
        const ItemSet* set = Find(Kind::Evolution, name);
        ASSERT_NE(set, nullptr) << name;
        EXPECT_EQ(KeysOf(*set), keys) << name;
    }
}

TEST_F(SetsTest, OnlyGlassesNotchScythesBabyBodyAndBackgroundsAreInNoSet) {
    ASSERT_TRUE(setsLog.RunSetup());
    // Maps an item key to the sets that hold it, each written as the kind's number followed by the
    // rarity name. The number is needed because several kinds have a set called Common.
    std::map<std::string, std::vector<std::string>> setsOfItem;
    for (int kind = 0; kind < SetsLog::KindCount; ++kind)
        for (const ItemSet& set : setsLog.itemSets[kind])
            for (const Item& item : set.items)
                setsOfItem[item.itemNameKey].push_back(std::to_string(kind) + set.rarityName);

    const CustomisationCatalogue& catalogue = CustomisationCatalogue::Instance();
    std::set<std::string> inNoSet, inTwoSets;
    for (int slot = 0; slot < catalogue.NumberOfSlots(); ++slot) {
        for (const CustItemDetails& item : catalogue.Items(slot)) {
            // Asks contains() first, since operator[] would add an empty entry for each item that
            // is in no set.
            const size_t count =
                setsOfItem.contains(item.nameKey) ? setsOfItem[item.nameKey].size() : 0;
            // Items with a count of 1 go into neither list. More than two sets would be reported
            // by the check below.
            if (count == 0) inNoSet.insert(item.nameKey);
            if (count == 2) inTwoSets.insert(item.nameKey);
            EXPECT_LE(count, 2u) << item.nameKey;
        }
    }
    // The 16 items are 5 glasses, 4 scythes, 1 body and 6 backgrounds. The glasses do have a set
    // key, "Glasses", but no set is built for it and setup still succeeds, so a set key alone does
    // not guarantee a set.
    const std::set<std::string> expectedNoSet = {"011_glasses_monocle",  "021_glasses_sunnies",
                                                 "031_glasses_yolo",     "032_glasses_eyePatch",
                                                 "041_glasses_nerdy",    "111_scythe_notch_std",
                                                 "112_scythe_notch_ext", "113_scythe_notch_spc",
                                                 "114_scythe_notch_evo", "1_cloak_0",
                                                 "01_bg_grave",          "02_bg_moon",
                                                 "03_bg_forest",         "04_bg_cliff",
                                                 "05_bg_beach",          "06_bg_temple"};
    EXPECT_EQ(inNoSet, expectedNoSet);

    // The wearables of the evolution sets are the items listed twice: in their kind's set too.
    std::set<std::string> evolutionWearables;
    // Bodies are filtered out because they belong to their evolution set alone and would not be in
    // inTwoSets.
    for (const ItemSet& set : SetsOf(Kind::Evolution))
        for (const Item& item : set.items)
            if (item.itemNameKey.find("_cloak_") == std::string::npos)
                evolutionWearables.insert(item.itemNameKey);
    // Seven evolution sets with a skull, horns, wings and a scythe each: 7 * 4 = 28.
    EXPECT_EQ(evolutionWearables.size(), 28u);
    EXPECT_EQ(inTwoSets, evolutionWearables);
    // The kinds were walked in ascending order, so the evolution entry (kind 0) stands before the
    // skull entry (kind 3).
    EXPECT_EQ(setsOfItem["014_skull_stnd_spc"], (std::vector<std::string>{"0Neutral", "3Special"}));
}

// Extra files beside a copy of the game's sets: a file to ignore (sorted among the others, so
// the files after it must still get their own names), a second Misc set of rank 3, and an
// evolution set without effects.
constexpr const char* IgnoredHorns =
    R"({"setType": 6, "setRarity": 2, "setIcon": "none", "setEffects": []})";
// Rank 3 is also the rank of the game's own Pins set, which makes the tie that the tests look at.
// The last effect has a fraction and a negative number, to show that modifiers are neither rounded
// nor clamped.
constexpr const char* ShinyPins = R"({"setType": 5, "setRarity": 3, "setIcon": "shiny",
    "setEffects": [
      {"effectName": "coins_mini_addPercent", "itemModifier": 1, "completeModifier": 2},
      {"effectName": "coins_idle_addAmount", "itemModifier": 1, "completeModifier": 2},
      {"effectName": "coins_idle_addPercent", "itemModifier": 1, "completeModifier": 2},
      {"effectName": "coins_quest_addAmount", "itemModifier": 1, "completeModifier": 2},
      {"effectName": "coins_quest_addPercent", "itemModifier": 1, "completeModifier": 2},
      {"effectName": "coins_all_addAmount", "itemModifier": 1, "completeModifier": 2},
      {"effectName": "coins_all_addPercent", "itemModifier": 1, "completeModifier": 2},
      {"effectName": "gems_idle_findFaster", "itemModifier": 1, "completeModifier": 2},
      {"effectName": "gems_quest_addPercent", "itemModifier": 1, "completeModifier": 2},
      {"effectName": "gems_all_addPercent", "itemModifier": 1, "completeModifier": 2},
      {"effectName": "motivation_maxHigher", "itemModifier": 1.5, "completeModifier": -2}]})";
// Rank 7 lies one past GuideChase at 6, so this set has to come last among the evolution sets.
constexpr const char* SpareEvolution =
    R"({"setType": 0, "setRarity": 7, "setIcon": "spare", "setEffects": []})";

// Both tests that use these extras share one folder. Sorted by name, Horns_Unused falls between
// Horns_Respectable and Neck, so all files from Neck onwards stand one place further back than in
// the game's own folder.
std::string ExtrasFolder() {
    return MakeFolder(
        "Tests/Sets/Extras",
        {{"Horns_Unused", IgnoredHorns}, {"Pins_Shiny", ShinyPins}, {"Spare", SpareEvolution}},
        true);
}

TEST_F(SetsTest, IgnoredFilesAreSkippedAndEqualRanksAreBothListed) {
    LogCapture log;
    ASSERT_TRUE(setsLog.RunSetup(ExtrasFolder()));
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
    // 24 game files and 3 extras. The ignored file is counted too: it stays in setsLog.sets and is
    // passed over only when the sets of each kind are made. An index into sets therefore can't be
    // worked out from itemSets.
    EXPECT_EQ(setsLog.sets.size(), 27u);

    std::vector<std::string> horns;
    for (const ItemSet& set : SetsOf(Kind::Horns))
        horns.push_back(set.rarityName);
    // Horns_Unused has rank 2 like Grand, so it would appear here as a fourth entry if its kind
    // were not skipped.
    EXPECT_EQ(horns, (std::vector<std::string>{"Common", "Respectable", "Grand"}));
    ASSERT_NE(Find(Kind::Horns, "Grand"), nullptr);
    EXPECT_EQ(Find(Kind::Horns, "Grand")->items.size(), 10u);
    // Neck comes after the ignored file. If the names were counted without that file, this set
    // would go by a neighbour's name and the lookup would miss it.
    EXPECT_EQ(Find(Kind::Misc, "Neck")->items.size(), 9u);

    const std::vector<ItemSet>& misc = SetsOf(Kind::Misc);
    ASSERT_EQ(misc.size(), 5u);
    EXPECT_EQ(misc[3].rarityPriority, 3);
    EXPECT_EQ(misc[4].rarityPriority, 3);
    // Compared as a std::set because nothing settles which of two sets with equal rank comes
    // first. The Misc rule turns Pins_Shiny into Pins-Shiny.
    EXPECT_EQ((std::set<std::string>{misc[3].rarityName, misc[4].rarityName}),
              (std::set<std::string>{"Pins", "Pins-Shiny"}));

    const ItemSet* spare = Find(Kind::Evolution, "Spare");
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(&SetsOf(Kind::Evolution).back(), spare);
    // No item in the catalogue carries the set key Spare, and a set without items or effects is
    // still valid.
    EXPECT_TRUE(spare->items.empty());
    EXPECT_EQ(spare->setDetails, "");
}

TEST_F(SetsTest, SetDetailsListEachEffectsTextInEffectOrder) {
    ASSERT_TRUE(setsLog.RunSetup(ExtrasFolder()));
    // The expected text ends in a newline too: each line is closed after its effect, not joined to
    // the next one. The lines follow the file's order of effects.
    EXPECT_EQ(Find(Kind::Skulls, "Special")->setDetails,
              "Increases Coins collect from your Murkle reaping souls by a percentage.\n"
              "Your Murkle finds Gems faster while reaping souls.\n"
              "All sources of Coins increase by this percentage.\n");
    EXPECT_EQ(Find(Kind::Misc, "Pins-Shiny")->setDetails,
              "Adds the amount of Coins rewarded by Minigame Stars.\n"
              "Adds bonus Coins for each hour the Murkle spends reaping souls.\n"
              "Increases Coins collect from your Murkle reaping souls by a percentage.\n"
              "Adds a bonus amount to quests with Coin rewards.\n"
              "Increases Coin rewards from Daily Quests by a percentage.\n"
              "All sources of Coins benefit from this bonus.\n"
              "All sources of Coins increase by this percentage.\n"
              "Your Murkle finds Gems faster while reaping souls.\n"
              "Increases Gem rewards from Daily Quests by a percentage.\n"
              "All sources of Gems increase by this percentage.\n"
              "Increases the maximum time your Murkle can be motivated for.\n");
    // The modifiers are kept as written.
    const auto shiny = std::find_if(setsLog.sets.begin(), setsLog.sets.end(),
                                    [](const SetAssetScript& s) { return s.name == "Pins_Shiny"; });
    // Searched by file name in setsLog.sets, which keeps the data as read, with names such as
    // Pins_Shiny. The built sets in itemSets hold just the joined texts, not the numbers.
    ASSERT_NE(shiny, setsLog.sets.end());
    ASSERT_EQ(shiny->setEffects.size(), 11u);
    EXPECT_EQ(shiny->setEffects.back().effectName, SetCatalogue::SetBonus::motivation_maxHigher);
    // Exact comparison is fine here, as 1.5 and -2 have exact float values.
    EXPECT_EQ(shiny->setEffects.back().itemModifier, 1.5f);
    EXPECT_EQ(shiny->setEffects.back().completeModifier, -2.0f);
}

TEST(SetsLogNames, RarityWordsGiveTheirSetsPosition) {
    // Positions count within a kind, so words of different kinds may share one: Distinctive,
    // Respectable, Dangerous, Attractive and Fancy are all 1. Neck and Pins are 2 and 3 because
    // they follow the two hat sets in Misc.
    const std::pair<const char*, int32_t> known[] = {
        {"Common", 0}, {"Distinctive", 1}, {"Respectable", 1}, {"Dangerous", 1},  {"Attractive", 1},
        {"Fancy", 1},  {"Festive", 2},     {"Grand", 2},       {"Deadly", 2},     {"Splendid", 2},
        {"Neck", 2},   {"Special", 3},     {"Pins", 3},        {"Neutral", 0},    {"Chase", 1},
        {"Force", 2},  {"Guide", 3},       {"ChaseForce", 4},  {"ForceGuide", 5}, {"GuideChase", 6},
    };
    SetsLog setsLog;
    LogCapture log;
    // The second argument stays "Skulls" even for words of other kinds, and no error is logged:
    // the word alone decides the position.
    for (const auto& [word, position] : known)
        EXPECT_EQ(setsLog.ItemRarityStringIntConversion(word, "Skulls"), position) << word;
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});

    // Unknown words (the match is exact) fall back to the first position.
    for (const char* word : {"Rare", "common", "Hats", ""}) {
        // A new capture for each word, so that exactly one message can be expected each time. The
        // result 0 is also the position of Common and Neutral, so the log is the only sign of an
        // unknown word.
        LogCapture unknown;
        EXPECT_EQ(setsLog.ItemRarityStringIntConversion(word, "Hats"), 0) << word;
        EXPECT_EQ(
            unknown.ErrorMessages(),
            std::vector<std::string>{std::string("Error! Rarity-Type: ") + word + " not found!"});
    }
}

TEST(SetsLogNames, RarityNamesFollowTheKind) {
    SetsLog setsLog;
    // The names go straight into setsLog.sets, without reading files, because the function under
    // test takes the name from there by index. The indexes in the cases below refer to this order.
    for (const char* name : {"ChaseForce", "Horns_Grand", "Scythes_Deadly_Old", "Skulls_",
                             "Hats_Fancy_Red", "Neck", "Skulls"}) {
        SetAssetScript file;
        file.name = name;
        setsLog.sets.push_back(file);
    }
    struct Case {
        Kind kind;
        int index;
        const char* rarityName;
        const char* error;  // nullptr for none
    };
    // Evolution keeps the whole file name. Misc keeps it too, with every "_" turned into "-". The
    // other valid kinds take the part between the first "_" and the next one or the end:
    // Scythes_Deadly_Old gives Deadly, and Skulls_ gives an empty name without an error. An empty
    // result may thus be a valid name or a failure, and the log tells which.
    const Case cases[] = {
        {Kind::Evolution, 0, "ChaseForce", nullptr},
        {Kind::Evolution, 1, "Horns_Grand", nullptr},
        {Kind::Horns, 1, "Grand", nullptr},
        {Kind::Scythes, 2, "Deadly", nullptr},
        {Kind::Skulls, 3, "", nullptr},
        {Kind::Wings, 1, "Grand", nullptr},  // the file name decides, not the kind's word
        {Kind::Misc, 4, "Hats-Fancy-Red", nullptr},
        {Kind::Misc, 5, "Neck", nullptr},
        {Kind::Skulls, 6, "",
         "Error Type: SetsLog. Set file Skulls is of kind Skulls but its name has no \"_\" before "
         "the rarity word."},
        {Kind::NumOfSets, 1, "", "Item Set Type Error! Type not found!"},
        {static_cast<Kind>(-1), 1, "", "Item Set Type Error! Type not found!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " " + setsLog.sets[c.index].name);
        LogCapture log;
        EXPECT_EQ(setsLog.GetItemRarityString(c.kind, c.index), c.rarityName);
        // A null error in the row means that the call must log nothing, not merely that its
        // message is left unchecked.
        EXPECT_EQ(log.ErrorMessages(),
                  c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    }
}

// Set files that do not fit: each in a folder of its own.
constexpr const char* ValidSkulls =
    R"({"setType": 3, "setRarity": 0, "setIcon": "x", "setEffects": []})";

TEST_F(SetsTest, UnfitSetDataFailsTheSetupNamingTheFileOrKey) {
    // Each row makes a folder under Tests/Sets/ from files, with or without the game's own sets,
    // and names the first message expected. Only one thing is wrong in each, so that message has
    // to come from the intended check.
    struct Case {
        const char* folder;
        Files files;
        bool withGameSets;
        const char* leaveOut;
        std::string error;  // the first message logged
        bool errorIsPrefix;
    };
    // Read errors carry the full path, while the later ones give just the file name or the item
    // key, so the first words already show which stage failed.
    const std::string unreadable = "Error Type: SetsLog. Set file Tests/Sets/";
    // The first seven rows fail while a file is read, NoUnderscore when its set is named, and the
    // last two when items are placed. With Horns_Grand left out, Horns has positions 0 and 1 only,
    // and the word Grand asks for 2. BadJson compares just the start because the JSON library
    // words the rest. A kind of 6 would be accepted as an ignored file, so the range error needs
    // 7. Effects are counted from 0.
    const Case cases[] = {
        {"BadJson",
         {{"Skulls_Common", R"({"setType": 3,)"}},
         false,
         "",
         unreadable + "BadJson/Skulls_Common could not be read: [json.exception.parse_error",
         true},
        {"NotAnObject",
         {{"Skulls_Common", "[3, 0]"}},
         false,
         "",
         unreadable + "NotAnObject/Skulls_Common could not be read: not a JSON object.",
         false},
        {"NoIcon",
         {{"Skulls_Common", R"({"setType": 3, "setRarity": 0, "setEffects": []})"}},
         false,
         "",
         unreadable + "NoIcon/Skulls_Common could not be read: missing field \"setIcon\".",
         false},
        {"KindOutOfRange",
         {{"Skulls_Common", R"({"setType": 7, "setRarity": 0, "setIcon": "x", "setEffects": []})"}},
         false,
         "",
         unreadable + "KindOutOfRange/Skulls_Common could not be read: \"setType\" must be a whole "
                      "number from 0 to 6.",
         false},
        {"FractionalRank",
         {{"Skulls_Common",
           R"({"setType": 3, "setRarity": 0.5, "setIcon": "x", "setEffects": []})"}},
         false,
         "",
         unreadable +
             "FractionalRank/Skulls_Common could not be read: \"setRarity\" must be a whole "
             "number from -2147483648 to 2147483647.",
         false},
        {"UnknownBonus",
         {{"Skulls_Common", R"({"setType": 3, "setRarity": 0, "setIcon": "x", "setEffects": [
             {"effectName": "coins_everything", "itemModifier": 1, "completeModifier": 1}]})"}},
         false,
         "",
         unreadable + "UnknownBonus/Skulls_Common could not be read: effect 0: \"effectName\" "
                      "coins_everything is not a set bonus.",
         false},
        {"BonusByNumber",
         {{"Skulls_Common", R"({"setType": 3, "setRarity": 0, "setIcon": "x", "setEffects": [
             {"effectName": 3, "itemModifier": 1, "completeModifier": 1}]})"}},
         false,
         "",
         unreadable + "BonusByNumber/Skulls_Common could not be read: effect 0: \"effectName\" "
                      "must be a string.",
         false},
        {"NoUnderscore",
         {{"Skulls", ValidSkulls}},
         false,
         "",
         "Error Type: SetsLog. Set file Skulls is of kind Skulls but its name has no \"_\" before "
         "the rarity word.",
         false},
        {"NoGrandHorns",
         {},
         true,
         "Horns_Grand",
         "Error Type: SetsLog. Item 014_horns_round_special has set key Horns_Grand, but the Horns "
         "sets have no set at position 2.",
         false},
        {"NoSetsAtAll",
         {},
         false,
         "",
         "Error Type: SetsLog. Item 011_skull_stnd_std has set key Skulls_Common, but the Skulls "
         "sets have no set at position 0.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folder =
            MakeFolder(std::string("Tests/Sets/") + c.folder, c.files, c.withGameSets, c.leaveOut);
        LogCapture log;
        // One SetsLog serves all the rows, so a failed run must not affect the next. NoSetsAtAll
        // runs after a folder with 23 of the game's files and still finds no skull set at position
        // 0, so the earlier sets are gone by then.
        EXPECT_FALSE(setsLog.RunSetup(folder));
        // Exactly two messages: the cause and the closing line. Setup stops at the first fault
        // instead of collecting more, and the ASSERT guards the indexing below.
        ASSERT_EQ(log.ErrorMessages().size(), 2u);
        if (c.errorIsPrefix)
            EXPECT_TRUE(log.ErrorMessages()[0].starts_with(c.error)) << log.ErrorMessages()[0];
        else
            EXPECT_EQ(log.ErrorMessages()[0], c.error);
        EXPECT_EQ(log.ErrorMessages()[1], "Setting up item sets failed.");
    }
}

TEST_F(SetsTest, AnEffectWithoutADescriptionFailsTheSetup) {
    // The file itself is well formed and its bonus name is known, so reading succeeds and the
    // failure has to come from the later step that gathers the texts.
    const std::string folder =
        MakeFolder("Tests/Sets/MissingText",
                   {{"Neutral", R"({"setType": 0, "setRarity": 0, "setIcon": "x", "setEffects": [
            {"effectName": "gems_all_addPercent", "itemModifier": 1, "completeModifier": 1}]})"}});
    // Erased before RunSetup, since the texts are looked up while the sets are built. Setup does
    // not fill the table in again, or the gap would be closed before it was noticed.
    SetCatalogue::Instance().effectDescriptions.erase(SetCatalogue::SetBonus::gems_all_addPercent);
    LogCapture log;
    EXPECT_FALSE(setsLog.RunSetup(folder));
    // The message names the file and the effect, so a bonus added without a text can be traced to
    // the set that uses it.
    const std::vector<std::string> expected = {
        "Error Type: SetsLog. Set file Neutral has effect gems_all_addPercent, which has no "
        "description.",
        "Setting up item sets failed."};
    EXPECT_EQ(log.ErrorMessages(), expected);
}

}  // namespace
}  // namespace murkle
