// game/catalogues: the fixed tables behind everything the pet can wear. AssetLoader owns the
// key -> resource path tables of pictures and models; CustomisationCatalogue owns the item table
// and the new-game item states, copying each item's model path from the AssetLoader; SetsLog owns
// the item sets built from the set data files and the catalogue's set keys, SetCatalogue the set
// bonus texts. All are services of the world, built once at start-up and read-only afterwards.
// Minigames() is the table of the minigames: a row each, read by the reap menu, the runs, the
// results, the help and the quests.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/controller.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace engine::ui {
class Image;
}

namespace murkle {

class MurkleAnimationController;  // game/pet
class EyeBehaviour;

// The evolution methods; also the catalogue's method set names.
enum class Methods : int32_t {
    Neutral = 0,
    Chase = 1,
    Force = 2,
    Guide = 3,
    ChaseForce = 4,
    ForceGuide = 5,
    GuideChase = 6,
};

// ---------------------------------------------------------------------------------------------
// Asset address tables

// Resource paths of the game's art, by key. The models and pictures themselves come from the
// engine's resource store; this class only names them.
class AssetLoader {
public:
    // Key -> resource path; keys compare as whole strings (heterogeneous lookup by string_view).
    using AddressTable = std::map<std::string, std::string, std::less<>>;

    // The current world's tables, created empty on first use.
    static AssetLoader& Instance();

    AssetLoader() = default;
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // Fills the picture table, then the model table. False (and an error logged) when either
    // fails; a table already holding one of the keys fails, so this runs once per instance.
    bool RunSetup();

    // Each returns false at the first key that is already in its table.
    bool SetSpriteAddressStrings();
    bool SetModelAddressStrings();

    // The model table's per-slot builders, run by SetModelAddressStrings in this order.
    bool CloakStringAddress();
    bool SkullStringAddress();
    bool ScytheStringAddress();
    bool HornStringAddress();
    bool GlassesStringAddress();
    bool WingsStringAddress();
    bool HatsStringAddress();
    bool NeckStringAddress();
    bool BackgroundStringAddress();

    // The picture path of nameKey; an unknown key logs an error and gives an empty path.
    std::string GetSpriteCallString(std::string_view nameKey) const;
    // The picture of nameKey, as a resource path for images and sprites; like
    // GetSpriteCallString, an unknown key logs an error and gives "".
    std::string LoadSprite(std::string_view nameKey) const { return GetSpriteCallString(nameKey); }
    // The model template at a model path; nullptr (and an error logged) when there is none.
    const engine::TemplateBuilder* LoadModel(std::string_view fileAddress) const;

    AddressTable spriteResources;  // pictures: backgrounds, panel overlays, button icons
    AddressTable modelResources;   // models: every item key of the catalogue has one
};

// ---------------------------------------------------------------------------------------------
// Customisation catalogue

// One item of the catalogue.
struct CustItemDetails {
    int32_t soulCost = 0;  // 0 when not sold for souls
    int32_t gemCost = 0;   // 0 when not sold for gems
    std::string nameKey;   // the item's identity in saves, quests, sets and asset tables
    std::vector<std::string> setNames;  // set keys the item counts toward; empty for none
    std::string fileAddress;            // model resource path, from the model table

    // Fills the record, taking fileAddress from assets' model table. A key without a model is
    // logged and reported to the crash reporter, and returns false (the prices, key and set
    // keys are still set, fileAddress stays empty).
    bool SetItemDetails(std::string_view itemKey, int32_t coins, int32_t gems,
                        std::vector<std::string> setKeys,
                        const AssetLoader& assets = AssetLoader::Instance());
};

// One slot: its name and its items in display order. An item's position is its item index,
// which the saved status lists and the equipped-item record follow.
struct CustItemList {
    std::string category;
    std::vector<CustItemDetails> items;
};

// An item's state in a brand-new game.
struct ItemDefaults {
    bool isAvailable = false;  // listed in the customisation menu
    bool isPurchased = false;  // owned
};

class CustomisationCatalogue {
public:
    // Catalogue slot index. Slots 0 to 8 are also the pet model's wearing points, in this order;
    // the equipped-item record covers slots 0 to 9.
    enum Slot : int {
        Skulls = 0,
        Hats = 1,
        Horns = 2,
        Pins = 3,
        Glasses = 4,
        Neck = 5,
        Wings = 6,
        Scythes = 7,
        OffHand = 8,
        Cloaks = 9,  // the pet's body models
        Backgrounds = 10,
    };
    static constexpr int SlotCount = 11;

