// The item list of one slot or of the backgrounds: a button per available item with a copy of its
// model, the remove button, the equipped tick, sorting, centring, and previewing on the pet.
#include <climits>

#include "engine/core/log.h"
#include "game/comfort/comfort.h"
#include "game/core/game_control.h"
#include "game/customisation/customisation.h"
#include "game/intro/intro.h"
#include "game/pet/pet.h"

namespace murkle {

namespace {

constexpr const char* TutorialHorns = "011_horns_round_standard";

ReaperData* Record() {
    GameControl* gc = GameControl::Instance();
    return gc ? &gc->murkleData : nullptr;
}

// Gives null for a slot or index outside the record, so a record shorter than the catalogue leads
// to skipped items and not to a bad read. The pointer refers to the record's own list and must not
// be kept once that list may change.
const ItemStatus* StatusAt(const ReaperData& record, int slot, int index) {
    if (slot < 0 || static_cast<size_t>(slot) >= record.murkleCust.size()) return nullptr;
    const auto& items = record.murkleCust[static_cast<size_t>(slot)].items;
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
    return &items[static_cast<size_t>(index)];
}

// The button's click selects its item.
CustSelectButton* SelectOn(engine::GameObject& button) {
    // Uses the component the template already carries and adds one otherwise, so the result is
    // never a second copy beside the first.
    auto* select = button.GetComponent<CustSelectButton>();
    if (!select) select = button.AddComponent<CustSelectButton>();
    if (auto* click = button.GetComponent<engine::ui::Button>()) {
        engine::ObjectRef<CustSelectButton> ref(select);
        click->onClick.AddListener([ref] {
            if (CustSelectButton* s = ref.get()) s->ButtonPressed();
        });
    }
    return select;
}

// Turns a layer mask into a single layer number by keeping the last set bit: mask 10 (bits 1 and
// 3) gives 3. An empty mask gives -1, which CreateButton takes as leaving the layer alone.
int HighestBit(uint32_t mask) {
    int bit = -1;
    for (int i = 0; i < 32; ++i)
        if (mask & (1u << i)) bit = i;
    return bit;
}

}  // namespace

// Joins the catalogue's fixed details (prices, names, address) with the player's state for the
// same item. The result is a snapshot, so both arguments must describe the same slot and index.
CustItemDataPack CreateDataPack(const CustItemDetails& data, const ItemStatus& state) {
    CustItemDataPack pack;
    pack.soulCost = data.soulCost;
    pack.gemCost = data.gemCost;
    pack.isPurchased = state.isPurchased;
    pack.isAvailable = state.isAvailable;
    pack.nameKey = data.nameKey;
    pack.setNames = data.setNames;
    pack.fileAddress = data.fileAddress;
    return pack;
}

void CreateCustButtons::Update() {
    // Counting stops once the timer is no longer above zero, so the -1 that marks a freshly built
    // list stays until the first equip.
    if (murkleAnimTimer > 0.0f) murkleAnimTimer -= world().deltaTime();
}

// ---- building ----

engine::GameObject* CreateCustButtons::CreateButton(const std::string& fileAddress) {
    engine::GameObject* button = world().Instantiate(itemButtonTemplate, &transform());
    if (!button) return nullptr;
    if (engine::GameObject* copy = world().Instantiate(fileAddress, &button->transform())) {
        // The model has to be child 0: scaling, the body copy and the lifting of a held item all
        // reach it through GetChild(0). Price plaques, tick and medal are added later and so come
        // after it.
        copy->transform().SetAsFirstSibling();
        copy->transform().localPosition = glm::vec3(0.0f);
        copy->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        if (auto* animator = copy->GetComponent<engine::anim::Animator>())
            animator->SetController(nullptr);
        const int layer = HighestBit(custCameraLayer);
        if (layer >= 0) SetLayerRecursively(*copy, layer);
        engine::render::Material look;
        look.interfaceMasked = true;
        UseMaskShader(*copy, look);
    }
    return button;
}

engine::GameObject* CreateCustButtons::CreateCloakButton(const std::string& fileAddress) {
    engine::GameObject* button = CreateButton(fileAddress);
    if (button && button->transform().childCount() > 0) {
        engine::GameObject& copy = button->transform().GetChild(0)->gameObject();
        // Bodies come with the pet's animation component, so the copy goes through MakeButtonCopy;
        // a model without that component is left as CreateButton made it.
        if (copy.GetComponent<MurkleAnimationController>()) MakeButtonCopy(copy);
    }
    return button;
}

void CreateCustButtons::PlaceTick(engine::GameObject& button) {
    // There is one tick for the whole list, so the old one goes before the new one is made.
    if (engine::GameObject* old = ticktracker.get()) world().Destroy(old);
    ticktracker = world().Instantiate(tickTemplate, &button.transform());
}

void CreateCustButtons::CreateMurkleButtonArray(int32_t slot) {
    // The old buttons go first, even when the checks below then stop the build: an invalid slot or
    // a missing record leaves an empty list.
    UnloadObjects();
    murkleAnimTimer = -1.0f;
    if (!murkleAccess) murkleAccess = CustomisationLoader::Current();
    // The wearing points are looked up again when the first is unset, which is the state
    // EquipCloak leaves behind after a change of body.
    if (!murkleSlots[0] && murkleAccess && murkleAccess->murkleReference)
        if (auto* points = murkleAccess->murkleReference->GetComponent<MurkleCustomSlots>())
            murkleSlots = points->slots;
    ReaperData* record = Record();
    const CustomisationCatalogue& catalogue = CustomisationCatalogue::Instance();
    if (!record || slot < 0 || slot > CustomisationCatalogue::Cloaks) return;
    const auto s = static_cast<size_t>(slot);
    currCustSlotIndex = slot;
    if (sortButton) sortButton->SetActive(true);
    currItemEquippedIndex = record->g_equipped[s] ? record->g_itemID[s] : -1;
    SetCanNullPlacement(slot);
    const int count = catalogue.ItemCount(slot);
    // The array has a place for each catalogue item, offered or not, plus one in front for the
    // remove button. An item that gets no button leaves its place null, so a button's position
    // always gives its item index.
    buttons.assign(static_cast<size_t>(count + (canNullPlaceObject ? 1 : 0)), nullptr);
    startingIndex = 0;
    // Slots from 9 upwards have no wearing point here; the null is passed on to the button.
    ItemSlot* point = slot < 9 ? murkleSlots[s].get() : nullptr;

    if (canNullPlaceObject) {
        if (engine::GameObject* remove = world().Instantiate(removeButtonTemplate, &transform())) {
            remove->name = "RemoveItem";
            auto* empty = remove->GetComponent<EmptySlotItem>();
            if (!empty) empty = remove->AddComponent<EmptySlotItem>();
            empty->SetSlotRef(point, slot);
            if (auto* button = remove->GetComponent<engine::ui::Button>()) {
                engine::ObjectRef<CreateCustButtons> self(this);
                engine::ObjectRef<EmptySlotItem> ref(empty);
                button->onClick.AddListener([self, ref] {
                    // The tick is removed first, then the slot is emptied. Both targets are held
                    // by reference, as the list or the button may be gone when the click arrives.
                    if (CreateCustButtons* list = self.get()) list->FindAndUpdateEquippedItem(-1);
                    if (EmptySlotItem* e = ref.get()) e->EmptyObject();
                });
            }
            const std::string picture = GetRemoveItemImage(slot);
            if (!picture.empty() && remove->transform().childCount() > 0)
                if (auto* image = remove->transform()
                                      .GetChild(0)
                                      ->gameObject()
                                      .GetComponent<engine::ui::Image>())
                    image->picture = picture;
            buttons[0] = remove;
            // Set to 1 only when the remove button really exists. If it couldn't be made, the
            // items start at place 0 and the extra place at the end stays null.
            startingIndex = 1;
        }
    }

    const Tutorial* tutorial = Tutorial::Instance();
    const bool hornsTutorial = slot == CustomisationCatalogue::Horns && tutorial &&
                               !tutorial->tutorialComplete && record->tutorialStage == 1;
    for (int i = 0; i < count; ++i) {
        const ItemStatus* state = StatusAt(*record, slot, i);
        // The body the pet wears is always listed, so the player can go back to it.
        const bool worn = slot == CustomisationCatalogue::Cloaks && i == currItemEquippedIndex;
        // An item that isn't offered is skipped, except an owned body that is being worn.
        if (!state || !(state->isAvailable || (worn && state->isPurchased))) continue;
        const CustItemDetails& details = catalogue.Item(slot, i);
        const CustItemDataPack pack = CreateDataPack(details, *state);
        const bool body = slot == CustomisationCatalogue::Cloaks;
        engine::GameObject* button =
            body ? CreateCloakButton(pack.fileAddress) : CreateButton(pack.fileAddress);
        if (!button) continue;
        button->name = pack.nameKey;
        CustSelectButton* select = SelectOn(*button);
        select->parentScript = this;
        select->purchaseButtonControl = purchaseButtonControl;
        select->SetItemInfo(slot, i, body ? nullptr : point, pack, true);
        if (hornsTutorial) {
            // During the horns step of the tutorial one button stays usable and gets the pointing
            // hand; the others are made unclickable and show a lock. PurchaseItem later finds the
            // hand by the word "Hand" in its name.
            if (pack.nameKey == TutorialHorns) {
                if (engine::GameObject* hand =
                        world().Instantiate(handTemplate, &button->transform()))
                    hand->name = "TutorialHand";
            } else {
                if (auto* b = button->GetComponent<engine::ui::Button>()) b->interactable = false;
                world().Instantiate(lockTemplate, &button->transform());
            }
        }
        // With a remove button present item 4 goes to place 5, without one to place 4. The sorting
        // functions rely on the same shift.
        buttons[static_cast<size_t>(i + startingIndex)] = button;
        if (i == currItemEquippedIndex) PlaceTick(*button);
    }
    InitiateSort();
}

void CreateCustButtons::CreateBackgroundButtonArray(int32_t) {
    UnloadObjects();
    murkleAnimTimer = -1.0f;
    if (!murkleAccess) murkleAccess = CustomisationLoader::Current();
    ReaperData* record = Record();
    const CustomisationCatalogue& catalogue = CustomisationCatalogue::Instance();
    currCustSlotIndex = BackgroundList;
    if (sortButton) sortButton->SetActive(false);  // the backgrounds keep their order
    startingIndex = 0;
    canNullPlaceObject = false;
    if (!record) return;
    const int slot = CustomisationCatalogue::Backgrounds;
    const int count = catalogue.ItemCount(slot);
    buttons.assign(static_cast<size_t>(count), nullptr);
    currItemEquippedIndex = -1;
    for (int i = 0; i < count; ++i) {
        const ItemStatus* state = StatusAt(*record, slot, i);
        if (!state || !state->isAvailable) continue;
        const CustItemDataPack pack = CreateDataPack(catalogue.Item(slot, i), *state);
        // Backgrounds show a separate small picture, found by adding "_icon" to the item's
        // address.
        engine::GameObject* button = CreateButton(pack.fileAddress + "_icon");
        if (!button) continue;
        button->name = pack.nameKey;
        CustSelectButton* select = SelectOn(*button);
        select->parentScript = this;
        select->purchaseButtonControl = purchaseButtonControl;
        select->SetItemInfo(CustSelectButton::BackgroundPlacement, i, nullptr, pack, false);
        buttons[static_cast<size_t>(i)] = button;
        // The background in use is stored by name and not by index, so it is compared by nameKey.
        // With no stored name no button gets a tick.
        if (record->bg_main_set && *record->bg_main_set == pack.nameKey) {
            PlaceTick(*button);
            currItemEquippedIndex = i;
        }
    }
}

void CreateCustButtons::UnloadObjects() {
    // Ends a running preview, so that its routine restores the pet or the background after the
    // list has gone.
    isPreviewingItem = false;
    if (PurchaseButtonSetup* popup = purchaseButtonControl.get()) popup->Close();
    for (auto& button : buttons)
        if (engine::GameObject* b = button.get()) world().Destroy(b);
    buttons.clear();
    // The tick was a child of one of the buttons and goes with it, so the reference is simply
    // dropped.
    ticktracker = nullptr;
}

void CreateCustButtons::ScaleObjectsToButtonSize() {
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::GameObject* button = buttons[i].get();
        if (!button) {
            engine::Log::Warning(
                "Button created is null. Break-point on this line to see what other buttons were "
                "supposed to be made");
            continue;
        }
        if (static_cast<int32_t>(i) < startingIndex || button->transform().childCount() == 0)
            continue;  // the remove button holds a picture, not a model
        engine::GameObject& holder = button->transform().GetChild(0)->gameObject();
        auto* rect = button->GetComponent<engine::ui::RectTransform>();
        // The model is fitted to a share of the button's width, with 100 standing in when the
        // button has no rectangle. At a modelFill of 0.8, a button 150 wide would give a side of
        // 120.
        const float side = (rect ? rect->width() : 100.0f) * modelFill;
        glm::vec3 centre(0.0f);
        // A model that can't be fitted keeps the position it was created with.
        if (!FitModelToBox(holder, side, &centre)) continue;
        // Centred on its silhouette, raised clear of the price, in front of the button.
        holder.transform().localPosition =
            glm::vec3(-centre.x + modelOffset.x, -centre.y + modelOffset.y, -50.0f);
    }
}

