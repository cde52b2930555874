// The `minigame` section of the live-state dump: the run on screen and, for the collapse
// puzzle, its whole board.
#include <nlohmann/json.hpp>

#include "game/minigames/jump/jump.h"
#include "game/minigames/minigames.h"
#include "game/session/live_state.h"

namespace murkle {

namespace {

using Json = nlohmann::ordered_json;

// Writes the state of the minigame on screen as JSON text for the live-state table.
// MinigameLiveState finds the scene's controller and records the fields common to the minigames,
// then adds the collapse board or the climb's height and position when those objects exist. It
// only reads the game, and a key whose source is absent is either given a default or left out.
void AddCollapse(const BlockControl& c, Json& out) {
    const collapse::Board& b = c.board;
    Json board = Json::array(), groups = Json::array(), highlighted = Json::array();
    for (int col = 0; col < b.colCount(); ++col) {
        Json colours = Json::array(), numbers = Json::array();
        for (int row = 0; row < b.rowCount(); ++row) {
            // The outer arrays are columns, so a cell is read as board[col][row]. An empty cell is
            // null, which keeps the row positions aligned.
            colours.push_back(b.HasBlock(col, row) ? Json(static_cast<int>(b.colour(col, row)))
                                                   : Json(nullptr));
            numbers.push_back(b.group(col, row));
            // Each entry is a [col, row] pair; a highlight on an empty cell is not listed.
            if (b.HasBlock(col, row) && b.highlighted(col, row)) highlighted.push_back({col, row});
        }
        board.push_back(colours);
        groups.push_back(numbers);
    }
    out["colCount"] = b.colCount();
    out["rowCount"] = b.rowCount();
    out["board"] = board;
    out["groups"] = groups;
    out["selectedGroup"] = b.selectedGroup;
    out["selectedBomb"] = b.selectedBomb;
    out["highlighted"] = highlighted;
    out["chancesLeft"] = c.chancesLeft;
    out["soulsCollected"] = c.soulsCollected;
    out["levelComplete"] = c.levelComplete;
    out["gameOver"] = c.gameOver;
    out["inputLocked"] = c.inputLocked();
}

}  // namespace

std::string MinigameLiveState(engine::World& world) {
    const MinigameScript* controller = MinigameScript::Find(world);
    if (!controller) return "null";
    const MinigameComplete* results = MinigameComplete::Instance();
    const auto* buttons = world.FindObjectOfType<ButtonToGameScript>(true);
    Json out = Json::object();
    out["name"] = world.activeScene();
    out["score"] = controller->currScore;
    out["stars"] = controller->StarsFor(controller->currScore);
    out["coinsCollected"] = controller->coinsCollected;
    // Without a results screen this reads false and the collection count reads 0, so both keys are
    // present whenever a controller is.
    out["resultsShown"] = results && results->shown();
    out["collectedCount"] = results ? results->collectedCount : 0;
    out["paused"] = buttons && buttons->paused;
    out["helpOpen"] = buttons && buttons->helpOpen();
    out["ready"] = controller->waitingToStart();
    if (const auto* pet = world.FindObjectOfType<MiniMurkle>(false); pet && pet->murkleObject) {
        const glm::vec3 at = pet->murkleObject->transform().position();
        // Two numbers in braces become a JSON array, [x, y], because only pairs that begin with a
        // string make an object.
        out["pet"] = {at.x, at.y};  // the pet's copy in the world
    }
    if (const auto* collapse = dynamic_cast<const BlockControl*>(controller))
        AddCollapse(*collapse, out);
    // Looks for the score camera rather than a controller type, so any scene that has one reports
    // its height; position also needs a target.
    if (const auto* climb = world.FindObjectOfType<CameraFollow>(false)) {
        out["height"] = climb->height();  // the climbs' score camera above its start
        if (const engine::GameObject* pet = climb->target.get()) {
            const glm::vec3 at = pet->transform().position();
            out["position"] = {at.x, at.y};  // the climbing pet's, in the world
        }
    }
    return out.dump();
}

// The table keeps a function, not a result, so the state is gathered when the section is read.
void InstallMinigameLiveState() {
    SetLiveStateReader("minigame", &MinigameLiveState);
}

}  // namespace murkle
