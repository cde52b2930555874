// What each item reward of the rank ladder unlocks: catalogue item keys. A family name stands for
// every variant of that family. The two-method cloaks belong to the paired bodies: Trap to
// ChaseForce, Discipline to ForceGuide, Lure to GuideChase. The scythe a method's quest gives is
// that method's scythe family, as "Scythe Chase" and "Scythe GuideChase" are: "Scythe Ice" (a
// Guide quest) the Guide scythes, "Scythes Spooky" (Trap) the ChaseForce ones and "Scythe
// Feathered" (Discipline) the ForceGuide ones; without them those twelve scythes could never be
// offered.
#include "game/quests/quest_tables_internal.h"

namespace murkle::quest_tables {

// Maps a reward name to the list of catalogue item keys it unlocks, from one table shared by all
// callers. A cloak name leads to a single key, while each skull, horn, wing and scythe name leads
// to four. CreateRankQuests copies its item reward names from the quest table as plain strings, so
// a name meant for lookup here has to match letter for letter. That includes the uneven ones:
// "Ram" and "Elk" have no "Horns" in front, "Scythes Spooky" is plural, and "Horns Jackelope" is
// spelt differently from its item keys.
const std::map<std::string, std::vector<std::string>, std::less<>>& RewardItems() {
    // Built on the first call and shared by later ones; the language makes that first construction
    // happen once even with several threads. Because of std::less<>, find accepts a
    // std::string_view without making a temporary std::string. Names must be unique: if one is
    // listed twice, the map keeps the first list and silently drops the second, so further
    // variants belong inside the existing list. The map sorts by name, so walking it does not
    // follow the grouping below: "Cloak Chase 1" comes before "Cloak Neutral 2", and "Elk" falls
    // between the cloaks and the horns.
    static const std::map<std::string, std::vector<std::string>, std::less<>> items = {
        // Cloaks (body models)
        {"Cloak Neutral 2", {"1_cloak_2_n"}},
        {"Cloak Neutral 3", {"1_cloak_3_n"}},
        {"Cloak Chase 1", {"2_cloak_1_c"}},
        {"Cloak Chase 2", {"2_cloak_2_c"}},
        {"Cloak Chase 3", {"2_cloak_3_c"}},
        {"Cloak Force 1", {"3_cloak_1_f"}},
        {"Cloak Force 2", {"3_cloak_2_f"}},
        {"Cloak Force 3", {"3_cloak_3_f"}},
        {"Cloak Guide 1", {"4_cloak_1_g"}},
        {"Cloak Guide 2", {"4_cloak_2_g"}},
        {"Cloak Guide 3", {"4_cloak_3_g"}},
        {"Cloak Trap 1", {"5_cloak_1_cf"}},
        {"Cloak Trap 2", {"5_cloak_2_cf"}},
        {"Cloak Trap 3", {"5_cloak_3_cf"}},
        {"Cloak Discipline 1", {"6_cloak_1_fg"}},
        {"Cloak Discipline 2", {"6_cloak_2_fg"}},
        {"Cloak Discipline 3", {"6_cloak_3_fg"}},
        {"Cloak Lure 1", {"7_cloak_1_gc"}},
        {"Cloak Lure 2", {"7_cloak_2_gc"}},
        {"Cloak Lure 3", {"7_cloak_3_gc"}},

        // Skulls
        {"Skull Storm",
         {"021_skull_strm_std", "022_skull_strm_tat", "023_skull_strm_san", "024_skull_strm_spc"}},
        {"Skull Wrath",
         {"031_skull_wrth_std", "032_skull_wrth_tat", "033_skull_wrth_san", "034_skull_wrth_spc"}},
        {"Skull Sharp",
         {"041_skull_shrp_std", "042_skull_shrp_tat", "043_skull_shrp_san", "044_skull_shrp_spc"}},
        {"Skull Plague",
         {"051_skull_plag_std", "052_skull_plag_tat", "053_skull_plag_san", "054_skull_plag_spc"}},
        {"Skull Cute",
         {"061_skull_cute_std", "062_skull_cute_tat", "063_skull_cute_san", "064_skull_cute_spc"}},
        {"Skull Insect",
         {"071_skull_inst_std", "072_skull_inst_tat", "073_skull_inst_san", "074_skull_inst_spc"}},

        // Horns
        {"Horns Antlers",
         {"021_horns_antler_standard", "022_horns_antler_dark", "023_horns_antler_fancy",
          "024_horns_antler_special"}},
        {"Ram",
         {"031_horns_ram_standard", "032_horns_ram_dark", "033_horns_ram_fancy",
          "034_horns_ram_special"}},
        {"Horns Demon",
         {"041_horns_demon_standard", "042_horns_demon_dark", "043_horns_demon_fancy",
          "044_horns_demon_special"}},
        {"Horns Gazelle",
         {"051_horns_gazelle_standard", "052_horns_gazelle_dark", "053_horns_gazelle_fancy",
          "054_horns_gazelle_special"}},
        {"Horns Jackelope",
         {"081_horns_jackalope_standard", "082_horns_jackalope_dark", "083_horns_jackalope_fancy",
          "084_horns_jackalope_special"}},
        {"Elk",
         {"091_horns_elk_standard", "092_horns_elk_dark", "093_horns_elk_fancy",
          "094_horns_elk_special"}},
        {"Horns Antelope",
         {"101_horns_antelope_standard", "102_horns_antelope_dark", "103_horns_antelope_fancy",
          "104_horns_antelope_special"}},

        // Wings
        {"Wings Tattered",
         {"021_wings_medTatter_white", "022_wings_medTatter_black", "023_wings_medTatter_evolution",
          "024_wings_medTatter_special"}},
        {"Wings Large-Feathered",
         {"031_wings_lrgFeather_white", "032_wings_lrgFeather_black",
          "033_wings_lrgFeather_evolution", "034_wings_lrgFeather_special"}},
        {"Wings SmallBat",
         {"041_wings_smlBat_white", "042_wings_smlBat_black", "043_wings_smlBat_evolution",
          "044_wings_smlBat_special"}},
        {"Wings Large Bat",
         {"051_wings_lrgBat_white", "052_wings_lrgBat_black", "053_wings_lrgBat_evolution",
          "054_wings_lrgBat_special"}},
        {"Wings Faerie",
         {"061_wings_faerie_white", "062_wings_faerie_black", "063_wings_faerie_evolution",
          "064_wings_faerie_special"}},
        {"Wings Silky",
         {"091_wings_silky_white", "092_wings_silky_black", "093_wings_silky_evolution",
          "094_wings_silky_special"}},
        {"Wings Energy",
         {"101_wings_energy_white", "102_wings_energy_black", "103_wings_energy_evolution",
          "104_wings_energy_special"}},

        // Scythes
        {"Scythe Chase",
         {"021_scythe_c_std", "022_scythe_c_ext", "023_scythe_c_spc", "024_scythe_c_evo"}},
        {"Scythe Force",
         {"031_scythe_f_std", "032_scythe_f_ext", "033_scythe_f_spc", "034_scythe_f_evo"}},
        {"Scythe Ice",
         {"041_scythe_g_std", "042_scythe_g_ext", "043_scythe_g_spc", "044_scythe_g_evo"}},
        {"Scythes Spooky",
         {"051_scythe_cf_std", "052_scythe_cf_ext", "053_scythe_cf_spc", "054_scythe_cf_evo"}},
        {"Scythe Feathered",
         {"061_scythe_fg_std", "062_scythe_fg_ext", "063_scythe_fg_spc", "064_scythe_fg_evo"}},
        {"Scythe GuideChase",
         {"071_scythe_gc_std", "072_scythe_gc_ext", "073_scythe_gc_spc", "074_scythe_gc_evo"}},
        {"Scythe Moon",
         {"101_scythe_moon_std", "102_scythe_moon_ext", "103_scythe_moon_spc",
          "104_scythe_moon_evo"}},
    };
    // The reference and the key lists in it stay valid until the program ends, so callers need no
    // copy. The map is const, which rules out operator[]; use find and compare with end() before
    // reading, since an unknown name has no entry. For example, find("Ram") gives four keys in the
    // order written, from 031_horns_ram_standard to 034_horns_ram_special, while find("ram") gives
    // end(), because the comparison is case-sensitive.
    return items;
}

}  // namespace murkle::quest_tables
