// The play overlay: the frame (input, release, the item's state), picking an item, the throw, the
// catch, receiving, and leaving. Brushing and the sandbag are in play_interact.cpp.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/audio/audio.h"
#include "game/catalogues/catalogues.h"
#include "game/comfort/comfort.h"
#include "game/core/game_control.h"
#include "game/core/main_screen.h"
#include "game/core/wallet.h"
#include "game/intro/intro.h"
#include "game/pet/pet.h"
#include "game/play/play.h"
#include "game/quests/quests.h"

namespace murkle {

using TouchState = CameraOverlayPlay::TouchState;
using objectAction = CameraOverlayPlay::objectAction;

namespace {

constexpr float TouchDepth = 7.0f;     // touches become world points this far before the camera
constexpr float FloatStep = 0.3f;      // per frame, whatever the frame rate
constexpr float ThrowSeconds = 1.0f;   // every throw takes this long
constexpr float MinFlickSpeed = 0.5f;  // units a second
// A phone often reports the lift a frame or two after the finger's last move: a release within
// this long of the last step, or within this many frames, still throws with that step.
constexpr float FlickGraceSeconds = 0.1f;
constexpr int FlickGraceFrames = 2;
constexpr float CloseSeconds = 0.6f;

const glm::vec3 HeldFoodOffset{-0.064f, 0.0f, 0.0f};
constexpr float CatchHoldFood = 0.7f;  // a treat or a drink held to the mouth, seconds

// Gives the tutorial back when the saved stage and the running step both match, and null
// otherwise, so a caller can use the result as its condition. Stage comes from the saved data,
// step from the Tutorial object.
Tutorial* TutorialAt(int32_t stage, int32_t step) {
    Tutorial* tutorial = Tutorial::Instance();
    const GameControl* gc = GameControl::Instance();
    if (!tutorial || !gc || gc->murkleData.tutorialStage != stage || tutorial->currStep != step)
        return nullptr;
    return tutorial;
}

}  // namespace

CameraOverlayPlay* CameraOverlayPlay::Instance() {
    return engine::UniqueInstance<CameraOverlayPlay>();
}

const char* CameraOverlayPlay::TouchStateName(TouchState state) {
    static constexpr const char* names[] = {"DEFAULT", "THROWN_MURKLE", "IDLE", "DRAGGING"};
    // The check covers the number of names, not their order: a state added in the middle of the
    // enum needs its name at the same place here. COUNT itself has no name and must not be passed
    // in.
    static_assert(std::size(names) == static_cast<size_t>(TouchState::COUNT),
                  "a name for each state");
    return names[static_cast<int>(state)];
}

// The overlay registers under two types, its own and its base PetToyScreen. If either call
// refuses, the set-up below is skipped.
void CameraOverlayPlay::Awake() {
    if (!engine::UniqueAwake(this) || !engine::UniqueAwake(static_cast<PetToyScreen*>(this)))
        return;
    if (!myCameraTranform) myCameraTranform = &gameObject();
}

void CameraOverlayPlay::Start() {
    // The punch area takes part in rays only while a sandbag is out, so it never stands in
    // front of the pet for anyone else's touches.
    if (SandbagColliderAreaCheck) SandbagColliderAreaCheck->SetEnabled(false);
    if (const engine::render::Camera* camera = engine::render::Camera::main();
        camera && myCameraTranform)
        myCameraTranform->transform().SetPosition(camera->transform().position());
}

// ---- helpers ----

MurkleAnimationController* CameraOverlayPlay::Pet() {
    if (MurkleAnimationController* live = CustomisationLoader::LivePet()) murkleAnimRef = live;
    return murkleAnimRef.get();
}

// Without a main screen this answers false, so the receiving and the end of a catch that depend on
// it do nothing.
bool CameraOverlayPlay::InPlayMode() const {
    const MainScreen* gui = MainScreen::Instance();
    return gui && gui->GetState() == MainScreen::State::TOYS;
}

// The base point for spawnOffset, floatOffset and catchOffset. The loader's own position comes
// first because it doesn't depend on the pet; the pet's startPos is the next choice and the origin
// the last.
glm::vec3 CameraOverlayPlay::PetPlace() const {
    if (const CustomisationLoader* loader = CustomisationLoader::Current())
        return loader->transform().position();
    if (const MurkleAnimationController* pet = murkleAnimRef.get()) return pet->startPos;
    return glm::vec3(0.0f);
}

void CameraOverlayPlay::SetTrigger(const char* trigger) {
    if (MurkleAnimationController* pet = Pet(); pet && pet->anim) pet->anim->SetTrigger(trigger);
}

void CameraOverlayPlay::HintComplete() {
    if (Tutorial* tutorial = Tutorial::Instance(); tutorial && tutorial->PlayIdleAnimator)
        tutorial->PlayIdleAnimator->SetTrigger("Complete");
}

// Answers -1 when no item is out or its button is gone, which matches none of the types tested
// here. In this code 0 is eaten in bites, 1 is tipped like a drink, 3 brushes and 4 is the
// sandbag.
int32_t CameraOverlayPlay::itemType() const {
    const ToySelectButton* button = buttonRef.get();
    return toyObject && button ? button->itemTypeIndex : -1;
}

std::string CameraOverlayPlay::itemName() const {
    const ToySelectButton* button = buttonRef.get();
    return toyObject && button ? button->gameObject().name : std::string();
}

// The ray runs from the camera through touchPos, which keeps its old value after the finger lifts.
// The result therefore follows the finger only while isTouch is true.
bool CameraOverlayPlay::Ray(engine::physics::Ray& ray) const {
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera) return false;
    const glm::vec3 eye = camera->transform().position();
    ray = engine::physics::Ray(eye, touchPos - eye);
    return true;
}

