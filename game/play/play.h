// game/play: play mode. CameraOverlayPlay runs the toys panel: the player picks food or a toy,
// drags it in front of the pet and flicks it over, brushes the pet with it or holds a sandbag for
// the pet to punch; the price is paid when the pet receives the item. CreateToyButtons is the
// scrolling list, ToySelectButton one toy in it with its price plaque, InitButton the two controls
// of a picked item; PopupHelp, ScreenPressTrail and TouchTranslate are small touch helpers.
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
#include "game/pet/pet.h"

namespace murkle {

class CreateToyButtons;
class MurkleAnimationController;
class ToySelectButton;

class CameraOverlayPlay : public PetToyScreen {
public:
    enum class TouchState : int32_t {
        DEFAULT = 0,
        THROWN_MURKLE = 1,
        IDLE = 2,
        DRAGGING = 3,
        COUNT
    };
    enum class objectAction : int32_t { PUTBACK = 0, TOMURKLE = 1, LETGO = 2 };
    enum class interactState : int32_t { HEAD = 0, BELLY = 1, NONE = 2 };

    static CameraOverlayPlay* Instance();
    static const char* TouchStateName(TouchState state);

    // ---- designer-set ----
    engine::ObjectRef<engine::GameObject> myCameraTranform;
    engine::ObjectRef<engine::GameObject> toysPanel, overlayPanel;
    engine::ObjectRef<CreateToyButtons> objectContainer;
    engine::ObjectRef<engine::ui::Button> ExitButtonObject;
    engine::ObjectRef<engine::anim::Animator> overlayAnimController, toysAnimController;
    std::string dragControlTemplate, putBackControlTemplate;  // made under overlayPanel
    engine::ObjectRef<engine::render::ParticleSystem> cleaningParticles;
    std::string bagTopHalf, bagLowerHalf, sandbagParticles, toyConsumedParticles;
    engine::ObjectRef<engine::physics::SphereCollider> SandbagColliderAreaCheck;
    engine::ObjectRef<engine::GameObject> tutorialHand;
    std::vector<engine::ObjectRef<engine::ui::Button>> toysButtonList;

    // Where a picked item appears and floats, and where a throw ends when the pet has no hold:
    // offsets from the pet's floor point (the loader's placement), so the item stays in front of
    // the pet wherever the stage puts it.
    glm::vec3 spawnOffset{0.0f, 1.25f, -5.0f};
    glm::vec3 floatOffset{0.0f, 1.5f, -5.0f};
    glm::vec3 catchOffset{0.0f, 1.0f, -1.0f};

    // ---- state ----
    bool itemSpawned = false;
    bool isTouch = false;
    TouchState myState = TouchState::DEFAULT;
    glm::vec3 touchPos{0.0f};
    glm::vec3 spawnPos{0.0f, -1.75f, -5.0f};
    glm::vec3 targetPos{0.0f}, defaultTargetPos{0.0f};
    glm::vec3 prevPos{0.0f};
    // The last step the dragged item made: its frame time, when, and the held frames since.
    float stepSeconds = 0.0f, steppedAt = 0.0f;
    int stillFrames = 0;
    bool justGrabbed = false;  // taken this frame: its jump to the finger is no step
    engine::ObjectRef<ToySelectButton> buttonRef;
    engine::ObjectRef<engine::GameObject> dragControl, putBackControl;
    engine::ObjectRef<engine::GameObject> toyObject;
    engine::ObjectRef<MurkleAnimationController> murkleAnimRef;
    int32_t currMotivationIncrease = 0;
    float travelTimer = 0.0f;
    glm::vec3 bez1{0.0f}, bez2{0.0f}, bez3{0.0f}, bez4{0.0f};
    glm::vec3 murkleCatchPos{0.0f, -1.0f, -1.0f};
    interactState currTouchState = interactState::NONE;
    float brushTimer = 0.0f;
    bool washingMurkle = false;
    float interactTrackerTimer = 0.0f;
    float trackerMax = 0.6f;
    float sandbagTimer = 1.0f;
    float idleTimer = 0.0f;

    void OpenToysMenu();
    void ReturnButton();
    void HideBackButton();
    void EnterBackButton();
    void CreateDragObject(const std::string& itemTemplate, ToySelectButton* button);
    void SetState(TouchState state);
    void BagCheck() override;
    void SandbagDestroyed() override;
    void TutorialSetup();
    void TutorialFinish();
    void ItemReceived();
    void ResetMenu();

    // The item type of the item out (-1 with none), and its toy's name (empty with none).
    int32_t itemType() const;
    std::string itemName() const;

