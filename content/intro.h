// The first run's content: the skull pit (its scenery, fire and flare, the backdrop behind it,
// the floating skull and the hand that shows the flick), the fade screen, and the tutorial with
// its hints (a pointing hand and a caption for each step), its final panel and the skip switch
// in the settings panel.
#pragma once

namespace engine {
class World;
}

namespace murkle::content {

// Builds the introduction and the tutorial into the main scene and wires them to the main
// screen's buttons. Call after the main interface is built.
void BuildFirstRun(engine::World& world);

// The resource paths of the first run's pictures and templates.
namespace first_run {
inline constexpr const char* PitBackdrop = "ArtAssets/Sprites/Backgrounds/Intro_SkullPit";
inline constexpr const char* PointingHand = "ArtAssets/Sprites/UI/Tutorial/PointingHand";
inline constexpr const char* EmberPicture = "ArtAssets/Sprites/Particles/Intro_Ember";
inline constexpr const char* SkullModel =
    "Prefabs/Customisations/Objects/Skulls/Skull_Standard_Standard";
}  // namespace first_run

}  // namespace murkle::content
