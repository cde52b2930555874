// The item sets' tables.
#include <array>

#include "game/catalogues/set_tables_internal.h"

namespace murkle::set_tables {
namespace {

using B = SetCatalogue::SetBonus;

// The array's length is fixed by BonusCount: a row too many does not compile, and a row too few
// leaves a zeroed last entry that fails the order check below.
constexpr std::array<Bonus, SetCatalogue::BonusCount> BonusRows = {{
    {B::coins_mini_addPercent, "coins_mini_addPercent",
     "Adds the amount of Coins rewarded by Minigame Stars."},
    {B::coins_idle_addAmount, "coins_idle_addAmount",
     "Adds bonus Coins for each hour the Murkle spends reaping souls."},
    {B::coins_idle_addPercent, "coins_idle_addPercent",
     "Increases Coins collect from your Murkle reaping souls by a percentage."},
    {B::coins_quest_addAmount, "coins_quest_addAmount",
     "Adds a bonus amount to quests with Coin rewards."},
    {B::coins_quest_addPercent, "coins_quest_addPercent",
     "Increases Coin rewards from Daily Quests by a percentage."},
    {B::coins_all_addAmount, "coins_all_addAmount",
     "All sources of Coins benefit from this bonus."},
    {B::coins_all_addPercent, "coins_all_addPercent",
     "All sources of Coins increase by this percentage."},
    {B::gems_idle_findFaster, "gems_idle_findFaster",
     "Your Murkle finds Gems faster while reaping souls."},
    {B::gems_quest_addPercent, "gems_quest_addPercent",
     "Increases Gem rewards from Daily Quests by a percentage."},
    {B::gems_all_addPercent, "gems_all_addPercent",
     "All sources of Gems increase by this percentage."},
    {B::motivation_maxHigher, "motivation_maxHigher",
     "Increases the maximum time your Murkle can be motivated for."},
}};

// Compares each row's enum value with its index at compile time: row 2 must hold the bonus whose
// value is 2, coins_idle_addPercent. This lets a bonus be used directly as an index.
constexpr bool InEnumOrder() {
    for (size_t i = 0; i < BonusRows.size(); ++i)
        if (static_cast<size_t>(BonusRows[i].bonus) != i) return false;
    return true;
}
static_assert(InEnumOrder(), "bonus rows must follow SetBonus");

// A method's position is its enum value, so reordering Methods moves the positions in the table
// below with it.
constexpr int32_t MethodPosition(Methods method) {
    return static_cast<int32_t>(method);
}

using M = Methods;

// Several words may share a position: "Distinctive" and "Fancy" both give 1. The words from
// "Neutral" on take theirs from Methods instead of a literal.
constexpr RarityPosition RarityRows[] = {
    {"Common", 0},
    {"Distinctive", 1},
    {"Respectable", 1},
    {"Dangerous", 1},
    {"Attractive", 1},
    {"Fancy", 1},
    {"Festive", 2},
    {"Grand", 2},
    {"Deadly", 2},
    {"Splendid", 2},
    {"Neck", 2},
    {"Special", 3},
    {"Pins", 3},
    {"Neutral", MethodPosition(M::Neutral)},
    {"Chase", MethodPosition(M::Chase)},
    {"Force", MethodPosition(M::Force)},
    {"Guide", MethodPosition(M::Guide)},
    {"ChaseForce", MethodPosition(M::ChaseForce)},
    {"ForceGuide", MethodPosition(M::ForceGuide)},
    {"GuideChase", MethodPosition(M::GuideChase)},
};

// Several words can lead to one kind: Hats, Pins and Neck all file under Misc.
constexpr KindWord KindWordRows[] = {
    {"Skulls", ItemSetTypes::Skulls}, {"Wings", ItemSetTypes::Wings},
    {"Horns", ItemSetTypes::Horns},   {"Scythes", ItemSetTypes::Scythes},
    {"Hats", ItemSetTypes::Misc},     {"Pins", ItemSetTypes::Misc},
    {"Neck", ItemSetTypes::Misc},
};

// to_array takes its length from the list, which lets the assert below catch a missing or extra
// name. It checks the count only, so the order must be kept in step with ItemSetTypes by hand.
constexpr auto KindNameRows =
    std::to_array<std::string_view>({"Evolution", "Horns", "Scythes", "Skulls", "Wings", "Misc"});
static_assert(KindNameRows.size() == SetsLog::KindCount);

}  // namespace

// These spans only view the arrays above, which last as long as the program. The header's extern
// declarations give them external linkage; a const at namespace scope would otherwise be private
// to its source file.
const std::span<const Bonus> Bonuses = BonusRows;
const std::span<const RarityPosition> RarityPositions = RarityRows;
const std::span<const KindWord> SetKeyWords = KindWordRows;
const std::span<const std::string_view> KindNames = KindNameRows;

}  // namespace murkle::set_tables
