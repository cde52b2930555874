// game/customisation: dressing the pet. CameraOverlayCust runs the customisation menu (category
// row, item lists, eye colours, dragging an owned item onto the pet); CreateCustButtons builds an
// item list and previews unowned items; CustSelectButton is one item's button with buying and
// equipping; ColourSliders stores the eye colour; SetsPanel shows the item sets.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/anim.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/catalogues/catalogues.h"
#include "game/pet/pet.h"

namespace murkle {

class CreateCustButtons;
class CustSelectButton;
class ItemSlot;
class RotateMurkle;
class PurchaseButtonSetup;
struct ItemStatus;

// The layer the item copies of the menus are drawn on, by their own camera over the interface.
inline constexpr const char* CustLayerName = "UIMurkleCustom";
int CustLayer();  // its number (registered on first use)

// ---------------------------------------------------------------------------------------------
// Model copies shown in interface elements

// The mesh whose bounds size a model: the first mesh in it or its children; nullptr (and the
// warning "Could not find a MeshRenderer in " + name) when there is none.
engine::render::MeshRenderer* FindMesh(engine::GameObject& model);
// Scales model so its first mesh fits a box of side `side` (x and y), after resetting its scale
// to 1; false when it has no mesh. A pet body is sized by all its parts together. centre, when
// given, receives the middle of what was measured in the model's parent space, relative to the
// model's position (so subtracting it centres the model).
bool FitModelToBox(engine::GameObject& model, float side, glm::vec3* centre = nullptr);
// Puts an object and all its parts on a layer.
void SetLayerRecursively(engine::GameObject& object, int layer);
// Every renderer of the copy draws with the look of maskMaterial (its shading, not its colour).
void UseMaskShader(engine::GameObject& copy, const engine::render::Material& maskMaterial);
// A body copy used as a picture: no reactions, no eyes, no animation.
void MakeButtonCopy(engine::GameObject& copy);

// A camera that draws the models placed in interface elements, whose world positions are window
// pixels; it runs only while one of its panels is shown.
class InterfaceModelCamera : public engine::Component {
public:
    std::vector<engine::ObjectRef<engine::GameObject>> panels;

protected:
    void LateUpdate() override;
};

// ---------------------------------------------------------------------------------------------
// The overlay

// Lays out a scrolling row of buttons: square children, and centring by a blend of positions.
class FitContentShape : public engine::Component {
public:
    engine::ObjectRef<engine::ui::RectTransform> myRect;
    bool updating = false;
    float timer = 1.0f;
    bool isHorizontal = true;
    bool scaleObjects = false;
    float scalefactor = 0.0f;

    // Slides the row so that position `percent` (0 first, 1 last) of its range is centred.
    engine::Routine ShiftContentsPosition(float percent);
    // Slides the row from its start as little as it must to have child whole in its viewport.
    engine::Routine ShiftToShow(engine::ObjectRef<engine::GameObject> child);
    // The anchored x that centres the row at percent of its range.
    float PositionFor(float percent);

protected:
    void OnEnable() override;
    void Update() override;
};

class CloseCustomGUI : public engine::Component {
public:
    std::vector<engine::ObjectRef<engine::ui::Button>> backButtons;
    std::vector<engine::ObjectRef<engine::anim::Animator>> itemsToClose;
    std::vector<engine::ObjectRef<engine::GameObject>> itemsRoutineClose;  // DeactivateObject

    void CloseGuiProcedure();
};

class CameraOverlayCust : public engine::Component {
public:
    static CameraOverlayCust* Instance();

    // Category indices of ChangePanel beyond the item slots.
    static constexpr int OffHandCategory = 8;
    static constexpr int EyeColourCategory = 10;
    static constexpr int BackgroundCategory = 11;
    // The drop lands on the pet within this distance of dropCentre, in the screen plane.
    static constexpr float DropRadius = 0.75f;
    // Where the pet is seen at the drag's depth: the world origin, unless the menu's view of
    // the pet moved the camera.
    glm::vec2 dropCentre{0.0f};
    // The category buttons by category index, for opening the row with the one needed in view.
    std::vector<engine::ObjectRef<engine::GameObject>> categoryButtons;

