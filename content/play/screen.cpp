// Play mode's screen: the overlay object with its effects and the punch area in front of the pet,
// the back button and the hint over the main screen, and the toy list on a canvas of its own,
// under the list's camera that draws each toy's model on its button.
#include <cmath>

#include "content/interface.h"
#include "content/play.h"
#include "content/play/play_internal.h"
#include "engine/anim/anim.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/interface/interface.h"
#include "game/play/play.h"

namespace murkle::content {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using ui::Place;

// The pet's floor point on the main stage, and the punch area in front of its fists.
constexpr glm::vec3 PunchAreaOffset{0.0f, 1.7f, -3.0f};
constexpr float PunchAreaRadius = 1.1f;
constexpr float ButtonSize = 136.0f;  // the model's box; the card round it is larger
constexpr float CardSize = 220.0f;
constexpr float ExtraGap = 70.0f;  // more room between toys with larger type

// Draws the list's models: an orthographic camera whose view is the list's viewport, one world
// unit to a window pixel, so a model placed under a button (the interface's world space is
// window pixels) is drawn on it. The models sway a little.
class ToyListView : public engine::Component {
public:
    static constexpr int ExecutionOrder = 1001;  // after the canvases have laid out
    engine::ObjectRef<RectTransform> viewport;
    engine::ObjectRef<GameObject> list;
    std::vector<engine::ObjectRef<GameObject>> models;

protected:
    void LateUpdate() override {
        auto* camera = gameObject().GetComponent<engine::render::Camera>();
        const bool shown = list && list->activeInHierarchy() && viewport;
        if (!camera) return;
        if (camera->enabled() != shown) camera->SetEnabled(shown);
        if (!shown) return;
        const engine::ui::Rect r = viewport->PixelRect();
        const glm::vec2 screen = engine::Input::Of(world()).screenSize();
        if (r.width() <= 0.0f || r.height() <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return;
        camera->rect = {r.min.x / screen.x, r.min.y / screen.y, r.width() / screen.x,
                        r.height() / screen.y};
        camera->orthographicSize = r.height() * 0.5f;
        transform().SetPosition({r.center().x, r.center().y, -2000.0f});
        const engine::ui::Canvas* canvas = viewport->canvas();
        const float s = canvas ? canvas->scaleFactor() : 1.0f;
        const float sway = std::sin(world().time() * 1.3f) * 18.0f;
        for (const auto& ref : models)
            if (GameObject* model = ref.get()) {
                // The canvas scales x and y to pixels but not depth: keep the model round.
                glm::vec3& scale = model->transform().localScale;
                scale.z = scale.x * s;
                model->transform().SetLocalEulerAngles({0.0f, sway, 0.0f});
            }
    }
};

// Says what to do with a picked item, until the next touch after a moment.
class PlayHint : public engine::Component {
public:
    engine::ObjectRef<PopupHelp> popup;
    engine::ObjectRef<engine::ui::Text> text;

protected:
    void Update() override {
        const CameraOverlayPlay* play = CameraOverlayPlay::Instance();
        engine::GameObject* item = play ? play->toyObject.get() : nullptr;
        if (item == shownFor_.get()) return;
        shownFor_ = item;
        static constexpr const char* hints[] = {
            "Flick the treat up to Murkle!", "Flick the drink up to Murkle!",
            "Flick the toy up to Murkle!", "Rub Murkle with the brush!",
            "Hold the bag up for a punch!"};
        const int32_t type = play ? play->itemType() : -1;
        if (!item || type < 0 || type > 4 || !popup || !text) return;
        text->text = hints[type];
        popup->SetForceActiveTime(1.5f);
        popup->TurnOnPopup();
    }

private:
    engine::ObjectRef<engine::GameObject> shownFor_;
};

// The overlay's back button grows in with "Start" and shrinks out with "Exit" (with less motion
// it is there or gone at once).
engine::anim::ControllerPtr BuildStartExitController(bool calm) {
    engine::anim::ControllerBuilder b("PlayOverlay");
    b.Trigger("Start").Trigger("Exit");
    engine::anim::PanelAnimation look;
    look.hiddenScale = glm::vec3(0.0f);
    look.fade = false;
    look.startShown = false;
    if (calm) look.duration = 0.0f;
    // The panel layer's own triggers stay unused; Start and Exit drive the same states.
    engine::anim::LayerBuilder& layer = engine::anim::AddPanelLayer(b, look);
    layer.Transition("Hidden", "Opening").When("Start");
    layer.Transition("Closing", "Opening").When("Start").Duration(0.1f);
    layer.Transition("Shown", "Shown").When("Start");
    layer.Transition("Shown", "Closing").When("Exit");
    layer.Transition("Opening", "Closing").When("Exit").Duration(0.1f);
    layer.Transition("Hidden", "Hidden").When("Exit");
    return b.Build();
}

const engine::anim::ControllerPtr& StartExitController(bool calm) {
    static const engine::anim::ControllerPtr controllers[2] = {BuildStartExitController(false),
                                                               BuildStartExitController(true)};
    return controllers[calm ? 1 : 0];
}

void LayerAll(GameObject& object, int layer) {
    object.layer = layer;
    for (engine::Transform* child : object.transform().children())
        LayerAll(child->gameObject(), layer);
}

// One toy's button: the model first (the list fits it to the button), a card behind it, the
// name below and the price on top.
engine::ui::Button* ToyButton(engine::Transform* content, const play::Toy& toy, ToyListView& view) {
    const engine::ui::Style& style = engine::ui::Style::Current();
    auto* button = engine::ui::CreateButton(content, toy.name, "", {ButtonSize, ButtonSize + 60});
    auto* own = button->gameObject().GetComponent<engine::ui::Image>();
    own->color = {0, 0, 0, 0};
    auto* card = engine::ui::CreatePanel(&button->transform(), "Card", {CardSize, CardSize});
    card->color = style.secondaryButtonColor;
    card->cornerRadius = 40.0f;
    Place(card, {0.5f, 0.5f}, {0, 20});
    button->targetGraphic = engine::ObjectRef<engine::ui::Graphic>(card);
    auto* caption = engine::ui::CreateLabel(&button->transform(), "Caption", toy.label, 34.0f);
    caption->bold = true;
    caption->outline = style.labelOutline;
    caption->raycastTarget = false;
    caption->gameObject().GetComponent<RectTransform>()->sizeDelta = {CardSize + 20, 50};
    // Hung from its top: a name too long for one line at the chosen type takes two.
    Place(caption, {0.5f, 0.0f}, {0, 25})->pivot.y = 1.0f;
    // A name too long for its card widens into the gap (wider with larger type), then wraps.
    ui::GrowToText(caption, CardSize + 20 + ExtraGap, true);

    GameObject* model = button->gameObject().world().Instantiate(
        std::string(play::ToyFolder) + toy.name, &button->transform());
    if (model) {
        model->name = "ToyModel";
        model->transform().localPosition = {0.0f, 4.0f, -200.0f};
        model->transform().SetAsFirstSibling();
        LayerAll(*model, play::ToyListLayer);
        view.models.emplace_back(model);
    }

    auto* toyButton = button->gameObject().AddComponent<ToySelectButton>();
    toyButton->price = toy.price;
    toyButton->motivationAmount = toy.motivation;
    toyButton->itemTypeIndex = toy.type;
    toyButton->myItemRefObject = std::string(play::ToyFolder) + toy.name;
    toyButton->pricePlaqueTemplate = play::PlaquePath;
    engine::ObjectRef<ToySelectButton> ref(toyButton);
    button->onClick.AddListener([ref] {
        if (ToySelectButton* b = ref.get()) b->ButtonPressed();
    });
    ui::ClickSound(button);
    return button;
}

// Builds the toys' buttons, models and all, when the list first opens (before the list's own
// first frame fits the models to their buttons): most visits never open it, and the models are
// the most costly part of the main scene to make.
// With larger type the toys stand further apart, so their names have room beside each other.
class GapWithType : public engine::Component {
public:
    engine::ObjectRef<engine::ui::HorizontalLayoutGroup> row;
    float gap = 0.0f;

protected:
    void LateUpdate() override {
        const float scale = engine::ui::Style::Current().textScale;
        if (engine::ui::HorizontalLayoutGroup* r = row.get())
            r->spacing = gap + (scale > 1.0f ? ExtraGap : 0.0f);
    }
};

class ToyButtonsOnFirstOpen : public engine::Component {
public:
    engine::ObjectRef<CameraOverlayPlay> play;
    engine::ObjectRef<ToyListView> view;
    engine::ObjectRef<GameObject> content;  // the scrolled row

protected:
    void Awake() override {
        CameraOverlayPlay* overlay = play.get();
        ToyListView* models = view.get();
        engine::Transform* row = content ? &content->transform() : nullptr;
        auto* list = gameObject().GetComponent<CreateToyButtons>();
        if (!overlay || !models || !row || !list) return;
        for (const play::Toy& toy : play::Toys()) {
            engine::ui::Button* button = ToyButton(row, toy, *models);
            list->buttons.emplace_back(&button->gameObject());
            overlay->toysButtonList.emplace_back(button);
        }
    }
};

GameObject* BuildToyList(engine::World& world, CameraOverlayPlay& play) {
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas(world, "ToysCanvas", -10);
    canvas->afterCameraDepth = 0.0f;  // over the stage, under the list's models
    auto* safe = engine::ui::CreateElement(&canvas->transform(), "SafeArea", {0, 0});
    ui::Fill(safe);
    canvas->gameObject().AddComponent<CanvasHelper>();

    // Pivoted on its lower edge: opening and closing, it grows from and shrinks into the
    // screen's foot, never over the pet.
    auto* panel = engine::ui::CreatePanel(&safe->transform(), "ToyList", {1040, 470});
    Place(panel, {0.5f, 0.0f}, {0, 235})->pivot = {0.5f, 0.0f};
    auto* list = panel->gameObject().AddComponent<CreateToyButtons>();
    list->background = panel;
    auto* title = ui::Label(&panel->transform(), "ToysTitle", "Toys and treats", 50.0f,
                            {0.5f, 1.0f}, {0, -50}, {900, 70});
    title->bold = true;
    title->raycastTarget = false;

    engine::ui::ScrollRect* scroll =
        engine::ui::CreateScrollView(&panel->transform(), "ToyScroll", {1000, 370}, false);
    // Held by its lower edge; with larger type the list and its panel grow upward, leaving
    // room under the cards for names on two lines.
    Place(scroll, {0.5f, 0.0f}, {0, 15})->pivot.y = 0.0f;
    ui::GrowWithType(panel, {0.0f, 80.0f / (470.0f * 0.3f)});
    ui::GrowWithType(scroll, {0.0f, 80.0f / (370.0f * 0.3f)});
    scroll->gameObject().GetComponent<engine::ui::Image>()->color = {0, 0, 0, 0.18f};
    scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
    engine::Transform* content = &scroll->content->transform();
    if (auto* row = content->gameObject().GetComponent<engine::ui::HorizontalLayoutGroup>()) {
        row->spacing = CardSize - ButtonSize + 24.0f;
        auto* gap = row->gameObject().AddComponent<GapWithType>();
        gap->row = row;
        gap->gap = row->spacing;
        row->padding = {60, 60, 40, 20};
        row->childAlignment = engine::ui::Alignment::MiddleLeft;
    }

    GameObject* cameraObject = world.CreateObject("ToyListCamera");
    auto* camera = cameraObject->AddComponent<engine::render::Camera>();
    camera->projection = engine::render::Camera::Projection::Orthographic;
    camera->clearFlags = engine::render::Camera::ClearFlags::DepthOnly;
    camera->depth = 1.0f;
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 4000.0f;
    camera->cullingMask = engine::physics::Layers::MaskOf(play::ToyListLayer);
    auto* view = cameraObject->AddComponent<ToyListView>();
    view->viewport = scroll->gameObject().GetComponent<RectTransform>();
    view->list = &panel->gameObject();

    auto* builder = panel->gameObject().AddComponent<ToyButtonsOnFirstOpen>();
    builder->play = &play;
    builder->view = view;
    builder->content = &content->gameObject();
    play.toysAnimController = ui::AnimatePanel(panel->gameObject(), false, true);
    panel->gameObject().SetActive(false);
    return &panel->gameObject();
}

}  // namespace

void BuildPlayMode(engine::World& world, engine::Transform* safe) {
    play::RegisterPlayTemplates();
    // The list's models are for the list's camera alone.
    if (GameObject* main = world.Find("Main Camera"))
        if (auto* camera = main->GetComponent<engine::render::Camera>())
            camera->cullingMask &= ~engine::physics::Layers::MaskOf(play::ToyListLayer);

    GameObject* holder = world.CreateObject("PlayOverlay");
    auto* play = holder->AddComponent<CameraOverlayPlay>();
    play->dragControlTemplate = play::DragControlPath;
    play->putBackControlTemplate = play::PutBackControlPath;
    play->bagTopHalf = play::BagTopPath;
    play->bagLowerHalf = play::BagLowerPath;
    play->sandbagParticles = play::SandPath;
    play->toyConsumedParticles = play::SparklePath;

    // Foam while brushing: soft bubbles where the brush is.
    GameObject* foam = world.CreateObject("CleaningParticles", &holder->transform());
    auto* bubbles = foam->AddComponent<engine::render::ParticleSystem>();
    bubbles->playOnAwake = false;
    bubbles->emissionRate = 26.0f;
    bubbles->maxParticles = 80;
    bubbles->startLifetime = {0.5f, 1.0f};
    bubbles->startSpeed = {0.3f, 0.9f};
    bubbles->startSize = {0.08f, 0.2f};
    bubbles->startColor = {{0.85f, 0.95f, 1.0f, 0.9f}, {1.0f, 1.0f, 1.0f, 0.9f}};
    bubbles->spreadAngle = 70.0f;
    bubbles->shapeRadius = 0.25f;
    bubbles->colorOverLife.keys = {{0.0f, glm::vec4(1)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
    play->cleaningParticles = bubbles;

    // The punch area: where the held bag must be, seen from the camera, for the pet to punch.
    glm::vec3 petPlace{0.0f};
    if (GameObject* place = world.Find("MurklePlace")) petPlace = place->transform().position();
    GameObject* area = world.CreateObject("PunchArea");
    area->transform().localPosition = petPlace + PunchAreaOffset;
    auto* sphere = area->AddComponent<engine::physics::SphereCollider>();
    sphere->radius = PunchAreaRadius;
    sphere->isTrigger = true;
    play->SandbagColliderAreaCheck = sphere;

    // Over the main screen: the back button and the hint of a picked item.
    auto* root = engine::ui::CreateElement(safe, "PlayMode", {0, 0});
    ui::Fill(root);
    play->toysPanel = &root->gameObject();
    auto* overlay = engine::ui::CreateElement(&root->transform(), "PlayControls", {0, 0});
    ui::Fill(overlay);
    play->overlayPanel = &overlay->gameObject();
    auto* backHolder =
        engine::ui::CreateElement(&overlay->transform(), "BackHolder", {300, ui::ThumbSide});
    Place(backHolder, {0.5f, 0.0f}, {0, 120});
    engine::ui::Button* back =
        engine::ui::CreateButton(&backHolder->transform(), "Back", "Back", {300, 120});
    ui::Fill(back);
    engine::ObjectRef<CameraOverlayPlay> ref(play);
    back->onClick.AddListener([ref] {
        if (CameraOverlayPlay* p = ref.get()) p->ReturnButton();
    });
    ui::ClickSound(back);
    play->ExitButtonObject = back;
    auto* animator = backHolder->gameObject().AddComponent<engine::anim::Animator>();
    ui::FollowMotionSetting(*animator, StartExitController(false), StartExitController(true));
    play->overlayAnimController = animator;
    auto* hintCard = engine::ui::CreatePanel(&overlay->transform(), "PlayHint", {920, 120});
    Place(hintCard, {0.5f, 1.0f}, {0, -420});
    hintCard->cornerRadius = 60.0f;
    hintCard->raycastTarget = false;
    auto* hintText =
        ui::Label(&hintCard->transform(), "HintText", "", 46.0f, {0.5f, 0.5f}, {0, 0}, {880, 110});
    hintText->bold = true;
    hintText->raycastTarget = false;
    auto* popup = hintCard->gameObject().AddComponent<PopupHelp>();
    hintCard->gameObject().SetActive(false);
    auto* hint = overlay->gameObject().AddComponent<PlayHint>();
    hint->popup = popup;
    hint->text = hintText;
    overlay->gameObject().SetActive(false);

    // A glowing trail follows the finger over the stage.
    GameObject* trailObject = world.CreateObject("FingerTrail");
    auto* trail = trailObject->AddComponent<engine::render::TrailRenderer>();
    trail->emitting = false;
    trail->time = 0.25f;
    trail->startWidth = 0.12f;
    trail->startColor = {1.0f, 0.86f, 0.55f, 0.7f};
    trail->endColor = {1.0f, 0.6f, 0.9f, 0.0f};
    trailObject->AddComponent<ScreenPressTrail>()->pressTrail = trail;

    play->objectContainer = BuildToyList(world, *play)->GetComponent<CreateToyButtons>();
}

}  // namespace murkle::content
