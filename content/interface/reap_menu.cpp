// The reap menu's layout: a card across the foot of the screen (the camera lifts the pet so its
// face stays in sight above it) with the minigames as picture cards on a sliding row that
// a swipe moves along, the play button that rises once a game is chosen, and the way back. Its
// animator opens and closes the card and raises and lowers the play button.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/interface.h"
#include "engine/render/pictures.h"
#include "game/catalogues/catalogues.h"
#include "game/interface/interface.h"

namespace murkle::content::ui {
namespace {

using engine::anim::ClipBuilder;
using engine::anim::Interpolation;
using engine::render::PictureCanvas;

constexpr glm::vec2 CardSize{1050.0f, 920.0f};
constexpr float CardCentreY = 480.0f;  // above the screen's bottom edge
constexpr float CardScale = 1.0f;
constexpr float FaceRoom = 1170.0f;  // canvas height kept above the card for the pet's face
constexpr glm::vec2 GameSize{460.0f, 500.0f};
constexpr float SwipeDistance = 60.0f;  // canvas units a finger moves to change the game
constexpr float GameSpacing = 580.0f;   // between the centres of neighbouring games
constexpr glm::vec2 PlaySize{480.0f, 150.0f};
constexpr float PlayDrop = 70.0f;  // how far below its place the hidden play button waits
constexpr const char* PlayPath = "ReapFit/Card/PlaySlot/Play";
constexpr const char* FramePicture = "ArtAssets/Sprites/UI/Reap/GameFrame";

// ---- pictures ----

float BoxDistance(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
    const glm::vec2 q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// White so the button's highlight colours it: a rounded frame round the card.
void PaintFrame(PictureCanvas& c) {
    const glm::vec2 max(static_cast<float>(c.width()), static_cast<float>(c.height()));
    Paint(c, glm::vec4(1.0f), [&](glm::vec2 p) {
        const float outer = BoxDistance(p, {2, 2}, max - 2.0f, 30);
        return std::max(outer, -(outer + 7.0f));
    });
}

// Painted when the reap menu first shows it; the games' own pictures are the minigames'
// content's.
void PaintPictures() {
    auto& pictures = engine::render::Pictures::Shared();
    if (pictures.Known(FramePicture)) return;
    pictures.RegisterPainter(FramePicture, 264, 300, PaintFrame);
}

// ---- the animator: the card's open and close, and the play button's rise ----

engine::anim::ClipPtr PlayClip(const char* name, float length, float fromY, float toY,
                               float fromScale, float toScale, bool shownAtStart, bool shownAtEnd) {
    ClipBuilder clip(name);
    clip.Length(length)
        .Curve(PlayPath, "localPosition.y", {{0, fromY}, {length, toY}}, Interpolation::Smooth)
        .Vec3(PlayPath, "localScale", {{0, glm::vec3(fromScale)}, {length, glm::vec3(toScale)}},
              Interpolation::Smooth)
        .Active(PlayPath, {{0.0f, shownAtStart}, {length, shownAtEnd}});
    return clip.Build();
}

// With less motion the card only fades and the play button appears where it stands, still.
engine::anim::ControllerPtr BuildReapController(bool calm) {
    const float drop = calm ? 0.0f : PlayDrop;
    const float low = calm ? 1.0f : 0.6f;
    engine::anim::ControllerBuilder b("ReapMenu");
    engine::anim::PanelAnimation card;
    card.name = "ReapMenu";
    card.target = "ReapFit/Card";
    card.startShown = false;
    card.shownAlpha = engine::ui::Style().panelColor.a;
    card.shownScale = glm::vec3(CardScale);
    card.hiddenScale = glm::vec3(CardScale * (calm ? 1.0f : 0.85f));
    engine::anim::AddPanelLayer(b, card);  // first, so its opening is the first clip
    b.Trigger("Return").Trigger("PlayButtonUp");
    auto& play = b.Layer("PlayButton");
    // While shown the button breathes a little, asking to be pressed.
    const auto breathe =
        ClipBuilder("PlayShown")
            .Loop()
            .Length(1.4f)
            .Vec3(PlayPath, "localScale",
                  {{0, glm::vec3(1)}, {0.7f, glm::vec3(calm ? 1.0f : 1.05f)}, {1.4f, glm::vec3(1)}},
                  Interpolation::Smooth)
            .Curve(PlayPath, "localPosition.y", {{0, 0}})
            .Active(PlayPath, {{0.0f, true}})
            .Build();
    play.State("PlayHidden", PlayClip("PlayHidden", 0, -drop, -drop, low, low, false, false))
        .State("PlayRising", PlayClip("PlayRising", 0.3f, -drop, 0, low, 1, true, true))
        .State("PlayShown", breathe)
        .State("PlayLowering", PlayClip("PlayLowering", 0.2f, 0, -drop, 1, low, true, false))
        .Default("PlayHidden");
    play.Transition("PlayHidden", "PlayRising").When("PlayButtonUp");
    play.Transition("PlayLowering", "PlayRising").When("PlayButtonUp");
    play.Transition("PlayRising", "PlayShown").ExitTime(1);
    play.Transition("PlayShown", "PlayLowering").When("Return");
    play.Transition("PlayRising", "PlayLowering").When("Return");
    play.Transition("PlayLowering", "PlayHidden").ExitTime(1);
    return b.Build();
}

const engine::anim::ControllerPtr& ReapController(bool calm) {
    static const engine::anim::ControllerPtr controllers[2] = {BuildReapController(false),
                                                               BuildReapController(true)};
    return controllers[calm ? 1 : 0];
}

// ---- pieces ----

engine::ui::Button* GameButton(engine::Transform* row, const MinigameRow& game, float anchorX,
                               engine::ui::Text*& score) {
    const engine::ui::Style& style = engine::ui::Style::Current();
    auto* button = engine::ui::CreateButton(row, game.name, "", GameSize);
    Place(button, {anchorX, 0.5f}, {0, 0});
    auto* card = button->gameObject().GetComponent<engine::ui::Image>();
    card->picture = game.cardPicture;
    card->color = glm::vec4(1.0f);
    card->cornerRadius = 40.0f;
    // The highlight shows on the frame, so the picture keeps its colours.
    auto* frame = engine::ui::CreateImage(&button->transform(), "Frame", FramePicture, {0, 0});
    Fill(frame);
    frame->raycastTarget = false;
    button->targetGraphic = frame;
    // The empty label of a made button: it carries the game's name instead.
    auto* name = button->transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>();
    name->text = game.name;
    name->fontSize = style.bodyFontSize * 1.15f;
    auto* nameRect = Place(name, {0.5f, 0.0f}, {0, 150});
    nameRect->sizeDelta = {GameSize.x - 40, 70};
    // From the bottom up: the high score, the blurb (on two lines when its words need them)
    // and the name, each pushed up by what is under it.
    score = Label(&button->transform(), "Highscore", "Highscore: 0", style.smallFontSize,
                  {0.5f, 0.0f}, {0, 48}, {GameSize.x - 20, 50});
    auto* blurb = Label(&button->transform(), "Blurb", game.blurb, ReadableType, {0.5f, 0.0f},
                        {0, 100}, {GameSize.x - 20, 44});
    blurb->color = {1, 1, 1, 0.85f};
    GrowToText(blurb, 0.0f, true)->width = false;
    StackAbove(blurb, score, 6.0f);
    StackAbove(name, blurb, 8.0f);
    score->bold = true;
    score->color = {1.0f, 0.86f, 0.45f, 1.0f};
    return button;
}

// A sideways swipe over the games brings the next one (or the one before) to the middle and
// chooses it, as a tap on it would; a tap on a game still chooses that one.
class ReapSwipe : public engine::Component,
                  public engine::ui::IBeginDragHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IEndDragHandler {
public:
    engine::ObjectRef<ReapCanvas> menu;

    void OnBeginDrag(engine::ui::PointerEventData&) override {}
    void OnDrag(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData& data) override {
        ReapCanvas* reap = menu.get();
        auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
        engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
        if (!reap || !reap->myRect || !canvas) return;
        const float moved = (data.position.x - data.pressPosition.x) / canvas->scaleFactor();
        if (std::abs(moved) < SwipeDistance) return;
        // The game in the middle now, from where the row sits.
        const float width = reap->myRect->width();
        const auto last = static_cast<int32_t>(Minigames().size()) - 1;
        const float at =
            width > 0.0f ? (0.5f * width - reap->myRect->anchoredPosition.x) / width : 0.5f;
        const auto current = static_cast<int32_t>(std::lround(at * static_cast<float>(last)));
        const int32_t next = std::clamp(current + (moved < 0.0f ? 1 : -1), 0, last);
        if (next != current) reap->ButtonPressed(next);
    }
};

}  // namespace

engine::GameObject* BuildReapMenu(engine::Transform* parent) {
    PaintPictures();
    const engine::ui::Style& style = engine::ui::Style::Current();
    engine::ui::RectTransform* root = engine::ui::CreateElement(parent, "ReapMenu", {0, 0});
    root->StretchToParent();
    engine::GameObject& menu = root->gameObject();
    FollowMotionSetting(*menu.AddComponent<engine::anim::Animator>(), ReapController(false),
                        ReapController(true));
    auto* reap = menu.AddComponent<ReapCanvas>();

    // Full size on a phone; on a shorter screen the card shrinks so the pet's face stays clear.
    auto* fit = engine::ui::CreateElement(&root->transform(), "ReapFit", CardSize);
    Place(fit, {0.5f, 0.0f}, {0, CardCentreY - CardSize.y * 0.5f})->pivot = {0.5f, 0.0f};
    auto* fitting = fit->gameObject().AddComponent<FitToScreen>();
    fitting->size = CardSize;
    fitting->margin = {0.0f, FaceRoom};
    // Held by its foot: a hint on two lines grows the card upward, fitted to the screen whole.
    auto* card = engine::ui::CreatePanel(&fit->transform(), "Card", CardSize);
    Place(card, {0.5f, 0.0f}, {0, 0})->pivot.y = 0.0f;
    fitting->measure = card->gameObject().GetComponent<engine::ui::RectTransform>();
    card->transform().localScale = glm::vec3(CardScale);
    engine::Transform* c = &card->transform();
    // Held by its left end beside Back, so a longer title grows toward the free right side.
    auto* title =
        Label(c, "Title", "Reap Souls", style.titleFontSize, {0.5f, 1.0f}, {-260, -80}, {560, 100});
    title->bold = true;
    title->gameObject().GetComponent<engine::ui::RectTransform>()->pivot.x = 0.0f;
    GrowToText(title, 770.0f);
    auto* hint = Label(c, "Hint", "Pick a game to send Murkle reaping", style.smallFontSize,
                       {0.5f, 1.0f}, {0, -142}, {860, 56});
    hint->color = {style.textColor.r, style.textColor.g, style.textColor.b, 0.7f};
    hint->gameObject().GetComponent<engine::ui::RectTransform>()->pivot.y = 1.0f;
    GrowToText(hint, 980.0f, true);

    auto* back = engine::ui::CreateButton(c, "Back", "Back", {210, ThumbSide});
    Place(back, {0.0f, 1.0f}, {20, -90})->pivot.x = 0.0f;
    GrowToText(back, 240.0f);
    back->gameObject().GetComponent<engine::ui::Image>()->color = style.secondaryButtonColor;
    back->gameObject().GetComponent<engine::ui::Image>()->cornerRadius = ThumbSide * 0.5f;
    back->transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>()->fontSize =
        style.smallFontSize;
    engine::ObjectRef<ReapCanvas> reapRef(reap);
    back->onClick.AddListener([reapRef] {
        if (ReapCanvas* r = reapRef.get()) r->BackToMainProcedure();
    });
    ClickSound(back);

    // The row slides inside a window as wide as the card; the games beside the chosen one peek
    // in at its edges.
    auto* window = engine::ui::CreateElement(c, "Games", {CardSize.x - 20, GameSize.y + 40});
    Place(window->gameObject().GetComponent<engine::ui::RectTransform>(), {0.5f, 1.0f},
          {0, -195 - (GameSize.y + 40) * 0.5f});
    window->gameObject().AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
    // Catches a swipe that starts between the games.
    window->gameObject().AddComponent<engine::ui::Image>()->color = glm::vec4(0.0f);
    window->gameObject().AddComponent<ReapSwipe>()->menu = reap;
    // The row's width spans the first game's centre to the last one's, so moving the row by
    // half its width brings an end game to the middle.
    const std::span<const MinigameRow> games = Minigames();
    auto* row =
        engine::ui::CreateElement(&window->transform(), "Row",
                                  {GameSpacing * static_cast<float>(games.size() - 1), GameSize.y});
    for (size_t i = 0; i < games.size(); ++i) {
        const float anchorX = static_cast<float>(i) / static_cast<float>(games.size() - 1);
        engine::ui::Text* score = nullptr;
        engine::ui::Button* button = GameButton(&row->transform(), games[i], anchorX, score);
        reap->scoreTexts.emplace_back(score);
        const auto index = static_cast<int32_t>(i);
        button->onClick.AddListener([reapRef, index] {
            if (ReapCanvas* r = reapRef.get()) r->ButtonPressed(index);
        });
        reap->buttons.emplace_back(button);
    }

    Flow(card)->Hangs({title, back})->Grows(hint)->HangsTheRest();

    auto* slot = engine::ui::CreateElement(c, "PlaySlot", PlaySize);
    Place(slot, {0.5f, 0.0f}, {0, 95});
    auto* play = engine::ui::CreateButton(&slot->transform(), "Play", "Play", PlaySize);
    play->transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>()->fontSize =
        style.titleFontSize * 0.85f;
    play->gameObject().GetComponent<engine::ui::Image>()->cornerRadius = PlaySize.y * 0.5f;
    play->gameObject().SetActive(false);  // until a game is chosen

    reap->playButton = play;
    reap->myRect = row;
    menu.SetActive(false);
    return &menu;
}

}  // namespace murkle::content::ui