// Only records the state; the work follows in the next Update that gets as far as its switch.
// Setting DEFAULT is how an item is put back: Update then clears it and reopens the list.
void CameraOverlayPlay::SetState(TouchState state) {
    myState = state;
    // Taking the item starts its drag where it is: a press without a move is no flick.
    if (state == TouchState::DRAGGING && toyObject) {
        prevPos = toyObject->transform().position();
        justGrabbed = true;
    }
}

// ---- the frame ----

void CameraOverlayPlay::ReadInput() {
    isTouch = false;
    const engine::Input& input = engine::Input::Of(world());
    glm::vec2 screen{0.0f};
    // A touch that ended this frame counts as lifted: the release is read from the last drag
    // step, which a lifting finger does not repeat.
    const bool touching = input.touchCount() > 0 &&
                          input.GetTouch(0).phase != engine::TouchPhase::Ended &&
                          input.GetTouch(0).phase != engine::TouchPhase::Canceled;
    // The mouse is read only when there are no touches at all. A finger that has just lifted still
    // counts as a touch, so it can't fall through to the mouse branch and prolong the drag.
    if (touching)
        screen = input.GetTouch(0).position;
    else if (input.touchCount() == 0 && input.GetMouseButton(0))
        screen = input.mousePosition();
    else
        return;
    const engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera) return;
    // With no touch or no camera the method has already returned, leaving isTouch false and
    // touchPos at its last value.
    touchPos = camera->ScreenToWorldPoint(glm::vec3(screen, TouchDepth));
    isTouch = true;
}

// The order matters: input first, then the release, then the item's state. Release changes myState
// before the switch, so a throw takes its first step, or a dropped item starts to float home, in
// the same frame. While toysPanel is hidden nothing advances, flights and timers included.
void CameraOverlayPlay::Update() {
    if (!toysPanel || !toysPanel->activeInHierarchy()) return;
    ReadInput();
    if (!isTouch && itemSpawned && myState == TouchState::DRAGGING) Release();
    if (!itemSpawned) return;
    engine::GameObject* item = toyObject.get();
    if (!item) {  // destroyed behind the overlay's back: nothing is out any more
        itemSpawned = false;
        return;
    }
    MurkleAnimationController* pet = Pet();
    EyeBehaviour* eyes = pet ? pet->eyeControlRef.get() : nullptr;
    switch (myState) {
        // Runs once for each put-back: ResetMenu clears itemSpawned, so the next frames return
        // before the switch, and CreateDragObject sets IDLE for the next item.
        case TouchState::DEFAULT:
            ResetMenu();
            if (eyes) {
                eyes->ReturnEyesToLookAtCamera();
                eyes->OpenEyes();
            }
            if (pet) pet->headWeight = 0.5f;
            SetTrigger("PutBack");
            break;
        case TouchState::THROWN_MURKLE:
            Thrown(*item);
            break;
        case TouchState::IDLE:
            Floating(*item);
            break;
        case TouchState::DRAGGING:
            Dragging(*item);
            break;
        case TouchState::COUNT:
            break;
    }
}

