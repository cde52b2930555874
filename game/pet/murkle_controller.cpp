// The pet's controller: creation, the frame, the look target and its weight, the mood
// notification, particles, the wobble and the turn back after the customisation menu. The touch
// reactions are in interaction.cpp.
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/audio/audio.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/core/main_screen.h"
#include "game/pet/pet.h"

namespace murkle {

using engine::anim::Animator;

// Runs the pet's frame and decides where it looks. Awake links the parts, subscribes to mood
// changes and hooks the animator's look-at callback; OnDestroy undoes the last two. Update moves
// the pause on, handles greeting and touches, advances the weight blend and then calls the current
// head behaviour, which moves lookPos. OnAnimatorIK passes the blended weight and that position to
// the animator. currIKState selects the weight and eye behaviour through CheckCurrentEyeBehaviour.
void MurkleAnimationController::Awake() {
    myTrans = &gameObject();
    lookPos = world().CreateObject("LookPos", &transform());
    startPos = transform().position();
    anim = gameObject().GetComponent<Animator>();
    if (anim) {
        anim->SetLayerWeight(0, 1.0f);
        // This callback and the listener below hold the object's address, so OnDestroy has to
        // remove both.
        anim->onAnimatorIK = [this](Animator&, int) { OnAnimatorIK(); };
    }
    if (GameControl* gc = GameControl::Instance())
        emotionListener_ = gc->SubscribeEmotionUpdate([this] { UpdateEmotion(); });
    eyeControlRef = gameObject().GetComponent<EyeBehaviour>();
    // Length and timer are equal, so no pause is running and the first Update lets touches in.
    interactionPauseLength = 2.0f;
    interactionPauseTimer = 2.0f;
    affectionTimer = 0.0f;
    affectionMax = 3.5f;
    currIKState = ikState::IDLE;
    lookIKWeight = 0.5f;
    headWeight = 1.0f;
    heartTemplate = HeartParticlesPath;
    soulTemplate = SoulParticlesPath;
    splashTemplate = SplashParticlesPath;
    equipTemplate = EquipParticlesPath;
    pulseTemplate = PulseParticlesPath;
    currHeadBehaviourFunction = &MurkleAnimationController::HeadMovesToEyePosition;
    headTouched = false;
    lerpIK = false;
    // A body made while the customisation screen is open follows its animation and takes no
    // touches. This comes after the defaults, which would overwrite it.
    if (MainScreen* gui = MainScreen::Instance();
        gui && gui->currState == MainScreen::State::CUSTOM) {
        currIKState = ikState::LOCKED_TO_ANIM;
        CheckCurrentEyeBehaviour();
        DelayInteraction(BlockForever);
    }
    interactTrackerTimer = trackerMax;
}

void MurkleAnimationController::OnDestroy() {
    if (GameControl* gc = GameControl::Instance(); gc && emotionListener_)
        gc->UnsubscribeEmotionUpdate(emotionListener_);
    emotionListener_ = 0;
    if (anim) anim->onAnimatorIK = nullptr;
}

void MurkleAnimationController::Update() {
    if (isCustomButtonObject) return;
    if (bobMurkleHeight) Wobble();
    // canInteract turns true one frame after the timer is full: for a 0.5 second pause and frames
    // of 0.25, the second frame fills it and the third lets touches in.
    if (interactionPauseTimer < interactionPauseLength)
        interactionPauseTimer += world().deltaTime();
    else
        canInteract = true;
    if (MainScreen* gui = MainScreen::Instance(); gui && gui->murkleGreeting) Greeting();
    if (GameControl* gc = GameControl::Instance(); canInteract && gc && !gc->brandNewGame)
        ProcessTouches();
    if (lerpIK) AdvanceIKBlend();
    // Runs after the touches, so a behaviour or collisionPoint chosen this frame already steers
    // the look.
    if (currHeadBehaviourFunction) (this->*currHeadBehaviourFunction)();
}

int32_t MurkleAnimationController::emotionalState() const {
    const GameControl* gc = GameControl::Instance();
    return gc ? gc->murkleData.emotionalState : 1;
}

// The loader's pet if there is one, otherwise this object, so the result is never null.
MurkleAnimationController* MurkleAnimationController::LivePet() {
    if (GameControl* gc = GameControl::Instance(); gc && gc->customLoader)
        if (MurkleAnimationController* live = gc->customLoader->murkleAnimController.get())
            return live;
    return this;
}

void MurkleAnimationController::DelayInteraction(float time) {
    // The latest call wins: a pause of 0.5 seconds asked for during one of 2 cuts it short.
    interactionPauseLength = time;
    interactionPauseTimer = 0.0f;
    canInteract = false;
}

// ---- look target and weight ----

void MurkleAnimationController::StartLerpIKWeight(float targetAmount) {
    lerpIK = true;
    targetIKWeight = targetAmount;
    transitionPercent = 0.0f;
    // Starting from the present weight keeps a blend that interrupts another from jumping.
    previousWeight = lookIKWeight;
}

void MurkleAnimationController::AdvanceIKBlend() {
    // Seconds are added directly, so a blend lasts one second: from 0.5 to 0 it stands at 0.3
    // after 0.4 seconds.
    transitionPercent += world().deltaTime();
    if (transitionPercent >= 1.0f) {
        transitionPercent = 1.0f;
        lookIKWeight = targetIKWeight;
        lerpIK = false;
    } else {
        lookIKWeight = previousWeight + (targetIKWeight - previousWeight) * transitionPercent;
    }
}

void MurkleAnimationController::MoveLookTarget(const glm::vec3& target, float maxStep) {
    if (!lookPos) return;
    engine::Transform& t = lookPos->transform();
    const glm::vec3 from = t.position();
    const glm::vec3 delta = target - from;
    const float distance = glm::length(delta);
    // The speed follows the distance and so eases out. At distance 2, a maxStep of 0.3 and a frame
    // of 0.02 seconds, half the distance is cut to 0.3 and the step is 0.06. The floor of 0.01
    // keeps the last stretch from dragging on without an end.
    const float step = std::clamp(distance * 0.5f, 0.01f, maxStep) * world().deltaTime() * 10.0f;
    // Landing on the target when it is within one step prevents overshoot, and the tiny-distance
    // test avoids dividing by zero.
    t.SetPosition(distance <= step || distance < 1e-6f ? target : from + delta / distance * step);
}

void MurkleAnimationController::HeadMovesToEyePosition() {
    if (eyeControlRef) MoveLookTarget(eyeControlRef->pointOfInterest, 2.0f);
}

void MurkleAnimationController::HeadMoveToGetPat() {
    MoveLookTarget(collisionPoint, 0.3f);
}

void MurkleAnimationController::OnAnimatorIK() {
    if (!anim) return;
    anim->SetLookAtWeight(lookIKWeight, bodyWeight, headWeight, eyeWeight, clampWeight);
    if (lookPos) anim->SetLookAtPosition(lookPos->transform().position());
}

void MurkleAnimationController::CheckCurrentEyeBehaviour() {
    EyeBehaviour* eyes = eyeControlRef.get();
    switch (currIKState) {
        case ikState::HALF:
            StartLerpIKWeight(0.5f);
            if (eyes) eyes->ChangeDelegateFunction(&EyeBehaviour::LookAtPointOfInterest);
            break;
        case ikState::LOCKED_TO_ANIM:
            StartLerpIKWeight(0.0f);
            if (eyes) eyes->ChangeDelegateFunction(&EyeBehaviour::LookAhead);
            break;
        case ikState::LOCKED_TO_POINT:
            StartLerpIKWeight(1.0f);
            if (eyes) eyes->ChangeDelegateFunction(&EyeBehaviour::LookAhead);
            break;
        case ikState::IDLE:
            EyeBehaviourEmotionState();
            break;
    }
}

void MurkleAnimationController::EyeBehaviourEmotionState() {
    EyeBehaviour* eyes = eyeControlRef.get();
    if (eyes) eyes->UpdateEyeEmotionState();
    const int32_t mood = emotionalState();
    if (mood == 0) {
        StartLerpIKWeight(0.0f);
        if (eyes) eyes->ChangeDelegateFunction(&EyeBehaviour::IdleLookAroundFloor);
    } else if (mood >= 1 && mood <= 4) {
        StartLerpIKWeight(0.5f);
        if (eyes) eyes->idleStateOn = true;
    }
}

void MurkleAnimationController::UpdateEmotion() {
    if (!anim) {
        anim = gameObject().GetComponent<Animator>();
        if (anim) anim->SetLayerWeight(0, 1.0f);
    }
    if (anim) anim->SetFloat("EmotionState", static_cast<float>(emotionalState()));
    // The mood value goes to this object's animator, the look to the pet on stage, which may be a
    // different one.
    LivePet()->CheckCurrentEyeBehaviour();
}

// ---- particles ----

void MurkleAnimationController::MakeParticles(const std::string& path, int32_t amount) {
    engine::GameObject* copy = world().Instantiate(path);
    if (!copy) return;  // the missing template is logged by Instantiate
    auto* system = copy->GetComponentInChildren<engine::render::ParticleSystem>();
    if (!system) {
        engine::Log::Error("Particle template " + path + " has no particle system");
        // A copy without a system has no duration to wait for, so it is removed at once and not by
        // DestroyAfter.
        world().Destroy(copy);
        return;
    }
    system->maxParticles = amount;
    StartRoutine(DestroyAfter(copy, system->duration));
}

// The object is passed by value so the routine holds its own reference across the wait; it is
// tested afterwards because the copy may be gone by then.
engine::Routine MurkleAnimationController::DestroyAfter(
    engine::ObjectRef<engine::GameObject> object, float seconds) {
    co_await engine::Wait(seconds);
    if (object) world().Destroy(object.get());
}

void MurkleAnimationController::MakeHeartParticles(int32_t amount) {
    MakeParticles(heartTemplate, amount);
}
void MurkleAnimationController::MakeSoulParticles(int32_t amount) {
    MakeParticles(soulTemplate, amount);
}
void MurkleAnimationController::MakeSplashParticles(int32_t amount) {
    MakeParticles(splashTemplate, amount);
}
void MurkleAnimationController::MakeEquipParticles(int32_t amount) {
    MakeParticles(equipTemplate, amount);
}
void MurkleAnimationController::MakePulseParticles(int32_t amount) {
    MakeParticles(pulseTemplate, amount);
}

// ---- movement ----

void MurkleAnimationController::Wobble() {
    // Computed from startPos and not from the last position, so the movement cannot drift: up to
    // 0.175 to each side and 0.35 up and down.
    const float t = world().time();
    transform().SetPosition(startPos +
                            0.35f * glm::vec3(0.5f * std::sin(0.33f * t), std::cos(t), 0.0f));
}

void MurkleAnimationController::StartReturnRotation() {
    StartRoutine(ReturnRotation());
}

engine::Routine MurkleAnimationController::ReturnRotation() {
    constexpr float Total = 2.0f;
    float elapsed = 0.0f;
    while (true) {
        glm::vec3 angles = transform().localEulerAngles();
        if (angles.y == 0.0f) co_return;
        // Takes the short way round: 270 degrees becomes -90.
        if (angles.y > 180.0f) angles.y -= 360.0f;
        // A frame can carry elapsed past the end, say to 2.01; the next sets it to 2 exactly, x
        // and the sine become 1, and the angles reach 0, which ends the loop above.
        if (elapsed < Total)
            elapsed += world().deltaTime();
        else
            elapsed = Total;
        const float x = elapsed / Total;
        const float s = std::sin(x * x * std::numbers::pi_v<float> / 2.0f);
        transform().SetLocalEulerAngles(angles + (glm::vec3(0.0f) - angles) * s);
        co_await engine::NextFrame();
    }
}

// ---- animation events ----

void MurkleAnimationController::PlayModeAnim(const std::string& function) {
    if (function == "BagCheck" || function == "SandbagDestroyed") {
        // Without a toy screen the two known events are dropped silently; only other names are
        // logged.
        if (PetToyScreen* overlay = PetToyScreen::Instance()) {
            if (function == "BagCheck")
                overlay->BagCheck();
            else
                overlay->SandbagDestroyed();
        }
        return;
    }
    engine::Log::Error(function + " was not found in CameraOverlayPlay script");
}

void MurkleAnimationController::CallScytheSound() {
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("Scythe");
}
void MurkleAnimationController::CallGreetingSound() {
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlayAudio("Greeting");
}
void MurkleAnimationController::CallGrowlSound() {
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlayAudio("Growl");
}

// Maps event names to the methods above; false tells the caller that the name was not handled
// here. An unknown function inside PlayModeAnim still counts as handled.
bool MurkleAnimationController::HandleAnimationEvent(std::string_view name,
                                                     const engine::anim::AnimationEvent& event) {
    if (name == "PlayModeAnim")
        PlayModeAnim(event.stringParameter);
    else if (name == "CallScytheSound")
        CallScytheSound();
    else if (name == "CallGreetingSound")
        CallGreetingSound();
    else if (name == "CallGrowlSound")
        CallGrowlSound();
    else
        return false;
    return true;
}

}  // namespace murkle
