// The minigames' scenes as a designer would lay them out: the collapse puzzle's scene, and the
// screens, pictures and templates every minigame shares (content/minigames/). MinigameContents()
// holds each minigame's scene builder, reap card picture, help pages and "Touch to start" hint,
// a row for each row of the game's minigames table (game/catalogues).
#pragma once

#include <span>
#include <vector>

#include "game/catalogues/catalogues.h"

namespace engine {
class World;
}
namespace engine::render {
class PictureCanvas;
}

namespace murkle::content {

inline constexpr const char* ToolFieldSceneName = "ToolPlayField";
inline constexpr const char* ClawFieldSceneName = "ForceClawField";

// A page of a minigame's help.
struct HelpPage {
    const char* title;
    const char* text;
    std::vector<const char*> pictures;  // a row of pictures above the text
};

// The "Touch to start" card: a short hint of how to play. A card that catches the touch starts
// the run with it; one that does not lets the first touch through to the game.
struct ReadyHint {
    const char* text;
    bool catchesTouch = true;
    bool atFoot = false;  // else a little above the middle, clear of the waiting pet
};

struct MinigameContent {
    MinigameKind kind;
    void (*build)(engine::World& world);                       // lays out its scene
    void (*paintCard)(engine::render::PictureCanvas& canvas);  // its picture in the reap menu
    std::vector<HelpPage> help;
    ReadyHint ready;
};

// In kind order, as Minigames().
std::span<const MinigameContent> MinigameContents();
const MinigameContent& MinigameContentOf(MinigameKind kind);

// The minigames' templates and pictures (the reap cards' too), and the minigame section of the
// live-state dump; safe to call more than once.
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
