/*
 * Writes a snapshot of the running game by walking a fixed table of section readers, each paired
 * with its key. A reader looks up its controller through a static Instance call and gives null
 * when there is none, so the set of keys stays the same in each dump.
 */
#include "game/core/live_state.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "game/core/game_control.h"
#include "game/core/save_codec.h"
#include "game/interface/interface.h"
#include "game/intro/intro.h"

namespace murkle {
namespace {

using Json = nlohmann::ordered_json;  // keys in the order written

Json InterfaceState(engine::World&) {
    const GUIStateController* gui = GUIStateController::Instance();
    return gui ? Json(GUIStateController::StateName(gui->GetState())) : Json(nullptr);
}

Json State(engine::World&) {
    const GameControl* gc = GameControl::Instance();
    // The record goes through the save codec's text and is parsed again, so its keys keep the
    // codec's order.
    return gc ? Json::parse(ReaperDataToJson(gc->murkleData)) : Json(nullptr);
}

Json Intro(engine::World&) {
    const Introduction* intro = Introduction::Instance();
    if (!intro) return nullptr;
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array.
    return {{"stage", static_cast<int>(intro->introStage)}, {"active", intro->IntroductionActive}};
}

Json TutorialSection(engine::World&) {
    const Tutorial* tutorial = Tutorial::Instance();
    const GameControl* gc = GameControl::Instance();
    if (!tutorial || !gc) return nullptr;
    return {{"stage", gc->murkleData.tutorialStage},
            {"step", tutorial->currStep},
            {"complete", tutorial->tutorialComplete}};
}

// Holds a key's place in the dump with null.
Json Nothing(engine::World&) {
    return nullptr;
}

// One row per key of the dump, in the order the keys are written. A screen that is built adds
// its reader here.
struct Section {
    const char* key;
    Json (*read)(engine::World&);
};
constexpr Section Sections[] = {
    {"interfaceState", &InterfaceState},
    {"state", &State},
    {"intro", &Intro},
    {"tutorial", &TutorialSection},
    {"play", &Nothing},
    {"customisation", &Nothing},
    {"minigame", &Nothing},
};

}  // namespace

std::string LiveStateJson(engine::World& world) {
    Json out = Json::object();
    out["scene"] = world.activeScene();
    for (const Section& section : Sections)
        out[section.key] = section.read(world);
    return out.dump(2) + "\n";
}

}  // namespace murkle
