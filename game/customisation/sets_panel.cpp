// The sets panel: kind buttons, numbered rarity buttons, the set's icon, name and bonuses, and a
// grid of its items (owned, then for sale, then greyed out), with the pet held still meanwhile.
#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "game/core/game_control.h"
#include "game/core/main_screen.h"
#include "game/customisation/customisation.h"
#include "game/pet/pet.h"

namespace murkle {

namespace {

// KindName indexes this by the enum's value, so the order must follow ItemSetTypes. The assert
// below checks only the number of names, not their order.
constexpr const char* KindNames[] = {"Evolution", "Horns", "Scythes", "Skulls", "Wings", "Misc"};
static_assert(std::size(KindNames) == SetsLog::KindCount);

const char* KindName(ItemSetTypes kind) {
    const auto k = static_cast<size_t>(kind);
    return k < std::size(KindNames) ? KindNames[k] : "NumOfSets";
}

// Searches every category and returns the first item with this name, or null if there is none or
// no GameControl exists. The pointer refers into the live game data, so use it at once rather than
// storing it.
const ItemStatus* FindStatus(const std::string& key) {
    const GameControl* gc = GameControl::Instance();
    if (!gc) return nullptr;
    for (const CustomisationData& category : gc->murkleData.murkleCust)
        for (const ItemStatus& item : category.items)
            if (item.itemName && *item.itemName == key) return &item;
    return nullptr;
}

void Trigger(const engine::ObjectRef<engine::anim::Animator>& animator, const char* name) {
    if (animator) animator->SetTrigger(name);
}

// The settings button fades out over the sheet but stays where it was, drawn above the sheet's
// dimming: faded, it must take no press, or a finger at the corner opens settings unseen.
void SettingsButtonPressable(const MainScreen& gui, bool pressable) {
    if (engine::GameObject* settings = gui.settingsButton.get())
        if (auto* button = settings->GetComponent<engine::ui::Selectable>())
            button->interactable = pressable;
}

}  // namespace

SetsPanel* SetsPanel::Instance() {
    return engine::World::Current().FindObjectOfType<SetsPanel>(true);
}

void SetIconUpdate::Start() {
    anim = gameObject().GetComponent<engine::anim::Animator>();
}

void SetsPanel::Awake() {
    // An animator that is already assigned is kept.
    if (!animator) animator = gameObject().GetComponent<engine::anim::Animator>();
}

void SetsPanel::Start() {
    if (started_) return;
    started_ = true;
    // NumOfSets means that no kind is chosen yet, so the first kind asked for always counts as a
    // change.
    currentSetType = ItemSetTypes::NumOfSets;
    currentRarityButtons.clear();
    currentItemButtons.clear();
    setSelectButtons.clear();
    if (engine::GameObject* parent = setSelectButtonParent.get())
        for (engine::Transform* child : parent->transform().children())
            if (auto* button = child->gameObject().GetComponent<engine::ui::Button>())
                setSelectButtons.emplace_back(button);
    engine::ObjectRef<SetsPanel> self(this);
    // A button's position in the list becomes its kind, so the buttons under the parent must stand
    // in the order of ItemSetTypes. Children without a Button were skipped and take up no number.
    for (size_t k = 0; k < setSelectButtons.size(); ++k)
        setSelectButtons[k]->onClick.AddListener([self, k] {
            // The listener holds a reference, not a bare pointer, and does nothing once the panel
            // is gone.
            SetsPanel* panel = self.get();
            const auto kind = static_cast<ItemSetTypes>(k);
            if (!panel || kind == panel->currentSetType) return;
            panel->currentSetType = kind;
            // The flag forces a refresh, since rarity 0 may already be the current one from the
            // previous kind.
            panel->ChangeCurrentSetRarity(0, true);
        });
    // Opened on demand; a first opening made before this frame stays open.
    if (currentSetType == ItemSetTypes::NumOfSets && !wantOpen_) gameObject().SetActive(false);
}

void SetsPanel::TurnOnMenu() {
    gameObject().SetActive(true);
}

void SetsPanel::TurnOffMenu() {
    gameObject().SetActive(false);
}

void SetsPanel::SetQuestMenu(bool isOpening) {
    MurkleAnimationController* pet = CustomisationLoader::LivePet();
    MainScreen* gui = MainScreen::Instance();
    if (isOpening) {
        // Tells Start, if it has not run yet, to leave the panel active.
        wantOpen_ = true;
        Trigger(animator, "Open");
        // Opening returns to Evolution at its first rarity. If Evolution was already the current
        // kind, the rarity last viewed is kept.
        if (currentSetType != ItemSetTypes::Evolution) {
            currentSetType = ItemSetTypes::Evolution;
            ChangeCurrentSetRarity(0, true);
        }
        if (pet) {
            pet->EndHighFive();
            // Held in this state until the closing branch below sets it back to IDLE.
            pet->currIKState = MurkleAnimationController::ikState::LOCKED_TO_ANIM;
            pet->CheckCurrentEyeBehaviour();
            pet->TurnOffInteraction();
        }
        if (gui) {
            Trigger(gui->motivationBarAnim, "Off");
            Trigger(gui->settingButtonAnim, "Off");
            SettingsButtonPressable(*gui, false);
        }
        return;
    }
    // Closing only starts the animation and restores the pet and the main screen; the panel's
    // object is not deactivated here.
    wantOpen_ = false;
    Trigger(animator, "Close");
    if (pet) {
        pet->DelayInteraction(1.0f);
        pet->currIKState = MurkleAnimationController::ikState::IDLE;
        pet->CheckCurrentEyeBehaviour();
        pet->TurnOnInteraction();
    }
    if (gui) {
        Trigger(gui->motivationBarAnim, "On");
        Trigger(gui->settingButtonAnim, "On");
        SettingsButtonPressable(*gui, true);
        gui->SetState(MainScreen::State::MAIN);
    }
}

void SetsPanel::SetupSetsPage(ItemSetTypes kind) {
    if (kind == currentSetType) return;
    currentSetType = kind;
    ChangeCurrentSetRarity(0, true);
}

void SetsPanel::ChangeCurrentSetRarity(int32_t r) {
    ChangeCurrentSetRarity(r, false);
}

void SetsPanel::ChangeCurrentSetRarity(int32_t r, bool setTypeChange) {
    // Choosing the rarity already shown does nothing, unless the kind has changed and the same
    // number now means another set.
    if (r == currentRarityPriority && !setTypeChange) return;
    // Must be stored before CreateRarityButtons runs, which highlights the button that matches it.
    currentRarityPriority = r;
    const auto k = static_cast<size_t>(currentSetType);
    const SetsLog& log = SetsLog::Instance();
    if (k >= log.itemSets.size() || log.itemSets[k].empty()) {
        engine::Log::Error(std::string("Error! Set-type: ") + KindName(currentSetType) +
                           " has no rarities!");
        return;
    }
    const std::vector<ItemSet>& sets = log.itemSets[k];
    const ItemSet* set = nullptr;
    // Sets are found by their rarityPriority, not by their place in the list. If two share a
    // priority, the later one is used.
    for (const ItemSet& candidate : sets)
        if (candidate.rarityPriority == r) set = &candidate;
    if (!set) {
        engine::Log::Error("Error! Rarity (" + std::to_string(r) + ") not found in " +
                           KindName(currentSetType) + "!");
        return;
    }
    if (setImage) setImage->picture = set->setImage;
    if (setDetails) setDetails->text = set->setDetails;
    if (setName) setName->text = set->rarityName;
    // The grid must be sized before AddItemsToButtons, which clears and fills the buttons that are
    // there and makes none itself.
    CreateItemButtons(static_cast<int32_t>(set->items.size()));
    // Only the count is passed, and the buttons ask for rarities 0 to count - 1. A kind's
    // priorities therefore have to run from 0 without gaps, or a button leads to the error above.
    CreateRarityButtons(static_cast<int32_t>(sets.size()));
    AddItemsToButtons(*set);
}

// ---- the grid ----

void SetsPanel::CreateItemButtons(int32_t n) {
    // Everything is hidden first, then only what this set needs is shown again. Rows are kept and
    // reused between sets rather than rebuilt.
    for (auto& row : currentItemButtons) {
        engine::GameObject* r = row.get();
        if (!r) continue;
        r->SetActive(false);
        for (engine::Transform* b : r->transform().children())
            b->gameObject().SetActive(false);
    }
    engine::Transform* parent = itemRowParent ? &itemRowParent->transform() : nullptr;
    float rowHeight = 0.0f;
    // Each row takes three items, so the row template needs three buttons. For n = 7, p is 0, 3
    // and 6, which gives three rows.
    for (int32_t p = 0; p < n; p += 3) {
        const size_t row = static_cast<size_t>(p / 3);
        // A row whose object has been destroyed is replaced in its old slot, so the order of the
        // rows is kept.
        if (row >= currentItemButtons.size() || !currentItemButtons[row]) {
            engine::GameObject* made = world().Instantiate(itemRowTemplate, parent);
            if (!made) return;
            made->name = "SetRow" + std::to_string(row + 1);
            if (row < currentItemButtons.size())
                currentItemButtons[row] = made;
            else
                currentItemButtons.emplace_back(made);
        }
        engine::GameObject* r = currentItemButtons[row].get();
        r->SetActive(true);
        const auto& buttons = r->transform().children();
        // Hides the unused end of the last row: with n = 7 and p = 6 only the first button passes,
        // as 6 + 1 is no longer below 7.
        for (size_t i = 0; i < buttons.size(); ++i)
            buttons[i]->gameObject().SetActive(p + static_cast<int32_t>(i) < n);
        if (auto* rect = r->GetComponent<engine::ui::RectTransform>()) rowHeight = rect->height();
    }
    if (parent)
        if (auto* rect = parent->gameObject().GetComponent<engine::ui::RectTransform>()) {
            // Rounds up, so 7 items give 3 rows and 6 give 2. With rows 100 high and a gap of 10,
            // 7 items make the parent 330 high; an empty set makes it 0.
            const int rows = (n + 2) / 3;
            rect->SetSize({rect->width(), (rowHeight + rowGap) * static_cast<float>(rows)});
        }
}

void SetsPanel::CreateRarityButtons(int32_t n) {
    for (auto& b : currentRarityButtons)
        if (b) b->SetActive(false);
    engine::Transform* parent = rarityButtonParent ? &rarityButtonParent->transform() : nullptr;
    glm::vec2 buttonSize(0.0f);
    // Buttons are made once and shared by all kinds. That works because a button's label and
    // listener depend only on its position, which does not change.
    for (int32_t p = 0; p < n; ++p) {
        const auto at = static_cast<size_t>(p);
        if (at >= currentRarityButtons.size() || !currentRarityButtons[at]) {
            engine::GameObject* made = world().Instantiate(rarityButtonTemplate, parent);
            if (!made) return;
            made->name = "Rarity" + std::to_string(p + 1);
            // Labels count from 1 while rarities count from 0, so the button marked 1 selects
            // rarity 0.
            if (auto* label = made->GetComponentInChildren<engine::ui::Text>())
                label->text = std::to_string(p + 1);
            if (auto* button = made->GetComponent<engine::ui::Button>()) {
                engine::ObjectRef<SetsPanel> self(this);
                button->onClick.AddListener([self, p] {
                    if (SetsPanel* panel = self.get()) panel->ChangeCurrentSetRarity(p, false);
                });
            }
            if (at < currentRarityButtons.size())
                currentRarityButtons[at] = made;
            else
                currentRarityButtons.emplace_back(made);
        }
        engine::GameObject* button = currentRarityButtons[at].get();
        button->SetActive(true);
        if (auto* rect = button->GetComponent<engine::ui::RectTransform>())
            buttonSize = rect->rect().size();
        // Every shown button is coloured again on each call, which also takes the highlight off
        // the previous choice.
        if (auto* image = button->GetComponent<engine::ui::Image>())
            image->color = p == currentRarityPriority ? selectedRarityColor : rarityColor;
    }
    // The parent grows along the way its buttons run.
    if (parent)
        if (auto* rect = parent->gameObject().GetComponent<engine::ui::RectTransform>()) {
            // A horizontal layout group on the parent means that the buttons run across; without
            // one they are taken to run downwards. Four buttons 40 wide with a gap of 10 make the
            // parent 200 wide.
            const bool across =
                parent->gameObject().GetComponent<engine::ui::HorizontalLayoutGroup>();
            if (across)
                rect->SetSize({(buttonSize.x + rarityGap) * static_cast<float>(n), rect->height()});
            else
                rect->SetSize({rect->width(), (buttonSize.y + rarityGap) * static_cast<float>(n)});
        }
}

// Lists the buttons row by row, hidden ones included. CreateItemButtons shows them from the front,
// so the first n entries are the visible ones.
std::vector<engine::GameObject*> SetsPanel::GridButtons() const {
    std::vector<engine::GameObject*> grid;
    for (const auto& row : currentItemButtons)
        if (engine::GameObject* r = row.get())
            for (engine::Transform* b : r->transform().children())
                grid.push_back(&b->gameObject());
    return grid;
}

void SetsPanel::AddItemsToButtons(const ItemSet& set) {
    // Back to the top of the grid.
    if (engine::GameObject* parent = itemRowParent.get())
        if (auto* rect = parent->GetComponent<engine::ui::RectTransform>())
            rect->anchoredPosition.y = 0.0f;
    for (engine::GameObject* button : GridButtons()) {
        // Hidden buttons keep their old contents for now; they are cleared here when a later set
        // shows them.
        if (!button->activeSelf()) continue;
        const auto& children = button->transform().children();
        for (size_t i = 0; i < children.size(); ++i) {
            // The first two children are the owned and for-sale marks, which are hidden and
            // reused. Whatever follows is a model from an earlier fill and is destroyed.
            if (i < 2)
                children[i]->gameObject().SetActive(false);
            else
                world().Destroy(&children[i]->gameObject());
        }
    }
    const AssetLoader& assets = AssetLoader::Instance();
    // Marks items already placed or rejected, so that later passes skip them.
    std::vector<bool> done(set.items.size(), false);
    const std::vector<engine::GameObject*> grid = GridButtons();
    size_t filled = 0;
    // One pass per group sorts the grid while keeping the set's own order within a group. For
    // example, A for sale, B unavailable and C owned are laid out as C, A, B.
    for (int pass = 1; pass <= 3; ++pass)
        for (size_t i = 0; i < set.items.size(); ++i) {
            if (done[i]) continue;
            const std::string& key = set.items[i].itemNameKey;
            const auto path = assets.modelResources.find(key);
            // Stays null if the path, the model or the purchase record is missing, and the item is
            // then left out of the grid.
            const ItemStatus* status = nullptr;
            if (path == assets.modelResources.end()) {
                engine::Log::Error("Error! File address: " + key + " not found!");
            } else if (!assets.LoadModel(path->second)) {
                engine::Log::Warning("Warning! No object found at " + key + "!");
            } else if (!(status = FindStatus(key))) {
                engine::Log::Warning("Warning! Can't find purchase information for item: " + key +
                                     "!");
            }
            if (!status) {
                done[i] = true;  // told once
                continue;
            }
            // The third pass takes all that is left, so an item that was purchased but is not
            // available is greyed out too.
            const bool place = pass == 1   ? status->isAvailable && status->isPurchased
                               : pass == 2 ? status->isAvailable && !status->isPurchased
                                           : true;
            if (!place) continue;
            done[i] = true;
            // Items that find no free button are dropped without a message.
            if (filled >= grid.size()) continue;
            engine::GameObject& button = *grid[filled++];
            auto* image = button.GetComponent<engine::ui::Image>();
            auto* control = button.GetComponent<engine::ui::Button>();
            if (pass == 3) {
                if (image) image->picture = unavailablePanel;
                if (control) control->interactable = false;
                // A greyed-out button gets neither a model nor a mark.
                continue;
            }
            // Set back explicitly, because the same button may have been greyed out for the
            // previous set.
            if (image) image->picture = normalPanel;
            if (control) control->interactable = true;
            // The copy becomes a child of the button behind its two marks, which is how the next
            // fill finds and removes it.
            engine::GameObject* copy = world().Instantiate(path->second, &button.transform());
            if (!copy) continue;
            copy->name = key;
            if (copy->GetComponent<MurkleAnimationController>()) MakeButtonCopy(*copy);
            SetLayerRecursively(*copy, CustLayer());
            ScaleObjectToButtonSize(*copy, button);
            const auto& marks = button.transform().children();
            // Mark 0 is for owned items and mark 1 for those still to be bought.
            if (marks.size() > 1) marks[status->isPurchased ? 0 : 1]->gameObject().SetActive(true);
        }
}

void SetsPanel::ScaleObjectToButtonSize(engine::GameObject& copy, engine::GameObject& button) {
    // Turned before the fit, so that the model is fitted in the facing it will be shown in.
    copy.transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Without a mesh there is nothing to fit, so the copy keeps its size and position.
    if (!FindMesh(copy)) return;
    UseMaskShader(copy, uiMaskModel);
    auto* rect = button.GetComponent<engine::ui::RectTransform>();
    // The model fills a share of the button's width: 120 with a modelFill of 0.8 gives 96. A
    // button without a rect is treated as 100 wide.
    const float side = (rect ? rect->width() : 100.0f) * modelFill;
    glm::vec3 centre(0.0f);
    FitModelToBox(copy, side, &centre);
    // Moves the model's centre onto the middle of the button, then raises it by modelLift. A
    // centre of (5, -3) with a lift of 4 gives a position of (-5, 7).
    copy.transform().localPosition = glm::vec3(-centre.x, -centre.y + modelLift, -40.0f);
}

}  // namespace murkle
