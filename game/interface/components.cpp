// Small interface components the scene binds to its controls and animation events.
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/interface/interface.h"
#include "game/pet/pet.h"

namespace murkle {

namespace {

// Point i of n evenly spaced on a circle of radius r, clockwise from the top.
glm::vec3 OnCircle(size_t i, size_t n, float r) {
    // n must not be zero. With n = 4 and r = 100, point 0 is (0, 100), point 1 is (100, 0) and
    // point 2 is (0, -100).
    const float a =
        2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    return {r * std::sin(a), r * std::cos(a), 0.0f};
}

}  // namespace

// ---- background picture ----

void ImageManipulator::Start() {
    if (!myImage) myImage = gameObject().GetComponent<engine::ui::Image>();
}

// The lasting change: the key is stored in murkleData before the loader is asked to change the
// background. Without a loader the key is still stored.
void ImageManipulator::ChangeSprite(const std::string& nameKey) {
    if (GameControl* gc = GameControl::Instance()) gc->murkleData.bg_main_set = nameKey;
    if (CustomisationLoader* loader = CustomisationLoader::Current()) {
        loader->SetNextBackgroundImage(nameKey);
        loader->ChangeBackgroundImage();
    }
}

// The passing change: only the picture shown is replaced. bg_main_set keeps its key, so a later
// ChangeSprite with that key can bring the saved background back.
void ImageManipulator::TempSwitchSprite(const std::string& nameKey) {
    const std::string picture = AssetLoader::Instance().LoadSprite(nameKey);
    // An unknown key is logged by the asset loader; the picture shown stays.
    if (!picture.empty() && myImage) myImage->picture = picture;
}

// ---- particles that clean up after themselves ----

void ParticleObjectSelfDestroy::Update() {
    // Counts down in seconds; a timer that starts at zero or below destroys the object on its
    // first update.
    timer -= world().deltaTime();
    if (timer <= 0.0f) world().Destroy(&gameObject());
}

// ---- scrolling while a button is held ----

void ScrollMenuButton::Update() {
    engine::ui::ScrollRect* scroll = panel.get();
    if (!pressed || !scroll || !scroll->content) return;
    const float height = scroll->content->height();
    if (height <= 0.0f) return;
    // The scroll position is a fraction, so the step is divided by the content height to keep long
    // lists from racing. At dirSpeed 1, a height of 1000 moves 0.25 per second and 500 moves 0.5.
    // The sign of dirSpeed sets the direction.
    scroll->SetVerticalNormalizedPosition(scroll->verticalNormalizedPosition() +
                                          250.0f / height * dirSpeed * world().deltaTime());
}

// ---- help pages ----

void HelpMenuNavi::OpenPage(int32_t index) {
    // Read from the fields each time, so a topic tapped in the frame the panel opens (before
    // its first update) answers too.
    const std::array<engine::GameObject*, 7> pages = {
        ButtonMenu.get(), CarePage.get(), CustPage.get(), SetsPage.get(),
        MiniPage.get(),   PlayPage.get(), QustPage.get()};
    if (index < 0 || index >= static_cast<int32_t>(pages.size())) {
        engine::Log::Error("HelpMenuNavi: there is no help page " + std::to_string(index) + ".");
        return;
    }
    for (size_t i = 0; i < pages.size(); ++i)
        if (engine::GameObject* page = pages[i]) page->SetActive(static_cast<int32_t>(i) == index);
}

// ---- one panel of several ----

void PanelSwitch::SwitchPanel(engine::GameObject* keepOpen) {
    // keepOpen is opened only if it is one of the panels. Null or a foreign object therefore
    // closes them all, and null is not dereferenced because empty entries are skipped before the
    // comparison.
    bool listed = false;
    for (const auto& ref : panels) {
        engine::GameObject* panel = ref.get();
        if (!panel) continue;
        if (panel == keepOpen)
            listed = true;
        else if (panel->activeSelf())
            panel->SetActive(false);
    }
    if (listed) keepOpen->SetActive(true);
}

// ---- items laid out on a circle ----

void ItemMenuController::OpenMurkleItemList(int32_t slotID) {
    const GameControl* gc = GameControl::Instance();
    if (!gc || slotID < 0 || slotID >= static_cast<int32_t>(gc->murkleData.murkleCust.size())) {
        engine::Log::Error("ItemMenuController: there is no item list for slot " +
                           std::to_string(slotID) + ".");
        return;
    }
    engine::GameObject* canvas = world().Instantiate(canvasReference);
    if (!canvas) return;  // logged by the world
    const AssetLoader& assets = AssetLoader::Instance();
    // The two lists stay in step: a button and its item are added together or not at all, so index
    // i means the same entry in both.
    std::vector<engine::GameObject*> madeButtons, madeItems;
    for (const ItemStatus& entry : gc->murkleData.murkleCust[static_cast<size_t>(slotID)].items) {
        const std::string key = entry.itemName.value_or("");
        const auto model = assets.modelResources.find(key);
        if (model == assets.modelResources.end()) {
            engine::Log::Error("ItemMenuController: item \"" + key + "\" has no model.");
            continue;
        }
        engine::GameObject* button = world().Instantiate(buttonReference, &canvas->transform());
        engine::GameObject* item =
            assets.LoadModel(model->second) ? world().Instantiate(model->second) : nullptr;
        // If only one half of the pair could be made, it is destroyed again so that no lone button
        // or model stays behind.
        if (!button || !item) {
            if (button) world().Destroy(button);
            if (item) world().Destroy(item);
            continue;
        }
        item->transform().localScale *= 2.0f;
        if (auto* link = button->GetComponent<ItemButton>()) link->SetItem(item);
        madeButtons.push_back(button);
        madeItems.push_back(item);
    }
    // Placing waits until the number of finished pairs is known, so skipped entries leave no gap:
    // five entries with one lacking a model are spread in quarter turns.
    const size_t n = madeButtons.size();
    for (size_t i = 0; i < n; ++i) {
        // Buttons are placed in the canvas's local units and models in world units, hence the
        // factor of 100. A displayDistScale of 2 gives radii of 200 and 2.
        madeButtons[i]->transform().localPosition = OnCircle(i, n, displayDistScale * 100.0f);
        madeItems[i]->transform().SetPosition(OnCircle(i, n, displayDistScale));
        buttons.emplace_back(madeButtons[i]);
        items.emplace_back(madeItems[i]);
    }
}

// Buttons that have already gone are passed over, and emptying the list makes a repeated call
// harmless.
void ItemMenuController::DestroyObjects() {
    for (const auto& button : buttons)
        if (button) world().Destroy(button.get());
    buttons.clear();
}

}  // namespace murkle