    // Each slot's category, by slot index.
    static constexpr auto SlotNames =
        std::to_array<std::string_view>({"Skulls", "Hats", "Horns", "Pins", "Glasses", "Neck",
                                         "Wings", "Scythes", "OffHand", "Cloaks", "Backgrounds"});

    // The current world's catalogue, created empty on first use; it reads
    // AssetLoader::Instance().
    static CustomisationCatalogue& Instance();

    // The catalogue reads item model paths from assets, which must outlive it.
    explicit CustomisationCatalogue(const AssetLoader& assets = AssetLoader::Instance());
    CustomisationCatalogue(const CustomisationCatalogue&) = delete;
    CustomisationCatalogue& operator=(const CustomisationCatalogue&) = delete;

    // Builds the item table, then the default table; false (and an error logged) when either
    // fails. Runs after AssetLoader::RunSetup.
    bool RunSetup();

    // Rebuilds customisationsData through the slot builders below, in slot order; false at the
    // first item without a model address.
    bool CreateMurkleCustomisationArray();
    bool CreateSkullArray();
    bool CreateHatArray();
    bool CreateHornArray();
    bool CreatePinArray();
    bool CreateGlassesArray();
    bool CreateNeckArray();
    bool CreateWingArray();
    bool CreateScytheArray();
    bool CreateHandArray();  // OffHand
    bool CreateCloakArray();
    bool CreateBackgroundArray();

    // Rebuilds purchaseDefaults through the builders below, in this order; false at the first
    // key added twice. Pins and OffHand have no items, so their builders add nothing and are
    // not part of the build.
    bool CreateItemDefaultCatalogue();
    bool CreateSkullDefaults();
    bool CreateHatDefaults();
    bool CreateHornDefaults();
    bool CreateGlassesDefaults();
    bool CreateNeckDefaults();
    bool CreateWingDefaults();
    bool CreateScytheDefaults();
    bool CreateCloakDefaults();
    bool CreateBackgroundDefaults();
    bool CreatePinDefaults();
    bool CreateHandDefaults();

    // Reads. Slot and index out of range are programming errors (asserted).
    int NumberOfSlots() const { return SlotCount; }
    int ItemCount(int slot) const;
    const std::vector<CustItemDetails>& Items(int slot) const;
    const CustItemDetails& Item(int slot, int index) const;
    bool HasDefaults(std::string_view itemKey) const;
    // The new-game state of itemKey; an unknown key logs an error and reads as neither
    // available nor purchased.
    ItemDefaults Defaults(std::string_view itemKey) const;

    std::array<CustItemList, SlotCount> customisationsData;
    std::map<std::string, ItemDefaults, std::less<>> purchaseDefaults;

private:
    const AssetLoader& assets_;
};
static_assert(CustomisationCatalogue::SlotNames.size() == CustomisationCatalogue::SlotCount,
              "a name for each slot");

// ---------------------------------------------------------------------------------------------
// Item sets

// A set's kind; also the index of its list in SetsLog::itemSets.
enum class ItemSetTypes : int32_t {
    Evolution = 0,
    Horns = 1,
    Scythes = 2,
    Skulls = 3,
    Wings = 4,
    Misc = 5,
    NumOfSets = 6,  // the number of kinds; a set file of this kind is ignored
};

// The kinds of set bonus and the text the sets panel shows for each. Bonuses are descriptive
// only: nothing in the game applies them.
class SetCatalogue {
public:
    enum class SetBonus : int32_t {
        coins_mini_addPercent = 0,
        coins_idle_addAmount = 1,
        coins_idle_addPercent = 2,
        coins_quest_addAmount = 3,
        coins_quest_addPercent = 4,
        coins_all_addAmount = 5,
        coins_all_addPercent = 6,
        gems_idle_findFaster = 7,
        gems_quest_addPercent = 8,
        gems_all_addPercent = 9,
        motivation_maxHigher = 10,
    };
    static constexpr int BonusCount = 11;

    // The current world's bonus texts, filled when created.
    static SetCatalogue& Instance();

    SetCatalogue();  // runs GetSetData
    SetCatalogue(const SetCatalogue&) = delete;
    SetCatalogue& operator=(const SetCatalogue&) = delete;

    // Fills effectDescriptions with the eleven texts, replacing what it held.
    void GetSetData();

