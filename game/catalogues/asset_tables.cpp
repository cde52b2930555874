// The asset address data: every picture path, and the words each model path is built from.
#include "game/catalogues/asset_tables_internal.h"

namespace murkle::asset_tables {
namespace {

// Paths are written out in full because they do not follow from the keys: "btn_custom_offhand"
// leads to "icon_custom_handitem". Keys must be unique, or sprite setup fails at the repeat.
constexpr Address SpriteRows[] = {
    {"bg_chase", "ArtAssets/Sprites/Backgrounds/bg_chase_minigame"},
    {"bg_force", "ArtAssets/Sprites/Backgrounds/bg_force_minigame"},
    {"bg_guide", "ArtAssets/Sprites/Backgrounds/bg_guide_minigame"},
    {"01_bg_grave", "ArtAssets/Sprites/Backgrounds/Prefab_SeparatedBGs/bg_grave_deco_BG"},
    {"02_bg_moon", "ArtAssets/Sprites/Backgrounds/Prefab_SeparatedBGs/bg_moon_deco_BG"},
    {"03_bg_forest", "ArtAssets/Sprites/Backgrounds/Prefab_SeparatedBGs/bg_forest_deco_BG"},
    {"04_bg_cliff", "ArtAssets/Sprites/Backgrounds/Prefab_SeparatedBGs/bg_cliff_deco_BG"},
    {"05_bg_beach", "ArtAssets/Sprites/Backgrounds/Prefab_SeparatedBGs/bg_beach_deco_BG"},
    {"06_bg_temple", "ArtAssets/Sprites/Backgrounds/Prefab_SeparatedBGs/bg_temple_deco_BG"},
    {"bg_fire", "ArtAssets/Sprites/Backgrounds/bg_fire_deco"},
    {"bg_skull", "ArtAssets/Sprites/Backgrounds/Skullcircle_Background"},
    {"pnl_chase", "ArtAssets/Sprites/UI/PanelOverlays/pnl_chase_placeholder"},
    {"pnl_force", "ArtAssets/Sprites/UI/PanelOverlays/pnl_force_placeholder"},
    {"pnl_guide", "ArtAssets/Sprites/UI/PanelOverlays/pnl_guide_placeholder"},
    {"btn_custom_face", "ArtAssets/Sprites/UI/Buttons/icon_custom_face"},
    {"btn_custom_offhand", "ArtAssets/Sprites/UI/Buttons/icon_custom_handitem"},
    {"btn_custom_crown", "ArtAssets/Sprites/UI/Buttons/icon_custom_head"},
    {"btn_custom_weapon", "ArtAssets/Sprites/UI/Buttons/icon_custom_scythe"},
    {"btn_custom_wings", "ArtAssets/Sprites/UI/Buttons/icon_custom_wings"},
};
// Adding or removing a row stops the build until this count is changed to match.
static_assert(std::size(SpriteRows) == 19);

// Evolution methods: the cloak key's method number is the position here plus one.
constexpr CodeWord MethodRows[] = {
    {"n", "Neutral"},     {"c", "Chase"},       {"f", "Force"},       {"g", "Guide"},
    {"cf", "ChaseForce"}, {"fg", "ForceGuide"}, {"gc", "GuideChase"},
};

// The code goes into the cloak key and the word into the path. Code "0" is already used by the
// baby cloak's key.
constexpr CodeWord RankRows[] = {{"1", "Child"}, {"2", "Teen"}, {"3", "Adult"}};

// The position sets the number in the key: Plague is fifth, so its models are 051 to 054. A row
// inserted or moved renumbers those after it, and any key stored or written elsewhere would no
// longer match, so new families belong at the end.
constexpr CodeWord SkullFamilies[] = {
    {"stnd", "Standard"}, {"strm", "Storm"},    {"wrth", "Wrath"},  {"shrp", "Sharp"},
    {"plag", "Plague"},   {"cute", "Cute"},     {"inst", "Insect"}, {"smll", "Small"},
    {"ogre", "Ogre"},     {"spkj", "Spikejaw"},
};
// The position gives the last digit: "san" is third, so with Plague the key is
// "053_skull_plag_san" and the model "Skull_Plague_SanteMuerte".
constexpr CodeWord SkullVariants[] = {
    {"std", "Standard"}, {"tat", "Tribal"}, {"san", "SanteMuerte"}, {"spc", "Special"}};

// The first seven rows repeat the codes and order of the evolution methods, but nothing ties the
// two tables together, so a change to one has to be made in the other by hand. The eleventh row
// takes the numbers past 100: "114_scythe_notch_evo".
constexpr CodeWord ScytheFamilies[] = {
    {"n", "Neutral"},     {"c", "Chase"},       {"f", "Force"},       {"g", "Guide"},
    {"cf", "ChaseForce"}, {"fg", "ForceGuide"}, {"gc", "GuideChase"}, {"umbrella", "Umbrella"},
    {"curved", "Curved"}, {"moon", "Moon"},     {"notch", "Notch"},
};
// The last digit has no meaning shared between slots: evolution is fourth here but third among the
// wings.
constexpr CodeWord ScytheVariants[] = {
    {"std", "Standard"}, {"ext", "Extra"}, {"spc", "Special"}, {"evo", "Evolution"}};

// Code and word may differ freely, as "round" and "SmallRounded" do: the key
// "011_horns_round_standard" leads to "Horns_SmallRounded_Standard".
constexpr CodeWord HornFamilies[] = {
    {"round", "SmallRounded"}, {"antler", "Antlers"},      {"ram", "Ram"},
    {"demon", "Demon"},        {"gazelle", "Gazelle"},     {"dragon", "Dragon"},
    {"bison", "Bison"},        {"jackalope", "Jackalope"}, {"elk", "Elk"},
    {"antelope", "Antelope"},
};
// These codes are spelled out, unlike the "std" and "spc" of skulls and scythes, so a key cannot
// be carried from one slot to another by swapping the slot word.
constexpr CodeWord HornVariants[] = {
    {"standard", "Standard"}, {"dark", "Dark"}, {"fancy", "Fancy"}, {"special", "Special"}};

// The size prefix in a code need not appear in the word: "medTatter" becomes "Tattered". The tenth
// family's last variant is numbered 104.
constexpr CodeWord WingFamilies[] = {
    {"smlFeather", "SmallFeathered"},
    {"medTatter", "Tattered"},
    {"lrgFeather", "LargeFeathered"},
    {"smlBat", "SmallBat"},
    {"lrgBat", "LargeBat"},
    {"faerie", "Faerie"},
    {"butterfly", "Butterfly"},
    {"insect", "Insect"},
    {"silky", "Silky"},
    {"energy", "Energy"},
};
constexpr CodeWord WingVariants[] = {
    {"white", "White"}, {"black", "Black"}, {"evolution", "Evolution"}, {"special", "Special"}};

// Variants are bare codes with no path word, since they do not select a model of their own. Their
// order still counts: "LIT" is fourth in the third family, giving "034_hats_snapback_LIT".
constexpr HatFamily HatRows[] = {
    {"tophat",
     "Hat_Tophat_SKIN",
     {"black", "blackRed", "whiteGold", "patches", "classical", "retro"}},
    {"bow",
     "Hat_Bow_SKIN",
     {"redDots", "blueStripes", "whiteGold", "patches", "classical", "retro"}},
    {"snapback", "Hat_Cap_SKIN", {"RIP", "YOLO", "ReapeR", "LIT", "sorry", "purgatory"}},
    {"crown", "Hat_Crown_SKIN", {"gold", "silver", "redBlack", "cracked", "glowvex", "cake"}},
};

// Numbers are typed by hand here, so a new row must follow the pattern itself. Family 03 has two
// variants, 031 and 032, whose model names share no family word, which is why the grid builder
// does not fit.
constexpr KeyName GlassesRows[] = {
    {"011_glasses_monocle", "Glasses_Monocle"}, {"021_glasses_sunnies", "Glasses_Sunnies"},
    {"031_glasses_yolo", "Glasses_YOLO"},       {"032_glasses_eyePatch", "Glasses_EyePatch"},
    {"041_glasses_nerdy", "Glasses_Nerdy"},
};

// Each family has a single variant, so the numbers all end in 1.
constexpr KeyName NeckRows[] = {
    {"011_neck_bowtie", "Neck_Bowtie"},
    {"021_neck_collartie", "Neck_Collartie"},
    {"031_neck_tie", "Neck_Tie"},
    {"041_neck_scarf", "Neck_Scarf"},
    {"051_neck_feathers", "Neck_Feathers"},
    {"061_neck_flowers", "Neck_Flowers"},
    {"071_neck_hourglass", "Neck_Hourglass"},
    {"081_neck_skulls", "Neck_Skulls"},
    {"091_neck_teeth", "Neck_Teeth"},
};

// The same six keys also appear among the sprite rows. They do not clash, because these go into
// the model table; one key thus finds both a background's picture and its model.
constexpr KeyName BackgroundRows[] = {
    {"01_bg_grave", "bg_grave"}, {"02_bg_moon", "bg_moon"},   {"03_bg_forest", "bg_forest"},
    {"04_bg_cliff", "bg_cliff"}, {"05_bg_beach", "bg_beach"}, {"06_bg_temple", "bg_temple"},
};

}  // namespace

// The spans view the arrays above without copying, and take their length from them, so a new row
// is picked up with no count to change here.
constexpr std::span<const Address> SpritesTable{SpriteRows};

constexpr std::string_view CloakPrefix = "Prefabs/MurkleModels/";
// The final "0" stands where a rank code would be, and no method code follows, so this key cannot
// equal one built from the grid.
constexpr std::string_view BabyCloakKey = "1_cloak_0";
constexpr std::string_view BabyCloakModel = "Cloak_Baby";
constexpr std::span<const CodeWord> CloakMethods{MethodRows};
constexpr std::span<const CodeWord> CloakRanks{RankRows};

// The lower-case word goes into keys and the capitalised one into model names. Ten families by
// four variants make 40 entries.
constexpr FamilyVariantSlot SkullModels{"skull", "Skull", "Prefabs/Customisations/Objects/Skulls/",
                                        SkullFamilies, SkullVariants};
// Eleven families by four variants make 44 entries, the largest of these grids.
constexpr FamilyVariantSlot ScytheModels{
    "scythe", "Scythe", "Prefabs/Customisations/Objects/Scythes/", ScytheFamilies, ScytheVariants};
constexpr FamilyVariantSlot HornModels{"horns", "Horns", "Prefabs/Customisations/Objects/Horns/",
                                       HornFamilies, HornVariants};
constexpr FamilyVariantSlot WingModels{"wings", "Wings", "Prefabs/Customisations/Objects/Wings/",
                                       WingFamilies, WingVariants};

// The closing slash is needed, as the path is joined without separators.
constexpr std::string_view HatPrefix = "Prefabs/Customisations/Objects/Hats/";
// Four families of six variants give 24 keys for four models.
constexpr std::span<const HatFamily> HatFamilies{HatRows};

constexpr std::string_view GlassesPrefix = "Prefabs/Customisations/Objects/Glasses/";
constexpr std::span<const KeyName> GlassesModels{GlassesRows};

constexpr std::string_view NeckPrefix = "Prefabs/Customisations/Objects/Neck/";
constexpr std::span<const KeyName> NeckModels{NeckRows};

constexpr std::string_view BackgroundPrefix = "Prefabs/Customisations/AssetFiles/Backgrounds/";
// Begins with its own underscore because it is appended directly to the name.
constexpr std::string_view BackgroundSuffix = "_deco_BGPREFAB";
constexpr std::span<const KeyName> BackgroundNames{BackgroundRows};

}  // namespace murkle::asset_tables
