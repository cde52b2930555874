// The two climbs' scenes. Jump: the pet bounces up from platform to platform over a graveyard
// night, steered by touch. Dodge: the pet clings to a wall of a rising shaft and leaps to the
// other wall at a tap, past the spikes. Both share the score camera with its background panels
// and the run's interface.
#include "content/interface.h"
#include "content/minigames.h"
#include "content/minigames/climb_internal.h"
#include "content/minigames/minigames_internal.h"
#include "content/pet.h"
#include "engine/physics/2d/physics2d.h"
#include "engine/render/render.h"
#include "game/minigames/dodge/dodge.h"
#include "game/minigames/jump/jump.h"

namespace murkle::content {
namespace minigames {
namespace {

constexpr float ClimbCameraDistance = 10.0f;
constexpr float ClimbFieldOfView = 60.0f;  // shows the shaft's ±3 units on a portrait screen
// The holders of the pet's copy are scaled so the copy fits the climbs' units.
constexpr float PetHolderScale = 0.25f;
constexpr float GuideScale = 0.3f;

// The score camera and its two background panels, with the effects camera riding along.
CameraFollow* MakeScoreCamera(engine::World& world, engine::ui::Text* score) {
    engine::GameObject* cam = world.Find("Main Camera");
    if (!cam) return nullptr;
    // The climbs are seen from the front (from -z, looking along +z), with x to the right.
    cam->transform().localPosition = {0.0f, 0.0f, -ClimbCameraDistance};
    cam->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    cam->GetComponent<engine::render::Camera>()->fieldOfView = ClimbFieldOfView;
    if (engine::GameObject* fx = world.Find("EffectsCamera")) {
        fx->transform().SetParent(&cam->transform(), false);
        fx->transform().localPosition = glm::vec3(0.0f);
        fx->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        fx->GetComponent<engine::render::Camera>()->fieldOfView = ClimbFieldOfView;
    }
    auto* follow = cam->AddComponent<CameraFollow>();
    follow->text = score;
    follow->scrollSpeed = 0.35f;
    auto panel = [&](const char* name, glm::vec3 at) {
        engine::GameObject* p = world.CreateObject(name, &cam->transform());
        p->transform().localPosition = at;
        auto* sprite = p->AddComponent<engine::render::SpriteRenderer>();
        sprite->picture = ClimbPanelPictures[0];
        sprite->size = {18.0f, 10.0f};
        return sprite;
    };
    auto* one = panel("Background_1", {0.0f, 0.0f, 15.0f});
    auto* two = panel("Background_2", {0.0f, 10.0f, 30.0f});
    follow->background_1 = &one->gameObject();
    follow->background_2 = &two->gameObject();
    auto* swap = cam->AddComponent<BackgroundSwap>();
    swap->script = follow;
    swap->bg1 = one;
    swap->bg2 = two;
    for (const char* picture : ClimbPanelPictures)
        swap->backgrounds.emplace_back(picture);
    return follow;
}

// A soft trail of light behind the climbing pet, hidden until the climb starts.
engine::GameObject* MakeTrail(engine::World& world, engine::Transform* parent) {
    engine::GameObject* trail = world.CreateObject("Trail", parent);
    auto* t = trail->AddComponent<engine::render::TrailRenderer>();
    t->time = 0.35f;
    t->startWidth = 0.35f;
    t->endWidth = 0.0f;
    t->startColor = {0.7f, 1.0f, 0.95f, 0.55f};
    t->endColor = {0.7f, 1.0f, 0.95f, 0.0f};
    trail->SetActive(false);
    return trail;
}

}  // namespace
}  // namespace minigames

void BuildJumpScene(engine::World& world) {
    using namespace minigames;
    RegisterMinigameContent();
    RegisterClimbContent();
    BuildMinigameStage(world, ChaseBackground, ClimbCameraDistance);
    const RunScreen run = BuildRunInterface(world, MinigameKind::Jump);
    CameraFollow* camera = MakeScoreCamera(world, run.score);

    // The player: a body tagged as the pet, carrying the pet's copy.
    engine::GameObject* player = world.CreateObject("MurkleJump");
    player->tag = "Soul";
    player->transform().localPosition = {0.0f, -3.0f, 0.0f};
    player->transform().localScale = glm::vec3(PetHolderScale);  // the pet's copy about 1.2 tall
    auto* body = player->AddComponent<engine::physics2d::Rigidbody2D>();
    body->freezeRotation = true;
    body->frozen = true;
    auto* shape = player->AddComponent<engine::physics2d::CircleCollider2D>();
    shape->radius = 0.4f / PetHolderScale;
    shape->friction = 0.0f;
    auto* jumper = player->AddComponent<MurkleJump>();
    jumper->myTrail = MakeTrail(world, &player->transform());
    if (camera) camera->target = player;

    // The generator, with the game-over trigger riding below the view.
    engine::GameObject* generatorObject = world.CreateObject("PlatformGeneration");
    auto* generator = generatorObject->AddComponent<PlatformGeneration>();
    generator->murkle = jumper;
    generator->platforms = PlatformTemplates();
    generator->imp = ImpTemplate;
    generator->groundPlatform = GroundTemplate;
    generator->coinRef = ClimbCoinTemplate;
    generator->cameraScore = camera;
    generator->canvasRef = &run.layer->gameObject();
    auto* floor = generatorObject->AddComponent<engine::physics2d::BoxCollider2D>();
    floor->isTrigger = true;
    floor->offset = {0.0f, -7.5f};
    floor->size = {30.0f, 1.0f};

    // The finger's marker.
    world.CreateObject("SideWalls")->AddComponent<SideWalls>();

    auto* pet = generatorObject->AddComponent<MiniMurkle>();
    pet->parent = player;
    pet->minigameAnimationController = MinigamePetController();
}

void BuildDodgeScene(engine::World& world) {
    using namespace minigames;
    RegisterMinigameContent();
    RegisterClimbContent();
    BuildMinigameStage(world, GuideBackground, ClimbCameraDistance);
    const RunScreen run = BuildRunInterface(world, MinigameKind::Dodge);
    CameraFollow* camera = MakeScoreCamera(world, run.score);

    // A tap anywhere on the stage (under the run's buttons) is a leap.
    auto* tapImage = engine::ui::CreateImage(run.layer, "TapArea", "", {0, 0});
    content::ui::Fill(tapImage);
    tapImage->color = glm::vec4(0.0f);
    tapImage->transform().SetAsFirstSibling();
    auto* tapArea = tapImage->gameObject().AddComponent<engine::ui::Button>();
    tapArea->pressedScale = 1.0f;

    // The rising controller carrying the pet's guide, with the clean-up trigger below the view.
    engine::GameObject* controllerObject = world.CreateObject("SpikeCreator");
    auto* creator = controllerObject->AddComponent<SpikeCreator>();
    creator->spikeRef = SpikeTemplate;
    creator->coinRef = ClimbCoinTemplate;
    creator->cameraScore = camera;
    creator->canvasRef = &run.layer->gameObject();
    auto* cleanUp = controllerObject->AddComponent<engine::physics2d::BoxCollider2D>();
    cleanUp->isTrigger = true;
    cleanUp->offset = {0.0f, -9.0f};
    cleanUp->size = {30.0f, 1.0f};
    engine::GameObject* guide = world.CreateObject("MurkleGuide", &controllerObject->transform());
    guide->tag = "Soul";
    guide->transform().localPosition = {1.5f, -3.0f, 0.0f};
    guide->transform().localScale = glm::vec3(GuideScale);
    guide->AddComponent<engine::physics2d::CircleCollider2D>()->radius = 0.45f / GuideScale;
    creator->murkleGuide = guide;
    if (camera) camera->target = controllerObject;
    engine::ObjectRef<SpikeCreator> creatorRef(creator);
    tapArea->onClick.AddListener([creatorRef] {
        if (SpikeCreator* c = creatorRef.get()) c->StartMurkleShift();
    });

    // A soul that trails the pet from side to side below it.
    engine::GameObject* follower = world.CreateObject("FollowingSoul");
    follower->transform().localPosition = {0.0f, -4.6f, 0.5f};
    follower->transform().SetParent(&controllerObject->transform(), true);
    auto* sprite = follower->AddComponent<engine::render::SpriteRenderer>();
    sprite->picture = SoulPicture;
    sprite->size = glm::vec2(0.8f);
    sprite->additive = true;
    follower->AddComponent<FollowingSoul>()->murkleGuide = guide;

    // The shaft's walls.
    engine::GameObject* walls = world.CreateObject("Walls");
    auto* scrolling = walls->AddComponent<WallScrolling>();
    scrolling->camScript = camera;
    scrolling->gameScript = creator;
    auto piece = [&](const char* name) {
        engine::GameObject* w = world.Instantiate(WallTemplate, &walls->transform());
        if (w) w->name = name;
        return w;
    };
    scrolling->leftOne = piece("LeftOne");
    scrolling->leftTwo = piece("LeftTwo");
    scrolling->rightOne = piece("RightOne");
    scrolling->rightTwo = piece("RightTwo");

    auto* pet = controllerObject->AddComponent<MiniMurkle>();
    pet->parent = guide;
    pet->minigameAnimationController = MinigamePetController();
}

}  // namespace murkle::content
