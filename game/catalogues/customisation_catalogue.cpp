// Building the customisation catalogue and its new-game defaults from the item tables.
#include <cassert>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/catalogues/catalogue_tables_internal.h"
#include "game/catalogues/catalogues.h"
#include "game/catalogues/crash_control.h"

namespace murkle {
namespace {

using catalogue_tables::ItemRow;

// Keeps the row's non-empty set keys in their order. An unused place in the row is an empty
// string, which must not become a set name; a row with no keys gives an empty list.
std::vector<std::string> SetKeysOf(const ItemRow& row) {
    std::vector<std::string> keys;
    for (std::string_view key : row.setKeys) {
        if (!key.empty()) keys.emplace_back(key);
    }
    return keys;
}

// Fills one slot from its table, item by item; false at the first item without a model.
bool BuildSlot(CustItemList& list, int slot, std::span<const ItemRow> rows,
               const AssetLoader& assets) {
    list.category = std::string(CustomisationCatalogue::SlotNames[slot]);
    // Every entry exists before the first is filled, so a failure part way leaves the remaining
    // items blank rather than the list short. With 10 rows and a failure at index 3, the list
    // still holds 10 items.
    list.items.assign(rows.size(), CustItemDetails{});
    for (size_t i = 0; i < rows.size(); ++i) {
        const ItemRow& row = rows[i];
        if (!list.items[i].SetItemDetails(row.key, row.souls, row.gems, SetKeysOf(row), assets))
            return false;
    }
    return true;
}

// Adds each row's start flags; false at the first key already in the map.
bool AddDefaults(std::map<std::string, ItemDefaults, std::less<>>& defaults,
                 std::span<const ItemRow> rows) {
    for (const ItemRow& row : rows) {
        // Each flag is its own bit of start: a row with only A gives {true, false}, one with both
        // gives {true, true}, one with neither {false, false}.
        const ItemDefaults flags{(row.start & catalogue_tables::A) != 0,
                                 (row.start & catalogue_tables::P) != 0};
        // One map serves all slots, so a key must be unique across every table, not only within
        // its own. try_emplace leaves the earlier entry as it was when the key repeats, and its
        // false second ends the build.
        if (!defaults.try_emplace(std::string(row.key), flags).second) return false;
    }
    return true;
}

}  // namespace

// Fills one item from its row and takes its model path from the loader's resources, which must
// therefore hold itemKey already. With no model the item still gets its costs, name and sets, but
// fileAddress is left alone and the result is false.
bool CustItemDetails::SetItemDetails(std::string_view itemKey, int32_t coins, int32_t gems,
                                     std::vector<std::string> setKeys, const AssetLoader& assets) {
    const auto model = assets.modelResources.find(itemKey);
    if (model == assets.modelResources.end()) {
        engine::Log::Error("modelResources does not have key: " + std::string(itemKey) + ".");
        // CrashGame only logs and returns, so the code below runs for a missing model too.
        CrashControl::Instance().CrashGame("Error Type: CustomisationCatalogue");
    }
    soulCost = coins;
    gemCost = gems;
    nameKey = std::string(itemKey);
    setNames = std::move(setKeys);
    // The lookup is tested again because model may still be the end iterator here, and
    // dereferencing that on the next line would be undefined.
    if (model == assets.modelResources.end()) return false;
    fileAddress = model->second;
    return true;
}

CustomisationCatalogue& CustomisationCatalogue::Instance() {
    return engine::World::Current().Service<CustomisationCatalogue>();
}

CustomisationCatalogue::CustomisationCatalogue(const AssetLoader& assets) : assets_(assets) {}

// Builds the items first and the defaults second. If the items fail, the defaults are not touched,
// so purchaseDefaults keeps what it held before the call.
bool CustomisationCatalogue::RunSetup() {
    if (!CreateMurkleCustomisationArray()) {
        engine::Log::Error("Setting up item data variables failed.");
        return false;
    }
    if (!CreateItemDefaultCatalogue()) {
        engine::Log::Error("Setting up item default (available / purchased) variables failed.");
        return false;
    }
    return true;
}

bool CustomisationCatalogue::CreateMurkleCustomisationArray() {
    // Blank slots first, so a repeated setup starts afresh. The chain below stops at the first
    // failing slot: if Hats fails, Skulls is complete, Hats is partly filled, and Horns and the
    // rest have neither category nor items.
    customisationsData = {};
    return CreateSkullArray() && CreateHatArray() && CreateHornArray() && CreatePinArray() &&
           CreateGlassesArray() && CreateNeckArray() && CreateWingArray() && CreateScytheArray() &&
           CreateHandArray() && CreateCloakArray() && CreateBackgroundArray();
}

bool CustomisationCatalogue::CreateSkullArray() {
    return BuildSlot(customisationsData[Skulls], Skulls, catalogue_tables::SkullItems, assets_);
}
bool CustomisationCatalogue::CreateHatArray() {
    return BuildSlot(customisationsData[Hats], Hats, catalogue_tables::HatItems, assets_);
}
bool CustomisationCatalogue::CreateHornArray() {
    return BuildSlot(customisationsData[Horns], Horns, catalogue_tables::HornItems, assets_);
}
bool CustomisationCatalogue::CreatePinArray() {
    // An empty table still gives the slot its category name, with no items, and cannot fail.
    // ItemCount(Pins) is then 0.
    return BuildSlot(customisationsData[Pins], Pins, {}, assets_);
}
bool CustomisationCatalogue::CreateGlassesArray() {
    return BuildSlot(customisationsData[Glasses], Glasses, catalogue_tables::GlassesItems, assets_);
}
bool CustomisationCatalogue::CreateNeckArray() {
    return BuildSlot(customisationsData[Neck], Neck, catalogue_tables::NeckItems, assets_);
}
bool CustomisationCatalogue::CreateWingArray() {
    return BuildSlot(customisationsData[Wings], Wings, catalogue_tables::WingItems, assets_);
}
bool CustomisationCatalogue::CreateScytheArray() {
    return BuildSlot(customisationsData[Scythes], Scythes, catalogue_tables::ScytheItems, assets_);
}
bool CustomisationCatalogue::CreateHandArray() {
    return BuildSlot(customisationsData[OffHand], OffHand, {}, assets_);
}
bool CustomisationCatalogue::CreateCloakArray() {
    return BuildSlot(customisationsData[Cloaks], Cloaks, catalogue_tables::CloakItems, assets_);
}
bool CustomisationCatalogue::CreateBackgroundArray() {
    return BuildSlot(customisationsData[Backgrounds], Backgrounds,
                     catalogue_tables::BackgroundItems, assets_);
}

bool CustomisationCatalogue::CreateItemDefaultCatalogue() {
    // AddDefaults refuses a key that is already present, so without this clear a second setup
    // would fail at the first key left from the first one.
    purchaseDefaults.clear();
    return CreateSkullDefaults() && CreateHatDefaults() && CreateHornDefaults() &&
           CreateGlassesDefaults() && CreateNeckDefaults() && CreateWingDefaults() &&
           CreateScytheDefaults() && CreateCloakDefaults() && CreateBackgroundDefaults();
}

bool CustomisationCatalogue::CreateSkullDefaults() {
    return AddDefaults(purchaseDefaults, catalogue_tables::SkullItems);
}
bool CustomisationCatalogue::CreateHatDefaults() {
    return AddDefaults(purchaseDefaults, catalogue_tables::HatItems);
}
bool CustomisationCatalogue::CreateHornDefaults() {
    return AddDefaults(purchaseDefaults, catalogue_tables::HornItems);
}
bool CustomisationCatalogue::CreateGlassesDefaults() {
    return AddDefaults(purchaseDefaults, catalogue_tables::GlassesItems);
}
bool CustomisationCatalogue::CreateNeckDefaults() {
    return AddDefaults(purchaseDefaults, catalogue_tables::NeckItems);
}
bool CustomisationCatalogue::CreateWingDefaults() {
    return AddDefaults(purchaseDefaults, catalogue_tables::WingItems);
}
bool CustomisationCatalogue::CreateScytheDefaults() {
    return AddDefaults(purchaseDefaults, catalogue_tables::ScytheItems);
}
bool CustomisationCatalogue::CreateCloakDefaults() {
    return AddDefaults(purchaseDefaults, catalogue_tables::CloakItems);
}
bool CustomisationCatalogue::CreateBackgroundDefaults() {
    return AddDefaults(purchaseDefaults, catalogue_tables::BackgroundItems);
}
bool CustomisationCatalogue::CreatePinDefaults() {
    return true;
}
bool CustomisationCatalogue::CreateHandDefaults() {
    return true;
}

// Goes through Items, so the same range rule holds for slot.
int CustomisationCatalogue::ItemCount(int slot) const {
    return static_cast<int>(Items(slot).size());
}

const std::vector<CustItemDetails>& CustomisationCatalogue::Items(int slot) const {
    // The caller must keep slot within 0 to SlotCount - 1; the assert checks this only in builds
    // without NDEBUG.
    assert(slot >= 0 && slot < SlotCount && "catalogue slot out of range");
    return customisationsData[static_cast<size_t>(slot)].items;
}

// Valid indexes run from 0 to ItemCount(slot) - 1, so an empty slot has none. The reference points
// into the slot's vector and is dead once CreateMurkleCustomisationArray runs again.
const CustItemDetails& CustomisationCatalogue::Item(int slot, int index) const {
    const std::vector<CustItemDetails>& items = Items(slot);
    assert(index >= 0 && index < static_cast<int>(items.size()) && "item index out of range");
    return items[static_cast<size_t>(index)];
}

bool CustomisationCatalogue::HasDefaults(std::string_view itemKey) const {
    // The map compares with std::less<>, so a string_view is looked up without building a
    // std::string.
    return purchaseDefaults.find(itemKey) != purchaseDefaults.end();
}

// An unknown key is logged and answered with a default ItemDefaults, which the caller cannot tell
// from a stored entry of the same value. Ask HasDefaults first where the difference matters; it
// logs nothing.
ItemDefaults CustomisationCatalogue::Defaults(std::string_view itemKey) const {
    const auto found = purchaseDefaults.find(itemKey);
    if (found == purchaseDefaults.end()) {
        engine::Log::Error("purchaseDefaults does not have key: " + std::string(itemKey) + ".");
        return {};
    }
    return found->second;
}

}  // namespace murkle
