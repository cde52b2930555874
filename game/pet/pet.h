// game/pet: the pet on the main scene. MurkleAnimationController turns touches into reactions
// (head pats, belly rubs, scythe pokes, high fives), drives the pet's animation parameters and its
// look-at target, idles, sleeps and greets; EyeBehaviour moves and draws the two eyes;
// MurkleCustomSlots and ItemSlot are the nine wearing points; RotateMurkle spins the pet in the
// customisation menu; ShiftMurklePos glides an object between three presets; CustomisationLoader
// puts the pet of each main scene on stage, dressed.
//
// A body model carries, on its root: an engine::anim::Animator, a MurkleAnimationController, an
// EyeBehaviour and a MurkleCustomSlots, with the designer fields below filled in by the model.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/anim.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace murkle {

// ---------------------------------------------------------------------------------------------
// What the pet tells the screens above it

// The tutorial as the pet sees it (game/intro's Tutorial is the one implementation): whether it
// is done (high fives wait for that), and a second of pats or belly rubs given, which finishes
// the step in progress when that step asks for it.
class PetTutorial : public engine::Component {
public:
    static PetTutorial* Instance();  // the scene's tutorial, or nullptr

    bool tutorialComplete = false;
    virtual void AffectionGiven(bool belly) = 0;
};

// The toys screen as the pet's animation events see it (game/play's CameraOverlayPlay).
class PetToyScreen : public engine::Component {
public:
    static PetToyScreen* Instance();  // the scene's toys screen, or nullptr

    virtual void BagCheck() = 0;
    virtual void SandbagDestroyed() = 0;
};

// ---------------------------------------------------------------------------------------------
// Eyes

class EyeBehaviour : public engine::Component {
public:
    // A look behaviour: one of this class's look operations, run every frame. Two values are
    // equal when they name the same operation (always on these same eyes).
    using lookDelegate = void (EyeBehaviour::*)();

    static constexpr const char* SpriteSheetPath = "ArtAssets/Sprites/eyeSprite";

    std::vector<engine::render::Sprite> eyeEmotes;
    int32_t eyeSpriteIndex = 0;
    engine::ObjectRef<engine::GameObject> eyeLeft, eyeRight;  // designer-set pivots
    engine::ObjectRef<engine::render::SpriteRenderer> irisLeft, irisRight;
    lookDelegate currBehaviourFunction = nullptr;
    lookDelegate tempBehaviourFunction = nullptr;
    engine::ObjectRef<engine::GameObject> pointOfInterestTrans;
    glm::vec3 pointOfInterest{0.0f};
    glm::vec3 currLookPoint{0.0f};
    std::vector<glm::vec3> lookPointsNearCamera;  // empty until CreateDefaults
    std::vector<glm::vec3> lookPointsOnFloor;
    float jitterInterval = 0.0f;
    float idleInterval = 0.0f;
    bool isBlinking = false;
    float blinkDuration = 0.0f;
    float blinkSpeed = 0.1f;
    bool isCustomButtonObject = false;
    engine::ObjectRef<engine::GameObject> watchObjectRef;
    bool idleStateOn = false;
    float changeTimer = 5.0f;
    int32_t behaviourIndex = 0;

    void CreateDefaults();
    void IrisSetup();
    void SetupEyeSprites();
    void TurnOffEyes();
    void TurnOnEyes();
    void ChangeDelegateFunction(lookDelegate function);
    void TempBehaviour(float time, lookDelegate function);
    void SetEyesToWatchObject(engine::GameObject* object);
    void ReturnEyesToLookAtCamera();
    void SetPointOfInterest(const glm::vec3& point) { pointOfInterest = point; }
    void SetPointOfInterest(engine::GameObject* object) { pointOfInterestTrans = object; }

    // Look behaviours.
    void LookAtCamera();
    void LookAhead();
    void LookAtPointOfInterest();
    void LookAtPointOfInterestTransform();
    void IdleLookAroundCamera();
    void IdleLookAroundFloor();

    void TiredEyes();
    void WakeUp();
    void CloseEyes();
    void OpenEyes();
    void ChangeEyeSprite(int32_t index);
    void TempChangeEyeSprite(int32_t index, float timer);
    void HappyEyes() { ChangeEyeSprite(2); }
    void SadEyes() { ChangeEyeSprite(6); }
    void UpdateEyeEmotionState();
    void UpdateIrisColour();

    // The sprite both irises show now (-1 before the irises are set up).
    int32_t shownSprite() const { return shownSprite_; }

protected:
    void Start() override;
    void Update() override;

private:
    void TrackObject();
    void IdleSwitch();
    void Jitter(bool reset);
    void StartBlink();
    void AdvanceBlink();
    void LookAt(const glm::vec3& point);
    void ShowSprite(int32_t index);
    glm::vec3 CameraPosition() const;
    engine::Routine RestoreBehaviourAfter(float time);
    engine::Routine TempSprite(int32_t index, float timer);
    engine::Routine TiredSequence();
    engine::Routine WakeSequence();

