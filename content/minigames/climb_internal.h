// The climbs' content shared by their scenes and templates: the pieces' template paths and the
// background panels' pictures.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace murkle::content::minigames {

inline constexpr const char* GroundTemplate = "Prefabs/Minigames/Jump/Ground";
inline constexpr const char* PlatformHalfTemplate = "Prefabs/Minigames/Jump/PlatformHalf";
inline constexpr const char* LaunchEffectTemplate = "Prefabs/Minigames/Jump/LaunchEffect";
inline constexpr const char* ImpTemplate = "Prefabs/Minigames/Jump/Imp";
inline constexpr const char* SpikeTemplate = "Prefabs/Minigames/Dodge/Spike";
inline constexpr const char* WallTemplate = "Prefabs/Minigames/Dodge/Wall";
inline constexpr const char* ClimbCoinTemplate = "Prefabs/Minigames/ClimbCoin";
inline constexpr std::array<const char*, 3> ClimbPanelPictures = {
    "ArtAssets/Sprites/Minigames/Climb/Panel_0", "ArtAssets/Sprites/Minigames/Climb/Panel_1",
    "ArtAssets/Sprites/Minigames/Climb/Panel_2"};
inline constexpr const char* ChaseBackground = "ArtAssets/Sprites/Backgrounds/bg_chase_minigame";
inline constexpr const char* GuideBackground = "ArtAssets/Sprites/Backgrounds/bg_guide_minigame";

// Registers the climbs' templates and pictures; safe to call more than once.
void RegisterClimbContent();
// The jump's platform templates, kinds 0 to 3.
std::vector<std::string> PlatformTemplates();

}  // namespace murkle::content::minigames