void CameraOverlayPlay::Floating(engine::GameObject& item) {
    const GameControl* gc = GameControl::Instance();
    // The timer counts down only while the item floats and from tutorial stage 5 on. Left at
    // exactly zero it fails the first test, so the tip shows once until the timer is set again, as
    // CreateDragObject does with 3.5 seconds.
    if (idleTimer > 0.0f && gc && gc->murkleData.tutorialStage >= 5) {
        idleTimer -= world().deltaTime();
        if (idleTimer <= 0.0f) {
            idleTimer = 0.0f;
            if (Tutorial* tutorial = Tutorial::Instance()) tutorial->PlayIdleTut(itemType());
        }
    }
    const bool dragShown = dragControl && dragControl->activeSelf();
    const bool putBackShown = putBackControl && putBackControl->activeSelf();
    // A burst bag is the pet's until it is received: nothing to put back.
    if (!burstItem_ && (!dragShown || !putBackShown)) {
        if (dragControl) dragControl->SetActive(true);
        if (putBackControl) putBackControl->SetActive(true);
    }
    // A touch anywhere takes hold of the item, not just one on the item itself. The item stays
    // where it is this frame and Dragging moves it from the next one.
    if (isTouch) {
        myState = TouchState::DRAGGING;
        return;
    }
    engine::Transform& t = item.transform();
    const glm::vec3 from = t.position(), delta = targetPos - from;
    const float distance = glm::length(delta);
    // The last step lands exactly on the target, and the same test keeps a zero distance out of
    // the division. From 1.0 away the item is at 0.7, 0.4, 0.1 and then 0, four frames in all.
    t.SetPosition(distance <= FloatStep ? targetPos : from + delta / distance * FloatStep);
}

// Follows the finger and keeps the data of the latest real move (prevPos, stepSeconds, steppedAt,
// stillFrames), from which Release judges the flick.
void CameraOverlayPlay::Dragging(engine::GameObject& item) {
    targetPos = touchPos;
    if (justGrabbed) {  // the item jumping to the finger is no step of a throw
        justGrabbed = false;
        prevPos = touchPos;
        // Both values are set past their limits, 3 frames against 2 and 0.2 seconds against 0.1,
        // so Release sees a finger at rest until a real move is recorded.
        stillFrames = FlickGraceFrames + 1;
        steppedAt = world().time() - 2.0f * FlickGraceSeconds;
    } else if (const glm::vec3 at = item.transform().position(); at != touchPos) {
        // The item still stands where the last frame put it, so this is the start of the step. It
        // has to be read before SetPosition below; afterwards the item's position minus prevPos is
        // the step Release uses.
        prevPos = at;
        stepSeconds = world().deltaTime();
        steppedAt = world().time();
        stillFrames = 0;
    } else {
        ++stillFrames;  // a still frame keeps the last step
    }
    item.transform().SetPosition(touchPos);
    const int32_t type = itemType();
    // While brushing, the pet's gaze is left alone; with the other items it follows the finger.
    if (type != 3)
        if (MurkleAnimationController* pet = Pet()) {
            if (pet->lookPos) pet->lookPos->transform().SetPosition(touchPos);
            if (pet->eyeControlRef) pet->eyeControlRef->SetPointOfInterest(touchPos);
        }
    if (type == 4) SandbagHold();
    if (type == 3) {
        Brushing();
        if (cleaningParticles) cleaningParticles->transform().SetPosition(touchPos);
    }
}

