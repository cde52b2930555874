// The sets panel's layout: a sheet over the dimmed main screen with the kind buttons (two rows of
// three), the numbered rarity buttons, the set's icon, name and bonuses, a scrolling grid of its
// items three to a row, and the close button. Drawn under the item models' camera.
#include "content/customisation/customisation_internal.h"
#include "content/interface.h"
#include "engine/render/render.h"
#include "game/customisation/customisation.h"
#include "game/interface/interface.h"

namespace murkle::content::cust {

namespace {

using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Style;
using ui::Place;

// The name becomes the button object's name and the label is the text on it, so a label can change
// without affecting a lookup by name.
struct Kind {
    const char* name;
    const char* label;
};
constexpr Kind Kinds[] = {{"Evolution", "Evolution"}, {"HornsSets", "Horns"},
                          {"ScythesSets", "Scythes"}, {"SkullsSets", "Skulls"},
                          {"WingsSets", "Wings"},     {"MiscSets", "Misc"}};

}  // namespace

engine::GameObject* BuildSetsPanel(engine::World& world) {
    const Style& style = Style::Current();
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas(world, "SetsCanvas", 20);
    canvas->afterCameraDepth = 0.0f;
    auto* safe = engine::ui::CreateElement(&canvas->transform(), "SafeArea", {0, 0});
    ui::Fill(safe);
    canvas->gameObject().AddComponent<CanvasHelper>();

    auto* root = engine::ui::CreateElement(&safe->transform(), "SetsPanel", {0, 0});
    ui::Fill(root);
    auto* dim = root->gameObject().AddComponent<Image>();
    dim->color = {0.04f, 0.02f, 0.08f, 0.72f};
    // Held by its bottom edge: taller contents (larger type) grow it upward; on a shorter
    // screen its list of items gives up a row (and scrolls) to stay clear of the counters.
    auto* panel = engine::ui::CreatePanel(&root->transform(), "SetsSheet", {1010, 1600});
    Place(panel, {0.5f, 0.0f}, {0, 100})->pivot.y = 0.0f;
    engine::Transform* p = &panel->transform();
    auto* sets = root->gameObject().AddComponent<SetsPanel>();
    sets->animator = ui::AnimatePanel(panel->gameObject(), true);
    sets->rarityColor = style.secondaryButtonColor;

    auto* title = ui::Label(p, "SetsTitle", "Item sets", style.titleFontSize, {0.5f, 1.0f},
                            {0, -70}, {900, 90});
    title->bold = true;
    // Hung from its top: a title too long for one line takes two.
    title->gameObject().GetComponent<RectTransform>()->pivot.y = 1.0f;
    title->gameObject().GetComponent<RectTransform>()->anchoredPosition.y = -25.0f;
    ui::GrowToText(title, 0.0f, true)->width = false;

    // The kinds, in the order of their kind numbers: three across, or two when their names
    // need the room, the rest of the sheet moving down for the extra row.
    auto* kinds = engine::ui::CreateElement(p, "SetKinds", {960, 2 * ui::ThumbSide + 18});
    Place(kinds, {0.5f, 1.0f}, {0, -250 + ui::ThumbSide + 9})->pivot.y = 1.0f;
    kinds->gameObject().AddComponent<ui::FitGridColumns>();
    auto* grid = kinds->gameObject().AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = {305, ui::ThumbSide};
    grid->spacing = {20, 18};
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = engine::ui::Alignment::UpperCenter;
    for (const Kind& k : Kinds) {
        auto* button =
            engine::ui::CreateButton(&kinds->transform(), k.name, k.label, {305, ui::ThumbSide});
        button->gameObject().GetComponent<Image>()->color = style.secondaryButtonColor;
        ui::ClickSound(button);
    }
    sets->setSelectButtonParent = &kinds->gameObject();

    auto* rarities = engine::ui::CreateElement(p, "Rarities", {0, ui::ThumbSide});
    Place(rarities, {0.5f, 1.0f}, {0, -475});
    auto* row = rarities->gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = 8;
    row->childAlignment = engine::ui::Alignment::MiddleCenter;
    sets->rarityButtonParent = &rarities->gameObject();
    sets->rarityButtonTemplate = Templates::RarityButton;
    sets->rarityGap = 8;

    // The set itself: icon on the left, name and bonuses beside it.
    auto* icon = engine::ui::CreateImage(p, "SetIcon", "", {190, 190});
    icon->raycastTarget = false;
    Place(icon, {0.0f, 1.0f}, {145, -665});
    auto* name = ui::Label(p, "SetName", "", 54, {0.0f, 1.0f}, {620, -595}, {700, 70});
    name->bold = true;
    name->hAlign = engine::render::HAlign::Left;
    auto* details =
        ui::Label(p, "SetDetails", "", ui::ReadableType, {0.0f, 1.0f}, {620, -730}, {700, 180});
    details->hAlign = engine::render::HAlign::Left;
    details->vAlign = engine::render::VAlign::Top;
    // Hung from its top; more lines of bonuses push the items down.
    details->gameObject().GetComponent<RectTransform>()->pivot.y = 1.0f;
    details->gameObject().GetComponent<RectTransform>()->anchoredPosition.y = -640.0f;
    ui::GrowToText(details, 0.0f, true)->width = false;
    sets->setImage = icon;
    sets->setName = name;
    sets->setDetails = details;

    // The grid of items, two whole rows in view, scrolling when a set has more.
    constexpr float RowsShown = 2 * SetButtonSide + 23 + 24;
    auto* view = engine::ui::CreateElement(p, "SetItems", {960, RowsShown});
    Place(view, {0.5f, 1.0f}, {0, -835})->pivot.y = 1.0f;
    view->gameObject().AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
    view->gameObject().AddComponent<Image>()->color = glm::vec4(0.0f);
    auto* content = engine::ui::CreateElement(&view->transform(), "Rows", {0, 0});
    content->anchorMin = {0.0f, 1.0f};
    content->anchorMax = {1.0f, 1.0f};
    content->pivot = {0.5f, 1.0f};
    auto* stack = content->gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    stack->spacing = 23;
    stack->padding = {0, 0, 12, 0};
    stack->childAlignment = engine::ui::Alignment::UpperCenter;
    auto* scroll = view->gameObject().AddComponent<engine::ui::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    ui::Flow(panel)
        ->Grows(title)
        ->Grows(kinds)
        ->Hangs({rarities, icon, name})
        ->Grows(details)
        ->Yields(view, SetButtonSide + 24, 420.0f);
    sets->itemRowParent = &content->gameObject();
    sets->itemRowTemplate = Templates::SetRow;
    sets->normalPanel = Pictures::Card;
    sets->unavailablePanel = Pictures::CardGrey;
    sets->modelFill = 0.7f;
    sets->modelLift = 6.0f;

    auto* close = engine::ui::CreateButton(p, "SetsClose", "Close", {340, ui::ThumbSide});
    Place(close, {0.5f, 0.0f}, {0, 85});
    engine::ObjectRef<SetsPanel> ref(sets);
    close->onClick.AddListener([ref] {
        if (SetsPanel* s = ref.get()) {
            s->SetQuestMenu(false);
            s->TurnOffMenu();
        }
    });
    ui::ClickSound(close);
    return &root->gameObject();
}

}  // namespace murkle::content::cust