// ---- the tick, highlight and centring ----

void CreateCustButtons::FindAndUpdateEquippedItem(int32_t id) {
    // An id of -1 means nothing is worn: the tick is removed and no button is looked up.
    if (id == -1 && ticktracker) {
        world().Destroy(ticktracker.get());
        ticktracker = nullptr;
        return;
    }
    const ReaperData* record = Record();
    // A wearing slot must be marked as equipped in the record before its tick may move.
    // Backgrounds have no such flag and skip the test.
    if (currCustSlotIndex != BackgroundList &&
        (!record || currCustSlotIndex < 0 || currCustSlotIndex >= WearableSlotCount ||
         !record->g_equipped[static_cast<size_t>(currCustSlotIndex)]))
        return;
    if (CustSelectButton* button = ButtonOf(id)) PlaceTick(button->gameObject());
    currItemEquippedIndex = id;
}

// Searches by the item index stored on the button, so neither the remove button nor the display
// order matters. Gives null when the item has no button in this list.
CustSelectButton* CreateCustButtons::ButtonOf(int32_t itemIndex) const {
    for (const auto& b : buttons)
        if (engine::GameObject* button = b.get())
            if (auto* select = button->GetComponent<CustSelectButton>();
                select && select->itemInArrayIndex == itemIndex)
                return select;
    return nullptr;
}

