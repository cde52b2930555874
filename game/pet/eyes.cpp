// The pet's eyes: where they look, which sprite they show, blinks and the iris colour.
#include "engine/core/log.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/pet/pet.h"

namespace murkle {

using engine::render::Camera;

namespace {

// Idle targets, as offsets from the camera's position (the first entry is the camera itself).
const glm::vec3 NearCamera[] = {{0, 0, 0},    {3, 3, -10},   {3, 0, -10},  {5, -5, -10},
                                {0, -5, -10}, {-5, -5, -10}, {-3, 0, -10}, {-3, 3, -10}};
// Like the list above, these are turned into world points once, in CreateDefaults, so a camera
// that moves later does not take them along.
const glm::vec3 OnFloor[] = {{0, 0, 0}, {0, -8, -3}, {-3, -8, -5}, {3, -8, -5}, {0, -8, -9}};

}  // namespace

// Falls back to the origin when there is no main camera, so the look behaviours still have a point
// to aim at.
glm::vec3 EyeBehaviour::CameraPosition() const {
    const Camera* camera = Camera::main();
    return camera ? camera->transform().position() : glm::vec3(0.0f);
}

void EyeBehaviour::Start() {
    // An empty list is the sign that the set-up has not run yet, since CreateDefaults fills it.
    if (lookPointsNearCamera.empty()) {
        CreateDefaults();
        IrisSetup();
    }
}

void EyeBehaviour::Update() {
    // These eyes neither move nor blink by themselves; they keep the state they were last given.
    if (isCustomButtonObject) return;
    if (idleStateOn) {
        changeTimer -= world().deltaTime();
        // Done before the behaviour is called, so a newly chosen one already steers the eyes in
        // this frame.
        if (changeTimer <= 0.0f) IdleSwitch();
    }
    // The current look behaviour is a member pointer that others swap, and it runs once per frame.
    // It may be null, which leaves the eyes where they are.
    if (currBehaviourFunction) (this->*currBehaviourFunction)();
    AdvanceBlink();
}

// ---- set-up ----

void EyeBehaviour::CreateDefaults() {
    pointOfInterest = CameraPosition();
    lookPointsNearCamera.clear();
    lookPointsOnFloor.clear();
    for (const glm::vec3& offset : NearCamera)
        lookPointsNearCamera.push_back(pointOfInterest + offset);
    for (const glm::vec3& offset : OnFloor)
        lookPointsOnFloor.push_back(pointOfInterest + offset);
    LookAtCamera();
    currBehaviourFunction = &EyeBehaviour::IdleLookAroundCamera;
    // Comes last so that the pet's own state can replace the default behaviour set just above.
    if (GameControl* gc = GameControl::Instance(); gc && gc->customLoader)
        if (MurkleAnimationController* pet = gc->customLoader->murkleAnimController.get())
            pet->CheckCurrentEyeBehaviour();
}

void EyeBehaviour::SetupEyeSprites() {
    const auto* sheet = engine::render::Pictures::Shared().FindSheet(SpriteSheetPath);
    if (!sheet) {
        engine::Log::Error(std::string("Eye sprite sheet missing: ") + SpriteSheetPath);
        // An empty list makes ShowSprite return quietly, so a missing sheet is logged here and not
        // again for each sprite.
        eyeEmotes.clear();
        return;
    }
    eyeEmotes = *sheet;
}

// The order matters: the sprites and the iris renderers must be in place before ShowSprite, and
// the mood has to choose eyeSpriteIndex before it is shown.
void EyeBehaviour::IrisSetup() {
    SetupEyeSprites();
    auto iris = [](const engine::ObjectRef<engine::GameObject>& pivot) {
        engine::render::SpriteRenderer* found = nullptr;
        // The iris is expected on the first child of the pivot. Without a child or a renderer the
        // reference is empty, and that eye is skipped when sprites and colours are set.
        if (pivot && pivot->transform().childCount() > 0)
            found = pivot->transform()
                        .GetChild(0)
                        ->gameObject()
                        .GetComponent<engine::render::SpriteRenderer>();
        return engine::ObjectRef<engine::render::SpriteRenderer>(found);
    };
    irisLeft = iris(eyeLeft);
    irisRight = iris(eyeRight);
    UpdateEyeEmotionState();
    ShowSprite(eyeSpriteIndex);
    UpdateIrisColour();
}

void EyeBehaviour::UpdateIrisColour() {
    GameControl* gc = GameControl::Instance();
    if (!gc) return;
    const auto c = gc->GetEyeColour();
    for (auto* iris : {irisLeft.get(), irisRight.get()})
        if (iris) iris->color = glm::vec4(c[0], c[1], c[2], c[3]);
}

void EyeBehaviour::TurnOffEyes() {
    if (eyeLeft) eyeLeft->SetActive(false);
    if (eyeRight) eyeRight->SetActive(false);
}

void EyeBehaviour::TurnOnEyes() {
    if (eyeLeft) eyeLeft->SetActive(true);
    if (eyeRight) eyeRight->SetActive(true);
}

// ---- look behaviours ----

void EyeBehaviour::ChangeDelegateFunction(lookDelegate function) {
    currBehaviourFunction = function;
    // While idleStateOn is set, Update calls IdleSwitch when changeTimer runs out, which would
    // overwrite the behaviour chosen here. Passing the idle function leaves the flag as it was and
    // does not turn it on.
    if (function != &EyeBehaviour::IdleLookAroundCamera) idleStateOn = false;
}

void EyeBehaviour::SetEyesToWatchObject(engine::GameObject* object) {
    watchObjectRef = object;
    ChangeDelegateFunction(&EyeBehaviour::TrackObject);
}

// Unlike ChangeDelegateFunction this keeps idleStateOn, so idling eyes go back to wandering at the
// next IdleSwitch.
void EyeBehaviour::ReturnEyesToLookAtCamera() {
    currBehaviourFunction = &EyeBehaviour::LookAtCamera;
}

// Each eye turns from its own position towards the same point, so the two converge on near
// targets.
void EyeBehaviour::LookAt(const glm::vec3& point) {
    for (auto* pivot : {eyeLeft.get(), eyeRight.get()})
        if (pivot) pivot->transform().LookAt(point);
}

void EyeBehaviour::LookAtCamera() {
    LookAt(CameraPosition());
}

void EyeBehaviour::LookAhead() {
    // An all-zero rotation means no turn of its own: the eyes look along the face.
    for (auto* pivot : {eyeLeft.get(), eyeRight.get()})
        if (pivot) pivot->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void EyeBehaviour::LookAtPointOfInterest() {
    LookAt(pointOfInterest);
}

void EyeBehaviour::LookAtPointOfInterestTransform() {
    if (pointOfInterestTrans) LookAt(pointOfInterestTrans->transform().position());
}

void EyeBehaviour::TrackObject() {
    // If the watched object is gone the eyes keep their last direction.
    if (watchObjectRef) LookAt(watchObjectRef->transform().position());
}

// Alternates between two modes: wandering for 3 to 5 whole seconds, then looking at the camera for
// 1.5 to 3.
void EyeBehaviour::IdleSwitch() {
    if (behaviourIndex == 0) {
        behaviourIndex = 1;
        currBehaviourFunction = &EyeBehaviour::IdleLookAroundCamera;
        changeTimer = static_cast<float>(world().random.Range(3, 6));  // 3, 4 or 5
    } else {
        behaviourIndex = 0;
        currBehaviourFunction = &EyeBehaviour::LookAtCamera;
        changeTimer = world().random.Range(1.5f, 3.0f);
    }
    isBlinking = true;
}

// Two clocks run here: idleInterval says how long a target is kept, and jitterInterval moves the
// gaze slightly around it in the meantime.
void EyeBehaviour::IdleLookAroundCamera() {
    if (idleInterval <= 0.0f) {
        if (!lookPointsNearCamera.empty())
            pointOfInterest = lookPointsNearCamera[static_cast<size_t>(
                world().random.Range(0, static_cast<int32_t>(lookPointsNearCamera.size())))];
        const int32_t b = world().random.Range(1, 9);  // 1..8
        // One draw decides two things. An 8, one case in eight, gives a short stay of 0.5 to 2
        // seconds, the rest 2 to 4; the even numbers, half of the cases, also start a blink.
        idleInterval = b == 8 ? world().random.Range(0.5f, 2.0f) : world().random.Range(2.0f, 4.0f);
        if (b % 2 == 0) StartBlink();
        Jitter(true);
    } else {
        idleInterval -= world().deltaTime();
        Jitter(false);
    }
}

void EyeBehaviour::Jitter(bool reset) {
    if (jitterInterval <= 0.0f) {
        // The shift is at most 1 unit sideways and up or down, with the depth unchanged, so the
        // eyes tremble around the target without leaving it.
        currLookPoint = pointOfInterest + glm::vec3(world().random.Range(-1.0f, 1.0f),
                                                    world().random.Range(-1.0f, 1.0f), 0.0f);
        const int32_t c = world().random.Range(1, 9);
        jitterInterval =
            c == 8 ? world().random.Range(8.0f, 1.0f) : world().random.Range(0.1f, 0.8f);
    } else {
        jitterInterval -= world().deltaTime();
    }
    if (reset) {
        // A new target is looked at exactly, and any shifted point drawn above is dropped.
        currLookPoint = pointOfInterest;
        LookAt(pointOfInterest);
    } else {
        LookAt(currLookPoint);
    }
}

// Picks targets and blinks like IdleLookAroundCamera, but without the jitter: the gaze rests on
// one floor point until the interval ends.
void EyeBehaviour::IdleLookAroundFloor() {
    if (idleInterval <= 0.0f) {
        if (!lookPointsOnFloor.empty())
            pointOfInterest = lookPointsOnFloor[static_cast<size_t>(
                world().random.Range(0, static_cast<int32_t>(lookPointsOnFloor.size())))];
        const int32_t b = world().random.Range(1, 9);  // 1..8
        idleInterval = b == 8 ? world().random.Range(0.5f, 2.0f) : world().random.Range(2.0f, 4.0f);
        if (b % 2 == 0) StartBlink();
        LookAt(pointOfInterest);
    } else {
        idleInterval -= world().deltaTime();
        LookAt(pointOfInterest);
    }
}

// ---- sprites ----

void EyeBehaviour::ShowSprite(int32_t index) {
    // A bad index keeps the sprite that is showing. With an empty sheet nothing is logged, as
    // SetupEyeSprites has already reported it.
    if (index < 0 || index >= static_cast<int32_t>(eyeEmotes.size())) {
        if (!eyeEmotes.empty())
            engine::Log::Error("Eye sprite " + std::to_string(index) + " is not in the sheet");
        return;
    }
    const engine::render::Sprite& sprite = eyeEmotes[static_cast<size_t>(index)];
    for (auto* iris : {irisLeft.get(), irisRight.get()}) {
        if (!iris) continue;
        // The picture is shared by the sheet and uv selects the cell, so the two have to change
        // together. The iris colour is left alone.
        iris->picture = sprite.picture;
        iris->uv = sprite.uv;
    }
    shownSprite_ = index;
}

void EyeBehaviour::CloseEyes() {
    // The sprite after the open one is its closed partner: 4 goes with 5, 6 with 7. No blink is
    // started, so the eyes stay shut until something opens them.
    ShowSprite(eyeSpriteIndex + 1);
}
void EyeBehaviour::OpenEyes() {
    ShowSprite(eyeSpriteIndex);
}

// Stores the index as the open sprite, so later blinks return to it. ShowSprite alone is a passing
// change that the next OpenEyes undoes.
void EyeBehaviour::ChangeEyeSprite(int32_t index) {
    eyeSpriteIndex = index;
    ShowSprite(index);
}

void EyeBehaviour::UpdateEyeEmotionState() {
    const GameControl* gc = GameControl::Instance();
    // Without GameControl the mood is taken as 1. Mood 0 gives sprite 6, moods 1 to 3 give 4 and
    // mood 4 gives 2.
    const int32_t mood = gc ? gc->murkleData.emotionalState : 1;
    switch (mood) {
        case 0:
            eyeSpriteIndex = 6;
            break;
        case 1:
        case 2:
        case 3:
            eyeSpriteIndex = 4;
            break;
        case 4:
            eyeSpriteIndex = 2;
            break;
        default:
            engine::Log::Error(
                "emotion outside normal index range: catch found in EyeBehaviour.IrisSetup()");
            eyeSpriteIndex = 4;
    }
    // The new index is not drawn here. The flag makes AdvanceBlink call OpenEyes once any blink
    // time has run out, and that shows it.
    isBlinking = true;
}

// ---- blinks ----

void EyeBehaviour::StartBlink() {
    isBlinking = true;
    // A blink started during another begins its time again, which keeps the eyes shut longer.
    blinkDuration = blinkSpeed;
    ShowSprite(5);
}

// Opens the eyes on the first call after the time has run out. OpenEyes reads eyeSpriteIndex then,
// so a mood that changed during the blink shows at its end.
void EyeBehaviour::AdvanceBlink() {
    if (!isBlinking) return;
    if (blinkDuration > 0.0f) {
        blinkDuration -= world().deltaTime();
    } else {
        isBlinking = false;
        blinkDuration = 0.0f;
        OpenEyes();
    }
}

}  // namespace murkle