    engine::ObjectRef<engine::GameObject> dragDrop;
    bool customMenuOpen = false;
    bool isDragging = false;
    bool isTouch = false;
    glm::vec3 touchPos{0.0f};
    engine::ObjectRef<CustSelectButton> buttonRef;

    // ---- designer-set ----
    engine::ObjectRef<engine::GameObject> myCameraTranform;  // the camera drawing the drag
    engine::ObjectRef<engine::GameObject> CustOverlayPanel, CategoryPanel, ObjectsPanel,
        EyeColourPanel;
    engine::ObjectRef<CreateCustButtons> ObjectContainer;
    engine::ObjectRef<RotateMurkle> rotateMurkle;
    engine::ObjectRef<engine::anim::Animator> myAnimController;
    engine::ObjectRef<FitContentShape> catagoryPanelControl, objectContainerPanelControl;

    int32_t panelOpenedIndex = -1;
    float dragSize = 1.0f;  // the box a dragged copy is fitted to, in world units

    void OpenCustomMenu();
    void ChangePanel(int32_t index);
    void ReturnButton();
    void CloseCustomMenu();
    void CreateDragDrop(CustSelectButton* button, const std::string& nameKey);
    // Whether a point of the world lies on the pet for a drop.
    bool OnPet(const glm::vec3& point) const;
    // The category the row opens with in view: the open one, else the tutorial's, else the
    // first.
    int32_t CategoryToShow() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Trigger(const char* name);
    engine::Routine OpenCategories(float wait);
    engine::Routine OpenPanel(int32_t index);
    engine::Routine ClosePanel(int32_t index);
    engine::Routine CloseCust();
    void ReadInput();
    void EndDrag();
    engine::RoutineHandle closing_;  // the last panel close started
};

// ---------------------------------------------------------------------------------------------
// The item list

// The menu's copy of an item and its state.
struct CustItemDataPack {
    int32_t soulCost = 0, gemCost = 0;
    bool isPurchased = false, isAvailable = false;
    std::string nameKey;
    std::vector<std::string> setNames;
    std::string fileAddress;
};
CustItemDataPack CreateDataPack(const CustItemDetails& data, const ItemStatus& state);

struct ItemSort {
    int32_t cost = 0;
    int32_t index = 0;
};

// The remove button of an item list: takes the item off its wearing point.
class EmptySlotItem : public engine::Component {
public:
    engine::ObjectRef<ItemSlot> itemSlotRef;
    int32_t slotIndex = 0;
    void SetSlotRef(ItemSlot* slotRef, int32_t slot);
    void EmptyObject();
};

class CreateCustButtons : public engine::Component {
public:
    enum class SortingMode : int32_t { ItemType = 0, LowestFirst = 1, HighestFirst = 2, Count };
    static constexpr int BackgroundList = 11;

    std::vector<engine::ObjectRef<engine::GameObject>> buttons;
    int32_t startingIndex = 0;
    bool canNullPlaceObject = false;
    int32_t currCustSlotIndex = 0;
    int32_t currItemEquippedIndex = -1;
    engine::ObjectRef<engine::GameObject> ticktracker;
    bool isPreviewingItem = false;
    float murkleAnimTimer = -1.0f;
    SortingMode sortingMode = SortingMode::LowestFirst;
    engine::ObjectRef<CustomisationLoader> murkleAccess;
    std::array<engine::ObjectRef<ItemSlot>, 9> murkleSlots;
    engine::ObjectRef<engine::ui::RectTransform> myRect;

    // ---- designer-set ----
    std::string itemButtonTemplate, removeButtonTemplate, tickTemplate, lockTemplate, handTemplate;
    std::array<std::string, 7> removeIcons;  // pictures of the remove button, slots 0 to 6
    uint32_t custCameraLayer = 0;
    engine::ObjectRef<PurchaseButtonSetup> purchaseButtonControl;
    engine::ObjectRef<engine::GameObject> sortButton;  // shown for the lists it sorts
    // Share of a button's width an item model may take (the rest keeps its price readable).
    float modelFill = 1.0f;
    glm::vec2 modelOffset{0.0f};  // where a model's middle sits in its button

