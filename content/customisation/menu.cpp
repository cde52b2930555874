// The dressing menu's layout: the back button at the top left, the pet free to spin in the
// middle (the stage lifts it above the lower strip), the category row at the bottom and above
// it the item list or the eye colour sliders.
// It sits on a canvas drawn under the item models' camera, so models show on their buttons.
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "content/customisation.h"
#include "content/customisation/customisation_internal.h"
#include "content/interface.h"
#include "engine/render/render.h"
#include "game/catalogues/catalogues.h"
#include "game/customisation/customisation.h"
#include "game/interface/interface.h"
#include "game/pet/pet.h"

namespace murkle::content::cust {

namespace {

using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Style;
using ui::Place;

constexpr float CategorySide = 190.0f;
constexpr float CategoryY = 135.0f;  // the category row's middle above the screen's foot
constexpr float ListHeight = ItemButtonSide + 60.0f;
constexpr float ListBottom = 265.0f;  // the list's lower edge above the category row
constexpr float ListEndPadding = 16.0f;
constexpr float EyeRowSpacing = 150.0f;  // clear of the knobs, which are a thumb wide

// The view is the fixed window, which the caller places and shows or hides. The row is the content
// that moves inside it and takes the buttons.
struct Row {
    RectTransform* view;
    RectTransform* row;
};

// A masked, horizontally scrolling viewport with a row of buttons in it, padded at both ends.
Row ScrollingRow(engine::Transform* parent, const char* name, glm::vec2 size, float endPadding) {
    auto* view = engine::ui::CreateElement(parent, name, size);
    view->gameObject().AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
    view->gameObject().AddComponent<Image>()->color = glm::vec4(0.0f);  // drags start anywhere
    auto* row = engine::ui::CreateElement(&view->transform(), "Row", {0, 0});
    // Anchored to the full height of the view but to a single point across, so the view sets the
    // row's height and the size fitter below sets its width.
    row->anchorMin = {0.5f, 0.0f};
    row->anchorMax = {0.5f, 1.0f};
    auto* group = row->gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    group->spacing = 18.0f;
    group->padding = {endPadding, endPadding, 0, 0};
    group->childAlignment = engine::ui::Alignment::MiddleCenter;
    // The width follows the contents. Twelve category buttons of 190, eleven gaps of 18 and 30 of
    // padding at each end come to 2538, which scrolls in a view 1080 wide.
    row->gameObject().AddComponent<engine::ui::ContentSizeFitter>()->horizontalFit =
        engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->gameObject().AddComponent<engine::ui::ScrollRect>();
    scroll->content = row;
    scroll->vertical = false;
    return {view, row};
}

struct Category {
    const char* name;  // the script name: the slot's category
    const char* label;
    // The number handed to ChangePanel. It belongs to the category and not to its place in the
    // table.
    int index;
};
// The order of the rows is the order on screen. Scenes (11) comes before Eyes (10), so rows can be
// moved freely as long as each keeps its index.
constexpr Category Categories[] = {
    {"Skulls", "Skulls", 0}, {"Hats", "Hats", 1},           {"Horns", "Horns", 2},
    {"Pins", "Pins", 3},     {"Glasses", "Glasses", 4},     {"Neck", "Neck", 5},
    {"Wings", "Wings", 6},   {"Scythes", "Scythes", 7},     {"OffHand", "Off-hand", 8},
    {"Cloaks", "Bodies", 9}, {"Backgrounds", "Scenes", 11}, {"Eyes", "Eyes", 10},
};

engine::GameObject* BuildCategories(engine::Transform* overlay, CameraOverlayCust& cust) {
    const Row r = ScrollingRow(overlay, "CategoryPanel", {1080, CategorySide + 40}, 30.0f);
    Place(r.view, {0.5f, 0.0f}, {0, CategoryY});
    engine::ObjectRef<CameraOverlayCust> ref(&cust);
    // The open category is marked in the accent colour.
    auto faces = std::make_shared<std::vector<std::pair<engine::ObjectRef<Image>, glm::vec4>>>();
    for (const Category& c : Categories) {
        auto* button = engine::ui::CreateButton(&r.row->transform(), c.name, c.label,
                                                {CategorySide, CategorySide});
        auto* face = button->gameObject().GetComponent<Image>();
        face->color = c.index == 10 || c.index == 11 ? Style::Current().buttonColor
                                                     : Style::Current().secondaryButtonColor;
        faces->emplace_back(face, face->color);
        const auto slot = static_cast<size_t>(c.index);
        if (cust.categoryButtons.size() <= slot) cust.categoryButtons.resize(slot + 1);
        cust.categoryButtons[slot] = &button->gameObject();
        if (auto* label = button->gameObject().GetComponentInChildren<engine::ui::Text>())
            label->fontSize = 38.0f;
        // Longer names (larger type, other languages) widen their button; the row scrolls.
        ui::GrowToText(button);
        const int index = c.index;
        const size_t at = faces->size() - 1;
        button->onClick.AddListener([ref, index, faces, at] {
            if (CameraOverlayCust* o = ref.get()) o->ChangePanel(index);
            for (size_t i = 0; i < faces->size(); ++i)
                if (Image* f = (*faces)[i].first.get())
                    f->color = i == at ? glm::vec4(0.30f, 0.72f, 0.50f, 1.0f) : (*faces)[i].second;
        });
        ui::ClickSound(button);
    }
    auto* fit = r.row->gameObject().AddComponent<FitContentShape>();
    cust.catagoryPanelControl = fit;
    return &r.view->gameObject();
}

engine::GameObject* BuildItemList(engine::Transform* overlay, CameraOverlayCust& cust) {
    auto* panel = engine::ui::CreatePanel(overlay, "ObjectsPanel", {1060, ListHeight + 40});
    Place(panel, {0.5f, 0.0f}, {0, ListBottom + ListHeight * 0.5f + 20});
    const float view = 1040.0f;
    // The list starts at its first item, with room for four and more across a phone.
    const Row r = ScrollingRow(&panel->transform(), "ItemList", {view, ListHeight}, ListEndPadding);
    auto* fit = r.row->gameObject().AddComponent<FitContentShape>();
    auto* list = r.row->gameObject().AddComponent<CreateCustButtons>();
    list->itemButtonTemplate = Templates::ItemButton;
    list->removeButtonTemplate = Templates::RemoveButton;
    list->tickTemplate = Templates::Tick;
    list->lockTemplate = Templates::Lock;
    list->handTemplate = Templates::Hand;
    list->removeIcons.fill(Pictures::Remove);
    list->custCameraLayer = 1u << CustLayer();
    list->modelFill = 0.62f;
    list->modelOffset = {0.0f, 36.0f};
    cust.ObjectContainer = list;
    cust.objectContainerPanelControl = fit;

    // The sort switch on the panel's top edge, naming the order it shows.
    auto* sort =
        engine::ui::CreateButton(&panel->transform(), "Sort", "Cheapest", {280, ui::ThumbSide});
    // Held by its right end, so a longer name grows it inward.
    Place(sort, {1.0f, 1.0f}, {-20, 40})->pivot.x = 1.0f;
    ui::GrowToText(sort);
    sort->gameObject().GetComponent<Image>()->color = Style::Current().secondaryButtonColor;
    engine::ObjectRef<CreateCustButtons> ref(list);
    engine::ObjectRef<engine::ui::Text> caption(
        sort->gameObject().GetComponentInChildren<engine::ui::Text>());
    if (caption) caption->fontSize = 40.0f;
    sort->onClick.AddListener([ref, caption] {
        CreateCustButtons* l = ref.get();
        if (!l) return;
        l->SwitchSortingMode();
        static constexpr const char* names[] = {"By kind", "Cheapest", "Priciest"};
        static_assert(std::size(names) ==
                      static_cast<size_t>(CreateCustButtons::SortingMode::Count));
        if (engine::ui::Text* t = caption.get()) t->text = names[static_cast<int>(l->sortingMode)];
    });
    ui::ClickSound(sort);
    list->sortButton = &sort->gameObject();
    return &panel->gameObject();
}

engine::GameObject* BuildEyePanel(engine::Transform* overlay) {
    // Low enough that the pet's eyes stay in view while they change.
    constexpr float PanelHeight = 130.0f + 3.0f * EyeRowSpacing;
    auto* panel = engine::ui::CreatePanel(overlay, "EyeColourPanel", {1000, PanelHeight});
    Place(panel, {0.5f, 0.0f}, {0, ListBottom + PanelHeight * 0.5f});
    auto* title = ui::Label(&panel->transform(), "EyeTitle", "Eye colour",
                            Style::Current().bodyFontSize, {0.5f, 1.0f}, {0, -48}, {800, 70});
    title->bold = true;
    auto* sliders = panel->gameObject().AddComponent<ColourSliders>();
    struct Channel {
        const char* name;
        const char* label;
        glm::vec4 full;
        engine::ObjectRef<engine::ui::Slider>* slot;
    };
    const Channel channels[] = {{"EyeRed", "Red", {1, 0.15f, 0.15f, 1}, &sliders->red},
                                {"EyeGreen", "Green", {0.15f, 1, 0.2f, 1}, &sliders->green},
                                {"EyeBlue", "Blue", {0.2f, 0.35f, 1, 1}, &sliders->blue}};
    float y = -50.0f - EyeRowSpacing * 0.6f;
    for (const Channel& c : channels) {
        ui::Label(&panel->transform(), "Caption", c.label, 42, {0.0f, 1.0f}, {120, y}, {200, 70});
        // A thumb-tall touch area round a slimmer track, with a round knob a little taller.
        auto* slider = engine::ui::CreateSlider(&panel->transform(), c.name, {680, ui::ThumbSide});
        Place(slider, {0.0f, 1.0f}, {590, y});
        for (const char* part : {"Background", "Fill Area", "Handle Slide Area"})
            if (engine::Transform* t = slider->transform().Find(part))
                t->gameObject().GetComponent<RectTransform>()->sizeDelta.y = -60.0f;
        if (RectTransform* handle = slider->handleRect.get()) handle->sizeDelta = {110, 40};
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(1.0f);
        engine::Transform* track = slider->transform().Find("Background");
        auto* trackImage = track ? track->gameObject().GetComponent<Image>() : nullptr;
        if (trackImage) trackImage->picture = Pictures::Ramp;
        if (slider->fillRect)
            if (auto* fill = slider->fillRect->gameObject().GetComponent<Image>())
                fill->color = glm::vec4(0.0f);  // the track's own tint shows the value
        auto* gradient = slider->gameObject().AddComponent<ColorSlider>();
        gradient->m_ImageToChange = trackImage;
        gradient->m_EmptyColor = {0.08f, 0.06f, 0.10f, 1.0f};
        gradient->m_FullColor = c.full;
        gradient->mActualSlider = slider;
        *c.slot = slider;
        y -= EyeRowSpacing;
    }
    return &panel->gameObject();
}

}  // namespace

engine::GameObject* BuildOverlay(engine::World& world, engine::Transform* popupParent) {
    // The component lives in the world, not on the canvas: dragged copies are its children.
    engine::GameObject* holder = world.CreateObject("CustomisationOverlay");
    auto* cust = holder->AddComponent<CameraOverlayCust>();
    auto* purchase = holder->AddComponent<PurchaseButtonSetup>();
    purchase->popupTemplate = Templates::Popup;
    purchase->affordableText = "Buy this for your Murkle?";
    purchase->tooExpensiveText = "Not enough coins or gems for this one yet.";
    purchase->popupParent = popupParent ? &popupParent->gameObject() : nullptr;

    engine::ui::Canvas* canvas = engine::ui::CreateCanvas(world, "CustomisationCanvas", 10);
    canvas->afterCameraDepth = 0.0f;  // under the item models' camera
    auto* safe = engine::ui::CreateElement(&canvas->transform(), "SafeArea", {0, 0});
    ui::Fill(safe);
    canvas->gameObject().AddComponent<CanvasHelper>();

    auto* overlay = engine::ui::CreateElement(&safe->transform(), "CustOverlayPanel", {0, 0});
    ui::Fill(overlay);
    // Dragging sideways over the pet spins it.
    auto* spin = engine::ui::CreateImage(&overlay->transform(), "SpinArea", "", {1080, 900});
    spin->color = glm::vec4(0.0f);
    Place(spin, {0.5f, 0.5f}, {0, 300});
    auto* rotate = spin->gameObject().AddComponent<RotateMurkle>();
    if (engine::GameObject* place = world.Find("MurklePlace")) rotate->murkleTrans = place;
    cust->rotateMurkle = rotate;

    engine::GameObject* categories = BuildCategories(&overlay->transform(), *cust);
    engine::GameObject* list = BuildItemList(&overlay->transform(), *cust);
    engine::GameObject* eyes = BuildEyePanel(&overlay->transform());
    cust->CustOverlayPanel = &overlay->gameObject();
    cust->CategoryPanel = categories;
    cust->ObjectsPanel = list;
    cust->EyeColourPanel = eyes;
    if (CreateCustButtons* buttons = cust->ObjectContainer.get()) {
        buttons->purchaseButtonControl = purchase;
        purchase->list = buttons;
    }

    // Back sits at the top left, under the counters and clear of the pet.
    auto* back =
        engine::ui::CreateButton(&overlay->transform(), "Back", "Back", {260, ui::ThumbSide});
    Place(back, {0.0f, 1.0f}, {35, -265})->pivot.x = 0.0f;
    ui::GrowToText(back);
    engine::ObjectRef<CameraOverlayCust> ref(cust);
    back->onClick.AddListener([ref] {
        if (CameraOverlayCust* o = ref.get()) o->ReturnButton();
    });
    ui::ClickSound(back);

    // The camera that shows a dragged copy, where the main camera would see it.
    engine::GameObject* dragCam = world.CreateObject("CustDragCamera");
    auto* camera = dragCam->AddComponent<engine::render::Camera>();
    camera->depth = 2.0f;
    camera->clearFlags = engine::render::Camera::ClearFlags::DepthOnly;
    camera->cullingMask = 1u << CustLayer();
    cust->myCameraTranform = dragCam;
    cust->dragSize = 0.5f;  // about the size it is worn at, so close to the camera

    categories->SetActive(false);
    list->SetActive(false);
    eyes->SetActive(false);
    overlay->gameObject().SetActive(false);
    return &overlay->gameObject();
}

}  // namespace murkle::content::cust

