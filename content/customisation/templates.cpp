// The templates the customisation screens make copies of: item and remove buttons, the equipped
// tick, the lock and the tutorial hand, the price plaque, the purchase pop-up, the body medals,
// the background buttons' models, and the sets panel's item row and rarity button.
#include "content/customisation/customisation_internal.h"
#include "content/interface.h"
#include "engine/core/resources.h"
#include "engine/render/render.h"
#include "game/catalogues/catalogues.h"
#include "game/customisation/customisation.h"

namespace murkle::content::cust {

namespace {

using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Style;
using ui::Place;

// Stores only the builder under its path. The builders below take the root object they are to
// fill, so nothing is made at registration.
void Register(const std::string& path, engine::TemplateBuilder build) {
    engine::Resources::Shared().RegisterTemplate(path, std::move(build));
}

// Reuses a RectTransform the root already has, as the elements made in SetItemButton may, and adds
// one only when it is missing. Only the size is set, so callers choose the anchors themselves.
RectTransform* Rect(engine::GameObject& root, glm::vec2 size) {
    auto* rect = root.GetComponent<RectTransform>();
    if (!rect) rect = root.AddComponent<RectTransform>();
    rect->sizeDelta = size;
    return rect;
}

// A rounded card that is a button: the face of every item button.
void CardButton(engine::GameObject& root, float side) {
    Rect(root, {side, side});
    auto* image = root.AddComponent<Image>();
    image->picture = Pictures::Card;
    image->cornerRadius = 34.0f;
    image->shadow = 10.0f;
    root.AddComponent<engine::ui::Button>();
}

// Raycasts are off so that a click on the picture reaches the button it lies on.
Image* Picture(engine::Transform* parent, const char* name, const char* picture, glm::vec2 size,
               glm::vec2 anchor, glm::vec2 at) {
    auto* image = engine::ui::CreateImage(parent, name, picture, size);
    image->raycastTarget = false;
    Place(image, anchor, at);
    return image;
}

// The plaque is handed over as a template path and not built here, so the path must be one that is
// registered below.
void ItemButton(engine::GameObject& root) {
    CardButton(root, ItemButtonSide);
    auto* select = root.AddComponent<CustSelectButton>();
    select->plaqueTemplate = Templates::Plaque;
    ui::ClickSound(root.GetComponent<engine::ui::Button>());
}

void RemoveButton(engine::GameObject& root) {
    CardButton(root, ItemButtonSide);
    Picture(&root.transform(), "Icon", Pictures::Remove, {130, 130}, {0.5f, 0.5f}, {0, 26});
    auto* label =
        ui::Label(&root.transform(), "Caption", "None", 38, {0.5f, 0.0f}, {0, 46}, {210, 56});
    label->color = Style::Current().darkTextColor;
    label->bold = true;
    ui::ClickSound(root.GetComponent<engine::ui::Button>());
}

void PricePlaque(engine::GameObject& root) {
    auto* rect = Rect(root, {220, 66});
    rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
    rect->anchoredPosition = {0, 42};
    auto* plate = root.AddComponent<Image>();
    plate->picture = Pictures::Plate;
    plate->cornerRadius = 33.0f;
    plate->raycastTarget = false;
    auto* icon =
        Picture(&root.transform(), "Icon", ui::Icons::Coin, {58, 58}, {0.0f, 0.5f}, {36, 0});
    auto* price = ui::Label(&root.transform(), "Price", "", 42, {0.5f, 0.5f}, {24, 0}, {150, 60});
    price->bold = true;
    // The lock sits on a dark badge at the plaque's end, so it reads on the light card too.
    auto* lock =
        Picture(&root.transform(), "Lock", Pictures::Plate, {62, 62}, {1.0f, 0.5f}, {-4, 22});
    lock->cornerRadius = 31.0f;
    lock->color = {0.10f, 0.06f, 0.16f, 1.0f};
    Picture(&lock->transform(), "LockIcon", Pictures::Lock, {48, 48}, {0.5f, 0.5f}, {0, 2});
    lock->gameObject().SetActive(false);
    auto* setup = root.AddComponent<PricePlaqueSetup>();
    setup->price = price;
    setup->icon = icon;
    setup->lock = &lock->gameObject();
    setup->icons = {ui::Icons::Coin, ui::Icons::Gem};
    setup->affordableColor = glm::vec4(1.0f);
    setup->tooExpensiveColor = {0.62f, 0.58f, 0.66f, 1.0f};
}

void PurchasePopup(engine::GameObject& root) {
    const Style& style = Style::Current();
    auto* rect = Rect(root, {0, 0});
    rect->StretchToParent();
    // A light veil: the item tried on the pet stays in view above the dialog.
    auto* dim = root.AddComponent<Image>();
    dim->color = {0.03f, 0.01f, 0.07f, 0.35f};
    root.AddComponent<engine::ui::Button>()->transitionSeconds = 0.0f;
    root.name = "CancelBuy";
    // The first child holds the confirm button. The dialog takes the category row's place at
    // the foot, so the pet wearing the item and the item's own button stay in view above it;
    // the price tag says what it costs.
    // Held by its foot: a message on two lines (larger type, longer words) grows it upward.
    auto* card = engine::ui::CreatePanel(&root.transform(), "Dialog", {1000, 360});
    Place(card, {0.5f, 0.0f}, {0, 15})->pivot.y = 0.0f;
    auto* message = ui::Label(&card->transform(), "Message", "", style.bodyFontSize, {0.5f, 1.0f},
                              {0, -12}, {920, 80});
    message->bold = true;
    message->gameObject().GetComponent<RectTransform>()->pivot.y = 1.0f;
    ui::GrowToText(message, 960.0f, true);
    engine::GameObject* tag = card->world().CreateObject("PriceTag", &card->transform());
    PricePlaque(*tag);
    Place(tag->GetComponent<RectTransform>(), {0.5f, 1.0f}, {0, -130});
    ui::Flow(card)->Grows(message)->Hangs({tag->GetComponent<RectTransform>()});
    auto* buy = engine::ui::CreateButton(&card->transform(), "Buy", "Buy", {300, 130});
    // Held by their inner ends, so longer names grow them apart.
    Place(buy, {0.5f, 0.0f}, {-30, 85})->pivot.x = 1.0f;
    ui::GrowToText(buy, 440.0f);
    ui::ClickSound(buy);
    auto* later = engine::ui::CreateButton(&card->transform(), "NotNow", "Not now", {300, 130});
    later->gameObject().GetComponent<Image>()->color = style.secondaryButtonColor;
    Place(later, {0.5f, 0.0f}, {30, 85})->pivot.x = 0.0f;
    ui::GrowToText(later, 440.0f);
    later->onClick.AddListener([] {
        if (CameraOverlayCust* overlay = CameraOverlayCust::Instance())
            if (CreateCustButtons* list = overlay->ObjectContainer.get())
                if (PurchaseButtonSetup* popup = list->purchaseButtonControl.get()) popup->Close();
    });
    ui::ClickSound(later);
}

// Anchored to the top right corner, so negative offsets move the mark inwards: {-46, -46} is 46
// left of and 46 below that corner. Clicks pass through to the button.
void Mark(engine::GameObject& root, const char* picture, glm::vec2 size, glm::vec2 at) {
    auto* rect = Rect(root, size);
    rect->anchorMin = rect->anchorMax = {1.0f, 1.0f};
    rect->anchoredPosition = at;
    auto* image = root.AddComponent<Image>();
    image->picture = picture;
    image->raycastTarget = false;
}

void Lock(engine::GameObject& root) {
    Rect(root, {0, 0})->StretchToParent();
    auto* shade = root.AddComponent<Image>();
    shade->color = {0.05f, 0.03f, 0.09f, 0.6f};
    // Same radius as CardButton, so the shade doesn't show past the card's rounded corners.
    shade->cornerRadius = 34.0f;
    shade->raycastTarget = false;
    Picture(&root.transform(), "LockIcon", Pictures::Lock, {120, 120}, {0.5f, 0.5f}, {0, 0});
}

// Sits in the top left corner, where inwards means a positive x and a negative y.
void Medal(engine::GameObject& root, const std::string& picture) {
    auto* rect = Rect(root, {96, 96});
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->anchoredPosition = {56, -56};
    auto* image = root.AddComponent<Image>();
    image->picture = picture;
    image->raycastTarget = false;
}

// The background buttons' models: the scene's picture on a portrait card, at the size of its
// button (background lists are not fitted) and above the price.
void BackgroundIcon(engine::GameObject& root, const std::string& picture) {
    // Built on the first call and then shared by all background icons. At 0.5625 by 1 it has the
    // proportions 9:16, and the scale of 185 below makes it about 104 by 185.
    static const engine::render::MeshPtr card = engine::render::Shapes::Quad({0.5625f, 1.0f});
    engine::render::Material look;
    look.unlit = true;
    look.picture = picture;
    engine::render::AddMeshPart(root, "Picture", card, look, {0.0f, 35.0f, -20.0f}, {},
                                glm::vec3(185.0f, 185.0f, 1.0f));
}

// Both marks are made in the same corner with the same offset, so they would overlap if shown
// together. The template doesn't choose between them.
void SetItemButton(engine::GameObject& root) {
    CardButton(root, SetButtonSide);
    auto* owned = engine::ui::CreateElement(&root.transform(), "Owned", {0, 0});
    Mark(owned->gameObject(), Pictures::Tick, {76, 76}, {-44, -44});
    auto* forSale = engine::ui::CreateElement(&root.transform(), "ForSale", {0, 0});
    Mark(forSale->gameObject(), ui::Icons::Coin, {80, 80}, {-44, -44});
}

void SetRow(engine::GameObject& root) {
    // Three buttons and the two gaps between them. The 3 and the 24 must agree with the loop and
    // the spacing below, or the row no longer fits its width.
    Rect(root, {3 * SetButtonSide + 2 * 24, SetButtonSide});
    auto* row = root.AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = 24;
    row->childAlignment = engine::ui::Alignment::MiddleCenter;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* button = root.world().CreateObject("SetItem", &root.transform());
        SetItemButton(*button);
    }
}

void RarityButton(engine::GameObject& root) {
    Rect(root, glm::vec2(ui::ThumbSide));
    auto* image = root.AddComponent<Image>();
    image->color = Style::Current().secondaryButtonColor;
    image->cornerRadius = ui::ThumbSide * 0.5f;
    image->shadow = 8;
    auto* button = root.AddComponent<engine::ui::Button>();
    auto* label = engine::ui::CreateLabel(&root.transform(), "Label", "1", 50);
    label->bold = true;
    label->outline = Style::Current().labelOutline;
    ui::Fill(label);
    ui::ClickSound(button);
}

}  // namespace

