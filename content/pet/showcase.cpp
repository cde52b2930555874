// `murkle --scene PetShowcase`: every body in a grid facing the camera, each wearing the
// standard skull and its method's scythe, idling in a range of moods while a director has one
// of them react now and then. `murkle --scene PetCloseUp`: an adult and a baby, large.
// The pets' own controllers stay still (as on a menu button); the director moves their look
// targets instead.
#include <algorithm>
#include <cmath>

#include "content/items.h"
#include "content/pet.h"
#include "engine/core/world.h"
#include "game/pet/pet.h"

namespace murkle::content {
namespace {

using namespace engine::render;
using engine::GameObject;

constexpr const char* SkullItem = "Prefabs/Customisations/Objects/Skulls/Skull_Standard_Standard";
constexpr const char* ScytheFolder = "Prefabs/Customisations/Objects/Scythes/Scythe_";
constexpr const char* BackdropPicture = "Pets/ShowcaseBackdrop";
constexpr const char* IrisPicture = "Pets/ShowcaseIris";
constexpr glm::vec4 IrisColour{0.55f, 1.0f, 0.92f, 1.0f};

// Moods shown across the grid (the idle blend's EmotionState), repeating.
constexpr float MoodsTable[] = {4, 2, 3, 4, 1, 3, 4, 2, 0, 4, 3};
// What the director asks for: a trigger and the "Reaction" it plays.
struct Cue {
    const char* trigger;
    float reaction;
};
constexpr Cue Cues[] = {{"Idle", 2}, {"Idle", 3},     {"Interact", 3}, {"Idle", 5},
                        {"Idle", 1}, {"Interact", 2}, {"Idle", 4},     {"Interact", 4}};

struct ShownPet {
    engine::ObjectRef<engine::anim::Animator> animator;
    engine::ObjectRef<MurkleAnimationController> controller;
};

// Keeps each pet looking about near the camera and cues a reaction every so often.
class ShowcaseDirector : public engine::Component {
public:
    std::vector<ShownPet> pets;
    float interval = 1.6f;

protected:
    void Update() override {
        const Camera* camera = Camera::main();
        const glm::vec3 eye = camera ? camera->transform().position() : glm::vec3(0, 0, -12);
        const float t = world().time();
        for (size_t i = 0; i < pets.size(); ++i) {
            MurkleAnimationController* pet = pets[i].controller.get();
            if (!pet || !pet->lookPos) continue;
            const float phase = static_cast<float>(i) * 1.7f;
            pet->lookPos->transform().SetPosition(eye + glm::vec3(4.0f * std::sin(t * 0.5f + phase),
                                                                  2.0f * std::sin(t * 0.3f + phase),
                                                                  0.0f));
        }
        timer_ -= world().deltaTime();
        if (timer_ > 0.0f || pets.empty()) return;
        timer_ = interval;
        const auto& shown = pets[static_cast<size_t>(next_++ * 7) % pets.size()];
        const Cue& cue = Cues[static_cast<size_t>(next_) % std::size(Cues)];
        if (engine::anim::Animator* a = shown.animator.get(); a && a->IsInState("Idle")) {
            a->SetFloat("Reaction", cue.reaction);
            a->SetTrigger(cue.trigger);
        }
    }

private:
    float timer_ = 0.8f;
    int next_ = 0;
};

void PaintPictures() {
    PictureCanvas sky(8, 128);
    sky.VerticalGradient({0.47f, 0.55f, 0.76f, 1.0f}, {0.86f, 0.78f, 0.84f, 1.0f});
    sky.Register(BackdropPicture);
    // A round glowing iris with a dark pupil and a catch light, tinted by the eye colour.
    PictureCanvas iris(64, 64);
    iris.FillCircle({32, 32}, 29, {0.62f, 0.62f, 0.62f, 1.0f}, 2.0f);
    iris.FillCircle({32, 31}, 24, {0.85f, 0.85f, 0.85f, 1.0f}, 3.0f);
    iris.FillCircle({32, 31}, 12, {0.12f, 0.12f, 0.16f, 1.0f}, 1.5f);
    iris.FillCircle({40, 40}, 7, {1, 1, 1, 1}, 1.5f);
    iris.Register(IrisPicture);
}

// A camera at `at` looking down by `pitch` degrees.
void AddCamera(engine::World& world, glm::vec3 at, float fieldOfView, float pitch = 0.0f) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = at;
    cam->transform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = fieldOfView;
    camera->backgroundColor = {0.62f, 0.64f, 0.80f, 1.0f};

