// The minigames' scenes as a designer would lay them out: the collapse puzzle's scene, and the
// screens, pictures and templates every minigame shares (content/minigames/).
#pragma once

namespace engine {
class World;
}

namespace murkle::content {

inline constexpr const char* CollapseSceneName = "CollapseMinigame";
inline constexpr const char* JumpSceneName = "PlatformJumpMinigame";
inline constexpr const char* DodgeSceneName = "DodgeTrackMinigame";
inline constexpr const char* ToolFieldSceneName = "ToolPlayField";
inline constexpr const char* ClawFieldSceneName = "ForceClawField";

// The minigames' templates and pictures, and the minigame section of the live-state dump;
// safe to call more than once.
void RegisterMinigameContent();

// The collapse puzzle's scene: the stage with the pet's copy, the board, chances and soul, and
// the run's interface. The services it uses (game controller, adverts, audio) come from the
// main scene, or from the caller when it opens first.
void BuildCollapseScene(engine::World& world);

// The jump climb's scene: the player body with the pet's copy, the platform generator with its
// game-over trigger, the score camera with its background panels, and the run's interface.
void BuildJumpScene(engine::World& world);
// The dodge climb's scene: the rising spike controller with the pet's guide, the walls, the
// trailing soul, a tap area for the leap, and the run's interface.
void BuildDodgeScene(engine::World& world);

// The tool play field: wandering souls, crossing imps, the chosen grab tool (chase, guide or
// force), the portal, the tool lives and the game-over panel.
void BuildToolPlayField(engine::World& world);
// The force claw field: the claw on its chain, its portal and the creature clusters.
void BuildForceClawField(engine::World& world);

}  // namespace murkle::content