CameraOverlayPlay::objectAction CameraOverlayPlay::ClassifyRelease(int32_t type, const glm::vec3& d,
                                                                   float dt) {
    // The brush and the sandbag are used in place, so letting go of them is never a throw, however
    // fast the finger was.
    if (type == 3 || type == 4) return objectAction::LETGO;
    const float length = glm::length(d);
    // A move in a frame of zero length counts as infinitely fast rather than dividing by zero; no
    // move at all counts as speed zero and is let go.
    const float speed = dt > 0.0f ? length / dt : (length > 0.0f ? INFINITY : 0.0f);
    if (speed < MinFlickSpeed) return objectAction::LETGO;
    // Within 45 degrees of straight up (|atan2(d.x, d.y)| < 45), compared without rounding:
    // more up than sideways.
    const bool upward = d.y > 0.0f && std::abs(d.x) < d.y;
    return upward ? objectAction::TOMURKLE : objectAction::LETGO;
}

void CameraOverlayPlay::Release() {
    engine::GameObject* item = toyObject.get();
    if (!item) return;
    const glm::vec3 r = item->transform().position();
    // Both limits must be passed before the finger counts as stopped. At 60 frames a second three
    // still frames are only about 0.07 seconds by the release, so the flick holds; at 10 frames a
    // second two still frames last longer than 0.1 seconds, but the frame limit keeps the flick.
    const bool stopped =
        stillFrames > FlickGraceFrames && world().time() - steppedAt > FlickGraceSeconds;
    // A zero step has zero speed, which ClassifyRelease turns into LETGO whatever stepSeconds
    // still holds.
    const glm::vec3 step = stopped ? glm::vec3(0.0f) : r - prevPos;
    if (ClassifyRelease(itemType(), step, stepSeconds) == objectAction::LETGO) {
        LetGo();
        return;
    }
    // The throw ends in the pet's hands as they are now; without a hold, in front of the pet.
    const MurkleAnimationController* pet = Pet();
    murkleCatchPos = pet && pet->playItemSlot ? pet->playItemSlot->transform().position()
                                              : PetPlace() + catchOffset;
    // The four points are fixed here for the whole flight. If the pet's hands move meanwhile, the
    // item still flies to where they were at the release.
    const std::array<glm::vec3, 4> curve = ThrowCurve(r, prevPos, murkleCatchPos);
    bez1 = curve[0];
    bez2 = curve[1];
    bez3 = curve[2];
    bez4 = curve[3];
    travelTimer = ThrowSeconds;
    myState = TouchState::THROWN_MURKLE;
    // In flight the item is the pet's: nothing to drag or put back.
    if (dragControl) dragControl->SetActive(false);
    if (putBackControl) putBackControl->SetActive(false);
}

// Ends a drag without a throw. The item isn't moved here: Floating carries it home over the next
// frames.
void CameraOverlayPlay::LetGo() {
    myState = TouchState::IDLE;
    if (MurkleAnimationController* pet = Pet()) {
        if (pet->eyeControlRef) pet->eyeControlRef->OpenEyes();
        pet->StartLerpIKWeight(0.0f);
        pet->currHeadBehaviourFunction = &MurkleAnimationController::HeadMovesToEyePosition;
    }
    // Dragging had set targetPos to the finger, so without this the item would hang where it was
    // dropped.
    targetPos = defaultTargetPos;
    if (cleaningParticles) cleaningParticles->Stop();
}

// Builds a cubic curve from the release point r to catchPos, bent by the last step from p to r.
// Both inner points are shifted by the same offset, ten times the flick, so the item leaves along
// the flick and comes back down into the catch. A harder flick gives a higher arc but not a longer
// flight.
std::array<glm::vec3, 4> CameraOverlayPlay::ThrowCurve(const glm::vec3& r, const glm::vec3& p,
                                                       const glm::vec3& catchPos) {
    const glm::vec3 flick = r - p;
    const float m = 10.0f * glm::length(flick);
    const float length = glm::length(flick);
    // The clamp keeps a rounding error just past 1 from making acos return NaN. A flick of almost
    // no length takes the angle 0 instead of dividing by it.
    const float a =
        length > 1e-6f ? glm::degrees(std::acos(std::clamp(flick.y / length, -1.0f, 1.0f))) : 0.0f;
    // A positive turn leans to the left, so a flick to the right needs the minus. For a flick of
    // (0.03, 0.04, 0), m is 0.5 and a is about 36.9 degrees, and the offset comes to (0.3, 0.4,
    // 0).
    const float turn = glm::radians(p.x < r.x ? -a : a);
    // (0, m, 0) turned about z.
    const glm::vec3 offset{-m * std::sin(turn), m * std::cos(turn), 0.0f};
    return {r, r + offset, catchPos + offset, catchPos};
}

