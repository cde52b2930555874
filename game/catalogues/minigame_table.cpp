// The minigames' table: a row each, in the reap menu's order.
#include <array>
#include <cassert>

#include "game/catalogues/catalogues.h"

namespace murkle {
namespace {

// Our models face the camera unturned; the climbs' holders are scaled to the climbs' units (the
// jump player by 0.25, the dodge guide by 0.3).
constexpr std::array<MinigameRow, MinigameCount> Rows = {{
    {MinigameKind::Jump,
     "Jump",
     "PlatformJumpMinigame",
     "ArtAssets/Sprites/UI/Reap/Game_Jump",
     "Hop up the platforms",
     "Jump: hop up the platforms as high as you can.",
     {201, 401, 801},
     "miniScoreJump",
     "Chase",
     {true, {0.0f, -0.4f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1.5f}},  // on the jump player
    {MinigameKind::Dodge,
     "Dodge",
     "DodgeTrackMinigame",
     "ArtAssets/Sprites/UI/Reap/Game_Dodge",
     "Flip between the spikes",
     "Dodge: tap to flip between the walls and miss the spikes.",
     {250, 500, 1000},
     "miniScoreDodge",
     "Guide",
     {false, {0.0f, -0.5f, 0.0f}, {0.0f, -30.0f, 0.0f}, 1.0f}},  // below the guide
    {MinigameKind::Collapse,
     "Collapse",
     "CollapseMinigame",
     "ArtAssets/Sprites/UI/Reap/Game_Collapse",
     "Slash the soul blocks",
     "Collapse: slash groups of same-coloured soul blocks.",
     {600, 1200, 1800},
     "miniScoreCollapse",
     "Force",
     {false, {0.0f, 0.0f, 0.0f}, {0.0f, 150.0f, 0.0f}, 2.0f}},  // on the guide
}};

constexpr bool InKindOrder() {
    for (size_t i = 0; i < Rows.size(); ++i)
        if (static_cast<size_t>(Rows[i].kind) != i) return false;
    return true;
}
static_assert(InKindOrder(), "a minigame's row sits at its kind's index");

}  // namespace

std::span<const MinigameRow> Minigames() {
    return Rows;
}

const MinigameRow& MinigameRowOf(MinigameKind kind) {
    assert(kind < MinigameKind::Count);
    return Rows[static_cast<size_t>(kind)];
}

const MinigameRow* FindMinigame(std::string_view scene) {
    for (const MinigameRow& row : Rows)
        if (row.scene == scene) return &row;
    return nullptr;
}

}  // namespace murkle
