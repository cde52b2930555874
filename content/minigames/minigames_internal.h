// Shared by the minigames' content files: picture and template paths, the layer of effects
// drawn over the interface, and the builders of the screens every minigame has.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/minigames.h"
#include "engine/ui/ui.h"
#include "game/core/reaper_data.h"

namespace murkle {
class BlockControl;
class ButtonToGameScript;
class MinigameComplete;
class MinigameScript;
class StarProgressUpdate;
}  // namespace murkle

namespace murkle::content::minigames {

// ---- pictures ----
inline constexpr std::array<const char*, 6> BlockPictures = {
    "ArtAssets/Sprites/Minigames/Collapse/Block_Red",
    "ArtAssets/Sprites/Minigames/Collapse/Block_Yellow",
    "ArtAssets/Sprites/Minigames/Collapse/Block_Blue",
    "ArtAssets/Sprites/Minigames/Collapse/Block_Green",
    "ArtAssets/Sprites/Minigames/Collapse/Block_Violet",
    "ArtAssets/Sprites/Minigames/Collapse/Block_Bomb"};
inline constexpr const char* SlashPicture = "ArtAssets/Sprites/Minigames/Collapse/Slash";
inline constexpr const char* ChanceLit = "ArtAssets/Sprites/Minigames/Collapse/FlameLit";
inline constexpr const char* ChanceSpent = "ArtAssets/Sprites/Minigames/Collapse/FlameOut";
inline constexpr const char* SoulPicture = "ArtAssets/Sprites/Minigames/Soul";
inline constexpr const char* StarLit = "ArtAssets/Sprites/Minigames/Star";
inline constexpr const char* StarDim = "ArtAssets/Sprites/Minigames/StarEmpty";
inline constexpr const char* EnergyFull = "ArtAssets/Sprites/Minigames/CollectFull";
inline constexpr const char* EnergyEmpty = "ArtAssets/Sprites/Minigames/CollectEmpty";
inline constexpr const char* PauseGlyph = "ArtAssets/Sprites/Minigames/Pause";
inline constexpr const char* HelpGlyph = "ArtAssets/Sprites/Minigames/Help";
inline constexpr const char* SparkPicture = "ArtAssets/Sprites/Minigames/Spark";
// The help pages' pictures of the climbs.
inline constexpr const char* HelpTouchPicture = "ArtAssets/Sprites/Minigames/Help/Touch";
inline constexpr const char* HelpSteerPicture = "ArtAssets/Sprites/Minigames/Help/Steer";
inline constexpr const char* HelpLidPicture = "ArtAssets/Sprites/Minigames/Help/Lid";
inline constexpr const char* HelpCrackedPicture = "ArtAssets/Sprites/Minigames/Help/CrackedLid";
inline constexpr const char* HelpRaftPicture = "ArtAssets/Sprites/Minigames/Help/BoneRaft";
inline constexpr const char* HelpPadPicture = "ArtAssets/Sprites/Minigames/Help/LaunchPad";
inline constexpr const char* HelpImpPicture = "ArtAssets/Sprites/Minigames/Help/Imp";
inline constexpr const char* HelpSpikePicture = "ArtAssets/Sprites/Minigames/Help/Spikes";
inline constexpr const char* HelpLeapPicture = "ArtAssets/Sprites/Minigames/Help/Leap";
inline constexpr const char* ForceBackground = "ArtAssets/Sprites/Backgrounds/bg_force_minigame";
void PaintMinigamePictures();
// The reap menu's card pictures (264 x 300).
void PaintJumpCard(engine::render::PictureCanvas& c);
void PaintDodgeCard(engine::render::PictureCanvas& c);
void PaintCollapseCard(engine::render::PictureCanvas& c);

// ---- templates ----
inline constexpr std::array<const char*, 6> BlockTemplates = {
    "Prefabs/Minigames/Collapse/Block_0", "Prefabs/Minigames/Collapse/Block_1",
    "Prefabs/Minigames/Collapse/Block_2", "Prefabs/Minigames/Collapse/Block_3",
    "Prefabs/Minigames/Collapse/Block_4", "Prefabs/Minigames/Collapse/Block_Bomb"};
inline constexpr const char* CellButtonTemplate = "Prefabs/Minigames/Collapse/CellButton";
inline constexpr const char* ChanceTemplate = "Prefabs/Minigames/Collapse/Chance";
inline constexpr const char* ScoreLabelTemplate = "Prefabs/Minigames/ScoreLabel";
inline constexpr const char* SparklesTemplate = "Prefabs/Minigames/Sparkles";
inline constexpr const char* CoinTemplate = "Prefabs/Minigames/Coin";
inline constexpr const char* CoinPickupTemplate = "Prefabs/Minigames/CoinPickup";
inline constexpr const char* CoinBurstTemplate = "Prefabs/Minigames/CoinBurst";
inline constexpr std::array<const char*, 4> StarTemplates = {
    "Prefabs/Minigames/Stars_0", "Prefabs/Minigames/Stars_1", "Prefabs/Minigames/Stars_2",
    "Prefabs/Minigames/Stars_3"};
void RegisterMinigameTemplates();
inline constexpr float ChanceSize = 66.0f;
inline constexpr float ChanceSpacing = 80.0f;

// Effects drawn over the game's interface (coins, their sparkles) live on this layer and are
// seen by a camera of their own.
inline constexpr int EffectsLayer = 8;

// ---- the screens every minigame has ----

struct RunScreen {
    engine::Transform* layer = nullptr;  // the game's interface layer (full screen)
    engine::ui::Text* score = nullptr;
    StarProgressUpdate* stars = nullptr;
    MinigameComplete* results = nullptr;
    ButtonToGameScript* buttons = nullptr;
};

// The cameras (background, the 3D stage at cameraZ, effects over the interface), the services
// a minigame needs when opened directly, and the background picture.
void BuildMinigameStage(engine::World& world, const char* background, float cameraZ);
// The interface of a run of kind: score, star bar, pause and help buttons; the pause panel, its
// help pages, its "Touch to start" card and the results screen with its best score, on a canvas
// above.
RunScreen BuildRunInterface(engine::World& world, MinigameKind kind);
// Keeps object at the world point under element, depth units in front of the main camera.
void FollowWithObject(engine::GameObject& object, engine::ui::RectTransform* element, float depth);

}  // namespace murkle::content::minigames
