// What each minigame is made of besides its rules: its scene, its reap card's picture, its help
// pages and its "Touch to start" hint; a row for each row of Minigames(), in the same order.
#include <array>
#include <cassert>

#include "content/interface.h"
#include "content/minigames.h"
#include "content/minigames/minigames_internal.h"

namespace murkle::content {
namespace {

using namespace minigames;

// Holds one fixed table that ties each minigame to the functions that build its scene and paint
// its card, and to its help and hint text. The table is a local static, filled on the first call
// and shared by later ones, so the picture names it takes from elsewhere are read at that moment
// and not during program start. Both lookups below go through it. Rows are found by position, so
// their order must follow the values of MinigameKind.
const std::array<MinigameContent, MinigameCount>& Rows() {
    static const std::array<MinigameContent, MinigameCount> rows = {{
        {MinigameKind::Jump,
         BuildJumpScene,
         PaintJumpCard,
         {
             {"Climb the night",
              "Touch the screen to start. Your Murkle bounces from platform to platform by "
              "itself: touch left or right of it to steer.",
              {HelpTouchPicture, HelpSteerPicture}},
             {"Platforms",
              "Each platform holds one bounce. Cracked lids give way under you, bone rafts drift, "
              "and a glowing pad launches you high. Grab coins for 10 points each.",
              {HelpLidPicture, HelpCrackedPicture, HelpRaftPicture, HelpPadPicture}},
             {"Watch out",
              "Imps appear higher up and get knocked aside. Fall off the bottom of the screen and "
              "the climb is over.",
              {HelpImpPicture}},
         },
         {"Your Murkle bounces by itself: touch left or right of it to steer."}},
        {MinigameKind::Dodge,
         BuildDodgeScene,
         PaintDodgeCard,
         {
             {"Up the shaft",
              "Your Murkle rises up a shaft, clinging to one wall. Tap anywhere to leap to the "
              "other wall.",
              {HelpTouchPicture, HelpLeapPicture}},
             {"Spikes",
              "Spikes stick out of the walls: leap away before you reach one. Some spikes shake "
              "and jump across as you come close. Coins in the middle give 10 points.",
              {HelpSpikePicture, content::ui::Icons::Coin}},
         },
         {"Tap anywhere to leap to the other wall, past the spikes."}},
        {MinigameKind::Collapse,
         BuildCollapseScene,
         PaintCollapseCard,
         {
             {"Slash the blocks",
              "Tap two or more touching blocks of one colour to mark them, then tap them again to "
              "slash them. A group of n blocks scores n x n, so let the groups grow.",
              {BlockPictures[0], BlockPictures[2], BlockPictures[3]}},
             {"Bombs",
              "A bomb blasts every block around it, and sets off any bomb it reaches. Tap a bomb "
              "to see its blast, tap one again to set it off. Marked groups go up with it.",
              {BlockPictures[5]}},
             {"Ten chances",
              "When no group and no bomb is left, every leftover block burns a chance. Clear the "
              "whole board for a bonus. Each freed soul brings coins and a bigger board.",
              {ChanceLit, SoulPicture}},
         },
         {"Tap a group of blocks of one colour to mark it, and again to slash it.", false, true}},
    }};
    return rows;
}

}  // namespace

// The span views the static table without copying it, so it stays valid for the rest of the run
// and callers may keep it.
std::span<const MinigameContent> MinigameContents() {
    return Rows();
}

// Returns a reference into the same table, good for as long as the program runs.
const MinigameContent& MinigameContentOf(MinigameKind kind) {
    // Count marks the end of the kinds and has no row. The check vanishes in builds that define
    // NDEBUG, so the caller has to pass a real kind.
    assert(kind < MinigameKind::Count);
    // The position decides, not the kind written in the row: the third row answers for whichever
    // kind has the value 2. A new minigame therefore goes in at the place its enum value gives.
    return Rows()[static_cast<size_t>(kind)];
}

}  // namespace murkle::content
