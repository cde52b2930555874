// One item's button: select (centre, then equip or offer for sale), hold to lift a copy, buy,
// equip with the pet's reaction; the price plaque, the purchase pop-up and the body medals.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "game/audio/audio.h"
#include "game/core/game_control.h"
#include "game/customisation/customisation.h"
#include "game/intro/intro.h"
#include "game/pet/pet.h"
#include "game/quests/quests.h"

namespace murkle {

namespace {

// Points into the live game control, so writes through it change the player's record directly. It
// is null when there is no game control, and the callers here test for that before they use it.
ReaperData* Record() {
    GameControl* gc = GameControl::Instance();
    return gc ? &gc->murkleData : nullptr;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// A body the player owns and takes off stays on offer: the starting body is owned but not
// offered in the list until worn, so changing bodies would otherwise lose it.
void KeepBodyOffered(ReaperData& record) {
    const auto s = static_cast<size_t>(CustomisationCatalogue::Cloaks);
    if (!record.g_equipped[s] || s >= record.murkleCust.size()) return;
    std::vector<ItemStatus>& bodies = record.murkleCust[s].items;
    // The worn index comes from the record, so both ends are checked before it is used: an index
    // outside the list changes nothing.
    const int32_t worn = record.g_itemID[s];
    if (worn < 0 || static_cast<size_t>(worn) >= bodies.size()) return;
    ItemStatus& body = bodies[static_cast<size_t>(worn)];
    if (body.isPurchased) body.isAvailable = true;
}

}  // namespace

void ReportOwnedItem(const std::string& /*itemKey*/) {
    QuestsManager::Instance().CountOwnedItems();
}

// ---- price plaque ----

void PricePlaqueSetup::Setup(bool isTypeSoul, int32_t priceAmount) {
    const ReaperData* record = Record();
    // Without a record the balance counts as 0, so a price above zero is shown as too expensive.
    const int32_t balance = !record ? 0 : isTypeSoul ? record->currencySouls : record->currencyGems;
    Setup(isTypeSoul, priceAmount, balance);
}

void PricePlaqueSetup::Setup(bool isTypeSoul, int32_t priceAmount, int32_t balance) {
    // A balance equal to the price is enough: 100 against 100 is affordable, 99 is not. A plaque
    // judges its own currency alone, while CanAfford needs both balances to suffice, so one plaque
    // can look affordable on an item the player can't buy.
    const bool affordable = balance >= priceAmount;
    if (price) {
        price->text = std::to_string(priceAmount);
        price->color = affordable ? affordableColor : tooExpensiveColor;
    }
    if (icon) icon->picture = icons[isTypeSoul ? 0 : 1];
    if (auto* plate = gameObject().GetComponent<engine::ui::Image>())
        plate->color = affordable ? affordableColor : glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
}

// ---- purchase pop-up ----

void PurchaseButtonSetup::CreatePurchaseButton(bool isActive, buttonFunction listener) {
    // One pop-up at a time. The flag stays set until CloseAfter has finished, so calls made while
    // a pop-up is open or fading out do nothing. This matters because a held button asks again on
    // each update.
    if (purchaseButtonOn) return;
    engine::GameObject* popup =
        world().Instantiate(popupTemplate, popupParent ? &popupParent->transform() : nullptr);
    // Returning before purchaseButtonOn is set leaves the way open for a later call to try again.
    if (!popup) return;
    purchaseButton = popup;
    buttonAnim = popup->GetComponent<engine::anim::Animator>();
    engine::ui::Button* confirm = nullptr;
    if (popup->transform().childCount() > 0) {
        engine::Transform* first = popup->transform().GetChild(0);
        confirm = first->gameObject().GetComponentInChildren<engine::ui::Button>();
        if (engine::Transform* message = first->Find("Message"))
            if (auto* text = message->gameObject().GetComponent<engine::ui::Text>())
                text->text = isActive ? affordableText : tooExpensiveText;
    }
    // The listeners keep object references instead of a plain this, because a click may come after
    // the owner has gone; the reference is tested before use.
    engine::ObjectRef<PurchaseButtonSetup> self(this);
    if (confirm) {
        if (isActive) {
            engine::ObjectRef<engine::ui::Button> once(confirm);
            confirm->onClick.AddListener([self, once, listener] {
                // One purchase per pop-up: the confirm goes dead at its first click.
                engine::ui::Button* button = once.get();
                if (!button || !button->interactable) return;
                // The button is switched off before the listener runs, so a second click can't
                // start another purchase. The listener also runs before Close: Close ends the
                // preview, and the preview then restores what the record says, which by that time
                // is the bought item.
                button->interactable = false;
                if (listener) listener();
                if (PurchaseButtonSetup* s = self.get()) s->Close();
            });
        } else {
            confirm->interactable = false;
        }
    }
    // The confirm button is looked for under the first child, the backdrop on the pop-up's own
    // root. Pressing the backdrop closes without buying.
    if (auto* backdrop = popup->GetComponent<engine::ui::Button>())
        backdrop->onClick.AddListener([self] {
            if (PurchaseButtonSetup* s = self.get()) s->Close();
        });
    if (buttonAnim) buttonAnim->SetTrigger("Open");
    purchaseButtonOn = true;
}

void PurchaseButtonSetup::Close() {
    if (!purchaseButtonOn || closing_) return;
    closing_ = true;
    if (buttonAnim) buttonAnim->SetTrigger("Close");
    // Clearing this flag lets the list's Preview routine leave its waiting loop and put back the
    // item held in the record.
    if (CreateCustButtons* l = list.get()) l->isPreviewingItem = false;
    if (engine::GameObject* popup = purchaseButton.get())
        if (auto* backdrop = popup->GetComponent<engine::ui::Button>())
            backdrop->interactable = false;
    StartRoutine(CloseAfter());
}

engine::Routine PurchaseButtonSetup::CloseAfter() {
    // The quarter second leaves time for the closing animation. Both flags are reset after the
    // wait, so no new pop-up can overwrite purchaseButton while the old one still has to be
    // destroyed.
    co_await engine::Wait(0.25f);
    if (engine::GameObject* popup = purchaseButton.get()) world().Destroy(popup);
    purchaseButton = nullptr;
    purchaseButtonOn = false;
    closing_ = false;
}

// ---- the button ----

void CustSelectButton::Start() {
    // A fallback for buttons whose list was not assigned. The search begins at the parent, and a
    // list that was set beforehand is kept.
    if (!parentScript)
        if (engine::Transform* parent = transform().parent())
            parentScript = parent->gameObject().GetComponentInParent<CreateCustButtons>();
}

void CustSelectButton::SetItemInfo(int32_t slotIndex, int32_t itemIndex, ItemSlot* slotRef,
                                   const CustItemDataPack& itemRef, bool isForMurkle) {
    itemPlacementIndex = slotIndex;
    itemInArrayIndex = itemIndex;
    itemSlotRef = slotRef;
    // This is the button's own copy of the item's data. Later changes to the record don't reach
    // it, which is why PurchaseItem marks both.
    myItemRef = itemRef;
    murkleSlot = isForMurkle;
    if (!myItemRef.isPurchased) {
        myPlaques = {};
        PricePlaqueSetup* soul = nullptr;
        if (myItemRef.soulCost > 0)
            if (engine::GameObject* plaque = world().Instantiate(plaqueTemplate, &transform())) {
                myPlaques[0] = plaque;
                if ((soul = plaque->GetComponent<PricePlaqueSetup>()))
                    soul->Setup(true, myItemRef.soulCost);
            }
        if (myItemRef.gemCost > 0)
            if (engine::GameObject* plaque = world().Instantiate(plaqueTemplate, &transform())) {
                myPlaques[1] = plaque;
                if (auto* gem = plaque->GetComponent<PricePlaqueSetup>())
                    gem->Setup(false, myItemRef.gemCost);
                auto* rect = plaque->GetComponent<engine::ui::RectTransform>();
                // With two prices the gem plaque moves up by its own height so that it doesn't
                // cover the soul plaque. An item priced in gems alone keeps the template's
                // position.
                if (soul && rect) rect->anchoredPosition.y += rect->height();
            }
        if (myItemRef.soulCost <= 0 && myItemRef.gemCost <= 0)
            engine::Log::Warning("Item available that is not purchased is WITHOUT a price. Item: " +
                                 myItemRef.nameKey);
    }
    if (slotIndex == CustomisationCatalogue::Cloaks) GetMedal(myItemRef.fileAddress);
}

// Builds the medal's path from the rank and method words in a body's path. A path holding "Teen"
// and "_GuideChase_" gives MedalPath followed by "2_GC". The first matching rank wins; with none,
// an error is logged and the digit is left out. A path with no method simply gets no code.
std::string CustSelectButton::MedalName(const std::string& path) {
    static constexpr std::pair<const char*, const char*> ranks[] = {
        {"Baby", "0"}, {"Child", "1"}, {"Teen", "2"}, {"Adult", "3"}};
    static constexpr std::pair<const char*, const char*> methods[] = {
        {"_Neutral_", "_N"},     {"_Chase_", "_C"}, {"_ChaseForce_", "_CF"}, {"_Force_", "_F"},
        {"_ForceGuide_", "_FG"}, {"_Guide_", "_G"}, {"_GuideChase_", "_GC"}};
    std::string name = MedalPath;
    bool ranked = false;
    for (const auto& [word, digit] : ranks)
        if (Contains(path, word)) {
            name += digit;
            ranked = true;
            break;
        }
    if (!ranked)
        engine::Log::Error(
            "objectFileAddress to organise Medal symbol for cloaks in Customisaion Menu, did not "
            "have a rank name in it: " +
            path);
    // The underscores on both sides keep the methods apart: "_Chase_" does not occur inside
    // "_ChaseForce_", so the order of this table doesn't decide between them.
    for (const auto& [part, code] : methods)
        if (Contains(path, part)) {
            name += code;
            break;
        }
    return name;
}

engine::GameObject* CustSelectButton::GetMedal(const std::string& objectFileAddress) {
    return world().Instantiate(MedalName(objectFileAddress), &transform());
}

bool CustSelectButton::CanAfford() const {
    const ReaperData* record = Record();
    return record && record->currencySouls >= myItemRef.soulCost &&
           record->currencyGems >= myItemRef.gemCost;
}

void CustSelectButton::ButtonPressed() {
    if (CreateCustButtons* list = parentScript.get())
        list->HighlightPressedButton(itemInArrayIndex);
    StartRoutine(Select());
}

void CustSelectButton::OpenPurchase() {
    PurchaseButtonSetup* popup = purchaseButtonControl.get();
    if (!popup) return;
    engine::ObjectRef<CustSelectButton> self(this);
    popup->CreatePurchaseButton(CanAfford(), [self] {
        if (CustSelectButton* b = self.get()) b->PurchaseItem();
    });
}

// Centring the row also ends any running preview. The wait gives that preview's frame-by-frame
// loop time to see the cleared flag and restore the pet before PreviewItem sets the flag again.
engine::Routine CustSelectButton::Select() {
    if (CreateCustButtons* list = parentScript.get()) list->CenterSelectedItemInMenu(this);
    co_await engine::Wait(0.6f);
    // Fetched after the wait, so that no pointer into the record is held across it.
    const ReaperData* record = Record();
    if (!record) co_return;
    if (myItemRef.isPurchased) {
        const bool forPet = itemPlacementIndex >= 0 && itemPlacementIndex < WearableSlotCount;
        // The fallback to 0 merely keeps the index legal. For a background forPet is false, so
        // alreadyOn is false too and the item is applied again at each selection.
        const auto s = static_cast<size_t>(forPet ? itemPlacementIndex : 0);
        const bool alreadyOn =
            forPet && record->g_equipped[s] && record->g_itemID[s] == itemInArrayIndex;
        if (!alreadyOn) EquipItem();
        co_return;
    }
    OpenPurchase();
    if (CreateCustButtons* list = parentScript.get())
        list->PreviewItem(murkleSlot, itemSlotRef.get(), myItemRef, itemPlacementIndex);
    Tutorial* tutorial = Tutorial::Instance();
    if (tutorial && !tutorial->tutorialComplete && record->tutorialStage == 1 &&
        tutorial->currStep == 2)
        tutorial->AdvanceTutorialStep();
}

// ---- holding ----

void CustSelectButton::OnPointerDown(engine::ui::PointerEventData&) {
    StartButtonPress();
}
void CustSelectButton::OnPointerUp(engine::ui::PointerEventData&) {
    EndButtonPress();
}
void CustSelectButton::StartButtonPress() {
    buttonDown = true;
    buttonDownTimer = HoldSeconds;
}
void CustSelectButton::EndButtonPress() {
    buttonDown = false;
}

void CustSelectButton::Update() {
    if (buttonDown) PressedFunctionUpdate();
}

void CustSelectButton::PressedFunctionUpdate() {
    if (!buttonDown) return;
    if (!myItemRef.isPurchased) {
        // An item not yet owned can't be lifted, so the offer opens at once without the hold time.
        // buttonDown stays true and the call repeats while the finger is down; the pop-up's own
        // flag absorbs the repeats.
        OpenPurchase();
        return;
    }
    buttonDownTimer -= world().deltaTime();
    if (buttonDownTimer > 0.0f) return;
    // Cleared before the copy is made, so one press lifts one copy. A new pointer-down is needed
    // to start the timer again.
    buttonDown = false;
    if (CameraOverlayCust* overlay = CameraOverlayCust::Instance())
        overlay->CreateDragDrop(this, myItemRef.fileAddress);
    // Child 0 is the item's model, which CreateButton places first; hiding it makes the model seem
    // to leave the button.
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
}

// ---- buying and equipping ----

void CustSelectButton::PurchaseItem() {
    ReaperData* record = Record();
    AudioCenter* audio = AudioCenter::Instance();
    if (!record) return;
    if (myItemRef.isPurchased) {
        engine::Log::Warning("The item " + myItemRef.nameKey +
                             " is owned already; not bought again");
        if (audio) audio->PlaySound("ButtonPress");
        return;
    }
    // Tested again here because the pop-up judged the balance when it opened, and the balances are
    // about to be reduced.
    if (!CanAfford()) {
        engine::Log::Error("A Purchase Button is trying to buy an item the player cannot afford: " +
                           myItemRef.nameKey);
        engine::Log::Error("The Purchase Button is supposed to be greyed out and non-active.");
        if (audio) audio->PlaySound("ButtonPress");
        return;
    }
    myItemRef.isPurchased = true;
    // The record is searched by name through the categories and the search stops at the first
    // match. itemName may be unset, so it is tested before it is read.
    for (CustomisationData& category : record->murkleCust) {
        bool found = false;
        for (ItemStatus& item : category.items)
            if (item.itemName && *item.itemName == myItemRef.nameKey) {
                item.isPurchased = true;
                found = true;
                break;
            }
        if (found) break;
    }
    // Both prices are taken, and an unused one is 0: an item at 250 souls bought from a balance of
    // 300 leaves 50 souls and the gems untouched.
    record->currencySouls -= myItemRef.soulCost;
    record->currencyGems -= myItemRef.gemCost;
    EquipItem();
    if (engine::GameObject* lock = lockObject.get()) world().Destroy(lock);
    for (auto& plaque : myPlaques)
        if (engine::GameObject* p = plaque.get()) world().Destroy(p);
    myPlaques = {};

    GameControl* gc = GameControl::Instance();
    const int32_t order = gc ? ++gc->purchasedCount : 0;
    std::string slotName = "Background_Slot";
    // Bodies are given no wearing point by their list, so their name comes from the table; the
    // clamp keeps the index within its ten entries.
    if (murkleSlot)
        slotName = itemSlotRef ? itemSlotRef->gameObject().name
                               : std::string(CustomisationCatalogue::SlotNames[static_cast<size_t>(
                                     std::clamp(itemPlacementIndex, 0, 9))]);
    engine::Analytics::Instance().CustomEvent("Purchased Customisation",
                                              {{"Slot", slotName},
                                               {"Name", myItemRef.nameKey},
                                               {"Coins", std::to_string(myItemRef.soulCost)},
                                               {"Gems", std::to_string(myItemRef.gemCost)},
                                               {"Order", std::to_string(order)}});
    ReportOwnedItem(myItemRef.nameKey);

    Tutorial* tutorial = Tutorial::Instance();
    if (tutorial && !tutorial->tutorialComplete && record->tutorialStage == 1 &&
        tutorial->currStep == 3) {
        if (tutorial->custExitButton) tutorial->custExitButton->SetActive(true);
        tutorial->AdvanceTutorialStep();
        for (engine::Transform* child : transform().children())
            if (child->gameObject().name.find("Hand") != std::string::npos)
                world().Destroy(&child->gameObject());
        tutorial->CustTutorialLastStep();
    }
    if (audio) audio->PlaySound("ButtonPress");
}

void CustSelectButton::EquipItem() {
    ReaperData* record = Record();
    if (!record) return;
    CreateCustButtons* list = parentScript.get();
    if (itemPlacementIndex >= 0 && itemPlacementIndex < WearableSlotCount) {
        const auto s = static_cast<size_t>(itemPlacementIndex);
        // Must run before g_itemID is overwritten, since it reads the index of the body being
        // taken off.
        if (itemPlacementIndex == CustomisationCatalogue::Cloaks) KeepBodyOffered(*record);
        record->g_equipped[s] = true;
        record->g_itemID[s] = itemInArrayIndex;
        if (list && list->murkleAnimTimer <= 0.0f) {
            // The value -1 is set when a list is built and makes the first equip react for
            // certain, followed by five seconds of quiet. Later equips react roughly three times
            // in four, with three seconds of quiet. A failed draw leaves the timer as it is, so
            // the next equip draws again.
            if (list->murkleAnimTimer == -1.0f) {
                CallMurkleReactionAnim();
                list->murkleAnimTimer = 5.0f;
            } else if (world().random.Range(1, 101) <= 75) {
                CallMurkleReactionAnim();
                list->murkleAnimTimer = 3.0f;
            }
        }
        if (MurkleAnimationController* pet = CustomisationLoader::LivePet())
            pet->MakeEquipParticles(1);
        if (itemPlacementIndex == CustomisationCatalogue::Cloaks) {
            if (list) list->EquipCloak();
        } else if (ItemSlot* point = itemSlotRef.get()) {
            point->AddItem(myItemRef.fileAddress);
        }
    } else {
        record->bg_main_set = myItemRef.nameKey;
        if (CustomisationLoader* loader = CustomisationLoader::Current()) {
            loader->next_bg_chosen = myItemRef.nameKey;
            loader->ChangeBackgroundImage();
        }
    }
    // Comes after g_equipped is set, because the list refuses to move the tick for a slot that is
    // not marked as equipped.
    if (list) list->FindAndUpdateEquippedItem(itemInArrayIndex);
}

void CustSelectButton::CallMurkleReactionAnim() {
    MurkleAnimationController* pet = CustomisationLoader::LivePet();
    if (!pet || !pet->anim) return;
    const float r = world().random.Value();
    float reaction = -1.0f;
    switch (itemPlacementIndex) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 8:
            reaction = r <= 0.5f ? 2.0f : 4.0f;
            break;
        case 6:
            reaction = 1.0f;
            break;
        case 7:
            reaction = 5.0f;
            break;
        case 9:
            reaction = 3.0f;
            break;
        case 11:
            reaction = r <= 0.5f ? 1.0f : 2.0f;
            break;
        default:
            break;
    }
    // The number is set before the trigger, so it is in place when the animation starts. For a
    // slot without a case the parameter keeps its last value and the trigger still fires.
    if (reaction >= 0.0f) pet->anim->SetFloat("Reaction", reaction);
    pet->anim->SetTrigger("CustomEquip");
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlayAudio("Curious");
}

}  // namespace murkle