void CreateCustButtons::HighlightPressedButton(int32_t id) {
    for (const auto& b : buttons) {
        engine::GameObject* button = b.get();
        if (!button) continue;
        auto* select = button->GetComponent<CustSelectButton>();
        auto* image = button->GetComponent<engine::ui::Image>();
        // The remove button has no selection component and keeps its colour.
        if (!select || !image) continue;
        image->color =
            select->itemInArrayIndex == id ? glm::vec4(0.55f, 1.0f, 0.55f, 1.0f) : glm::vec4(1.0f);
    }
}

// Follows the order of the children on screen, which sorting changes, while the buttons array
// keeps catalogue order. Children that aren't list buttons and buttons already destroyed are left
// out.
std::vector<engine::GameObject*> CreateCustButtons::DisplayOrder() const {
    std::vector<engine::GameObject*> order;
    for (engine::Transform* child : transform().children()) {
        engine::GameObject* o = &child->gameObject();
        for (const auto& b : buttons)
            if (b.get() == o && !o->destroyed()) order.push_back(o);
    }
    return order;
}

void CreateCustButtons::CenterSelectedItemInMenu(CustSelectButton* reference) {
    isPreviewingItem = false;
    const std::vector<engine::GameObject*> order = DisplayOrder();
    const int n = static_cast<int>(order.size());
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (reference && order[static_cast<size_t>(i)] == &reference->gameObject()) k = i;
    // The place becomes a fraction from 0 to 1: the third of five buttons gives 2 / 4 = 0.5. A
    // single button gives 0, which also avoids dividing by zero. A button that isn't found counts
    // as the first.
    const float f = n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) : 0.0f;
    auto* row = gameObject().GetComponent<FitContentShape>();
    if (!myRect) myRect = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!row || !myRect) return;
    StartRoutine(moveSlide(row->PositionFor(f), myRect->anchoredPosition.x));
}

