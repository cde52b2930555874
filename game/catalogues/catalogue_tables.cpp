// The customisation items, slot by slot in display order: key, souls, gems, set keys, start flags.
#include "game/catalogues/catalogue_tables_internal.h"

namespace murkle::catalogue_tables {
namespace {

// Slot 0, "Skulls".
constexpr ItemRow SkullRows[] = {
    {"011_skull_stnd_std", 0, 0, {"Skulls_Common"}, AP},
    {"012_skull_stnd_tat", 500, 0, {"Skulls_Distinctive"}, A},
    {"013_skull_stnd_san", 900, 0, {"Skulls_Festive"}, A},
    {"014_skull_stnd_spc", 0, 10, {"Skulls_Special", "Neutral"}, A},
    {"021_skull_strm_std", 500, 0, {"Skulls_Common"}, Neither},
    {"022_skull_strm_tat", 950, 0, {"Skulls_Distinctive"}, Neither},
    {"023_skull_strm_san", 1800, 0, {"Skulls_Festive"}, Neither},
    {"024_skull_strm_spc", 0, 55, {"Skulls_Special", "Chase"}, Neither},
    {"031_skull_wrth_std", 575, 0, {"Skulls_Common"}, Neither},
    {"032_skull_wrth_tat", 1000, 0, {"Skulls_Distinctive"}, Neither},
    {"033_skull_wrth_san", 1825, 0, {"Skulls_Festive"}, Neither},
    {"034_skull_wrth_spc", 0, 60, {"Skulls_Special", "Force"}, Neither},
    {"041_skull_shrp_std", 350, 0, {"Skulls_Common"}, Neither},
    {"042_skull_shrp_tat", 675, 0, {"Skulls_Distinctive"}, Neither},
    {"043_skull_shrp_san", 1050, 0, {"Skulls_Festive"}, Neither},
    {"044_skull_shrp_spc", 0, 40, {"Skulls_Special", "Guide"}, Neither},
    {"051_skull_plag_std", 300, 0, {"Skulls_Common"}, Neither},
    {"052_skull_plag_tat", 725, 0, {"Skulls_Distinctive"}, Neither},
    {"053_skull_plag_san", 1150, 0, {"Skulls_Festive"}, Neither},
    {"054_skull_plag_spc", 0, 50, {"Skulls_Special", "ChaseForce"}, Neither},
    {"061_skull_cute_std", 550, 0, {"Skulls_Common"}, Neither},
    {"062_skull_cute_tat", 975, 0, {"Skulls_Distinctive"}, Neither},
    {"063_skull_cute_san", 1775, 0, {"Skulls_Festive"}, Neither},
    {"064_skull_cute_spc", 0, 55, {"Skulls_Special", "ForceGuide"}, Neither},
    {"071_skull_inst_std", 450, 0, {"Skulls_Common"}, Neither},
    {"072_skull_inst_tat", 925, 0, {"Skulls_Distinctive"}, Neither},
    {"073_skull_inst_san", 1575, 0, {"Skulls_Festive"}, Neither},
    {"074_skull_inst_spc", 0, 50, {"Skulls_Special", "GuideChase"}, Neither},
    {"081_skull_smll_std", 100, 0, {"Skulls_Common"}, A},
    {"082_skull_smll_tat", 550, 0, {"Skulls_Distinctive"}, A},
    {"083_skull_smll_san", 950, 0, {"Skulls_Festive"}, A},
    {"084_skull_smll_spc", 0, 20, {"Skulls_Special"}, A},
    {"091_skull_ogre_std", 100, 0, {"Skulls_Common"}, A},
    {"092_skull_ogre_tat", 575, 0, {"Skulls_Distinctive"}, A},
    {"093_skull_ogre_san", 1000, 0, {"Skulls_Festive"}, A},
    {"094_skull_ogre_spc", 0, 20, {"Skulls_Special"}, A},
    {"101_skull_spkj_std", 175, 0, {"Skulls_Common"}, A},
    {"102_skull_spkj_tat", 525, 0, {"Skulls_Distinctive"}, A},
    {"103_skull_spkj_san", 975, 0, {"Skulls_Festive"}, A},
    {"104_skull_spkj_spc", 0, 50, {"Skulls_Special"}, A},
};
// Ten families of four variants give 40 rows, and the three digits of a key give its place:
// (family - 1) * 4 + (variant - 1), so "064_skull_cute_spc" sits at 5 * 4 + 3 = 23. That place is
// the item index which saved status lists follow, so a row put in the middle shifts the meaning of
// the entries after it. The assert stops a build with a lost or extra row, but it cannot notice
// two rows that swapped places.
static_assert(std::size(SkullRows) == 40);

// Slot 1, "Hats".
constexpr ItemRow HatRows[] = {
    {"011_hats_tophat_black", 120, 0, {"Hats_Common"}, A},
    {"012_hats_tophat_blackRed", 160, 0, {"Hats_Common"}, A},
    {"013_hats_tophat_whiteGold", 200, 0, {"Hats_Common"}, A},
    {"014_hats_tophat_patches", 600, 0, {"Hats_Fancy"}, A},
    {"015_hats_tophat_classical", 700, 0, {"Hats_Fancy"}, A},
    {"016_hats_tophat_retro", 800, 0, {"Hats_Fancy"}, A},
    {"021_hats_bow_redDots", 140, 0, {"Hats_Common"}, A},
    {"022_hats_bow_blueStripes", 150, 0, {"Hats_Common"}, A},
    {"023_hats_bow_whiteGold", 180, 0, {"Hats_Common"}, A},
    {"024_hats_bow_patches", 400, 0, {"Hats_Fancy"}, A},
    {"025_hats_bow_classical", 440, 0, {"Hats_Fancy"}, A},
    {"026_hats_bow_retro", 560, 0, {"Hats_Fancy"}, A},
    {"031_hats_snapback_RIP", 200, 0, {"Hats_Common"}, A},
    {"032_hats_snapback_YOLO", 240, 0, {"Hats_Common"}, A},
    {"033_hats_snapback_ReapeR", 220, 0, {"Hats_Fancy"}, A},
    {"034_hats_snapback_LIT", 500, 0, {"Hats_Fancy"}, A},
    {"035_hats_snapback_sorry", 600, 0, {"Hats_Common"}, A},
    {"036_hats_snapback_purgatory", 800, 0, {"Hats_Fancy"}, A},
    {"041_hats_crown_gold", 320, 0, {"Hats_Common"}, A},
    {"042_hats_crown_silver", 280, 0, {"Hats_Common"}, A},
    {"043_hats_crown_redBlack", 300, 0, {"Hats_Fancy"}, A},
    {"044_hats_crown_cracked", 620, 0, {"Hats_Fancy"}, A},
    {"045_hats_crown_glowvex", 760, 0, {"Hats_Common"}, A},
    {"046_hats_crown_cake", 1000, 0, {"Hats_Fancy"}, A},
};
// Four families of six variants, the same six that HatFamily has room for, so an index is (family
// - 1) * 6 + (variant - 1): "035_hats_snapback_sorry" is 2 * 6 + 4 = 16. The set key does not
// follow from the variant digit here. Variant 5 is Hats_Fancy for the top hat but Hats_Common for
// the snapback, so it has to be read from the row.
static_assert(std::size(HatRows) == 24);

// Slot 2, "Horns".
constexpr ItemRow HornRows[] = {
    {"011_horns_round_standard", 50, 0, {"Horns_Common"}, A},
    {"012_horns_round_dark", 425, 0, {"Horns_Common"}, A},
    {"013_horns_round_fancy", 650, 0, {"Horns_Respectable"}, A},
    {"014_horns_round_special", 0, 15, {"Horns_Grand"}, A},
    {"021_horns_antler_standard", 300, 0, {"Horns_Common"}, Neither},
    {"022_horns_antler_dark", 500, 0, {"Horns_Common"}, Neither},
    {"023_horns_antler_fancy", 800, 0, {"Horns_Respectable"}, Neither},
    {"024_horns_antler_special", 0, 35, {"Horns_Grand", "Chase"}, Neither},
    {"031_horns_ram_standard", 800, 0, {"Horns_Common"}, Neither},
    {"032_horns_ram_dark", 1100, 0, {"Horns_Common"}, Neither},
    {"033_horns_ram_fancy", 1575, 0, {"Horns_Respectable"}, Neither},
    {"034_horns_ram_special", 0, 70, {"Horns_Grand", "Guide"}, Neither},
    {"041_horns_demon_standard", 250, 0, {"Horns_Common"}, Neither},
    {"042_horns_demon_dark", 475, 0, {"Horns_Common"}, Neither},
    {"043_horns_demon_fancy", 725, 0, {"Horns_Respectable"}, Neither},
    {"044_horns_demon_special", 0, 20, {"Horns_Grand"}, Neither},
    {"051_horns_gazelle_standard", 750, 0, {"Horns_Common"}, Neither},
    {"052_horns_gazelle_dark", 1000, 0, {"Horns_Common"}, Neither},
    {"053_horns_gazelle_fancy", 1550, 0, {"Horns_Respectable"}, Neither},
    {"054_horns_gazelle_special", 0, 55, {"Horns_Grand", "GuideChase"}, Neither},
    {"061_horns_dragon_standard", 600, 0, {"Horns_Common"}, A},
    {"062_horns_dragon_dark", 875, 0, {"Horns_Common"}, A},
    {"063_horns_dragon_fancy", 1125, 0, {"Horns_Respectable"}, A},
    {"064_horns_dragon_special", 0, 50, {"Horns_Grand", "ForceGuide"}, A},
    {"071_horns_bison_standard", 200, 0, {"Horns_Common"}, A},
    {"072_horns_bison_dark", 400, 0, {"Horns_Common"}, A},
    {"073_horns_bison_fancy", 700, 0, {"Horns_Respectable"}, A},
    {"074_horns_bison_special", 0, 20, {"Horns_Grand"}, A},
    {"081_horns_jackalope_standard", 775, 0, {"Horns_Common"}, Neither},
    {"082_horns_jackalope_dark", 950, 0, {"Horns_Common"}, Neither},
    {"083_horns_jackalope_fancy", 1450, 0, {"Horns_Respectable"}, Neither},
    {"084_horns_jackalope_special", 0, 40, {"Horns_Grand", "ChaseForce"}, Neither},
    {"091_horns_elk_standard", 625, 0, {"Horns_Common"}, Neither},
    {"092_horns_elk_dark", 900, 0, {"Horns_Common"}, Neither},
    {"093_horns_elk_fancy", 1325, 0, {"Horns_Respectable"}, Neither},
    {"094_horns_elk_special", 0, 65, {"Horns_Grand", "Force"}, Neither},
    {"101_horns_antelope_standard", 650, 0, {"Horns_Common"}, Neither},
    {"102_horns_antelope_dark", 925, 0, {"Horns_Common"}, Neither},
    {"103_horns_antelope_fancy", 1500, 0, {"Horns_Respectable"}, Neither},
    {"104_horns_antelope_special", 0, 60, {"Horns_Grand", "Neutral"}, Neither},
};
// Ten families of four. The first two variants share Horns_Common, which makes that set 20 items
// against 10 each for Horns_Respectable and Horns_Grand. Seven of the gem-priced fourth variants
// carry a second key, which files one item into two sets: "024_horns_antler_special" counts toward
// both Horns_Grand and Chase. No row has the P flag, so a new game starts without owned horns.
static_assert(std::size(HornRows) == 40);

// Slot 4, "Glasses".
constexpr ItemRow GlassesRows[] = {
    {"011_glasses_monocle", 500, 0, {"Glasses"}, A},
    {"021_glasses_sunnies", 500, 0, {"Glasses"}, A},
    {"031_glasses_yolo", 500, 0, {"Glasses"}, A},
    {"032_glasses_eyePatch", 500, 0, {"Glasses"}, A},
    {"041_glasses_nerdy", 500, 0, {"Glasses"}, A},
};
// These keys form no regular grid: family 03 has two variants and the others one. An index
// therefore cannot be worked out from the digits and comes only from the row's position, as with
// "032_glasses_eyePatch" at 3 and "041_glasses_nerdy" at 4.
static_assert(std::size(GlassesRows) == 5);

// Slot 5, "Neck".
constexpr ItemRow NeckRows[] = {
    {"011_neck_bowtie", 400, 0, {"Neck"}, A},    {"021_neck_collartie", 440, 0, {"Neck"}, A},
    {"031_neck_tie", 500, 0, {"Neck"}, A},       {"041_neck_scarf", 200, 0, {"Neck"}, A},
    {"051_neck_feathers", 240, 0, {"Neck"}, A},  {"061_neck_flowers", 300, 0, {"Neck"}, A},
    {"071_neck_hourglass", 200, 0, {"Neck"}, A}, {"081_neck_skulls", 240, 0, {"Neck"}, A},
    {"091_neck_teeth", 300, 0, {"Neck"}, A},
};
// The rows are laid out two to a line and read across before down, so "071_neck_hourglass" is
// index 6. Each family has a single variant, which makes the index the first two digits minus one.
static_assert(std::size(NeckRows) == 9);

// Slot 6, "Wings".
constexpr ItemRow WingRows[] = {
    {"011_wings_smlFeather_white", 0, 0, {"Wings_Common"}, AP},
    {"012_wings_smlFeather_black", 400, 0, {"Wings_Common"}, A},
    {"013_wings_smlFeather_evolution", 650, 0, {"Wings_Attractive"}, A},
    {"014_wings_smlFeather_special", 0, 30, {"Wings_Splendid"}, A},
    {"021_wings_medTatter_white", 1000, 0, {"Wings_Common"}, Neither},
    {"022_wings_medTatter_black", 1250, 0, {"Wings_Common"}, Neither},
    {"023_wings_medTatter_evolution", 2075, 0, {"Wings_Attractive", "Neutral"}, Neither},
    {"024_wings_medTatter_special", 0, 80, {"Wings_Splendid"}, Neither},
    {"031_wings_lrgFeather_white", 950, 0, {"Wings_Common"}, Neither},
    {"032_wings_lrgFeather_black", 1325, 0, {"Wings_Common"}, Neither},
    {"033_wings_lrgFeather_evolution", 2125, 0, {"Wings_Attractive", "Guide"}, Neither},
    {"034_wings_lrgFeather_special", 0, 90, {"Wings_Splendid"}, Neither},
    {"041_wings_smlBat_white", 500, 0, {"Wings_Common"}, Neither},
    {"042_wings_smlBat_black", 900, 0, {"Wings_Common"}, Neither},
    {"043_wings_smlBat_evolution", 110, 0, {"Wings_Attractive", "GuideChase"}, Neither},
    {"044_wings_smlBat_special", 0, 55, {"Wings_Splendid"}, Neither},
    {"051_wings_lrgBat_white", 975, 0, {"Wings_Common"}, Neither},
    {"052_wings_lrgBat_black", 1400, 0, {"Wings_Common"}, Neither},
    {"053_wings_lrgBat_evolution", 2150, 0, {"Wings_Attractive", "Force"}, Neither},
    {"054_wings_lrgBat_special", 0, 100, {"Wings_Splendid"}, Neither},
    {"061_wings_faerie_white", 875, 0, {"Wings_Common"}, Neither},
    {"062_wings_faerie_black", 1350, 0, {"Wings_Common"}, Neither},
    {"063_wings_faerie_evolution", 2100, 0, {"Wings_Attractive", "ForceGuide"}, Neither},
    {"064_wings_faerie_special", 0, 120, {"Wings_Splendid"}, Neither},
    {"071_wings_butterfly_white", 800, 0, {"Wings_Common"}, A},
    {"072_wings_butterfly_black", 1075, 0, {"Wings_Common"}, A},
    {"073_wings_butterfly_evolution", 1675, 0, {"Wings_Attractive"}, A},
    {"074_wings_butterfly_special", 0, 110, {"Wings_Splendid"}, A},
    {"081_wings_insect_white", 400, 0, {"Wings_Common"}, A},
    {"082_wings_insect_black", 600, 0, {"Wings_Common"}, A},
    {"083_wings_insect_evolution", 900, 0, {"Wings_Attractive"}, A},
    {"084_wings_insect_special", 0, 45, {"Wings_Splendid"}, A},
    {"091_wings_silky_white", 725, 0, {"Wings_Common"}, Neither},
    {"092_wings_silky_black", 1000, 0, {"Wings_Common"}, Neither},
    {"093_wings_silky_evolution", 1525, 0, {"Wings_Attractive", "ChaseForce"}, Neither},
    {"094_wings_silky_special", 0, 65, {"Wings_Splendid"}, Neither},
    {"101_wings_energy_white", 675, 0, {"Wings_Common"}, Neither},
    {"102_wings_energy_black", 900, 0, {"Wings_Common"}, Neither},
    {"103_wings_energy_evolution", 1700, 0, {"Wings_Attractive", "Chase"}, Neither},
    {"104_wings_energy_special", 0, 60, {"Wings_Splendid"}, Neither},
};
// Wings put the second set key on the third variant, which is sold for souls, while skulls, horns
// and scythes put it on the fourth, which is sold for gems. The Chase wings are thus
// "103_wings_energy_evolution" at 1700 souls, and "104_wings_energy_special" counts toward
// Wings_Splendid alone. Copying rows from another slot as a pattern would move an item into the
// wrong set.
static_assert(std::size(WingRows) == 40);

// Slot 7, "Scythes".
constexpr ItemRow ScytheRows[] = {
    {"011_scythe_n_std", 0, 0, {"Scythes_Common"}, AP},
    {"012_scythe_n_ext", 400, 0, {"Scythes_Common"}, A},
    {"013_scythe_n_spc", 650, 0, {"Scythes_Dangerous"}, A},
    {"014_scythe_n_evo", 0, 40, {"Scythes_Deadly", "Neutral"}, A},
    {"021_scythe_c_std", 675, 0, {"Scythes_Common"}, Neither},
    {"022_scythe_c_ext", 1125, 0, {"Scythes_Common"}, Neither},
    {"023_scythe_c_spc", 1700, 0, {"Scythes_Dangerous"}, Neither},
    {"024_scythe_c_evo", 0, 75, {"Scythes_Deadly", "Chase"}, Neither},
    {"031_scythe_f_std", 450, 0, {"Scythes_Common"}, Neither},
    {"032_scythe_f_ext", 850, 0, {"Scythes_Common"}, Neither},
    {"033_scythe_f_spc", 1050, 0, {"Scythes_Dangerous"}, Neither},
    {"034_scythe_f_evo", 0, 60, {"Scythes_Deadly", "Force"}, Neither},
    {"041_scythe_g_std", 650, 0, {"Scythes_Common"}, Neither},
    {"042_scythe_g_ext", 1150, 0, {"Scythes_Common"}, Neither},
    {"043_scythe_g_spc", 1575, 0, {"Scythes_Dangerous"}, Neither},
    {"044_scythe_g_evo", 0, 70, {"Scythes_Deadly", "Guide"}, Neither},
    {"051_scythe_cf_std", 700, 0, {"Scythes_Common"}, Neither},
    {"052_scythe_cf_ext", 1100, 0, {"Scythes_Common"}, Neither},
    {"053_scythe_cf_spc", 1675, 0, {"Scythes_Dangerous"}, Neither},
    {"054_scythe_cf_evo", 0, 80, {"Scythes_Deadly", "ChaseForce"}, Neither},
    {"061_scythe_fg_std", 750, 0, {"Scythes_Common"}, Neither},
    {"062_scythe_fg_ext", 1025, 0, {"Scythes_Common"}, Neither},
    {"063_scythe_fg_spc", 1625, 0, {"Scythes_Dangerous"}, Neither},
    {"064_scythe_fg_evo", 0, 85, {"Scythes_Deadly", "ForceGuide"}, Neither},
    {"071_scythe_gc_std", 725, 0, {"Scythes_Common"}, Neither},
    {"072_scythe_gc_ext", 1200, 0, {"Scythes_Common"}, Neither},
    {"073_scythe_gc_spc", 1850, 0, {"Scythes_Dangerous"}, Neither},
    {"074_scythe_gc_evo", 0, 90, {"Scythes_Deadly", "GuideChase"}, Neither},
    {"081_scythe_umbrella_std", 275, 0, {"Scythes_Common"}, A},
    {"082_scythe_umbrella_ext", 600, 0, {"Scythes_Common"}, A},
    {"083_scythe_umbrella_spc", 900, 0, {"Scythes_Dangerous"}, A},
    {"084_scythe_umbrella_evo", 0, 55, {"Scythes_Deadly"}, A},
    {"091_scythe_curved_std", 250, 0, {"Scythes_Common"}, A},
    {"092_scythe_curved_ext", 650, 0, {"Scythes_Common"}, A},
    {"093_scythe_curved_spc", 950, 0, {"Scythes_Dangerous"}, A},
    {"094_scythe_curved_evo", 0, 50, {"Scythes_Deadly"}, A},
    {"101_scythe_moon_std", 775, 0, {"Scythes_Common"}, Neither},
    {"102_scythe_moon_ext", 1100, 0, {"Scythes_Common"}, Neither},
    {"103_scythe_moon_spc", 1600, 0, {"Scythes_Dangerous"}, Neither},
    {"104_scythe_moon_evo", 0, 110, {"Scythes_Deadly"}, Neither},
    {"111_scythe_notch_std", 250, 0, {}, A},
    {"112_scythe_notch_ext", 550, 0, {}, A},
    {"113_scythe_notch_spc", 850, 0, {}, A},
    {"114_scythe_notch_evo", 0, 45, {}, A},
};
// Eleven families of four, one more than the other four-variant slots. The last family starts at
// index (11 - 1) * 4 = 40, so it leaves the indexes of the first forty rows alone. Its empty
// braces value-initialise both set keys to empty views, which marks the four notch scythes as
// belonging to no set; they can still be bought like the rest.
static_assert(std::size(ScytheRows) == 44);

// Slot 9, "Cloaks".
constexpr ItemRow CloakRows[] = {
    {"1_cloak_0", 1, 0, {}, AP},
    {"1_cloak_1_n", 0, 0, {"Neutral"}, P},
    {"1_cloak_2_n", 0, 0, {"Neutral"}, P},
    {"1_cloak_3_n", 0, 0, {"Neutral"}, P},
    {"2_cloak_1_c", 0, 0, {"Chase"}, P},
    {"2_cloak_2_c", 0, 0, {"Chase"}, P},
    {"2_cloak_3_c", 0, 0, {"Chase"}, P},
    {"3_cloak_1_f", 0, 0, {"Force"}, P},
    {"3_cloak_2_f", 0, 0, {"Force"}, P},
    {"3_cloak_3_f", 0, 0, {"Force"}, P},
    {"4_cloak_1_g", 0, 0, {"Guide"}, P},
    {"4_cloak_2_g", 0, 0, {"Guide"}, P},
    {"4_cloak_3_g", 0, 0, {"Guide"}, P},
    {"5_cloak_1_cf", 0, 0, {"ChaseForce"}, P},
    {"5_cloak_2_cf", 0, 0, {"ChaseForce"}, P},
    {"5_cloak_3_cf", 0, 0, {"ChaseForce"}, P},
    {"6_cloak_1_fg", 0, 0, {"ForceGuide"}, P},
    {"6_cloak_2_fg", 0, 0, {"ForceGuide"}, P},
    {"6_cloak_3_fg", 0, 0, {"ForceGuide"}, P},
    {"7_cloak_1_gc", 0, 0, {"GuideChase"}, P},
    {"7_cloak_2_gc", 0, 0, {"GuideChase"}, P},
    {"7_cloak_3_gc", 0, 0, {"GuideChase"}, P},
};
// One row without a method or rank suffix, then seven methods of three ranks: 1 + 7 * 3 = 22. A
// ranked cloak's index is 1 + (method - 1) * 3 + (rank - 1), so "4_cloak_2_g" is 1 + 9 + 1 = 11.
// The ranked rows have P without A: owned from the start yet not listed. Each method's three
// cloaks join one skull, one pair of horns, one pair of wings and one scythe under the same set
// key, seven items in all.
static_assert(std::size(CloakRows) == 22);

// Slot 10, "Backgrounds".
constexpr ItemRow BackgroundRows[] = {
    {"01_bg_grave", 0, 0, {}, AP},  {"02_bg_moon", 0, 20, {}, A},   {"03_bg_forest", 0, 50, {}, A},
    {"04_bg_cliff", 0, 100, {}, A}, {"05_bg_beach", 0, 100, {}, A}, {"06_bg_temple", 0, 100, {}, A},
};
// Each index is the key's number minus one, so "04_bg_cliff" is 3. A zero in both price columns
// means the item is not for sale, which works for "01_bg_grave" because AP makes it owned already.
// Across the tables, each row priced 0 and 0 has the P flag; without it the item would have no
// price to be bought at.
static_assert(std::size(BackgroundRows) == 6);

}  // namespace

// A constexpr variable at namespace scope normally has internal linkage. The extern declaration in
// the included header comes first and gives this one external linkage, so the builders can link to
// it while the row array stays private to this file.
constexpr std::span<const ItemRow> SkullItems{SkullRows};
// The span takes its length, 24, from the array's type, so a new hat row reaches the readers
// without a second edit here. Only the assert beside the rows needs its number raised.
constexpr std::span<const ItemRow> HatItems{HatRows};
// The name has to match its extern declaration exactly. Renamed here alone, it would become a
// separate internal constant, and code using the header's name would fail to link.
constexpr std::span<const ItemRow> HornItems{HornRows};
// Slot 3, Pins, has no items and so no span between Horns and this one. Nothing in the order of
// these definitions encodes a slot number.
constexpr std::span<const ItemRow> GlassesItems{GlassesRows};
// The span owns nothing. It stays valid because the rows have static storage and their string
// views point at literals, which both live as long as the program.
constexpr std::span<const ItemRow> NeckItems{NeckRows};
// One row holds an item's prices as well as its start flags, so the item table and the new-game
// defaults can draw on the same entry and keep the same keys.
constexpr std::span<const ItemRow> WingItems{WingRows};
// Keys must be unique across all the spans, because purchaseDefaults is a single map and its build
// fails at a repeated key. The slot word keeps "011_scythe_n_std" apart from "011_skull_stnd_std".
constexpr std::span<const ItemRow> ScytheItems{ScytheRows};
// Start values are bits, with AP = 1 | 2 = 3, so ownership is tested with a mask. Comparing for
// equality with P would miss "1_cloak_0", which is AP.
constexpr std::span<const ItemRow> CloakItems{CloakRows};
// A key added to any of these spans also needs a path in the AssetLoader's model table,
// backgrounds included, or CreateMurkleCustomisationArray returns false at that item. Constant
// initialisation makes the spans ready before any start-up code runs.
constexpr std::span<const ItemRow> BackgroundItems{BackgroundRows};

}  // namespace murkle::catalogue_tables