// Repeated mixing of neighbouring points gives the point on the curve: t = 0 is b[0] and t = 1 is
// b[3]. At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8.
glm::vec3 CameraOverlayPlay::Bezier(const std::array<glm::vec3, 4>& b, float t) {
    const glm::vec3 ab = glm::mix(b[0], b[1], t), bc = glm::mix(b[1], b[2], t),
                    cd = glm::mix(b[2], b[3], t);
    return glm::mix(glm::mix(ab, bc, t), glm::mix(bc, cd, t), t);
}

void CameraOverlayPlay::Thrown(engine::GameObject& item) {
    if (MurkleAnimationController* pet = Pet(); pet && pet->lookPos)
        pet->lookPos->transform().SetPosition(item.transform().position());
    if (travelTimer > 0.0f) {
        travelTimer -= world().deltaTime();
        // This is the elapsed share of the flight only because ThrowSeconds is 1: with 0.75 left,
        // t is 0.25. Another duration would need a division here. The cap stops a long last frame
        // from carrying the item past the catch point.
        const float t = std::min(1.0f, 1.0f - travelTimer);
        item.transform().SetPosition(Bezier({bez1, bez2, bez3, bez4}, t));
        return;
    }
    // Reached the frame after the flight ended, so the item has been placed at the end of its
    // curve before it is received.
    travelTimer = 0.0f;
    ItemReceived();
    // From here Update leaves the item alone and this branch can't run twice. toyObject stays set,
    // because CatchSequence still needs the item and CreateDragObject must refuse another until it
    // is gone.
    itemSpawned = false;
    if (MurkleAnimationController* pet = Pet()) pet->headWeight = 0.0f;
    StartRoutine(CatchSequence(&item));
}

// Shows the catch over several frames, then clears the item and reopens the list. The item is held
// as a reference that is tested again after each wait, because leaving play mode can destroy it
// meanwhile.
engine::Routine CameraOverlayPlay::CatchSequence(engine::ObjectRef<engine::GameObject> item) {
    const int32_t type = itemType();
    Comfort::Instance().Buzz();
    Comfort::Instance().Caption("catch!");
    MurkleAnimationController* pet = Pet();
    if (item) {
        engine::Transform& t = item->transform();
        if (pet && pet->playItemSlot) {
            t.SetParent(&pet->playItemSlot->transform(), false);
            t.localPosition = glm::vec3(0.0f);
        }
        t.localScale *= 1.2f;
        // Replaces the zero position set above, so a treat or a drink sits a little to the side of
        // the slot.
        if (type == 0 || type == 1) t.localPosition = HeldFoodOffset;
    }
    if (pet && pet->eyeControlRef) pet->eyeControlRef->ReturnEyesToLookAtCamera();
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlayAudio("Happy");  // every catch
    if (type == 0 || type == 1) {
        // Read at phone size: a treat goes in three bites, a drink tips up to the mouth.
        const float held = item ? item->transform().localScale.x : 1.0f;
        float t = 0.0f;
        while (t < CatchHoldFood) {
            co_await engine::NextFrame();
            if (!item || toyObject.get() != item.get()) co_return;
            t += world().deltaTime();
            engine::Transform& it = item->transform();
            const float f = std::min(t / CatchHoldFood, 1.0f);
            if (type == 0) {
                // The size drops in steps while chew makes it pulse. At f = 0.5, bites is 1/3 and
                // chew is about 1, giving 0.8 of the held size; at f = 1 the item ends at 0.4 of
                // it.
                const float bites = std::floor(f * 3.0f) / 3.0f;                    // 0, 1/3, 2/3
                const float chew = 1.0f - 0.08f * std::sin(f * 3.0f * 6.2831853f);  // a chomp
                it.localScale = glm::vec3(held * (1.0f - 0.6f * bites) * chew);
            } else {
                // A quarter of a sine wave eases the tilt in. It reaches the full 70 degrees at f
                // = 0.625, about 0.44 seconds in, and stays there for the rest of the drink.
                const float tip = std::sin(std::min(f * 1.6f, 1.0f) * 1.5707963f);
                it.localRotation = glm::angleAxis(glm::radians(-70.0f * tip), glm::vec3(0, 0, 1));
            }
        }
    } else {
        co_await engine::Wait(1.0f);
    }
    // Play mode was left, or another item is out by now: this catch has nothing more to do.
    if (!item || toyObject.get() != item.get() || !InPlayMode()) co_return;
    // The sparkle takes the item's position, so it has to be made before ResetMenu destroys the
    // item.
    if (engine::GameObject* sparkle =
            world().Instantiate(toyConsumedParticles, nullptr, item->transform().position(),
                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f)))
        world().Destroy(sparkle, 1.4f);
    ResetMenu();
}

