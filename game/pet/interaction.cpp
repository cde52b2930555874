// Touching the pet: reading the finger, classifying what it touched, head pats, belly rubs,
// scythe pokes, high fives, the idle clock, sleep and the greeting.
#include "engine/input/input.h"
#include "game/audio/audio.h"
#include "game/comfort/comfort.h"
#include "game/core/game_control.h"
#include "game/core/main_screen.h"
#include "game/core/record_limits.h"
#include "game/pet/pet.h"
#include "game/quests/quests.h"

namespace murkle {

// Turns a finger on the pet into reactions, one frame at a time. ProcessTouches casts a ray
// through the finger; while currTouchState is NONE, Classify picks the part touched, and on later
// frames the handler for that part runs until the state is cleared. Pats and rubs share their
// timers: GiveAffection pays small amounts while affectionTimer fills, then Climax pays a large
// one. With no finger down, IdleClock leads through idle animations to sleep, and EndInteractions
// closes whatever was open. During a pause set by DelayInteraction, Update skips ProcessTouches.
PetTutorial* PetTutorial::Instance() {
    return engine::UniqueInstance<PetTutorial>();
}

PetToyScreen* PetToyScreen::Instance() {
    return engine::UniqueInstance<PetToyScreen>();
}

using engine::physics::Ray;
using engine::physics::RaycastHit;
using interact = MurkleAnimationController::interactState;

namespace {

// The purr is shorter than a pat: it starts again whenever the voice falls quiet, for as long
// as the finger stays on.
void KeepPurring() {
    AudioCenter* audio = AudioCenter::Instance();
    if (audio && !(audio->soundSource && audio->soundSource->isPlaying())) audio->PlayAudio("Purr");
}

constexpr float RayLength = 20.0f;
constexpr float TouchDepth = 10.0f;  // touches become world points this far before the camera

void Play(const char* sound) {
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlayAudio(sound);
}

}  // namespace

bool MurkleAnimationController::ReadInput(Ray& ray) {
    isTouch = false;
    const engine::render::Camera* camera = engine::render::Camera::main();
    const std::optional<glm::vec3> at =
        engine::FirstFingerInWorld(engine::Input::Of(world()), camera, TouchDepth);
    if (!at) return false;
    touchPos = *at;
    isTouch = true;
    const glm::vec3 eye = camera->transform().position();
    ray = Ray(eye, touchPos - eye);
    return true;
}

// Tests one shape alone: 0 is the head, 1 the belly, 2 the scythe, 3 the raised hand. Shapes that
// overlap on screen can all report a hit, so the caller's order of tests decides. A missing shape
// counts as a miss.
bool MurkleAnimationController::Hit(int collider, const Ray& ray, RaycastHit* hit) const {
    const engine::physics::Collider* shape = colliders[static_cast<size_t>(collider)].get();
    RaycastHit scratch;
    return shape && shape->Raycast(ray, RayLength, hit ? *hit : scratch);
}

void MurkleAnimationController::ProcessTouches() {
    // Without its four shapes the pet cannot tell what was touched.
    for (const auto& shape : colliders)
        if (!shape) return;
    // Update calls this only after finding a GameControl, so it is used here without a test.
    GameControl& gc = *GameControl::Instance();
    Ray ray;
    if (ReadInput(ray)) {
        switch (currTouchState) {
            case interact::HEAD:
                gc.murkleData.timeAtLastPat = world().Now();
                HeadPat(ray);
                idleTimer = 10.0f;
                break;
            case interact::BELLY:
                gc.murkleData.timeAtLastPat = world().Now();
                BellyRub(ray);
                idleTimer = 10.0f;
                break;
            case interact::SCYTHE:
                ScytheReaction();
                idleTimer = 10.0f;
                break;
            case interact::HIGHFIVE:
                HighFive(ray);
                idleTimer = 10.0f;
                break;
            case interact::NONE:
                // A touch on a sleeping pet only wakes it, wherever it lands; after the 0.2 second
                // pause the same finger can start a reaction.
                if (isSleeping) {
                    WakeUp();
                    DelayInteraction(0.2f);
                } else {
                    // A new touch starts the affection from zero, while a slide between head and
                    // belly does not pass through NONE and keeps the time gathered.
                    affectionTimer = 0.0f;
                    Classify(ray);
                }
                break;
        }
        // Cleared after the switch, because the NONE case still needs to know whether the pet
        // slept. A touch also takes the idle count back to zero.
        isSleeping = false;
        idleAnimCount = 0.0f;
        return;
    }
    if (emotionalState() > 0 && highFiveStep == 0) IdleClock();
    EndInteractions();
}

bool MurkleAnimationController::HandOffered() const {
    if (highFiveStep == 1) return true;
    if (!anim) return false;
    const std::string_view state = anim->GetCurrentStateName(0);
    // The wave of a greeting or of an idle (reaction 3), and the high five's raise and wait.
    return state == "Greeting" || state == "HighFiveRaise" || state == "HighFiveWait" ||
           (state == "IdleReaction" && anim->GetFloat("Reaction") == 3.0f);
}

// The touch picks what it is on; the reaction runs from the next frame of the same touch.
// While the hand is held up it comes first: on small bodies it is raised in front of the head.
void MurkleAnimationController::Classify(const Ray& ray) {
    const PetTutorial* tutorial = PetTutorial::Instance();
    const bool highFiveAllowed = emotionalState() > 0 && tutorial && tutorial->tutorialComplete;
    if (HandOffered() && Hit(3, ray)) {
        if (highFiveAllowed) currTouchState = interact::HIGHFIVE;
        // Leaves even when no high five is allowed, so a touch on the offered hand does not count
        // as a pat on the head behind it.
        return;
    }
    // The first hit wins: where head and belly overlap, the touch is a pat.
    if (Hit(0, ray)) {
        currTouchState = interact::HEAD;
    } else if (Hit(1, ray)) {
        currTouchState = interact::BELLY;
    } else if (Hit(2, ray)) {
        currTouchState = interact::SCYTHE;
    } else if (Hit(3, ray)) {
        if (highFiveAllowed) currTouchState = interact::HIGHFIVE;
    }
}

// Runs for a single frame and clears the state itself. A finger left on the scythe is classified
// again after the 2 second pause and draws another growl.
void MurkleAnimationController::ScytheReaction() {
    if (EyeBehaviour* eyes = eyeControlRef.get()) {
        eyes->TempChangeEyeSprite(0, 1.5f);
        eyes->TempBehaviour(1.5f, &EyeBehaviour::LookAtCamera);
    }
    if (anim) {
        anim->SetFloat("Reaction", 5.0f);
        anim->SetTrigger("Interact");
    }
    Play("Growl");
    DelayInteraction(2.0f);
    currTouchState = interact::NONE;
}

// ---- pats and rubs ----

// A pat or rub that stops: eyes open, the head follows the eyes again.
void MurkleAnimationController::EndTouch(bool belly, float pause) {
    if (EyeBehaviour* eyes = eyeControlRef.get()) eyes->OpenEyes();
    currHeadBehaviourFunction = &MurkleAnimationController::HeadMovesToEyePosition;
    CheckCurrentEyeBehaviour();
    DelayInteraction(pause);
    if (belly) {
        bellyTouched = false;
        if (anim) anim->SetTrigger("BellyEnd");
    }
}

void MurkleAnimationController::HeadPat(const Ray& ray) {
    // The finger may leave the head for a moment: the timer is refilled on each hit and runs down
    // on misses, and at zero the pat is over. It is refilled here for the next touch.
    if (interactTrackerTimer <= 0.0f) {
        EndTouch(false, 0.5f);
        headTouched = false;
        currTouchState = interact::NONE;
        interactTrackerTimer = trackerMax;
        return;
    }
    RaycastHit hit;
    const bool onHead = Hit(0, ray, &hit);
    if (onHead) {
        interactTrackerTimer = trackerMax;
    } else if (Hit(1, ray)) {
        // A slide to the belly changes handler without a pause. Clearing headTouched makes the
        // next pat run its opening steps again.
        headTouched = false;
        currTouchState = interact::BELLY;
        return;
    } else {
        interactTrackerTimer -= world().deltaTime();
    }
    const engine::physics::Bounds head = colliders[0]->bounds();
    if (onHead) {
        // The head leans away from the finger: a point below the face, pushed 2 units off the
        // touched spot in the screen plane.
        const glm::vec3 p =
            head.center + glm::vec3(0.0f, 0.0f, -head.extents.z) + glm::vec3(0.0f, -0.5f, 0.0f);
        // With p at (0, 1, -1) and a hit at x 0, y 2, away is (0, -1, 0) and the target becomes
        // (0, -1, -1): a finger above pushes the look down.
        const glm::vec3 away = p - glm::vec3(hit.point.x, hit.point.y, p.z);
        collisionPoint = glm::length(away) > 1e-6f ? p + 2.0f * glm::normalize(away) : p;
    }
    if (!headTouched) {
        StartLerpIKWeight(0.5f);
        idleTimer = 10.0f;
        currHeadBehaviourFunction = &MurkleAnimationController::HeadMoveToGetPat;
        if (onHead && lookPos) {
            const glm::vec3 fromHead = lookPos->transform().position() - head.center;
            if (glm::length(fromHead) > 1e-6f)
                lookPos->transform().SetPosition(0.5f * glm::normalize(fromHead));
        }
        if (EyeBehaviour* eyes = eyeControlRef.get()) {
            eyes->CloseEyes();
            eyes->ChangeDelegateFunction(&EyeBehaviour::LookAtCamera);
        }
        const GameControl& gc = *GameControl::Instance();
        if (affectionTimer < affectionMax &&
            patsMotivationMax > static_cast<float>(gc.murkleData.patsMotivationSoFar))
            MakeHeartParticles(1);
        if (AudioCenter* audio = AudioCenter::Instance();
            audio && !(audio->soundSource && audio->soundSource->isPlaying()))
            audio->PlayAudio("Purr");
        pattingPointTimer = 0.0f;
    }
    headTouched = true;
    // Climax clears headTouched and currTouchState, so it must come after headTouched is set
    // above.
    if (GiveAffection(false))
        KeepPurring();
    else
        Climax(false);
}

void MurkleAnimationController::BellyRub(const Ray& ray) {
    if (interactTrackerTimer <= 0.0f) {
        EndTouch(true, 0.5f);
        headTouched = false;
        currTouchState = interact::NONE;
        interactTrackerTimer = trackerMax;
        return;
    }
    if (Hit(1, ray)) {
        interactTrackerTimer = trackerMax;
    } else if (Hit(0, ray)) {
        // HeadPat does not end the rub's animation, so BellyEnd has to be sent before handing
        // over.
        bellyTouched = false;
        currTouchState = interact::HEAD;
        if (anim) anim->SetTrigger("BellyEnd");
        return;
    } else {
        interactTrackerTimer -= world().deltaTime();
    }
    if (!bellyTouched) {
        StartLerpIKWeight(0.0f);
        idleTimer = 10.0f;
        currHeadBehaviourFunction = &MurkleAnimationController::HeadMovesToEyePosition;
        if (anim) anim->SetTrigger("BellyStart");
        if (EyeBehaviour* eyes = eyeControlRef.get()) {
            eyes->CloseEyes();
            eyes->ChangeDelegateFunction(&EyeBehaviour::LookAtCamera);
        }
        const GameControl& gc = *GameControl::Instance();
        if (affectionTimer < affectionMax &&
            gc.murkleData.motivationAmount < static_cast<float>(gc.murkleData.maxMotivation))
            MakeHeartParticles(1);
        if (AudioCenter* audio = AudioCenter::Instance();
            audio && !(audio->soundSource && audio->soundSource->isPlaying()))
            audio->PlayAudio("Purr");
    }
    bellyTouched = true;
    if (GiveAffection(true))
        KeepPurring();
    else
        Climax(true);
}

// One frame of affection. True while the affection time is still running (or the pet is full,
// which is petted but gains nothing); false when the climax is due.
bool MurkleAnimationController::GiveAffection(bool belly) {
    GameControl& gc = *GameControl::Instance();
    ReaperData& d = gc.murkleData;
    // Checked before the time, so a pet at full motivation purrs on and does not reach the climax.
    if (d.motivationAmount >= static_cast<float>(d.maxMotivation)) return true;
    if (affectionTimer >= affectionMax) return false;
    affectionTimer += world().deltaTime();
    if (PetTutorial* tutorial = PetTutorial::Instance(); tutorial && affectionTimer > 1.0f)
        tutorial->AffectionGiven(belly);
    pattingPointTimer += world().deltaTime();
    // Frames of 0.125 seconds show the pace: the fifth brings the timer from zero to 0.625 and
    // earns a point, so the 28 frames that fill the 3.5 seconds of affectionMax earn 5.
    if (pattingPointTimer > 0.5f) {
        pattingPointTimer = 0.0f;
        if (d.patsMotivationSoFar > 20 && d.patsMotivationSoFar < 40 && d.emotionalState == 0)
            gc.EmotionUpdate(1);
        gc.IncreaseMotivation(1);
        AddSaturating(d.patsMotivationSoFar, 1);
        MakeHeartParticles(1);
    }
    return true;
}

// Reached once affectionTimer is full and motivation is not. The touch state and affection time
// are reset here, so a finger still on the pet begins a new round after the 2 second pause.
void MurkleAnimationController::Climax(bool belly) {
    Comfort::Instance().Buzz();
    GameControl& gc = *GameControl::Instance();
    ReaperData& d = gc.murkleData;
    if (anim) {
        if (belly) anim->SetTrigger("BellyEnd");
        anim->SetFloat("Reaction", static_cast<float>(world().random.Range(2, 5)));  // 2..4
        anim->SetTrigger("Interact");
    }
    if (world().random.Range(0, 2) == 0) Play(belly ? "Giggle" : "Happy");
    int32_t amount = 20;
    // The larger amount lasts while the running total is below patsMotivationMax. The total is
    // tested before the amount is added, so one just under the limit still earns 40.
    if (patsMotivationMax > static_cast<float>(d.patsMotivationSoFar)) {
        if (d.emotionalState == 0) gc.EmotionUpdate(1);
        amount = 40;
    }
    gc.IncreaseMotivation(amount);
    AddSaturating(d.patsMotivationSoFar, amount);
    affectionTimer = 0.0f;
    CheckCurrentEyeBehaviour();
    MakeHeartParticles(3);
    MakeSplashParticles(3);
    DelayInteraction(2.0f);
    currTouchState = interact::NONE;
    currHeadBehaviourFunction = &MurkleAnimationController::HeadMovesToEyePosition;
    headTouched = false;
    if (belly) bellyTouched = false;
    interactTrackerTimer = trackerMax;
}

// ---- high fives ----

void MurkleAnimationController::HighFive(const Ray& ray) {
    EyeBehaviour* eyes = eyeControlRef.get();
    // A high five takes two calls: the first raises the hand, a later one needs the finger on it.
    // currTouchState stays HIGHFIVE in between, which brings the next touch straight back here.
    if (highFiveStep == 0) {
        highFiveStep = 1;
        if (anim) anim->SetTrigger("HighFiveInto");
        if (eyes) {
            eyes->TempBehaviour(10.0f, &EyeBehaviour::LookAtCamera);
            eyes->TempChangeEyeSprite(2, 6.0f);
        }
        // Time for the hand to rise; a finger still on it after this second completes the high
        // five.
        DelayInteraction(1.0f);
        return;
    }
    if (!Hit(3, ray)) return;
    if (anim) anim->SetTrigger("HighFiveDone");
    Play("Happy");
    highFiveStep = 0;
    DelayInteraction(0.5f);
    MakeHeartParticles(3);
    MakeSplashParticles(2);
    MakePulseParticles(1);
    QuestsManager::Instance().IncrementActiveAndDailyQuests(QGoal::HighFiveMurkle, "", 1);
    GameControl& gc = *GameControl::Instance();
    ReaperData& d = gc.murkleData;
    int32_t amount = 10;
    if (patsMotivationMax > static_cast<float>(d.patsMotivationSoFar)) {
        if (d.emotionalState == 0) gc.EmotionUpdate(1);
        amount = 40;
    }
    gc.IncreaseMotivation(amount);
    AddSaturating(d.patsMotivationSoFar, amount);
}

void MurkleAnimationController::HighFiveCountdown() {
    highFiveWaitTimer -= world().deltaTime();
    if (highFiveWaitTimer <= 0.0f) EndHighFive();
}

void MurkleAnimationController::EndHighFive() {
    if (highFiveStep <= 0) return;
    highFiveWaitTimer = 9.0f;
    if (anim) anim->SetTrigger("HighFiveFail");
    highFiveStep = 0;
    if (EyeBehaviour* eyes = eyeControlRef.get()) {
        eyes->ChangeEyeSprite(4);
        eyes->TempChangeEyeSprite(6, 2.0f);
    }
    Play("Sad");
}

// ---- the finger lifted ----

void MurkleAnimationController::EndInteractions() {
    // Repeated on each frame without a finger while the loop still plays, so the rub's animation
    // is told to end even when the touch flags are already clear.
    if (anim && anim->GetCurrentStateName(0) == "BellyRubLoop") {
        anim->ResetTrigger("BellyEnd");
        anim->SetTrigger("BellyEnd");
    }
    const bool belly = currTouchState == interact::BELLY;
    if (headTouched || currTouchState == interact::HEAD) {
        EndTouch(false, 1.0f);
        headTouched = bellyTouched = false;
        if (belly) EndTouch(true, 1.0f);
    } else if (bellyTouched || belly) {
        EndTouch(true, 1.0f);
    }
    // A waiting high five keeps its state, so the next touch goes to HighFive and not to Classify.
    if (highFiveStep < 1)
        currTouchState = interact::NONE;
    else
        HighFiveCountdown();
}

// ---- left alone ----

void MurkleAnimationController::IdleClock() {
    // Three idles, then sleep: idleAnimCount 0 and 1 draw a reaction, 2 is the yawn, and each sets
    // a new wait of 6 to 15 seconds. At 3 the next expiry puts the pet to sleep.
    if (idleTimer > 0.0f) idleTimer -= world().deltaTime();
    if (idleTimer <= 0.0f && idleAnimCount < 3.0f) {
        idleTimer = world().random.Range(6.0f, 15.0f);
        EyeBehaviour* eyes = eyeControlRef.get();
        int32_t reaction;
        if (idleAnimCount == 2.0f) {
            reaction = 4;  // the third idle is a yawn
            if (eyes) eyes->TempChangeEyeSprite(3, 2.0f);
            Play("Yawn");
        } else {
            reaction = world().random.Range(1, 6);  // 1..5, with 4 kept for the yawn
            // Draws of 4 and 5 both give 5, so two of the five possible draws lead to it.
            if (reaction == 4) reaction = 5;
        }
        if (eyes) eyes->TempBehaviour(1.0f, &EyeBehaviour::LookAtCamera);
        if (anim) {
            anim->SetFloat("Reaction", static_cast<float>(reaction));
            anim->SetTrigger("Idle");
        }
        idleAnimCount += 1.0f;
    }
    // The block above has just refilled the timer after a yawn, so sleep waits for another full
    // interval. isSleeping keeps this from repeating on each frame.
    if (idleTimer <= 0.0f && idleAnimCount >= 3.0f && !isSleeping) {
        isSleeping = true;
        GoToSleep();
    }
}

void MurkleAnimationController::GoToSleep() {
    // The look state changes on the pet now on stage, which may be another controller than this
    // one; currIKState is set first because the check reads it.
    MurkleAnimationController* live = LivePet();
    live->currIKState = ikState::LOCKED_TO_ANIM;
    live->CheckCurrentEyeBehaviour();
    if (EyeBehaviour* eyes = eyeControlRef.get()) eyes->TiredEyes();
    if (anim) anim->SetTrigger("GoToSleep");
}

// Puts the look state back to IDLE and wakes the eyes. The caller clears isSleeping and
// idleAnimCount.
void MurkleAnimationController::WakeUp() {
    MurkleAnimationController* live = LivePet();
    live->currIKState = ikState::IDLE;
    live->CheckCurrentEyeBehaviour();
    if (EyeBehaviour* eyes = eyeControlRef.get()) {
        eyes->TempBehaviour(5.0f, &EyeBehaviour::LookAtCamera);
        eyes->WakeUp();
    }
    if (anim) anim->SetTrigger("Wake");
    idleTimer = 10.0f;
}

// Called on each frame while the screen's murkleGreeting flag is up: greetingTimer runs out first,
// then the flag is cleared so the greeting plays once.
void MurkleAnimationController::Greeting() {
    if (greetingTimer > 0.0f) {
        greetingTimer -= world().deltaTime();
        return;
    }
    if (MainScreen* gui = MainScreen::Instance()) gui->murkleGreeting = false;
    EyeBehaviour* eyes = eyeControlRef.get();
    if (emotionalState() > 0) {
        if (eyes) eyes->TempBehaviour(2.0f, &EyeBehaviour::LookAtCamera);
        if (anim) {
            anim->SetFloat("Reaction", 3.0f);
            anim->SetTrigger("Greeting");
        }
        if (eyes) eyes->TempChangeEyeSprite(2, 2.0f);
    } else {
        if (eyes) eyes->TempBehaviour(2.5f, &EyeBehaviour::LookAtCamera);
        Play(world().random.Range(0, 2) == 0 ? "Sad" : "Whine");
    }
}

}  // namespace murkle
