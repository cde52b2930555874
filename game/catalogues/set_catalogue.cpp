// The set bonus texts.
#include "engine/core/world.h"
#include "game/catalogues/catalogues.h"
#include "game/catalogues/set_tables_internal.h"

namespace murkle {

SetCatalogue& SetCatalogue::Instance() {
    return engine::World::Current().Service<SetCatalogue>();
}

SetCatalogue::SetCatalogue() {
    GetSetData();
}

// Clears first because emplace would keep an old text for a bonus already present. LoadSets looks
// up the text of each set effect in this map.
void SetCatalogue::GetSetData() {
    effectDescriptions.clear();
    for (const set_tables::Bonus& row : set_tables::Bonuses)
        effectDescriptions.emplace(row.bonus, std::string(row.description));
}

}  // namespace murkle
