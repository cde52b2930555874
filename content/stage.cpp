// The main scene's stage: the background picture behind everything, the camera that frames the
// pet for a portrait phone screen (and lifts it above the menus at the screen's foot), the
// pet's placement and the tutorial.
#include <algorithm>
#include <cmath>

#include "content/pet.h"
#include "content/scenes.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/catalogues/catalogues.h"
#include "game/comfort/comfort.h"
#include "game/customisation/customisation.h"
#include "game/interface/interface.h"
#include "game/intro/intro.h"

namespace murkle::content {

namespace {

using engine::render::Camera;

// The pet floats above this floor point, facing the camera.
constexpr glm::vec3 PetPlace{0.0f, -3.0f, 0.0f};
constexpr glm::vec3 CameraPlace{0.0f, 0.4f, -12.0f};
constexpr float FieldOfView = 50.0f;
constexpr const char* FirstBackground =
    "ArtAssets/Sprites/Backgrounds/Prefab_SeparatedBGs/bg_grave_deco_BG";

// How far the camera drops while a menu that covers the screen's foot is open (world units):
// the pet rises so the whole of it stands above the dressing menu's strip, and its face above
// the reap menu's card, on a phone.
constexpr float CameraDrop = 1.3f;
bool LiftsPet(GUIStateController::State state) {
    return state == GUIStateController::State::CUSTOM || state == GUIStateController::State::REAP;
}

// Glides the main camera (and the dressing menu's drag camera with it) down while such a menu
// is open and back after, moving them relative to wherever they are, and tells the dressing
// menu where the pet is now seen for drops.
class PetInView : public engine::Component {
protected:
    void LateUpdate() override {
        const GUIStateController* gui = GUIStateController::Instance();
        const float target = gui && LiftsPet(gui->GetState()) ? -CameraDrop : 0.0f;
        // With less motion the camera moves at once rather than gliding.
        const float step = Comfort::Instance().settings().reducedMotion
                               ? CameraDrop
                               : CameraDrop * world().deltaTime() / GlideSeconds;
        const float next = applied_ + std::clamp(target - applied_, -step, step);
        const float move = next - applied_;
        applied_ = next;
        CameraOverlayCust* cust = CameraOverlayCust::Instance();
        if (move != 0.0f) {
            transform().localPosition.y += move;
            if (engine::GameObject* drag = cust ? cust->myCameraTranform.get() : nullptr)
                drag->transform().localPosition.y += move;
        }
        // A point at the drag's depth on the line from the camera to the pet moves with the
        // camera by the share of the distance that lies beyond that depth.
        if (cust) {
            const float distance = std::max(std::abs(transform().position().z), 1e-3f);
            cust->dropCentre = {0.0f, applied_ * (1.0f - DragDepth / distance)};
        }
    }

private:
    static constexpr float GlideSeconds = 0.4f;
    static constexpr float DragDepth = 3.0f;  // where a dragged copy is held
    float applied_ = 0.0f;
};

}  // namespace

void BuildMainStage(engine::World& world) {
    // The background picture is drawn by its own camera and canvas, under the 3D scene.
    engine::GameObject* backCam = world.CreateObject("BackgroundCamera");
    auto* back = backCam->AddComponent<Camera>();
    back->depth = -1.0f;
    back->cullingMask = 0;
    back->backgroundColor = {0.10f, 0.08f, 0.16f, 1.0f};

    engine::ui::Canvas* canvas = engine::ui::CreateCanvas(world, "BackgroundCanvas", -100);
    canvas->afterCameraDepth = -1.0f;
    canvas->still = true;  // kept in the stage picture, drawn again only when it changes
    // The graveyard at dusk until the saved background is shown.
    auto* image =
        engine::ui::CreateImage(&canvas->transform(), "Background", FirstBackground, {0, 0});
    auto* r = image->gameObject().GetComponent<engine::ui::RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    image->raycastTarget = false;

    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = CameraPlace;
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = FieldOfView;
    camera->clearFlags = Camera::ClearFlags::DepthOnly;
    cam->AddComponent<PetInView>();

    engine::GameObject* place = world.CreateObject("MurklePlace");
    place->transform().localPosition = PetPlace;
    auto* loader = place->AddComponent<CustomisationLoader>();
    loader->AnimController = PetAnimController();
    loader->bgImage = image;

    world.CreateObject("Tutorial")->AddComponent<Tutorial>();
    world.CreateObject("Introduction")->AddComponent<Introduction>();
}

}  // namespace murkle::content