    std::map<SetBonus, std::string> effectDescriptions;
};

// One bonus of a set file. The modifiers are kept as the data gives them; nothing reads them.
struct SetEffect {
    SetCatalogue::SetBonus effectName = SetCatalogue::SetBonus::coins_mini_addPercent;
    float itemModifier = 0.0f;      // per item worn
    float completeModifier = 0.0f;  // for the whole set
};

// One set data file of the set folder, as read.
struct SetAssetScript {
    std::string name;  // the file name; gives the set's rarity name
    ItemSetTypes setType = ItemSetTypes::NumOfSets;
    int32_t setRarity = 0;  // rank within its kind, 0 first
    std::vector<SetEffect> setEffects;
    std::string setIcon;  // picture resource path
};

struct Item {
    std::string itemNameKey;  // a catalogue item key
};

// One set as the sets panel shows it.
struct ItemSet {
    std::vector<Item> items;     // in catalogue order: slot, then item index
    std::string setDetails;      // each effect's description followed by "\n", in effect order
    std::string rarityName;      // the panel's name; evolution set keys match it
    int32_t rarityPriority = 0;  // the file's setRarity
    std::string setImage;        // the file's setIcon

    void AddItem(std::string_view itemName);
};

class SetsLog {
public:
    static constexpr std::string_view SetFolder = "Prefabs/Customisations/AssetFiles/_SETS";
    static constexpr int KindCount = static_cast<int>(ItemSetTypes::NumOfSets);

    // The current world's sets, created empty on first use.
    static SetsLog& Instance();

    SetsLog() = default;
    SetsLog(const SetsLog&) = delete;
    SetsLog& operator=(const SetsLog&) = delete;

    // Reads every set file of folder (the game's set folder unless a test names another) into
    // sets, then runs LoadSets. Runs after CustomisationCatalogue::RunSetup. False, with the
    // failing file or key logged, when a set file cannot be read or the sets do not fit the
    // catalogue's set keys.
    bool RunSetup(std::string_view folder = SetFolder);

    // Builds itemSets from sets and the shared catalogue: one set per file (kind NumOfSets
    // skipped), each kind's sets by ascending rarityPriority (equal priorities keep file order),
    // then every item filed into the sets its set keys name. False (and an error logged) at a
    // file of kind 1 to 4 without "_" in its name, an effect without a description, or a set key
    // whose position has no set in its kind.
    bool LoadSets();

    // The rarity name the file sets[setsArrayIndex] gives a set of kind setType: the whole name
    // (Evolution), the part after the first "_" (Horns to Wings), the name with "_" shown as "-"
    // (Misc). "" and an error logged for any other kind or a missing "_".
    std::string GetItemRarityString(ItemSetTypes setType, int setsArrayIndex) const;

    // The position within its kind of the set a rarity word names; an unknown word logs an error
    // and gives 0. itemSetType is not used.
    int32_t ItemRarityStringIntConversion(std::string_view rarity,
                                          std::string_view itemSetType) const;

    std::array<std::vector<ItemSet>, KindCount> itemSets;  // by ItemSetTypes
    std::vector<SetAssetScript> sets;                      // the set files, by name
};

// ---------------------------------------------------------------------------------------------
// Minigames

// The minigames, in the reap menu's order; also the index of each one's row.
enum class MinigameKind { Jump = 0, Dodge = 1, Collapse = 2, Count };
inline constexpr size_t MinigameCount = static_cast<size_t>(MinigameKind::Count);

// Where the pet's copy stands in a minigame.
struct PetCopyPlacement {
    bool localToParent;  // else a world offset from the parent's position
    glm::vec3 offset;
    glm::vec3 euler;  // degrees
    float scale;
};

// One minigame. Its scene's layout, card picture, help pages and "Touch to start" hint are
// content's, in the row of content/minigames.h with the same kind.
struct MinigameRow {
    MinigameKind kind;
    const char* name;   // the reap card's object name and label
    const char* scene;  // the scene Play loads; also the game the quests count
    const char* cardPicture;
    const char* blurb;             // under the name on the reap card
    const char* helpLine;          // its line on the help's minigames page
    std::array<int32_t, 3> stars;  // the scores for one, two and three stars
    const char* bestScoreField;    // the saved record's field that keeps its best score
    const char* method;            // the evolution method its stars count for in the quests
    PetCopyPlacement petCopy;
};

// Every minigame, in kind order.
std::span<const MinigameRow> Minigames();
const MinigameRow& MinigameRowOf(MinigameKind kind);
// The row whose scene is scene, or nullptr.
const MinigameRow* FindMinigame(std::string_view scene);

}  // namespace murkle