void RegisterCustomisationTemplates() {
    // The item button stands for the whole set: once it is registered, a repeated call returns
    // here without doing the work again.
    if (engine::Resources::Shared().FindTemplate(Templates::ItemButton)) return;
    Register(Templates::ItemButton, ItemButton);
    Register(Templates::RemoveButton, RemoveButton);
    Register(Templates::Plaque, PricePlaque);
    Register(Templates::Popup, PurchasePopup);
    Register(Templates::Tick, [](engine::GameObject& root) {
        Mark(root, Pictures::Tick, {84, 84}, {-46, -46});
    });
    Register(Templates::Lock, Lock);
    Register(Templates::Hand, [](engine::GameObject& root) {
        // Pointing at the item from its top corner, clear of the price.
        auto* rect = Rect(root, {120, 120});
        rect->anchorMin = rect->anchorMax = {1.0f, 1.0f};
        rect->anchoredPosition = {-48, -56};
        auto* image = root.AddComponent<Image>();
        image->picture = Pictures::Hand;
        image->raycastTarget = false;
    });
    Register(Templates::SetRow, SetRow);
    Register(Templates::RarityButton, RarityButton);

    // The medals: the baby's, then three ranks for each of the seven methods.
    static constexpr const char* codes[] = {"_N", "_C", "_F", "_G", "_CF", "_FG", "_GC"};
    // One path and then 3 ranks times 7 codes, 22 in all. Rank 2 with "_CF" gives the folder
    // followed by "2_CF".
    std::vector<std::string> medals{std::string(MedalFolder) + "0"};
    for (int rank = 1; rank <= 3; ++rank)
        for (const char* code : codes)
            medals.push_back(MedalFolder + std::to_string(rank) + code);
    // The path is both the template's name and its picture. It is captured by value because the
    // list is gone when this function returns, before the builder may run.
    for (const std::string& medal : medals)
        Register(medal, [medal](engine::GameObject& root) { Medal(root, medal); });

    // Each background's button model, beside its decoration model.
    AssetLoader assets;
    // Both tables must be filled before the loop, which pairs a model with a sprite through their
    // common key.
    assets.SetSpriteAddressStrings();
    assets.SetModelAddressStrings();
    for (const auto& [key, path] : assets.modelResources) {
        // Keeps just the background decorations among the models. One without a sprite under the
        // same key is skipped, so no icon template exists for it.
        if (path.find("_deco_BGPREFAB") == std::string::npos) continue;
        const auto picture = assets.spriteResources.find(key);
        if (picture == assets.spriteResources.end()) continue;
        // A copy for the builder to hold, since the loader and its tables end with this function.
        const std::string shown = picture->second;
        // A model path ending in "_deco_BGPREFAB" thus gets a template ending in
        // "_deco_BGPREFAB_icon".
        Register(path + "_icon",
                 [shown](engine::GameObject& root) { BackgroundIcon(root, shown); });
    }
}

}  // namespace murkle::content::cust