    int32_t shownSprite_ = -1;
};

// ---------------------------------------------------------------------------------------------
// The pet's controller

class MurkleAnimationController : public engine::Component,
                                  public engine::anim::IAnimationEventReceiver {
public:
    enum class ikState : int32_t { HALF = 0, LOCKED_TO_ANIM = 1, LOCKED_TO_POINT = 2, IDLE = 3 };
    enum class interactState : int32_t { HEAD = 0, BELLY = 1, SCYTHE = 2, HIGHFIVE = 3, NONE = 4 };
    using headMoveDelegate = void (MurkleAnimationController::*)();

    static constexpr const char* HeartParticlesPath = "ArtAssets/Sprites/Particles/Heart_Particles";
    static constexpr const char* SoulParticlesPath = "ArtAssets/Sprites/Particles/Soul_Particles";
    static constexpr const char* SplashParticlesPath =
        "ArtAssets/Sprites/Particles/Splash_Particles";
    static constexpr const char* EquipParticlesPath = "ArtAssets/Sprites/Particles/Equip_Particles";
    static constexpr const char* PulseParticlesPath = "ArtAssets/Sprites/Particles/Pulse_Particles";
    // Input blocked until unblocked: the largest 32-bit integer as a float.
    static constexpr float BlockForever = 2147483648.0f;

    engine::ObjectRef<engine::GameObject> myTrans;
    glm::vec3 startPos{0.0f};
    engine::ObjectRef<EyeBehaviour> eyeControlRef;
    engine::ObjectRef<engine::anim::Animator> anim;
    float lookIKWeight = 0.5f;
    float targetIKWeight = 0.0f;
    float transitionPercent = 0.0f;
    float previousWeight = 0.0f;
    bool lerpIK = false;
    float bodyWeight = 0.2f, headWeight = 1.0f, eyeWeight = 0.0f, clampWeight = 0.5f;
    engine::ObjectRef<engine::GameObject> lookPos;
    std::string heartTemplate, soulTemplate, splashTemplate, equipTemplate, pulseTemplate;
    bool isTouch = false;
    glm::vec3 touchPos{0.0f};
    glm::vec3 collisionPoint{0.0f};
    float interactionPauseLength = 2.0f;
    float interactionPauseTimer = 2.0f;
    float affectionTimer = 0.0f;
    float affectionMax = 3.5f;
    float pattingPointTimer = 0.0f;
    headMoveDelegate currHeadBehaviourFunction = nullptr;
    bool canInteract = false;
    bool headTouched = false;
    bool bellyTouched = false;
    int32_t highFiveStep = 0;
    float highFiveWaitTimer = 9.0f;
    // [0] head, [1] belly, [2] scythe, [3] hand; designer-set by the model.
    std::array<engine::ObjectRef<engine::physics::Collider>, 4> colliders;
    bool isCustomButtonObject = false;
    ikState currIKState = ikState::IDLE;
    interactState currTouchState = interactState::NONE;
    float interactTrackerTimer = 1.0f;
    float patsMotivationMax = 240.0f;
    float trackerMax = 1.0f;
    float idleTimer = 7.0f;
    float idleAnimCount = 0.0f;
    bool isSleeping = false;
    float greetingTimer = 0.5f;
    bool bobMurkleHeight = true;
    engine::ObjectRef<engine::GameObject> playItemSlot;

    void DelayInteraction(float time);
    void TurnOffInteraction() { canInteract = false; }
    void TurnOnInteraction() { canInteract = true; }
    void EndHighFive();
    // The off hand is held up (a wave, or a high five offered): a touch on it is for the hand.
    bool HandOffered() const;
    void StartLerpIKWeight(float targetAmount);
    void CheckCurrentEyeBehaviour();
    void EyeBehaviourEmotionState();
    void HeadMovesToEyePosition();
    void HeadMoveToGetPat();
    void WakeUp();
    void GoToSleep();
    void MakeHeartParticles(int32_t amount);
    void MakeSoulParticles(int32_t amount);
    void MakeSplashParticles(int32_t amount);
    void MakeEquipParticles(int32_t amount);
    void MakePulseParticles(int32_t amount);
    void StartReturnRotation();
    void PlayModeAnim(const std::string& function);
    void CallScytheSound();
    void CallGreetingSound();
    void CallGrowlSound();

    bool HandleAnimationEvent(std::string_view name,
                              const engine::anim::AnimationEvent& event) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ProcessTouches();
    bool ReadInput(engine::physics::Ray& ray);
    void Classify(const engine::physics::Ray& ray);
    void ScytheReaction();
    void HeadPat(const engine::physics::Ray& ray);
    void BellyRub(const engine::physics::Ray& ray);
    void HighFive(const engine::physics::Ray& ray);
    void HighFiveCountdown();
    void EndInteractions();
    void IdleClock();
    void Greeting();
    void AdvanceIKBlend();
    void Wobble();
    void Climax(bool belly);
    bool GiveAffection(bool belly);  // false once the affection time is reached
    void EndTouch(bool belly, float pause);
    void UpdateEmotion();
    void OnAnimatorIK();
    void MoveLookTarget(const glm::vec3& target, float maxStep);
    bool Hit(int collider, const engine::physics::Ray& ray,
             engine::physics::RaycastHit* hit = nullptr) const;
    void MakeParticles(const std::string& path, int32_t amount);
    engine::Routine DestroyAfter(engine::ObjectRef<engine::GameObject> object, float seconds);
    engine::Routine ReturnRotation();
    int32_t emotionalState() const;
    MurkleAnimationController* LivePet();

    int emotionListener_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Wearing points and model helpers

class ItemSlot : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> myTrans;
    engine::ObjectRef<engine::GameObject> childObject;

    void AddItem(const std::string& itemAddress);
    void DestroyItem();

protected:
    void Awake() override;
};