// ---- picking, receiving, resetting ----

void CameraOverlayPlay::CreateDragObject(const std::string& itemTemplate, ToySelectButton* button) {
    // Both tests are needed: during a catch itemSpawned is already false while toyObject is still
    // set.
    if (itemSpawned || toyObject || !button) return;  // one item at a time
    buttonRef = button;
    MurkleAnimationController* pet = Pet();
    engine::Transform* overlay = overlayPanel ? &overlayPanel->transform() : nullptr;
    spawnPos = PetPlace() + spawnOffset;
    engine::GameObject* item =
        world().Instantiate(itemTemplate, &transform(), spawnPos, glm::quat(1.0f, 0, 0, 0));
    // Leaving here keeps the list open and the back button in use, since both are changed further
    // down. buttonRef is already set by now, so ButtonPressed also tests toyObject before it hides
    // the model.
    if (!item) return;  // the missing template is logged
    item->name = "PlayItem";
    dragControl = overlay ? world().Instantiate(dragControlTemplate, overlay) : nullptr;
    putBackControl = overlay ? world().Instantiate(putBackControlTemplate, overlay) : nullptr;
    toyObject = item;

    // Fits the item into one unit: the larger of the mesh's width and height becomes 1 and the
    // proportions stay. A mesh 2 wide and 4 high gets a scale of 0.25 and shows as 0.5 by 1. Depth
    // isn't considered, and a flat or missing mesh keeps scale 1.
    item->transform().localScale = glm::vec3(1.0f);
    const auto* shape = item->GetComponentInChildren<engine::render::MeshRenderer>(true);
    if (!shape || !shape->mesh) {
        engine::Log::Error("Could not find a MeshRenderer in " + item->name);
    } else {
        const glm::vec3 size = shape->mesh->bounds.size();
        float scale = 1.0f;
        if (size.x > 1e-6f && size.y > 1e-6f) scale = std::min(1.0f / size.x, 1.0f / size.y);
        item->transform().localScale *= scale;
    }

    if (SandbagColliderAreaCheck) SandbagColliderAreaCheck->SetEnabled(button->itemTypeIndex == 4);
    idleTimer = 3.5f;
    itemSpawned = true;
    myState = TouchState::IDLE;
    // The item appears at spawnPos and floats to this place. targetPos changes during a drag;
    // defaultTargetPos keeps the home that LetGo returns to.
    defaultTargetPos = targetPos = PetPlace() + floatOffset;

    if (pet) {
        if (pet->anim) {
            // The blend values go in before the SelectedObject trigger below, so the animation it
            // starts already finds the values for this item.
            pet->anim->SetFloat("WatchItemBlend", button->itemTypeIndex == 4 ? 1.0f : 0.0f);
            pet->anim->SetFloat("ObjectTypeBlend", static_cast<float>(button->itemTypeIndex));
            pet->anim->SetFloat("Reaction", static_cast<float>(world().random.Range(0, 4)));
        }
        if (pet->eyeControlRef) {
            pet->eyeControlRef->SetEyesToWatchObject(item);
            pet->eyeControlRef->SetPointOfInterest(spawnPos);
        }
        currMotivationIncrease = button->motivationAmount;
        pet->headWeight = 1.0f;
        if (pet->lookPos) pet->lookPos->transform().SetPosition(spawnPos);
        if (pet->anim) pet->anim->SetTrigger("SelectedObject");
    }

    if (CreateToyButtons* list = objectContainer.get()) {
        // Switched off at once, because the list stays on screen until CloseList hides it 0.6
        // seconds later and must take no presses while it closes.
        list->SwitchButtons(false);
        if (list->background) list->background->raycastTarget = false;
    }
    StartRoutine(CloseList());
    // The back button waits until the item is put back or used up.
    HideBackButton();
}

