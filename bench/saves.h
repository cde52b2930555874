// Saves for the benchmarks: a new game's file made by the save tool, and a returning player's
// made from it (the tutorial long finished, souls to spend, dressed in a grown-up outfit on the
// temple background), last seen at a given time.
#pragma once

#include <cstdlib>
#include <string>

#include "engine/core/files.h"
#include "game/core/save_codec.h"

namespace bench {

inline bool WriteNewGameSave(const std::string& path) {
    return std::system((std::string(MURKLE_SAVE_TOOL) + " new '" + path + "'").c_str()) == 0;
}

inline bool WriteReturningSave(const std::string& path, engine::DateTime lastSeen,
                               std::string& error, int growth = 1) {
    if (!WriteNewGameSave(path)) {
        error = "could not make a save";
        return false;
    }
    std::vector<uint8_t> bytes;
    murkle::ReaperData d;
    if (!engine::ReadWholeFile(path, bytes, error) || !murkle::DecodeReaperData(bytes, d, error))
        return false;
    d.tutorialStage = 6;
    d.currencySouls = 3456;
    d.emotionalState = 4;
    // Body, skull, hat, horns, glasses, neck, wings and scythe (item indices per wearing point).
    const int outfit[10] = {21, 3, 16, -1, 3, 5, 22, 30, -1, 12};
    for (int i = 0; i < 10; ++i) {
        d.g_equipped[size_t(i)] = outfit[i] >= 0;
        d.g_itemID[size_t(i)] = outfit[i] >= 0 ? outfit[i] : 0;
    }
    d.bg_main_set = "06_bg_temple";
    d.prevDate = d.timeAtLastPat = d.timeAtCollectMinigame = lastSeen;
    // A save `growth` times the size: each category's list repeated with items of other names
    // (kept from later versions of the catalogue, say).
    for (murkle::CustomisationData& category : d.murkleCust) {
        const std::vector<murkle::ItemStatus> items = category.items;
        for (int copy = 1; copy < growth; ++copy)
            for (murkle::ItemStatus item : items) {
                if (item.itemName) *item.itemName += "_v" + std::to_string(copy);
                category.items.push_back(std::move(item));
            }
    }
    return engine::WriteFileAtomically(path, murkle::EncodeReaperData(d), error);
}

}  // namespace bench