class MurkleCustomSlots : public engine::Component {
public:
    engine::ObjectRef<ItemSlot> skull, hat, horns, pin, glasses, neck, wings, hand_R, hand_L;
    // In catalogue slot order: skull, hat, horns, pin, glasses, neck, wings, hand_R, hand_L.
    std::array<engine::ObjectRef<ItemSlot>, 9> slots;

    void AddItem(ItemSlot& parent, const std::string& item) { parent.AddItem(item); }

protected:
    void Awake() override;
};

// On the customisation menu's drag area: dragging sideways spins the pet, which coasts on.
class RotateMurkle : public engine::Component,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler,
                     public engine::ui::IPointerDownHandler {
public:
    glm::vec3 previousPressPos{0.0f}, currPressPos{0.0f};
    engine::ObjectRef<engine::GameObject> murkleTrans;
    bool isScrolling = false;
    glm::vec3 dir{0.0f};

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void StartReturnRotation();

protected:
    void Update() override;

private:
    void Turn(float degrees);
};

class ShiftMurklePos : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> myTrans;
    glm::vec3 targetPos{0.0f};
    glm::vec3 originalPos{0.0f}, mainPos{0.0f}, seeHeadPos{0.0f};
    bool shift = false;
    float timer = 0.0f;
    float timerMax = 2.0f;

    void StartShift(const glm::vec3& target);
    void StartShift(int targetIndex);

protected:
    void Start() override;
    void Update() override;
};

// ---------------------------------------------------------------------------------------------

// PauseGame: blocks the live pet's touch handling for a time (bound to interface controls).
class PauseGame : public engine::Component {
public:
    void DelayInteraction(float amount);
};

// The main scene's pet builder: the body model of the equipped body item at its own placement,
// the equipped items on the body's wearing points, and the saved background picture with its
// decoration model. Other parts of the game reach the live pet through its references.
class CustomisationLoader : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> myTrans;
    int32_t methodIndex = 0;  // not used
    engine::ObjectRef<engine::GameObject> murkleReference;
    engine::ObjectRef<MurkleAnimationController> murkleAnimController;
    engine::anim::ControllerPtr AnimController;  // the animation set every pet model plays
    engine::ObjectRef<EyeBehaviour> murkleEyesReference;
    std::string next_bg_chosen;
    engine::ObjectRef<engine::ui::Image> bgImage;
    engine::ObjectRef<engine::GameObject> backgroundParallax;

    // The loader of the scene the game controller found, and its live pet's controller;
    // nullptr when there is none.
    static CustomisationLoader* Current();
    static MurkleAnimationController* LivePet();

    void RunMurkleSetup();
    void LoadMurkleModel();
    void LoadMurkleModel(const std::string& fileAddress);
    void LoadMurkleCustomisations();
    void LoadEnvironCustomisations();
    // Replaces the model held in reference by a new copy of the model at fileAddress.
    void LoadObject(engine::ObjectRef<engine::GameObject>& reference,
                    const std::string& fileAddress);
    void SetNextBackgroundImage(const std::string& nameKey) { next_bg_chosen = nameKey; }
    void ChangeBackgroundImage();
    // The body changes only when the player equips another body item.
    void EquipRewardCloak() {}
    void EquipCurrRankMurkleModel() {}
};

}  // namespace murkle