    // ---- the rules of a release and a throw, on their own ----
    // What releasing a dragged item of this type does, given its last drag step d over dt.
    static objectAction ClassifyRelease(int32_t type, const glm::vec3& d, float dt);
    // The control points of a throw from r (last drag step from p) to the catch point.
    static std::array<glm::vec3, 4> ThrowCurve(const glm::vec3& r, const glm::vec3& p,
                                               const glm::vec3& catchPos);
    static glm::vec3 Bezier(const std::array<glm::vec3, 4>& points, float t);
    static int32_t Hearts(int32_t motivation) { return motivation / 30; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    MurkleAnimationController* Pet();
    bool InPlayMode() const;
    glm::vec3 PetPlace() const;
    void ReadInput();
    void Release();
    void Floating(engine::GameObject& item);
    void Dragging(engine::GameObject& item);
    void SandbagHold();
    void Brushing();
    void EndBrushing();
    void LetGo();
    void Thrown(engine::GameObject& item);
    void DiscardItem();
    bool Ray(engine::physics::Ray& ray) const;
    void SetTrigger(const char* trigger);
    void HintComplete();
    engine::Routine CatchSequence(engine::ObjectRef<engine::GameObject> item);
    engine::Routine CloseList();
    engine::Routine CloseOverlay();
    engine::Routine CleanUp(std::vector<engine::ObjectRef<engine::GameObject>> objects);

    engine::ObjectRef<engine::GameObject> burstItem_;  // the sandbag that burst, until received
    uint32_t listSerial_ = 0;  // a newer open or close of the list makes an older close stop
};

// One toy in the list. Its first child is the toy's model shown on the button.
class ToySelectButton : public engine::Component {
public:
    int32_t price = 0;
    int32_t motivationAmount = 0;
    int32_t itemTypeIndex = 0;
    std::string myItemRefObject;      // the item's template
    std::string pricePlaqueTemplate;  // made under the button for each cost
    engine::ObjectRef<engine::GameObject> myPlaque;
    int32_t itemSoulCost = 0, itemGemCost = 0;
    int32_t watchItemAnimType = 0;

    void SetItemInfo();
    void ButtonPressed();
    void ObjectPutBack();

protected:
    void Start() override;
};

// The price on a toy button: the amount with a soul or gem mark, tinted by whether the player
// can pay it.
class ToyPricePlaque : public engine::Component {
public:
    engine::ObjectRef<engine::ui::Text> amountText;
    engine::ObjectRef<engine::ui::Image> backing;
    glm::vec4 affordableColor{0.27f, 0.62f, 0.36f, 1.0f};
    glm::vec4 tooDearColor{0.74f, 0.22f, 0.24f, 1.0f};
    bool soulPrice = true;
    int32_t amount = 0;

    void Setup(bool souls, int32_t value);
    bool Affordable() const;

protected:
    void Update() override;
};

class CreateToyButtons : public engine::Component {
public:
    std::vector<engine::ObjectRef<engine::GameObject>> buttons;  // in list order
    std::string buttonTemplate;
    engine::ObjectRef<engine::ui::Image> background;  // the list's backing, which catches touches

    void SwitchButtons(bool state);
    void ScaleObjectsToButtonSize();
    void UnloadObjects();

protected:
    void Start() override;
};

// The drag control (isItem) or the put-back control of the item out.
class InitButton : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    bool isItem = false;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void Pressed();  // what a press does, also for a click run by a script
};

// A help popup that stays at least its forced time and closes on the next touch after that.
class PopupHelp : public engine::Component {
public:
    float ActiveTimeOverride = 0.0f;
    float forceActiveTime = 1.0f;
    float timer = 0.0f;
    bool forcedActive = false;

    void SetForceActiveTime(float newTime) { ActiveTimeOverride = newTime; }
    void TurnOnPopup() { gameObject().SetActive(true); }
    void TurnOffPopup() { gameObject().SetActive(false); }

protected:
    void OnEnable() override;
    void Update() override;
};

// A trail that follows the finger and never streaks from where the last touch ended.
class ScreenPressTrail : public engine::Component {
public:
    engine::ObjectRef<engine::render::TrailRenderer> pressTrail;
    bool isTouch = false;
    glm::vec3 touchPos{0.0f};
    engine::ObjectRef<engine::GameObject> myTrans;
    bool heldTouch = false;

protected:
    void Awake() override;
    void Update() override;
};

// An object the finger drags on the plane through it facing the camera.
class TouchTranslate : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> myTrans;
    float collisionRadius = 1.0f;
    glm::vec3 touchPos{100.0f, 100.0f, 0.0f};
    bool isTranslating = false;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace murkle