// Gives the pet its motivation, takes the payment and moves the quests and the tutorial on. It
// leaves the item in place; clearing it is ResetMenu's work.
void CameraOverlayPlay::ItemReceived() {
    // Only the item still out, while play mode is open, can be received.
    if (!toyObject || !InPlayMode()) return;
    GameControl* gc = GameControl::Instance();
    MurkleAnimationController* pet = Pet();
    SetTrigger("Received");
    if (gc) {
        gc->IncreaseMotivation(currMotivationIncrease);
        if (const ToySelectButton* button = buttonRef.get())
            if (!Spend(gc->murkleData, {button->price, 0}))
                engine::Log::Warning("The pet got an item the player could not pay for.");
    }
    if (pet) pet->MakeHeartParticles(Hearts(currMotivationIncrease));
    HintComplete();
    if (Tutorial* tutorial = TutorialAt(2, 2)) {
        if (tutorialHand) tutorialHand->SetActive(false);
        // HintComplete has just set this trigger. It is taken back here so that it isn't still
        // waiting when the tutorial goes on to its next step.
        if (tutorial->PlayIdleAnimator) tutorial->PlayIdleAnimator->ResetTrigger("Complete");
        if (tutorial->playExitButton) tutorial->playExitButton->SetActive(true);
        tutorial->AdvanceTutorialStep();
    }
    QuestsManager::Instance().IncrementActiveAndDailyQuests(QGoal::GiveToyOrFood, "", 1);
}

// Ends an item's turn and stays in play mode: the item and its controls go, the list takes presses
// again, and the button shows its model. No money moves here. Clearing toyObject also stops a
// CatchSequence still waiting on that item.
void CameraOverlayPlay::ResetMenu() {
    for (engine::ObjectRef<engine::GameObject>* o : {&toyObject, &dragControl, &putBackControl})
        if (*o) world().Destroy(o->get());
    toyObject = nullptr;
    burstItem_ = nullptr;
    if (SandbagColliderAreaCheck) SandbagColliderAreaCheck->SetEnabled(false);
    if (CreateToyButtons* list = objectContainer.get()) {
        list->SwitchButtons(true);
        if (list->background) list->background->raycastTarget = true;
    }
    if (ToySelectButton* button = buttonRef.get()) button->ObjectPutBack();
    itemSpawned = false;
    if (MurkleAnimationController* pet = Pet(); pet && pet->eyeControlRef)
        pet->eyeControlRef->UpdateEyeEmotionState();
    OpenToysMenu();
    EnterBackButton();
}

// An item still held after play mode was left (caught, or a burst bag) goes without a trace.
void CameraOverlayPlay::DiscardItem() {
    if (!toyObject && !dragControl && !putBackControl) return;
    for (engine::ObjectRef<engine::GameObject>* o : {&toyObject, &dragControl, &putBackControl})
        if (*o) world().Destroy(o->get());
    toyObject = nullptr;
    burstItem_ = nullptr;
    if (SandbagColliderAreaCheck) SandbagColliderAreaCheck->SetEnabled(false);
    itemSpawned = false;
    if (CreateToyButtons* list = objectContainer.get()) {
        list->SwitchButtons(true);
        if (list->background) list->background->raycastTarget = true;
    }
    if (ToySelectButton* button = buttonRef.get()) button->ObjectPutBack();
    EnterBackButton();
}

