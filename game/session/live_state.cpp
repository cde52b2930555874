#include "game/session/live_state.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/comfort/comfort.h"
#include "game/core/game_control.h"
#include "game/core/save_codec.h"
#include "game/customisation/customisation.h"
#include "game/interface/interface.h"
#include "game/intro/intro.h"
#include "game/play/play.h"
#include "game/quests/quests.h"

namespace murkle {
namespace {

using Json = nlohmann::ordered_json;  // keys in the order written

Json InterfaceState(engine::World&) {
    const GUIStateController* gui = GUIStateController::Instance();
    return gui ? Json(GUIStateController::StateName(gui->GetState())) : Json(nullptr);
}

Json State(engine::World&) {
    const GameControl* gc = GameControl::Instance();
    if (!gc) return nullptr;
    // The quests as they stand now, not as the last save copied them.
    ReaperData live = gc->murkleData;
    QuestsManager::Instance().SaveQuestsInto(live);
    return Json::parse(ReaperDataToJson(live));
}

Json Intro(engine::World&) {
    const Introduction* intro = Introduction::Instance();
    if (!intro) return nullptr;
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

Json Play(engine::World&) {
    const GUIStateController* gui = GUIStateController::Instance();
    const CameraOverlayPlay* play = CameraOverlayPlay::Instance();
    if (!play || !gui || gui->GetState() != GUIStateController::State::TOYS) return nullptr;
    const int32_t type = play->itemType();
    return {{"touchState", CameraOverlayPlay::TouchStateName(play->myState)},
            {"item", type < 0 ? Json(nullptr) : Json(play->itemName())},
            {"itemType", type < 0 ? Json(nullptr) : Json(type)}};
}

Json Customisation(engine::World&) {
    const CameraOverlayCust* overlay = CameraOverlayCust::Instance();
    if (!overlay || !overlay->CustOverlayPanel || !overlay->CustOverlayPanel->activeInHierarchy())
        return nullptr;
    const CreateCustButtons* list = overlay->ObjectContainer.get();
    const PurchaseButtonSetup* popup = list ? list->purchaseButtonControl.get() : nullptr;
    return {{"panel", overlay->panelOpenedIndex},
            {"previewing", list && list->isPreviewingItem},
            {"purchasePopup", popup && popup->purchaseButtonOn}};
}

Json Settings(engine::World&) {
    return Json::parse(Comfort::Instance().ToJson());
}

// Every text on screen as the player reads it: its object, the words shown (in the player's
// language) and the text the code holds, the type size in canvas units, and whether the words
// fit the label's box, which is given in window pixels as drawn (scaled by its panels).
Json Texts(engine::World& world) {
    Json out = Json::array();
    for (const auto& object : world.objects()) {
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        const auto* text = object->GetComponent<engine::ui::Text>();
        if (!text || !text->enabled() || text->Shown().empty() || text->DrawColor().a <= 0.01f)
            continue;
        auto* rect = object->GetComponent<engine::ui::RectTransform>();
        const engine::ui::Rect box = rect ? rect->PixelRect() : engine::ui::Rect{};
        out.push_back({{"name", object->name},
                       {"text", text->Shown()},
                       {"source", text->text},
                       {"size", text->ShownFontSize()},
                       {"fits", text->ShownFits()},
                       {"box", {box.min.x, box.min.y, box.width(), box.height()}}});
    }
    return out;
}

// The minigame section comes from the minigames library, above the game.
LiveStateReader minigameReader = nullptr;

Json Minigame(engine::World& world) {
    if (!minigameReader) return nullptr;
    Json section = Json::parse(minigameReader(world), nullptr, false);
    return section.is_discarded() ? Json(nullptr) : section;
}

Json Screen(engine::World& world) {
    const glm::vec2 size = engine::Input::Of(world).screenSize();
    return {{"width", static_cast<int>(size.x)}, {"height", static_cast<int>(size.y)}};
}

// Fractions rounded to four places: a tenth of a pixel on a phone, and short lines.
double Fraction(float f) {
    return std::round(static_cast<double>(f) * 10000.0) / 10000.0;
}

Json Controls(engine::World& world) {
    Json out = Json::array();
    for (const engine::ui::ControlOnScreen& c : engine::ui::VisibleControls(world))
        out.push_back({{"name", c.name},
                       {"x", Fraction(c.rect.min.x)},
                       {"y", Fraction(c.rect.min.y)},
                       {"w", Fraction(c.rect.width())},
                       {"h", Fraction(c.rect.height())},
                       {"interactable", c.interactable}});
    return out;
}
}  // namespace

bool MinigameRunGoing(engine::World& world) {
    const Json run = Minigame(world);
    return run.is_object() && !run.value("paused", false) && !run.value("resultsShown", false);
}

namespace {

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
    {"play", &Play},
    {"customisation", &Customisation},
    {"minigame", &Minigame},
    {"screen", &Screen},
    {"controls", &Controls},
    {"settings", &Settings},
    {"texts", &Texts},
};

}  // namespace

bool SetLiveStateReader(const std::string& key, LiveStateReader reader) {
    if (key != "minigame") return false;
    minigameReader = reader;
    return true;
}

std::string LiveStateJson(engine::World& world) {
    Json out = Json::object();
    out["scene"] = world.activeScene();
    for (const Section& section : Sections)
        out[section.key] = section.read(world);
    return out.dump(2) + "\n";
}

}  // namespace murkle