engine::Routine CreateCustButtons::moveSlide(float targetX, float startingX) {
    // A newer slide raises the shared number, and an older one sees the difference at its next
    // step and stops, so two slides never pull the row in turn.
    const uint32_t serial = ++slideSerial_;
    // With less motion the row is put in place at once.
    float timer = Comfort::Instance().settings().reducedMotion ? 0.0f : 0.5f;
    while (true) {
        timer -= world().deltaTime();
        if (serial != slideSerial_ || !myRect) co_return;
        if (timer <= 0.0f) break;
        // The timer runs from 0.5 to 0, so the fraction runs from 0 to 1: with 0.25 seconds left
        // it is 0.5 and the row is halfway.
        myRect->anchoredPosition.x = glm::mix(startingX, targetX, 1.0f - 2.0f * timer);
        co_await engine::NextFrame();
    }
    // Sets the exact target, since the last step of the loop normally falls a little short of it.
    myRect->anchoredPosition.x = targetX;
}

// ---- preview ----

void CreateCustButtons::PreviewItem(bool murkleSlot, ItemSlot* itemSlotRef,
                                    const CustItemDataPack& item, int32_t placement) {
    StartRoutine(Preview(murkleSlot, itemSlotRef, item, placement));
}

// Shows an item without writing it to the record, waits until isPreviewingItem is cleared, then
// restores from the record. Cancelling thus brings back the old item and buying keeps the new one.
// The wearing point is held by reference because it may vanish while the routine waits.
engine::Routine CreateCustButtons::Preview(bool murkleSlot, engine::ObjectRef<ItemSlot> slot,
                                           CustItemDataPack item, int32_t placement) {
    isPreviewingItem = true;
    CustomisationLoader* loader =
        murkleAccess ? murkleAccess.get() : CustomisationLoader::Current();
    if (!murkleSlot) {
        if (loader) {
            loader->SetNextBackgroundImage(item.nameKey);
            loader->ChangeBackgroundImage();
        }
    } else if (placement == CustomisationCatalogue::Cloaks) {
        EquipCloak(item.fileAddress);
    } else if (ItemSlot* point = slot.get()) {
        point->AddItem(item.fileAddress);
    }
    while (isPreviewingItem)
        co_await engine::NextFrame();
    // The record is read after the wait on purpose, as a purchase may have changed it meanwhile;
    // the loader is looked up again for the same reason.
    const ReaperData* record = Record();
    if (!record) co_return;
    loader = murkleAccess ? murkleAccess.get() : CustomisationLoader::Current();
    if (!murkleSlot) {
        if (loader) {
            loader->SetNextBackgroundImage(record->bg_main_set.value_or(""));
            loader->ChangeBackgroundImage();
        }
    } else if (placement == CustomisationCatalogue::Cloaks) {
        EquipCloak();
    } else if (ItemSlot* point = slot.get()) {
        const auto s = static_cast<size_t>(placement);
        const CustomisationCatalogue& catalogue = CustomisationCatalogue::Instance();
        const int index = record->g_itemID[s];
        // Restores the worn item only when the slot is equipped and the index lies in the
        // catalogue; otherwise the previewed item is removed and the slot stays bare.
        if (record->g_equipped[s] && index >= 0 && index < catalogue.ItemCount(placement))
            point->AddItem(catalogue.Item(placement, index).fileAddress);
        else
            point->DestroyItem();
    }
}

