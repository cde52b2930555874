// The collapse puzzle's scene: the soul to free at the top with the ten chances under it, the
// board in the middle (blocks under their invisible tap buttons, in a frame that fits each
// level's size), and the pet with its scythe at the foot of the screen.
#include <algorithm>
#include <cmath>

#include "content/interface.h"
#include "content/minigames.h"
#include "content/minigames/minigames_internal.h"
#include "content/pet.h"
#include "engine/core/log.h"
#include "engine/render/pictures.h"
#include "engine/render/render.h"
#include "game/comfort/comfort.h"
#include "game/core/core.h"
#include "game/minigames/minigames.h"
#include "game/session/session.h"

namespace murkle::content {
namespace minigames {
namespace {

using content::ui::Fill;
using content::ui::Label;
using content::ui::Place;
using engine::ui::Style;

constexpr float CameraDistance = 62.0f;
constexpr float BoardY = -135.0f;  // the board's centre below the screen's, as built
// The band the board is fitted to (canvas units from the screen's top and foot), the widest it
// may be, and the most it is enlarged: a cell of 90 units at 1.35 is 44 CSS px on a phone.
constexpr float BoardBandTop = 680.0f;
constexpr float BoardBandBottom = 470.0f;
constexpr float BoardWidth = 1040.0f;
constexpr float MaxBoardScale = 1.35f;

// Shows the level and the souls freed so far.
class LevelCaption : public engine::Component {
public:
    engine::ObjectRef<BlockControl> control;
    engine::ObjectRef<engine::ui::Text> label;

protected:
    // Names the soul being worked for, one more than those freed: with 0 freed it reads Soul 1,
    // with 4 freed Soul 5.
    void Update() override {
        if (!control || !label) return;
        const std::string text = "Soul " + std::to_string(control->soulsCollected + 1);
        // Assigned only on a change, so the text isn't replaced every frame.
        if (label->text != text) label->text = text;
    }
};

// Centres the row on 0: of ten items, index 0 lands at -4.5 spacings and index 9 at +4.5. The
// spent flames and FixedRow both place by this, so a lit flame covers its spent one as long as the
// two rows hold the same number of items.
float RowX(int i, int count) {
    return (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * ChanceSpacing;
}

// Keeps its children in a row by sibling order, shown or not, so a hidden one leaves its gap.
class FixedRow : public engine::Component {
protected:
    // Runs after the frame's Update calls, so a child added during them is in place within the
    // same frame.
    void LateUpdate() override {
        std::vector<engine::Transform*> children;
        // Destroyed children are left out because they would still count towards the row's length
        // and pull the others off centre. Inactive ones are kept on purpose.
        for (engine::Transform* child : transform().children())
            if (!child->gameObject().destroyed()) children.push_back(child);
        const int n = static_cast<int>(children.size());
        // A child without a RectTransform isn't moved, but it still uses up its index.
        for (int i = 0; i < n; ++i)
            if (auto* rect = children[static_cast<size_t>(i)]
                                 ->gameObject()
                                 .GetComponent<engine::ui::RectTransform>()) {
                // The anchors are reset too, because RowX measures from the row's centre.
                rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
                rect->anchoredPosition = {RowX(i, n), 0.0f};
            }
    }
};

// A word over the board when a level ends: the board cleared, a soul freed.
class LevelBanner : public engine::Component {
public:
    engine::ObjectRef<BlockControl> control;
    engine::ObjectRef<engine::ui::Text> label;

protected:
    // Compares the controller's state with the copies from the last frame to catch the moment a
    // level ends, then works out alpha and scale from the time since the latest message.
    void Update() override {
        BlockControl* c = control.get();
        engine::ui::Text* text = label.get();
        if (!c || !text) return;
        // An empty board counts only once levelComplete is set, and a level that ends with
        // leftover blocks gives no such message.
        const bool cleared = c->levelComplete && c->board.BlockCount() == 0;
        if (cleared && !wasCleared_) Show("Board cleared!");
        // Checked second, so when both happen in one frame this text replaces the one about the
        // board.
        if (c->soulsCollected > souls_) Show("Soul freed!");
        // Stored after both checks; stored earlier, the comparisons would never see a change.
        wasCleared_ = cleared;
        souls_ = c->soulsCollected;
        shown_ += world().deltaTime();
        // Pops in, holds, fades.
        const float in = std::clamp(shown_ / 0.25f, 0.0f, 1.0f);
        // The fade starts at 1.4 seconds, gives 0.5 at 1.6 and stays at 0 from 1.8 on.
        const float out = std::clamp((Hold - shown_) / 0.4f, 0.0f, 1.0f);
        text->color.a = std::min(in, out);
        // The sine adds a bulge that is nil at both ends of the pop: the scale starts at 0.6, is
        // 0.95 halfway and settles at 1.
        text->transform().localScale =
            glm::vec3(0.6f + 0.4f * in + 0.15f * std::sin(in * 3.14159f));
    }

private:
    static constexpr float Hold = 1.8f;
    // Restarts the clock, so a new message cuts short one still on screen. The label is used
    // without a test because Update has already returned if it is null.
    void Show(const char* what) {
        label->text = what;
        shown_ = 0.0f;
    }
    bool wasCleared_ = false;
    int32_t souls_ = 0;
    // Starts well past Hold, which keeps the banner invisible until the first Show.
    float shown_ = 10.0f;
};

// The pet stands turned towards this scene's camera, which looks the other way from the main
// scene's: the lights turn with it while the scene lives, so its face is lit, not grey.
class TurnedLighting : public engine::Component {
protected:
    void Awake() override {
        engine::render::Lighting& lights = engine::render::Lighting::Of(world());
        saved_ = lights;
        for (engine::render::Light* light : {&lights.key, &lights.fill, &lights.rim})
            light->direction.z = -light->direction.z;
    }
    void OnDestroy() override { engine::render::Lighting::Of(world()) = saved_; }

private:
    engine::render::Lighting saved_;
};

// Sizes the board's frame to the level's board, and scales the board to fill the band between
// the chances and the pet: as large as a thumb needs on a phone, smaller only where the
// screen is too short for the level's rows.
class BoardFrame : public engine::Component {
public:
    engine::ObjectRef<BlockControl> control;
    engine::ObjectRef<engine::ui::RectTransform> board;

protected:
    void LateUpdate() override {
        auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
        if (!control || !rect) return;
        const glm::vec2 size = glm::vec2(static_cast<float>(control->colCount),
                                         static_cast<float>(control->rowCount)) *
                                   collapse::CellSpacing +
                               glm::vec2(36.0f);
        rect->sizeDelta = size;
        engine::ui::RectTransform* b = board.get();
        engine::ui::Canvas* canvas = b ? b->canvas() : nullptr;
        if (!canvas) return;
        const float height = canvas->size().y;
        const float band = std::max(height - BoardBandTop - BoardBandBottom, 1.0f);
        const float scale = std::min({MaxBoardScale, band / size.y, BoardWidth / size.x});
        b->transform().localScale = glm::vec3(scale, scale, 1.0f);
        // The band's middle, from the screen's centre.
        b->anchoredPosition.y = (BoardBandBottom - BoardBandTop) * 0.5f;
    }
};

// The soul over the board appears, hovers and ascends when freed; for less motion it fades in,
// floats still and fades out where it is.
engine::anim::ControllerPtr SoulController(bool wanted) {
    using engine::anim::ClipBuilder;
    using engine::anim::Interpolation;
    auto make = [](bool calm) {
        engine::anim::ControllerBuilder b("SoulDisplay");
        b.Trigger("MakeNewSoul").Trigger("Ascend");
        auto& base = b.Layer("Base");
        const float grown = calm ? 1.0f : 1.15f, bob = calm ? 0.0f : 14.0f;
        const auto appear = ClipBuilder("Appear")
                                .Length(0.6f)
                                .Vec3("Soul", "localScale",
                                      {{0, glm::vec3(calm ? 1.0f : 0.0f)},
                                       {0.4f, glm::vec3(grown)},
                                       {0.6f, glm::vec3(1)}},
                                      Interpolation::Smooth)
                                .Curve("Soul", "localPosition.y", {{0, 0}})
                                .Curve("Soul", "color.a", {{0, 0}, {0.3f, 1}})
                                .Build();
        const auto hover = ClipBuilder("Hover")
                               .Loop()
                               .Length(2.4f)
                               .Curve("Soul", "localPosition.y", {{0, 0}, {1.2f, bob}, {2.4f, 0}},
                                      Interpolation::Smooth)
                               .Vec3("Soul", "localScale", {{0, glm::vec3(1)}})
                               .Curve("Soul", "color.a", {{0, 1}})
                               .Build();
        ClipBuilder ascend("Ascend");
        ascend.Length(2.0f).Curve("Soul", "color.a", {{0, 1}, {1.2f, 1}, {2.0f, 0}});
        if (!calm)
            ascend.Curve("Soul", "localPosition.y", {{0, 0}, {2.0f, 420}}, Interpolation::Smooth)
                .Vec3("Soul", "localScale",
                      {{0, glm::vec3(1)}, {0.3f, glm::vec3(1.2f)}, {2.0f, glm::vec3(0.5f)}});
        base.State("Waiting")
            .State("Appear", appear)
            .State("Hover", hover)
            .State("Ascend", ascend.Build());
        base.AnyTransition("Appear").When("MakeNewSoul").CanTransitionToSelf();
        base.Transition("Appear", "Hover").ExitTime(1);
        base.Transition("Hover", "Ascend").When("Ascend");
        base.Transition("Appear", "Ascend").When("Ascend");
        return b.Build();
    };
    static const engine::anim::ControllerPtr lively = make(false), still = make(true);
    return wanted ? still : lively;
}

engine::anim::ControllerPtr FlashController() {
    using engine::anim::ClipBuilder;
    static const engine::anim::ControllerPtr controller = [] {
        engine::anim::ControllerBuilder b("RedFlash");
        b.Trigger("Activate");
        auto& base = b.Layer("Base");
        base.State("Idle").State("Flash",
                                 ClipBuilder("Flash")
                                     .Length(0.45f)
                                     .Curve("", "color.a", {{0, 0}, {0.08f, 0.4f}, {0.45f, 0}})
                                     .Build());
        // Entering Flash again restarts it, so a chance that burns during a flash still gets its
        // own.
        base.AnyTransition("Flash").When("Activate").CanTransitionToSelf();
        base.Transition("Flash", "Idle").ExitTime(1);
        return b.Build();
    }();
    return controller;
}

}  // namespace
}  // namespace minigames

void RegisterMinigameContent() {
    minigames::PaintMinigamePictures();
    auto& pictures = engine::render::Pictures::Shared();
    for (const MinigameContent& game : MinigameContents()) {
        const char* card = MinigameRowOf(game.kind).cardPicture;
        if (!pictures.Known(card)) pictures.RegisterPainter(card, 264, 300, game.paintCard);
    }
    minigames::RegisterMinigameTemplates();
    InstallMinigameLiveState();
}

void BuildCollapseScene(engine::World& world) {
    using namespace minigames;
    RegisterMinigameContent();
    BuildMinigameStage(world, ForceBackground, CameraDistance);
    const RunScreen run = BuildRunInterface(world, MinigameKind::Collapse);
    const Style& style = Style::Current();
    engine::Transform* layer = run.layer;

    engine::GameObject* root = world.CreateObject("BlockControl");
    auto* control = root->AddComponent<BlockControl>();

    // The soul to free, with the level's caption and the chances under it.
    auto* soulHolder = engine::ui::CreateElement(layer, "SoulDisplay", {210, 210});
    Place(soulHolder, {0.5f, 1.0f}, {0, -435});
    auto* soul = engine::ui::CreateImage(&soulHolder->transform(), "Soul", SoulPicture, {210, 210});
    soul->raycastTarget = false;
    auto* soulAnim = soulHolder->gameObject().AddComponent<engine::anim::Animator>();
    soulAnim->SetController(SoulController(Comfort::Instance().settings().reducedMotion));
    auto* caption =
        Label(layer, "Level", "Soul 1", style.bodyFontSize, {0.5f, 1.0f}, {-300, -435}, {300, 70});
    caption->color = {0.75f, 0.95f, 1.0f, 0.9f};
    caption->bold = true;
    auto* levelCaption = caption->gameObject().AddComponent<LevelCaption>();
    levelCaption->control = control;
    levelCaption->label = caption;

    // The spent flames stay in the row behind the lit ones, which the controller makes.
    auto* slots = engine::ui::CreateElement(layer, "ChanceSlots", {860, 80});
    Place(slots, {0.5f, 1.0f}, {0, -585});
    for (int i = 0; i < BlockControl::Chances; ++i) {
        auto* spent = engine::ui::CreateImage(&slots->transform(), "Spent", ChanceSpent,
                                              glm::vec2(ChanceSize));
        Place(spent, {0.5f, 0.5f}, {RowX(i, BlockControl::Chances), 0});
        spent->raycastTarget = false;
    }
    auto* chances = engine::ui::CreateElement(layer, "ChancesBar", {860, 80});
    Place(chances, {0.5f, 1.0f}, {0, -585});
    chances->gameObject().AddComponent<FixedRow>();

    // The board: a frame, and in a holder that shifts sideways as columns close, the blocks
    // under their tap buttons.
    auto* board = engine::ui::CreateElement(layer, "Board", {0, 0});
    Place(board, {0.5f, 0.5f}, {0, BoardY});
    auto* frame = engine::ui::CreatePanel(&board->transform(), "BoardFrame", {576, 576});
    frame->color = {0.1f, 0.07f, 0.18f, 0.55f};
    frame->raycastTarget = false;
    auto* fit = frame->gameObject().AddComponent<BoardFrame>();
    fit->control = control;
    fit->board = board;
    auto* shift = engine::ui::CreateElement(&board->transform(), "Shift", {0, 0});
    auto* blocks = engine::ui::CreateElement(&shift->transform(), "Blocks", {0, 0});
    auto* buttons = engine::ui::CreateElement(&shift->transform(), "Buttons", {0, 0});
    auto* grid = buttons->gameObject().AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = glm::vec2(collapse::CellSpacing);
    grid->startCorner = engine::ui::GridLayoutGroup::Corner::LowerLeft;
    grid->startAxis = engine::ui::Axis::Vertical;
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 6;
    grid->childAlignment = engine::ui::Alignment::MiddleCenter;

    auto* banner = Label(layer, "LevelBanner", "", style.titleFontSize * 1.1f, {0.5f, 0.5f},
                         {0, BoardY + 60.0f}, {900, 140});
    banner->bold = true;
    banner->outline = 6.0f;
    banner->color = {1.0f, 0.9f, 0.5f, 0.0f};
    banner->raycastTarget = false;
    auto* bannerControl = banner->gameObject().AddComponent<LevelBanner>();
    bannerControl->control = control;
    bannerControl->label = banner;

    // A red flash when a chance burns.
    auto* flash = engine::ui::CreateImage(layer, "RedOverlay", "", {0, 0});
    Fill(flash);
    flash->color = {0.9f, 0.1f, 0.15f, 0.0f};
    flash->raycastTarget = false;
    auto* flashAnim = flash->gameObject().AddComponent<engine::anim::Animator>();
    flashAnim->SetController(FlashController());

    // The pet's spot at the foot of the screen, and the soul's place for its coins.
    auto* spot = engine::ui::CreateElement(layer, "PetSpot", {10, 10});
    Place(spot, {0.5f, 0.0f}, {0, 28});
    engine::GameObject* guide = world.CreateObject("MurkleGuide", &root->transform());
    FollowWithObject(*guide, spot, CameraDistance);
    engine::GameObject* soulPlace = world.CreateObject("SoulPlace", &root->transform());
    FollowWithObject(*soulPlace, soulHolder, CameraDistance);

    control->animationControl = soulAnim;
    control->buttonGridParent = &buttons->gameObject();
    control->buttonGridLayout = grid;
    control->blockGridParent = &blocks->gameObject();
    control->buttonRef = CellButtonTemplate;
    for (size_t i = 0; i < BlockTemplates.size(); ++i)
        control->blockRef[i] = BlockTemplates[i];
    control->score = run.score;
    control->shiftTrans = &shift->gameObject();
    control->murkleGuide = guide;
    control->scoreLabel = ScoreLabelTemplate;
    control->chancesBar = &chances->gameObject();
    control->chanceIcon = ChanceTemplate;
    control->soulObject = soulPlace;
    control->coinRef = CoinTemplate;
    control->coinCanvasRef = &layer->gameObject();
    control->redOverlayAnim = flashAnim;

    root->AddComponent<TurnedLighting>();
    auto* pet = root->AddComponent<MiniMurkle>();
    pet->minigameAnimationController = MinigamePetController();
}

}  // namespace murkle::content