// ---- the menu ----

void CameraOverlayPlay::OpenToysMenu() {
    // Each opening or closing of the list takes a new number. If CloseList waits with 5 and the
    // list is opened again, the number becomes 6, and the late close finds the mismatch and hides
    // nothing.
    ++listSerial_;  // a close still under way keeps its panels
    if (objectContainer) objectContainer->gameObject().SetActive(true);
    if (overlayPanel) overlayPanel->SetActive(true);
    if (overlayAnimController) overlayAnimController->SetTrigger("Start");
    if (toysAnimController) toysAnimController->SetTrigger("Open");
}

void CameraOverlayPlay::HideBackButton() {
    if (ExitButtonObject) ExitButtonObject->interactable = false;
    if (overlayAnimController) overlayAnimController->SetTrigger("Exit");
}

void CameraOverlayPlay::EnterBackButton() {
    if (ExitButtonObject) ExitButtonObject->interactable = true;
    if (overlayAnimController) overlayAnimController->SetTrigger("Start");
}

engine::Routine CameraOverlayPlay::CloseList() {
    const uint32_t serial = ++listSerial_;
    if (toysAnimController) toysAnimController->SetTrigger("Close");
    co_await engine::Wait(CloseSeconds);
    if (serial == listSerial_ && objectContainer) objectContainer->gameObject().SetActive(false);
}

engine::Routine CameraOverlayPlay::CloseOverlay() {
    // Reads the number without raising it, unlike CloseList, so the two can run side by side and
    // both finish.
    const uint32_t serial = listSerial_;
    if (overlayAnimController) overlayAnimController->SetTrigger("Exit");
    co_await engine::Wait(CloseSeconds);
    if (serial != listSerial_) co_return;  // opened again meanwhile
    if (objectContainer) objectContainer->gameObject().SetActive(false);
    if (overlayPanel) overlayPanel->SetActive(false);
}

// Works in two stages: with an item out it puts the item back and stays in play mode; with none
// out it leaves. During a catch itemSpawned is already false, so a press then leaves.
void CameraOverlayPlay::ReturnButton() {
    MurkleAnimationController* pet = Pet();
    if (pet) pet->headWeight = 1.0f;
    if (itemSpawned) {
        ResetMenu();
        if (pet && pet->eyeControlRef) pet->eyeControlRef->ReturnEyesToLookAtCamera();
        if (pet) pet->headWeight = 0.5f;
        SetTrigger("PutBack");
        HintComplete();
        return;
    }
    if (Tutorial* tutorial = TutorialAt(2, 3)) {
        TutorialFinish();
        tutorial->AdvanceTutorialStep();
    }
    // Clearing toyObject here makes a catch that is still running end at its next test, so it
    // can't reopen the list after play mode has closed.
    DiscardItem();
    // CloseList has to start before CloseOverlay. The other way round, CloseList would raise the
    // number CloseOverlay had just read, and the overlay panel would stay open.
    StartRoutine(CloseList());
    StartRoutine(CloseOverlay());
    if (MainScreen* gui = MainScreen::Instance()) {
        // InPlayMode is true only in the TOYS state, so after this change ItemReceived gives and
        // charges nothing.
        gui->SetState(MainScreen::State::MAIN);
        gui->ShiftCurrencyDisplay(false);
        gui->MotivationBarFade(false);
    }
    if (pet && pet->anim) pet->anim->SetFloat("PlayMenu", 0.0f);
}

// ---- tutorial ----

void CameraOverlayPlay::TutorialSetup() {
    if (tutorialHand) tutorialHand->SetActive(true);
    for (size_t i = 0; i < toysButtonList.size(); ++i)
        if (engine::ui::Button* button = toysButtonList[i].get()) button->interactable = i == 0;
}

void CameraOverlayPlay::TutorialFinish() {
    if (tutorialHand) tutorialHand->SetActive(false);
    for (const auto& ref : toysButtonList)
        if (engine::ui::Button* button = ref.get()) button->interactable = true;
}

}  // namespace murkle