void CreateCustButtons::EquipCloak() {
    CustomisationLoader* loader =
        murkleAccess ? murkleAccess.get() : CustomisationLoader::Current();
    if (!loader) return;
    loader->LoadMurkleModel();
    // The items are put on after the body, because they need the new body's wearing points.
    loader->LoadMurkleCustomisations();
    murkleSlots = {};  // the old body's wearing points went with it
}

void CreateCustButtons::EquipCloak(const std::string& fileAddress) {
    CustomisationLoader* loader =
        murkleAccess ? murkleAccess.get() : CustomisationLoader::Current();
    if (!loader) return;
    loader->LoadMurkleModel(fileAddress);
    loader->LoadMurkleCustomisations();
    // The stored points belonged to the replaced body, so they are dropped here as well, even
    // though this body may only be a preview.
    murkleSlots = {};
}

// ---- sorting ----

void CreateCustButtons::SwitchSortingMode() {
    switch (sortingMode) {
        case SortingMode::ItemType:
            sortingMode = SortingMode::LowestFirst;
            break;
        case SortingMode::LowestFirst:
            sortingMode = SortingMode::HighestFirst;
            break;
        case SortingMode::HighestFirst:
        // Count is not a real mode; should it turn up, the cycle starts again from ItemType.
        case SortingMode::Count:
            sortingMode = SortingMode::ItemType;
            break;
    }
    InitiateSort();
}

