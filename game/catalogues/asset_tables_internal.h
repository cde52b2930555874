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

extern const std::span<const Address> kSprites;

extern const std::string_view kCloakPrefix;
extern const std::string_view kBabyCloakKey;
extern const std::string_view kBabyCloakModel;
extern const std::span<const CodeWord> kCloakMethods;  // in method order, from 1
extern const std::span<const CodeWord> kCloakRanks;    // in rank order, from 1

extern const FamilyVariantSlot kSkullModels;
extern const FamilyVariantSlot kScytheModels;
extern const FamilyVariantSlot kHornModels;
extern const FamilyVariantSlot kWingModels;

extern const std::string_view kHatPrefix;
extern const std::span<const HatFamily> kHatFamilies;

extern const std::string_view kGlassesPrefix;
extern const std::span<const KeyName> kGlassesModels;

extern const std::string_view kNeckPrefix;
extern const std::span<const KeyName> kNeckModels;

extern const std::string_view kBackgroundPrefix;
extern const std::string_view kBackgroundSuffix;
extern const std::span<const KeyName> kBackgroundNames;

}  // namespace murkle::asset_tables