    void CreateMurkleButtonArray(int32_t murkleCustArrayIndex);
    void CreateBackgroundButtonArray(int32_t murkleCustArrayIndex);
    void UnloadObjects();
    void ScaleObjectsToButtonSize();
    void FindAndUpdateEquippedItem(int32_t itemIndexID);
    void HighlightPressedButton(int32_t itemIndexID);
    void CenterSelectedItemInMenu(CustSelectButton* referenceObject);
    void PreviewItem(bool murkleSlot, ItemSlot* itemSlotRef, const CustItemDataPack& myItemRef,
                     int32_t itemPlacementIndex);
    void EquipCloak();
    void EquipCloak(const std::string& fileAddress);
    void SwitchSortingMode();
    void InitiateSort();
    void SortByNames();
    void SortByLowestFirst();
    void SortByHighestFirst();
    void SetCanNullPlacement(int32_t murkleCustIndex);
    std::string GetRemoveItemImage(int32_t murkleCustIndex) const;

    // The buttons in display order (the remove button first), for reading the list.
    std::vector<engine::GameObject*> DisplayOrder() const;
    // The button of an item index; nullptr when there is none.
    CustSelectButton* ButtonOf(int32_t itemIndex) const;

    // Sort keys: the order a list of places takes under a mode (purchased items cost 0, gems
    // count 10000 souls each, empty places go last). Exposed for the sorting rules.
    static std::vector<ItemSort> SortKeys(const std::vector<const CustItemDataPack*>& places,
                                          SortingMode mode);

protected:
    void Update() override;

private:
    engine::GameObject* CreateButton(const std::string& fileAddress);
    engine::GameObject* CreateCloakButton(const std::string& fileAddress);
    void PlaceTick(engine::GameObject& button);
    void ApplyOrder(const std::vector<int32_t>& order);
    engine::Routine moveSlide(float targetX, float startingX);
    engine::Routine Preview(bool murkleSlot, engine::ObjectRef<ItemSlot> slot,
                            CustItemDataPack item, int32_t placement);
    uint32_t slideSerial_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Item button, price and purchase

// A price on a button, coloured by whether the player can pay it. A plain component so any
// button of the game can show a price with it.
class PricePlaqueSetup : public engine::Component {
public:
    engine::ObjectRef<engine::ui::Text> price;
    engine::ObjectRef<engine::ui::Image> icon;
    // A lock shown on a price the player cannot pay yet, so it is never told by colour alone.
    engine::ObjectRef<engine::GameObject> lock;
    std::array<std::string, 2> icons;  // souls, gems
    glm::vec4 affordableColor{1.0f};
    glm::vec4 tooExpensiveColor{0.5f, 0.5f, 0.5f, 1.0f};

    void Setup(bool isTypeSoul, int32_t priceAmount);
    // The same against a given balance (the player's, unless a caller knows better).
    void Setup(bool isTypeSoul, int32_t priceAmount, int32_t balance);
};

// The purchase pop-up of a list.
class PurchaseButtonSetup : public engine::Component {
public:
    using buttonFunction = std::function<void()>;

    std::string popupTemplate;
    // What the pop-up's "Message" text says when the player can pay, and when not.
    std::string affordableText, tooExpensiveText;
    engine::ObjectRef<engine::GameObject> popupParent;  // where pop-ups are made
    engine::ObjectRef<engine::GameObject> purchaseButton;
    bool purchaseButtonOn = false;
    engine::ObjectRef<engine::anim::Animator> buttonAnim;
    engine::ObjectRef<CreateCustButtons> list;  // whose preview a close ends

    void CreatePurchaseButton(bool isActive, buttonFunction listener);
    void Close();

private:
    engine::Routine CloseAfter();
    bool closing_ = false;
};

class CustSelectButton : public engine::Component,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler {
public:
    static constexpr float HoldSeconds = 0.3f;
    static constexpr int BackgroundPlacement = 10;
    static constexpr const char* MedalPath = "Prefabs/UI/MedalImages/Medal_Rank";

    CustItemDataPack myItemRef;
    int32_t itemPlacementIndex = 0;
    int32_t itemInArrayIndex = 0;
    bool murkleSlot = true;
    engine::ObjectRef<ItemSlot> itemSlotRef;
    std::array<engine::ObjectRef<engine::GameObject>, 2> myPlaques;
    engine::ObjectRef<PurchaseButtonSetup> purchaseButtonControl;
    bool buttonDown = false;
    float buttonDownTimer = 0.0f;
    engine::ObjectRef<CreateCustButtons> parentScript;
    std::string plaqueTemplate;
    engine::ObjectRef<engine::GameObject> lockObject;

