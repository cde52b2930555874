// Building the asset address tables from their data, and reading pictures' paths.
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/catalogues/asset_tables_internal.h"
#include "game/catalogues/catalogues.h"

namespace murkle {
namespace {

using asset_tables::CodeWord;
using asset_tables::FamilyVariantSlot;

// Adds key -> path; false when the key is already there.
bool AddAddress(AssetLoader::AddressTable& table, std::string_view key, std::string path) {
    // An existing key keeps its first path. The false travels up through the setup methods to
    // RunSetup, so a duplicate in the data fails the whole setup.
    return table.try_emplace(std::string(key), std::move(path)).second;
}

// Adds no separators, so underscores and slashes must be among the parts. Temporary strings passed
// in live until the call's full expression ends, which keeps the views valid.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts)
        text += part;
    return text;
}

// "033" for the third family's third variant: two digits of family, one of variant.
std::string ItemNumber(size_t family, size_t variant) {
    // Positions count from zero: family 10 with variant 3 gives 110 + 4 = 114, with no padding. A
    // slot can have at most nine variants, since a tenth would carry into the family digits:
    // family 0, variant 9 gives 20.
    std::string number = std::to_string((family + 1) * 10 + variant + 1);
    return number.size() < 3 ? std::string(3 - number.size(), '0') + number : number;
}

// Builds one key and one path for each pairing of family and variant. For skulls, f = 0 and v = 1
// give "012_skull_stnd_tat" and a path ending in "Skulls/Skull_Standard_Tribal": codes go into the
// key, words into the path.
bool AddFamilyVariantModels(AssetLoader::AddressTable& table, const FamilyVariantSlot& slot) {
    for (size_t f = 0; f < slot.families.size(); ++f) {
        const CodeWord& family = slot.families[f];
        for (size_t v = 0; v < slot.variants.size(); ++v) {
            const CodeWord& variant = slot.variants[v];
            const std::string key =
                Join({ItemNumber(f, v), "_", slot.keyWord, "_", family.code, "_", variant.code});
            const std::string path =
                Join({slot.prefix, slot.modelWord, "_", family.word, "_", variant.word});
            if (!AddAddress(table, key, path)) return false;
        }
    }
    return true;
}

// For rows whose keys are written out in full; just the path is put together. The suffix is empty
// unless the caller gives one.
bool AddNamedModels(AssetLoader::AddressTable& table, std::string_view prefix,
                    std::span<const asset_tables::KeyName> rows, std::string_view suffix = {}) {
    for (const auto& row : rows) {
        if (!AddAddress(table, row.key, Join({prefix, row.name, suffix}))) return false;
    }
    return true;
}

}  // namespace

AssetLoader& AssetLoader::Instance() {
    return engine::World::Current().Service<AssetLoader>();
}

// Meant to run once for a loader: the tables are not cleared, so a second run meets its own keys
// and returns false. Models are not attempted if the pictures fail.
bool AssetLoader::RunSetup() {
    if (!SetSpriteAddressStrings()) {
        engine::Log::Error("Setting up sprite string addresses failed.");
        return false;
    }
    if (!SetModelAddressStrings()) {
        engine::Log::Error("Setting up model asset string addresses failed.");
        return false;
    }
    return true;
}

bool AssetLoader::SetSpriteAddressStrings() {
    for (const auto& row : asset_tables::SpritesTable) {
        if (!AddAddress(spriteResources, row.key, std::string(row.path))) return false;
    }
    return true;
}

bool AssetLoader::SetModelAddressStrings() {
    // Stops at the first slot that fails, leaving the rows added so far. The slots share one
    // table, so the slot word in a key is what keeps "011_skull_..." apart from "011_horns_...".
    return CloakStringAddress() && SkullStringAddress() && ScytheStringAddress() &&
           HornStringAddress() && GlassesStringAddress() && WingsStringAddress() &&
           HatsStringAddress() && NeckStringAddress() && BackgroundStringAddress();
}

bool AssetLoader::CloakStringAddress() {
    using namespace asset_tables;
    // The baby cloak stands outside the grid of methods and ranks, so it is added by itself.
    if (!AddAddress(modelResources, BabyCloakKey, Join({CloakPrefix, BabyCloakModel})))
        return false;
    for (size_t m = 0; m < CloakMethods.size(); ++m) {
        const CodeWord& method = CloakMethods[m];
        for (const CodeWord& rank : CloakRanks) {
            // The key has the rank before the method and the path has them the other way round: m
            // = 4 with the second rank gives "5_cloak_2_cf" and "Cloak_ChaseForce_Teen".
            const std::string key =
                Join({std::to_string(m + 1), "_cloak_", rank.code, "_", method.code});
            const std::string path = Join({CloakPrefix, "Cloak_", method.word, "_", rank.word});
            if (!AddAddress(modelResources, key, path)) return false;
        }
    }
    return true;
}

bool AssetLoader::SkullStringAddress() {
    return AddFamilyVariantModels(modelResources, asset_tables::SkullModels);
}

bool AssetLoader::ScytheStringAddress() {
    return AddFamilyVariantModels(modelResources, asset_tables::ScytheModels);
}

bool AssetLoader::HornStringAddress() {
    return AddFamilyVariantModels(modelResources, asset_tables::HornModels);
}

bool AssetLoader::GlassesStringAddress() {
    return AddNamedModels(modelResources, asset_tables::GlassesPrefix, asset_tables::GlassesModels);
}

bool AssetLoader::WingsStringAddress() {
    return AddFamilyVariantModels(modelResources, asset_tables::WingModels);
}

bool AssetLoader::HatsStringAddress() {
    using namespace asset_tables;
    for (size_t f = 0; f < HatFamilies.size(); ++f) {
        const HatFamily& family = HatFamilies[f];
        for (size_t v = 0; v < family.variants.size(); ++v) {
            const std::string key =
                Join({ItemNumber(f, v), "_hats_", family.code, "_", family.variants[v]});
            // The path depends on the family alone, so a hat's variants share one model:
            // "011_hats_tophat_black" and "012_hats_tophat_blackRed" both lead to
            // "Hat_Tophat_SKIN".
            if (!AddAddress(modelResources, key, Join({HatPrefix, family.model}))) return false;
        }
    }
    return true;
}

bool AssetLoader::NeckStringAddress() {
    return AddNamedModels(modelResources, asset_tables::NeckPrefix, asset_tables::NeckModels);
}

bool AssetLoader::BackgroundStringAddress() {
    // The one slot with a suffix: "02_bg_moon" leads to a path ending in
    // "Backgrounds/bg_moon_deco_BGPREFAB".
    return AddNamedModels(modelResources, asset_tables::BackgroundPrefix,
                          asset_tables::BackgroundNames, asset_tables::BackgroundSuffix);
}

// An unknown key is logged and gives an empty string, so callers must be ready for a result that
// is no path.
std::string AssetLoader::GetSpriteCallString(std::string_view nameKey) const {
    const auto found = spriteResources.find(nameKey);
    if (found == spriteResources.end()) {
        engine::Log::Error("spriteResources does not have key: " + std::string(nameKey) + ".");
        return {};
    }
    return found->second;
}

// Takes a full path, as held in modelResources, not a key. The result is null, after a log entry,
// when no template has that path.
const engine::TemplateBuilder* AssetLoader::LoadModel(std::string_view fileAddress) const {
    const engine::TemplateBuilder* found = engine::Resources::Shared().FindTemplate(fileAddress);
    if (!found) engine::Log::Error("No model at " + std::string(fileAddress));
    return found;
}

}  // namespace murkle