void CreateCustButtons::InitiateSort() {
    switch (sortingMode) {
        case SortingMode::ItemType:
            SortByNames();
            break;
        case SortingMode::LowestFirst:
            SortByLowestFirst();
            break;
        case SortingMode::HighestFirst:
            SortByHighestFirst();
            break;
        case SortingMode::Count:
            break;
    }
}

// Gives each place a cost and sorts by it, returning the places' own positions. Owned items cost
// 0. A gem price counts 10000 times, so 2 gems (20000) rank above 500 souls, and a soul price
// beside it is ignored. The product fits the integer for gem prices up to 214748.
std::vector<ItemSort> CreateCustButtons::SortKeys(
    const std::vector<const CustItemDataPack*>& places, SortingMode mode) {
    std::vector<ItemSort> keys;
    for (size_t i = 0; i < places.size(); ++i) {
        const CustItemDataPack* p = places[i];
        int32_t cost;
        if (!p)
            cost = mode == SortingMode::HighestFirst ? INT32_MIN : INT32_MAX;
        else if (p->isPurchased)
            cost = 0;
        else
            cost = p->gemCost != 0 ? p->gemCost * 10000 : p->soulCost;
        keys.push_back({cost, static_cast<int32_t>(i)});
    }
    if (mode == SortingMode::ItemType) return keys;
    const bool ascending = mode == SortingMode::LowestFirst;
    for (size_t pass = 0; pass + 1 < keys.size(); ++pass)
        for (size_t j = 0; j + 1 < keys.size() - pass; ++j) {
            // The comparison is strict, so equal costs are never swapped and keep catalogue order.
            // Costs 500, 0, 20000, 0 in ascending order give the positions 1, 3, 0, 2.
            const bool swap =
                ascending ? keys[j].cost > keys[j + 1].cost : keys[j].cost < keys[j + 1].cost;
            if (swap) std::swap(keys[j], keys[j + 1]);
        }
    return keys;
}

