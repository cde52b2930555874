// The main scene's stage: the background picture behind everything, the camera that frames the
// pet for a portrait phone screen, the pet's placement and the tutorial.
#include "content/pet.h"
#include "content/scenes.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/catalogues/catalogues.h"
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

    engine::GameObject* place = world.CreateObject("MurklePlace");
    place->transform().localPosition = PetPlace;
    auto* loader = place->AddComponent<CustomisationLoader>();
    loader->AnimController = PetAnimController();
    loader->bgImage = image;

    world.CreateObject("Tutorial")->AddComponent<Tutorial>();
    world.CreateObject("Introduction")->AddComponent<Introduction>();
}

}  // namespace murkle::content