namespace murkle::content {

// Pictures and templates are registered before the screens that name their paths. Both screens are
// built before the model camera, which needs the two objects. "Main Camera" must already exist for
// its mask to be changed.
engine::GameObject* BuildCustomisationScreens(engine::World& world,
                                              engine::Transform* popupParent) {
    cust::PaintCustomisationArt();
    cust::RegisterCustomisationTemplates();
    const int layer = CustLayer();
    // The main camera leaves the item models to their own camera.
    if (engine::GameObject* main = world.Find("Main Camera"))
        if (auto* camera = main->GetComponent<engine::render::Camera>())
            camera->cullingMask &= ~(1u << layer);
    engine::GameObject* overlay = cust::BuildOverlay(world, popupParent);
    engine::GameObject* sets = cust::BuildSetsPanel(world);

    engine::GameObject* models = world.CreateObject("InterfaceModelCamera");
    auto* camera = models->AddComponent<engine::render::Camera>();
    // Above the canvases' afterCameraDepth of 0 and below the drag camera's 2, so models appear
    // over their buttons and under a dragged copy.
    camera->depth = 1.0f;
    camera->clearFlags = engine::render::Camera::ClearFlags::DepthOnly;
    camera->cullingMask = 1u << layer;
    auto* follow = models->AddComponent<InterfaceModelCamera>();
    // One camera serves both screens, since their models share a layer. It is given the two outer
    // objects, whose active state covers everything inside them.
    follow->panels = {overlay, sets};
    camera->SetEnabled(false);
    return sets;
}

}  // namespace murkle::content
