// Data of the asset address tables: the picture entries and the words the model paths are made
// of. Only the AssetLoader's builders read these.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace murkle::asset_tables {

struct Address {
    std::string_view key;
    std::string_view path;
};

// An item key and the name its model path is made from.
struct KeyName {
    std::string_view key;
    std::string_view name;
};

// A short code of an item key and the word it stands for in a model name.
struct CodeWord {
    std::string_view code;
    std::string_view word;
};

// A slot whose keys are "<family#><variant#>_<slot word>_<family>_<variant>" and whose model
// names are "<model word>_<family word>_<variant word>", over every family and variant.
struct FamilyVariantSlot {
    std::string_view keyWord;    // "skull"
    std::string_view modelWord;  // "Skull"
    std::string_view prefix;
    std::span<const CodeWord> families;
    std::span<const CodeWord> variants;
};

// A hat family: its variants share one model.
struct HatFamily {
    std::string_view code;
    std::string_view model;
    std::array<std::string_view, 6> variants;
};

extern const std::span<const Address> SpritesTable;

extern const std::string_view CloakPrefix;
extern const std::string_view BabyCloakKey;
extern const std::string_view BabyCloakModel;
extern const std::span<const CodeWord> CloakMethods;  // in method order, from 1
extern const std::span<const CodeWord> CloakRanks;    // in rank order, from 1

extern const FamilyVariantSlot SkullModels;
extern const FamilyVariantSlot ScytheModels;
extern const FamilyVariantSlot HornModels;
extern const FamilyVariantSlot WingModels;

extern const std::string_view HatPrefix;
extern const std::span<const HatFamily> HatFamilies;

extern const std::string_view GlassesPrefix;
extern const std::span<const KeyName> GlassesModels;

extern const std::string_view NeckPrefix;
extern const std::span<const KeyName> NeckModels;

extern const std::string_view BackgroundPrefix;
extern const std::string_view BackgroundSuffix;
extern const std::span<const KeyName> BackgroundNames;

}  // namespace murkle::asset_tables