    void SetItemInfo(int32_t slotIndex, int32_t itemIndex, ItemSlot* slotRef,
                     const CustItemDataPack& itemRef, bool isForMurkle);
    void ButtonPressed();
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void StartButtonPress();
    void EndButtonPress();
    void PressedFunctionUpdate();
    void PurchaseItem();
    void EquipItem();
    engine::GameObject* GetMedal(const std::string& objectFileAddress);
    void CallMurkleReactionAnim();

    // The medal resource for a body model path: "Medal_Rank" + rank digit + method code.
    static std::string MedalName(const std::string& objectFileAddress);
    bool CanAfford() const;

protected:
    void Start() override;
    void Update() override;

private:
    void OpenPurchase();
    engine::Routine Select();
};

// ---------------------------------------------------------------------------------------------
// Eye colour

class ColorSlider : public engine::Component {
public:
    engine::ObjectRef<engine::ui::Image> m_ImageToChange;
    glm::vec4 m_EmptyColor{0, 0, 0, 1}, m_FullColor{1};
    engine::ObjectRef<engine::ui::Slider> mActualSlider;

protected:
    void Start() override;
    void Update() override;
};

class ColourSliders : public engine::Component {
public:
    engine::ObjectRef<engine::ui::Slider> red, green, blue;
    glm::vec4 currColour{1.0f};

    void SetupSliderData();
    void UpdateEyeColour();
    void ChangeRed(float r);
    void ChangeGreen(float g);
    void ChangeBlue(float b);

protected:
    void Start() override;
};

// ---------------------------------------------------------------------------------------------
// Sets panel

class SetIconUpdate : public engine::Component {
public:
    engine::ObjectRef<engine::anim::Animator> anim;

protected:
    void Start() override;
};

class SetsPanel : public engine::Component {
public:
    static SetsPanel* Instance();

    engine::render::Material uiMaskModel;
    std::string itemRowTemplate, rarityButtonTemplate;
    engine::ObjectRef<engine::GameObject> itemRowParent;  // the vertically growing parent
    engine::ObjectRef<engine::GameObject> rarityButtonParent, setSelectButtonParent;
    engine::ObjectRef<engine::ui::Image> setImage;
    engine::ObjectRef<engine::ui::Text> setDetails, setName;
    std::string normalPanel, unavailablePanel;
    float rowGap = 23.0f, rarityGap = 43.0f;
    float modelFill = 1.0f;  // share of a button's width a model may take
    float modelLift = 0.0f;  // a model's middle above its button's middle
    glm::vec4 rarityColor{1.0f}, selectedRarityColor{0.55f, 1.0f, 0.55f, 1.0f};

    ItemSetTypes currentSetType = ItemSetTypes::NumOfSets;
    int32_t currentRarityPriority = 0;
    std::vector<engine::ObjectRef<engine::ui::Button>> setSelectButtons;
    std::vector<engine::ObjectRef<engine::GameObject>> currentRarityButtons, currentItemButtons;
    engine::ObjectRef<engine::anim::Animator> animator;

    void SetQuestMenu(bool isOpening);
    void SetupSetsPage(ItemSetTypes newSetType);
    void ChangeCurrentSetRarity(int32_t newCurrentRarity);
    void ChangeCurrentSetRarity(int32_t newCurrentRarity, bool setTypeChange);
    void TurnOnMenu();
    void TurnOffMenu();
    void CreateItemButtons(int32_t buttonsToCreate);
    void CreateRarityButtons(int32_t buttonsToCreate);
    void AddItemsToButtons(const ItemSet& set);
    void ScaleObjectToButtonSize(engine::GameObject& copy, engine::GameObject& button);

    // The item buttons in grid order (row by row), live or not.
    std::vector<engine::GameObject*> GridButtons() const;

protected:
    void Awake() override;
    void Start() override;

private:
    bool started_ = false;
    bool wantOpen_ = false;  // opened before its first frame: it stays open
};

// ---------------------------------------------------------------------------------------------

// Tells the quests an item was newly owned: their item goals count the items owned again.
void ReportOwnedItem(const std::string& itemKey);

}  // namespace murkle
