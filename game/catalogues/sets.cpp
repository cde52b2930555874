// Building the item sets: reading the set data files, one set per file, and filing every
// catalogue item into the sets its set keys name.
#include <algorithm>
#include <cassert>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "game/catalogues/catalogues.h"
#include "game/catalogues/set_tables_internal.h"

namespace murkle {
namespace {

using nlohmann::json;

constexpr std::string_view ErrorPrefix = "Error Type: SetsLog. ";

void SetError(std::string_view message) {
    engine::Log::Error(std::string(ErrorPrefix) + std::string(message));
}

// The part of text between the index-th and the next "_", as a split at "_" gives it; nullopt
// when text has fewer parts.
std::optional<std::string_view> KeyPart(std::string_view text, int index) {
    // For "Horns_Grand", index 0 gives "Horns", index 1 gives "Grand" and index 2 gives nullopt.
    // Index 0 skips the loop, so part 0 exists for any text, even an empty one.
    size_t begin = 0;
    for (int i = 0; i < index; ++i) {
        const size_t underscore = text.find('_', begin);
        if (underscore == std::string_view::npos) return std::nullopt;
        begin = underscore + 1;
    }
    const size_t end = text.find('_', begin);
    // The last part runs to the end of text. A trailing "_" gives an empty part, not nullopt. The
    // result is a view into text and must not outlive it.
    return text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

// Used in error messages, so a value outside the table is shown as its number instead of being
// read past the end.
std::string BonusName(SetCatalogue::SetBonus bonus) {
    const auto index = static_cast<size_t>(bonus);
    return index < set_tables::Bonuses.size() ? std::string(set_tables::Bonuses[index].name)
                                              : std::to_string(static_cast<int32_t>(bonus));
}

std::string KindName(ItemSetTypes kind) {
    const auto index = static_cast<size_t>(kind);
    return index < set_tables::KindNames.size() ? std::string(set_tables::KindNames[index])
                                                : std::to_string(static_cast<int32_t>(kind));
}

// The rarity name a set file called fileName gives a set of kind setType; nullopt (and an error
// logged) when there is none.
std::optional<std::string> RarityName(ItemSetTypes setType, std::string_view fileName) {
    switch (setType) {
        case ItemSetTypes::Evolution:
            // Kept unchanged, because LoadSets compares this name with the items' whole set keys.
            return std::string(fileName);
        case ItemSetTypes::Horns:
        case ItemSetTypes::Scythes:
        case ItemSetTypes::Skulls:
        case ItemSetTypes::Wings:
            // A file named "Horns_Grand" gives "Grand"; parts after a further "_" are dropped.
            if (const auto rarity = KeyPart(fileName, 1)) return std::string(*rarity);
            SetError("Set file " + std::string(fileName) + " is of kind " + KindName(setType) +
                     " but its name has no \"_\" before the rarity word.");
            return std::nullopt;
        case ItemSetTypes::Misc: {
            std::string name(fileName);
            // The whole name is kept for this kind, so "Hats_Grand" becomes "Hats-Grand".
            std::replace(name.begin(), name.end(), '_', '-');
            return name;
        }
        default:
            engine::Log::Error("Item Set Type Error! Type not found!");
            return std::nullopt;
    }
}

// ---- reading a set file ----

// Each reader returns the reason the field is unfit, or "" when it was read into out.
std::string ReadWhole(const json& object, const char* field, int64_t min, int64_t max,
                      int64_t& out) {
    const auto found = object.find(field);
    if (found == object.end()) return std::string("missing field \"") + field + "\"";
    const std::string unfit = std::string("\"") + field + "\" must be a whole number from " +
                              std::to_string(min) + " to " + std::to_string(max);
    // The JSON type decides, not the value: 3.0 is refused because it is stored as a floating
    // number.
    if (!found->is_number_integer()) return unfit;
    // The parser stores whole numbers without a minus sign as unsigned. They are compared before
    // the cast, since a value above the int64_t range would turn negative and could slip under
    // max. This branch does not test min, so min must be 0 or lower, as both calls pass.
    if (found->is_number_unsigned()) {
        if (found->get<uint64_t>() > static_cast<uint64_t>(max)) return unfit;
        out = static_cast<int64_t>(found->get<uint64_t>());
        return "";
    }
    out = found->get<int64_t>();
    // out already holds the value even when it is refused, so a caller must look at the returned
    // reason first.
    return out < min || out > max ? unfit : "";
}

std::string ReadNumber(const json& object, const char* field, float& out) {
    const auto found = object.find(field);
    if (found == object.end()) return std::string("missing field \"") + field + "\"";
    // Whole numbers pass too: 5 is read as 5.0.
    if (!found->is_number()) return std::string("\"") + field + "\" must be a number";
    out = found->get<float>();
    return "";
}

std::string ReadText(const json& object, const char* field, std::string& out) {
    const auto found = object.find(field);
    if (found == object.end()) return std::string("missing field \"") + field + "\"";
    if (!found->is_string()) return std::string("\"") + field + "\" must be a string";
    out = found->get<std::string>();
    return "";
}

// Returns at the first unfit field, so effect may be half filled when the result is not empty. The
// caller drops it then.
std::string ReadEffect(const json& entry, SetEffect& effect) {
    if (!entry.is_object()) return "not an object";
    std::string name;
    if (std::string unfit = ReadText(entry, "effectName", name); !unfit.empty()) return unfit;
    const auto& bonuses = set_tables::Bonuses;
    // The name must match a row exactly, including upper and lower case. The file's text is turned
    // into the enum value here, and later steps use only that.
    const auto bonus = std::find_if(bonuses.begin(), bonuses.end(),
                                    [&](const set_tables::Bonus& row) { return row.name == name; });
    if (bonus == bonuses.end()) return "\"effectName\" " + name + " is not a set bonus";
    effect.effectName = bonus->bonus;
    if (std::string unfit = ReadNumber(entry, "itemModifier", effect.itemModifier); !unfit.empty())
        return unfit;
    return ReadNumber(entry, "completeModifier", effect.completeModifier);
}

// Reads file into set; the reason it is not a set file, or "" when it is one.
std::string ReadSetFile(const engine::DataFile& file, SetAssetScript& set) {
    json document;
    // Bad JSON text makes parse throw, and the message becomes the returned reason. The readers
    // below test a field's presence and type before taking its value, so bad fields are reported
    // by return and not by exception.
    try {
        document = json::parse(file.bytes);
    } catch (const json::exception& error) {
        return error.what();
    }
    if (!document.is_object()) return "not a JSON object";

    // The name comes from the file, not from the JSON. It is more than a label: RarityName builds
    // the set's rarity name from it.
    set.name = file.name;
    int64_t whole = 0;
    // KindCount itself is let through, one past the last index of a kind. LoadSets passes over
    // files of kind NumOfSets.
    if (std::string unfit = ReadWhole(document, "setType", 0, SetsLog::KindCount, whole);
        !unfit.empty())
        return unfit;
    set.setType = static_cast<ItemSetTypes>(whole);
    // The full int32_t range is allowed, and the bounds make the cast below exact. Negative
    // priorities are fine and sort first.
    if (std::string unfit = ReadWhole(document, "setRarity", std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max(), whole);
        !unfit.empty())
        return unfit;
    set.setRarity = static_cast<int32_t>(whole);
    if (std::string unfit = ReadText(document, "setIcon", set.setIcon); !unfit.empty())
        return unfit;

    const auto effects = document.find("setEffects");
    if (effects == document.end()) return "missing field \"setEffects\"";
    if (!effects->is_array()) return "\"setEffects\" must be a list";
    // Effects keep the order of the file, which is also the order of their lines in setDetails.
    // The index in the message counts from 0, so "effect 1" is the second entry.
    for (size_t i = 0; i < effects->size(); ++i) {
        SetEffect effect;
        if (std::string unfit = ReadEffect((*effects)[i], effect); !unfit.empty())
            return "effect " + std::to_string(i) + ": " + unfit;
        set.setEffects.push_back(effect);
    }
    return "";
}

bool SetupFailed() {
    engine::Log::Error("Setting up item sets failed.");
    return false;
}

}  // namespace

// Adds without looking for duplicates: an item filed twice into one set is listed twice.
void ItemSet::AddItem(std::string_view itemName) {
    items.push_back(Item{std::string(itemName)});
}

SetsLog& SetsLog::Instance() {
    return engine::World::Current().Service<SetsLog>();
}

// The customisation catalogue must be built before this runs, because LoadSets files whatever
// items it holds at that moment. One unreadable file fails the whole set-up, and the sets read
// before it stay in the list.
bool SetsLog::RunSetup(std::string_view folder) {
    itemSets = {};
    sets.clear();
    for (const engine::DataFile* file : engine::Resources::Shared().LoadAllData(folder)) {
        SetAssetScript set;
        if (std::string unfit = ReadSetFile(*file, set); !unfit.empty()) {
            SetError("Set file " + file->path + " could not be read: " + unfit + ".");
            return SetupFailed();
        }
        // The list keeps the order in which the files were loaded, and GetItemRarityString counts
        // in that order.
        sets.push_back(std::move(set));
    }
    if (!LoadSets()) return SetupFailed();
    return true;
}

bool SetsLog::LoadSets() {
    // One set per file, its details made of its effects' texts.
    const SetCatalogue& bonuses = SetCatalogue::Instance();
    for (const SetAssetScript& file : sets) {
        // Such a file makes no set, though it stays in the file list and keeps its index there.
        if (file.setType == ItemSetTypes::NumOfSets) continue;
        std::optional<std::string> rarityName = RarityName(file.setType, file.name);
        if (!rarityName) return false;

        ItemSet set;
        set.setImage = file.setIcon;
        set.rarityName = std::move(*rarityName);
        set.rarityPriority = file.setRarity;
        for (const SetEffect& effect : file.setEffects) {
            // The description table is a separate lookup from the name table that ReadEffect used,
            // so a bonus can have a name and still lack a text. That ends the set-up.
            const auto text = bonuses.effectDescriptions.find(effect.effectName);
            if (text == bonuses.effectDescriptions.end()) {
                SetError("Set file " + file.name + " has effect " + BonusName(effect.effectName) +
                         ", which has no description.");
                return false;
            }
            set.setDetails += text->second;
            // Each text gets its own line, the last one included, so two effects give two line
            // ends and no effects give an empty text.
            set.setDetails += '\n';
        }
        itemSets[static_cast<size_t>(file.setType)].push_back(std::move(set));
    }

    for (std::vector<ItemSet>& kind : itemSets) {
        // Sorting must come before the items are filed, since set keys name a position in this
        // order: priorities 5, 1 and 3 become 1, 3 and 5, and position 1 is then the set with
        // priority 3. The stable sort keeps sets of equal priority in load order, so their
        // positions do not shift between runs over the same list.
        std::stable_sort(kind.begin(), kind.end(), [](const ItemSet& a, const ItemSet& b) {
            return a.rarityPriority < b.rarityPriority;
        });
    }

    // Items into sets. Evolution sets are found by name; the other kinds by the position their
    // rarity word names, so the set data must have a set at every position the keys use.
    std::vector<ItemSet>& evolution = itemSets[static_cast<size_t>(ItemSetTypes::Evolution)];
    const CustomisationCatalogue& catalogue = CustomisationCatalogue::Instance();
    // Slots numbered above Cloaks are not filed into sets.
    for (int slot = 0; slot <= CustomisationCatalogue::Cloaks; ++slot) {
        if (slot == CustomisationCatalogue::OffHand) continue;
        for (const CustItemDetails& item : catalogue.Items(slot)) {
            if (item.setNames.empty()) continue;
            // A cloak goes by its first key alone and into Evolution sets only. Further keys are
            // not read, and a first key that matches no set is no error.
            if (slot == CustomisationCatalogue::Cloaks) {
                for (ItemSet& set : evolution)
                    if (set.rarityName == item.setNames.front()) set.AddItem(item.nameKey);
                continue;
            }
            // Each key is tried in two ways: as the full name of an Evolution set, then split into
            // a kind word and a rarity word. One item can so land in several sets.
            for (const std::string& key : item.setNames) {
                for (ItemSet& set : evolution)
                    if (set.rarityName == key) set.AddItem(item.nameKey);

                // Part 0 exists for any text, so reading through the optional needs no test.
                const std::string_view word = *KeyPart(key, 0);
                const auto& words = set_tables::SetKeyWords;
                const auto kind =
                    std::find_if(words.begin(), words.end(),
                                 [&](const set_tables::KindWord& row) { return row.word == word; });
                // Not an error: the key may be the name of an Evolution set, handled just above.
                if (kind == words.end()) continue;
                // "Horns_Grand" gives the rarity "Grand", position 2 and so the third Horns set. A
                // key without "_", such as "Neck", stands for its own rarity: also position 2, but
                // among the Misc sets.
                const std::string_view rarity = KeyPart(key, 1).value_or(word);
                const int32_t position = ItemRarityStringIntConversion(rarity, word);
                std::vector<ItemSet>& kindSets = itemSets[static_cast<size_t>(kind->kind)];
                // With two sets of a kind, positions 0 and 1 exist and 2 fails. The negative test
                // comes first because the cast would turn -1 into a huge number. On failure, the
                // items filed so far stay in their sets.
                if (position < 0 || static_cast<size_t>(position) >= kindSets.size()) {
                    SetError("Item " + item.nameKey + " has set key " + key + ", but the " +
                             KindName(kind->kind) + " sets have no set at position " +
                             std::to_string(position) + ".");
                    return false;
                }
                kindSets[static_cast<size_t>(position)].AddItem(item.nameKey);
            }
        }
    }
    return true;
}

// The index counts the files in sets, not the sorted sets in itemSets, so a position from a set
// key must not be passed here. Gives an empty text when the file's name yields no rarity for
// setType.
std::string SetsLog::GetItemRarityString(ItemSetTypes setType, int setsArrayIndex) const {
    assert(setsArrayIndex >= 0 && setsArrayIndex < static_cast<int>(sets.size()) &&
           "set file index out of range");
    return RarityName(setType, sets[static_cast<size_t>(setsArrayIndex)].name).value_or("");
}

// Takes the position of the first row with this word. An unknown word is logged and gives 0, the
// same position as "Common", so the caller can't tell the two apart.
int32_t SetsLog::ItemRarityStringIntConversion(std::string_view rarity,
                                               std::string_view /*itemSetType*/) const {
    for (const set_tables::RarityPosition& row : set_tables::RarityPositions)
        if (row.word == rarity) return row.position;
    engine::Log::Error("Error! Rarity-Type: " + std::string(rarity) + " not found!");
    return 0;
}

}  // namespace murkle