void CreateCustButtons::ApplyOrder(const std::vector<int32_t>& order) {
    // The remove button first, then the items in the order given.
    for (int32_t index : order)
        if (engine::GameObject* button = buttons[static_cast<size_t>(index)].get())
            button->transform().SetAsLastSibling();
    if (startingIndex == 1 && !buttons.empty())
        if (engine::GameObject* remove = buttons[0].get()) remove->transform().SetAsFirstSibling();
}

// Names are not compared: the buttons go back to the order of the array, which is that of the
// catalogue.
void CreateCustButtons::SortByNames() {
    std::vector<int32_t> order;
    for (size_t i = static_cast<size_t>(startingIndex); i < buttons.size(); ++i)
        order.push_back(static_cast<int32_t>(i));
    ApplyOrder(order);
}

namespace {

// The pointers lead into the live button components, so an item bought since the list was built
// already counts as owned. They are valid only while the buttons exist and are used up within the
// sort.
std::vector<const CustItemDataPack*> Places(const CreateCustButtons& list) {
    std::vector<const CustItemDataPack*> places;
    for (size_t i = static_cast<size_t>(list.startingIndex); i < list.buttons.size(); ++i) {
        const engine::GameObject* button = list.buttons[i].get();
        const auto* select = button ? button->GetComponent<CustSelectButton>() : nullptr;
        places.push_back(select ? &select->myItemRef : nullptr);
    }
    return places;
}

}  // namespace

void CreateCustButtons::SortByLowestFirst() {
    std::vector<int32_t> order;
    for (const ItemSort& key : SortKeys(Places(*this), SortingMode::LowestFirst))
        order.push_back(key.index + startingIndex);
    ApplyOrder(order);
}

void CreateCustButtons::SortByHighestFirst() {
    std::vector<int32_t> order;
    for (const ItemSort& key : SortKeys(Places(*this), SortingMode::HighestFirst))
        order.push_back(key.index + startingIndex);
    ApplyOrder(order);
}

void CreateCustButtons::SetCanNullPlacement(int32_t slot) {
    // A slot outside the range leaves the earlier setting untouched. Scythes and bodies can be
    // exchanged but not taken off, so they get no remove button.
    if (slot >= 0 && slot <= CustomisationCatalogue::Cloaks)
        canNullPlaceObject =
            slot != CustomisationCatalogue::Scythes && slot != CustomisationCatalogue::Cloaks;
}

std::string CreateCustButtons::GetRemoveItemImage(int32_t slot) const {
    // An empty result tells the caller to keep the picture the remove button's template came with.
    return slot >= 0 && slot <= 6 ? removeIcons[static_cast<size_t>(slot)] : std::string();
}

// ---- the remove button of an item list ----

void EmptySlotItem::SetSlotRef(ItemSlot* slotRef, int32_t slot) {
    itemSlotRef = slotRef;
    slotIndex = slot;
}

void EmptySlotItem::EmptyObject() {
    GameControl* gc = GameControl::Instance();
    // Only the equipped flag is cleared. The item index stays in the record, so readers must test
    // the flag before they trust the index, as Preview does.
    if (gc && slotIndex >= 0 && slotIndex < WearableSlotCount)
        gc->murkleData.g_equipped[static_cast<size_t>(slotIndex)] = false;
    else
        engine::Log::Error("EmptySlotItem: slot " + std::to_string(slotIndex) +
                           " is not a wearing slot.");
    // Slots without a wearing point pass null here, and then just the record changes.
    if (itemSlotRef) itemSlotRef->DestroyItem();
}

}  // namespace murkle
