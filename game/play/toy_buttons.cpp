// The toys list and its buttons, their price plaques, and the two controls of a picked item.
#include <algorithm>

#include "engine/core/log.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/core/wallet.h"
#include "game/intro/intro.h"
#include "game/pet/pet.h"
#include "game/play/play.h"

namespace murkle {

namespace {

const glm::vec2 SoulPlaqueAt{0.0f, 100.0f};

// Without a GameControl this is 0, so only items with no price can then be picked.
int32_t Souls() {
    const GameControl* gc = GameControl::Instance();
    return gc ? gc->murkleData.currencySouls : 0;
}

// The buttons keep their item's model as the first child, and hiding, showing and scaling all find
// it this way. A child placed before it would be taken for the model.
engine::GameObject* FirstChild(const engine::GameObject& object) {
    const engine::Transform& t = object.transform();
    return t.childCount() > 0 ? &t.GetChild(0)->gameObject() : nullptr;
}

}  // namespace

// ---- ToySelectButton ----

void ToySelectButton::Start() {
    // The cost has to be copied first, because SetItemInfo decides from it whether a soul plaque
    // is made.
    itemSoulCost = price;
    SetItemInfo();
}

// Makes a plaque for each cost above zero. With both costs set, the soul plaque stands apart at
// SoulPlaqueAt and myPlaque ends up as the gem one.
void ToySelectButton::SetItemInfo() {
    auto plaque = [&](bool souls, int32_t amount) -> engine::GameObject* {
        engine::GameObject* made = world().Instantiate(pricePlaqueTemplate, &transform());
        if (!made) return nullptr;
        if (auto* setup = made->GetComponent<ToyPricePlaque>()) setup->Setup(souls, amount);
        return made;
    };
    if (itemSoulCost > 0)
        if (engine::GameObject* made = plaque(true, itemSoulCost)) {
            myPlaque = made;
            if (auto* rect = made->GetComponent<engine::ui::RectTransform>())
                rect->anchoredPosition = SoulPlaqueAt;
        }
    if (itemGemCost > 0)
        if (engine::GameObject* made = plaque(false, itemGemCost)) myPlaque = made;
    watchItemAnimType = itemTypeIndex == 4 ? 1 : 0;
}

// Checks that the price can be met but takes nothing; the payment comes in
// CameraOverlayPlay::ItemReceived.
void ToySelectButton::ButtonPressed() {
    if (Souls() >= price)
        if (CameraOverlayPlay* overlay = CameraOverlayPlay::Instance()) {
            overlay->CreateDragObject(myItemRefObject, this);
            // CreateDragObject may refuse, with another item out or a template that can't be made.
            // The model is hidden only if the item now out belongs to this button, so a refused
            // pick doesn't leave the button empty.
            if (overlay->buttonRef.get() == this && overlay->toyObject)
                if (engine::GameObject* model = FirstChild(gameObject())) model->SetActive(false);
        }
    // Pressing counts for the tutorial's play section whether or not it could be paid.
    const GameControl* gc = GameControl::Instance();
    if (Tutorial* tutorial = Tutorial::Instance();
        tutorial && gc && gc->murkleData.tutorialStage == 2 && tutorial->currStep == 1)
        tutorial->AdvanceTutorialStep();
}

void ToySelectButton::ObjectPutBack() {
    if (engine::GameObject* model = FirstChild(gameObject())) model->SetActive(true);
}

// ---- ToyPricePlaque ----

void ToyPricePlaque::Setup(bool souls, int32_t value) {
    soulPrice = souls;
    amount = value;
    if (amountText) amountText->text = std::to_string(value);
    // Sets the colour at once rather than leaving it to the next frame.
    Update();
}

bool ToyPricePlaque::Affordable() const {
    const GameControl* gc = GameControl::Instance();
    if (!gc) return false;
    return CanAfford(gc->murkleData, soulPrice ? Currencies{amount, 0} : Currencies{0, amount});
}

// Compared afresh each frame, so the colour follows the balance as the player earns and spends.
// Without a GameControl the plaque shows as too dear.
void ToyPricePlaque::Update() {
    if (backing) backing->color = Affordable() ? affordableColor : tooDearColor;
}

// ---- CreateToyButtons ----

void CreateToyButtons::Start() {
    ScaleObjectsToButtonSize();
}

// Both flags are switched: interactable governs the button, raycastTarget whether its image
// catches the pointer.
void CreateToyButtons::SwitchButtons(bool state) {
    for (const auto& ref : buttons) {
        engine::GameObject* button = ref.get();
        if (!button) continue;
        if (auto* b = button->GetComponent<engine::ui::Button>()) b->interactable = state;
        if (auto* image = button->GetComponent<engine::ui::Image>()) image->raycastTarget = state;
    }
}

void CreateToyButtons::ScaleObjectsToButtonSize() {
    for (const auto& ref : buttons) {
        engine::GameObject* button = ref.get();
        if (!button) {
            engine::Log::Warning(
                "Button created is null. Break-point on this line to see what other buttons were "
                "supposed to be made");
            continue;
        }
        engine::GameObject* model = FirstChild(*button);
        if (!model) continue;
        // Starting again from scale 1 gives the same result however often this runs.
        model->transform().localScale = glm::vec3(1.0f);
        const auto* shape = model->GetComponentInChildren<engine::render::MeshRenderer>(true);
        if (!shape || !shape->mesh) {
            engine::Log::Warning("Could not find a MeshRenderer in " + model->name);
            continue;
        }
        const auto* rect = button->GetComponent<engine::ui::RectTransform>();
        const float w = rect ? rect->width() : 0.0f;
        const glm::vec3 size = shape->mesh->bounds.size();
        if (w <= 0.0f || size.x <= 1e-6f || size.y <= 1e-6f) continue;
        // The smaller ratio makes the whole model fit a square as wide as the button. With a width
        // of 100 and a mesh of 2 by 4, the ratios are 50 and 25, so the model becomes 50 by 100.
        model->transform().localScale *= std::min(w / size.x, w / size.y);
    }
}

void CreateToyButtons::UnloadObjects() {
    // An inactive list keeps its buttons. Destroyed ones stay listed in buttons, which is why the
    // loops here test each reference.
    if (!gameObject().activeInHierarchy()) return;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if (engine::GameObject* button = it->get()) world().Destroy(button);
}

// ---- InitButton ----

void InitButton::OnPointerDown(engine::ui::PointerEventData&) {
    Pressed();
}

void InitButton::Pressed() {
    CameraOverlayPlay* overlay = CameraOverlayPlay::Instance();
    if (isItem) {
        if (overlay) overlay->SetState(CameraOverlayPlay::TouchState::DRAGGING);
    } else {
        if (MurkleAnimationController* pet = CustomisationLoader::LivePet();
            pet && pet->eyeControlRef)
            pet->eyeControlRef->UpdateEyeEmotionState();
        // Only the state is set here; the overlay's Update does the clearing later, so ResetMenu
        // doesn't destroy the controls while one of them is still handling its press.
        if (overlay) overlay->SetState(CameraOverlayPlay::TouchState::DEFAULT);
    }
    // A pressed control hides itself. Floating shows it again if the item comes back to rest.
    gameObject().SetActive(false);
}

}  // namespace murkle