    // A sky behind everything, filling the view.
    constexpr float BackdropZ = 30.0f;
    const float halfHeight = (BackdropZ - at.z) * std::tan(glm::radians(fieldOfView * 0.5f));
    GameObject* back = world.CreateObject("Backdrop");
    back->transform().localPosition = {
        at.x, at.y - (BackdropZ - at.z) * std::tan(glm::radians(pitch)), BackdropZ};
    auto* r = back->AddComponent<MeshRenderer>();
    r->mesh = Shapes::Quad({halfHeight * 2.4f, halfHeight * 2.2f});
    r->material.unlit = true;
    r->material.picture = BackdropPicture;
}

// A body on its spot, dressed, idling in a mood; its shadow on the floor below.
ShownPet Stand(engine::World& world, const std::string& path, glm::vec3 at, float mood) {
    ShownPet shown;
    GameObject* pet = world.Instantiate(path, nullptr, at, glm::quat(1, 0, 0, 0));
    if (!pet) return shown;
    GameObject* shade = world.CreateObject("Shadow");
    shade->transform().localPosition = at + glm::vec3(0, 0.02f, 0);
    shade->transform().localScale = {1.25f, 0.04f, 0.9f};
    auto* r = shade->AddComponent<MeshRenderer>();
    r->mesh = Shapes::Sphere(1.0f, 24, 8);
    r->material.unlit = true;
    r->material.baseColor = {0.18f, 0.12f, 0.28f, 0.28f};

    auto* controller = pet->GetComponent<MurkleAnimationController>();
    auto* animator = pet->GetComponent<engine::anim::Animator>();
    auto* eyes = pet->GetComponent<EyeBehaviour>();
    auto* slots = pet->GetComponent<MurkleCustomSlots>();
    if (controller) controller->isCustomButtonObject = true;
    if (eyes) eyes->isCustomButtonObject = false;
    if (animator) {
        animator->SetController(PetAnimController());
        animator->SetFloat("EmotionState", mood);
    }
    if (slots && slots->skull) slots->skull->AddItem(SkullItem);
    if (slots && slots->hand_R) {
        std::string method = path.substr(path.find('_') + 1);
        method = method.substr(0, method.find('_'));
        slots->hand_R->AddItem(ScytheFolder + (method == "Baby" ? std::string("Neutral") : method) +
                               "_Standard");
    }
    // Showcase eyes in one colour; without the eye sheet they would be flat squares, so they
    // get a plain round look then.
    const bool sheet = Pictures::Shared().FindSheet(EyeBehaviour::SpriteSheetPath) != nullptr;
    for (GameObject* pivot :
         {eyes ? eyes->eyeLeft.get() : nullptr, eyes ? eyes->eyeRight.get() : nullptr}) {
        if (!pivot || pivot->transform().childCount() == 0) continue;
        auto* iris = pivot->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
        if (!iris) continue;
        iris->color = IrisColour;
        if (!sheet) iris->picture = IrisPicture;
    }
    shown.animator = animator;
    shown.controller = controller;
    return shown;
}

void BuildShowcase(engine::World& world) {
    RegisterItemModels();
    RegisterPetModels();
    PaintPictures();
    const std::vector<std::string> paths = BodyModelPaths();
    constexpr int Columns = 4;
    constexpr float CellWidth = 4.2f, CellHeight = 5.4f;
    const int rows = (static_cast<int>(paths.size()) + Columns - 1) / Columns;
    const float width = Columns * CellWidth, height = static_cast<float>(rows) * CellHeight;
    // Far enough back for the grid to fill a portrait screen.
    constexpr float FieldOfView = 20.0f;
    const float half = std::tan(glm::radians(FieldOfView * 0.5f));
    const float distance = std::max(height / (2.0f * half), width / (2.0f * half * 0.5625f));
    AddCamera(world, {0.0f, 0.0f, -distance}, FieldOfView);

    auto* director = world.CreateObject("Director")->AddComponent<ShowcaseDirector>();
    for (size_t i = 0; i < paths.size(); ++i) {
        const int col = static_cast<int>(i) % Columns, row = static_cast<int>(i) / Columns;
        // The scythe reaches out on the pet's right (screen left), so each pet sits right of
        // centre.
        const glm::vec3 at{(static_cast<float>(col) - (Columns - 1) * 0.5f) * CellWidth + 0.5f,
                           height * 0.5f - (static_cast<float>(row) + 1.0f) * CellHeight + 0.35f,
                           0.0f};
        director->pets.push_back(Stand(world, paths[i], at, MoodsTable[i % std::size(MoodsTable)]));
    }
}

// The adult above, the baby below and nearer, so both fill a portrait screen.
void BuildCloseUp(engine::World& world) {
    RegisterItemModels();
    RegisterPetModels();
    PaintPictures();
    AddCamera(world, {0.0f, 4.6f, -19.0f}, 30.0f, 6.0f);
    auto* director = world.CreateObject("Director")->AddComponent<ShowcaseDirector>();
    director->interval = 1e9f;  // still: idling only
    director->pets.push_back(
        Stand(world, "Prefabs/MurkleModels/Cloak_Guide_Adult", {0.6f, 2.7f, 0.5f}, 3));
    director->pets.push_back(
        Stand(world, "Prefabs/MurkleModels/Cloak_Baby", {0.5f, -2.0f, -1.0f}, 4));
}

}  // namespace

void RegisterPetShowcase(engine::World& world) {
    world.RegisterScene(PetShowcaseSceneName, BuildShowcase);
    world.RegisterScene(PetCloseUpSceneName, BuildCloseUp);
}

}  // namespace murkle::content
