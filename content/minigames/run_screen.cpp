// What every minigame's scene has: the stage's cameras and background, the score and star bar,
// the pause and help buttons, the pause panel, the help pages and the results screen with its
// collect panel, currency bar and collect allowance.
#include <glm/gtc/constants.hpp>

#include "content/interface.h"
#include "content/minigames/minigames_internal.h"
#include "engine/render/render.h"
#include "game/core/core.h"
#include "game/core/save_codec.h"
#include "game/interface/interface.h"
#include "game/minigames/minigames.h"
#include "game/session/session.h"

namespace murkle::content::minigames {
namespace {

using content::ui::ClickSound;
using content::ui::Fill;
using content::ui::Label;
using content::ui::Place;
using engine::ui::Style;

// Shared by the stage and effects cameras. If they differed, one world point would land on
// different pixels in the two.
constexpr float FieldOfView = 40.0f;

// Null when the button has no child named Label or that child holds no text.
engine::ui::Text* LabelOf(engine::ui::Button* button) {
    engine::Transform* label = button->transform().Find("Label");
    return label ? label->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

// Makes a pill-shaped button, places it and hooks up its click action and sound. secondary changes
// nothing but the colour.
template <class Action>
engine::ui::Button* MakeButton(engine::Transform* parent, const char* name, const char* label,
                               glm::vec2 size, glm::vec2 anchor, glm::vec2 at, Action action,
                               bool secondary = false) {
    auto* button = engine::ui::CreateButton(parent, name, label, size);
    Place(button, anchor, at);
    auto* image = button->gameObject().GetComponent<engine::ui::Image>();
    // Half the height as radius gives fully round ends: 70 for a button 140 tall.
    image->cornerRadius = size.y * 0.5f;
    if (secondary) image->color = Style::Current().secondaryButtonColor;
    button->onClick.AddListener(action);
    ClickSound(button);
    return button;
}

// A round button with a picture in place of words. No click action is attached here, so the caller
// must add its own listener.
engine::ui::Button* GlyphButton(engine::Transform* parent, const char* name, const char* glyph,
                                glm::vec2 anchor, glm::vec2 at) {
    auto* button = engine::ui::CreateButton(parent, name, "", glm::vec2(content::ui::ThumbSide));
    Place(button, anchor, at);
    auto* image = button->gameObject().GetComponent<engine::ui::Image>();
    image->color = Style::Current().secondaryButtonColor;
    image->cornerRadius = content::ui::ThumbSide * 0.5f;
    auto* icon = engine::ui::CreateImage(&button->transform(), "Glyph", glyph,
                                         glm::vec2(content::ui::ThumbSide * 0.66f));
    // Lets a touch on the picture through to the button beneath it.
    icon->raycastTarget = false;
    ClickSound(button);
    return button;
}

// A full-screen dim that catches every touch under a card.
engine::ui::Image* Dim(engine::Transform* parent, const char* name, float alpha) {
    // Made with no size because Fill then stretches it over its parent. The rounding and shadow of
    // an ordinary panel are removed so no edge shows at the screen's border.
    auto* dim = engine::ui::CreatePanel(parent, name, {0, 0});
    Fill(dim);
    dim->cornerRadius = 0.0f;
    dim->shadow = 0.0f;
    dim->color = {0.04f, 0.02f, 0.08f, alpha};
    return dim;
}

// Hangs from the top centre of the card, so y is negative to move down. Longer words may widen it
// up to 1000.
engine::ui::Text* Title(engine::Transform* card, const char* text, float y) {
    auto* title = Label(card, "Title", text, Style::Current().titleFontSize, {0.5f, 1.0f}, {0, y},
                        {820, 110});
    title->bold = true;
    content::ui::GrowToText(title, 1000.0f);
    return title;
}

// ---- the top bar ----

StarProgressUpdate* BuildStarBar(engine::Transform* layer) {
    // Builds three segments, each a fill bar with a star at its right end, and hands the parts to
    // StarProgressUpdate, which is on the bar itself.
    auto* bar = engine::ui::CreateElement(layer, "StarBar", {760, 110});
    Place(bar, {0.5f, 1.0f}, {0, -255});
    auto* stars = bar->gameObject().AddComponent<StarProgressUpdate>();
    // Pointers to the component's separate fields, so one loop can fill them in order from left to
    // right.
    engine::ObjectRef<engine::ui::Slider>* fills[] = {&stars->starOne, &stars->starTwo,
                                                      &stars->starThree};
    engine::ObjectRef<engine::GameObject>* icons[] = {&stars->starImage1, &stars->starImage2,
                                                      &stars->starImage3};
    for (int i = 0; i < 3; ++i) {
        // Segment centres at -245, 0 and 245. Within a segment the bar spans x - 127.5 to x + 87.5
        // and the star x + 49 to x + 141, so the star overlaps the bar's end.
        const float x = static_cast<float>(i - 1) * 245.0f;
        auto* fill =
            engine::ui::CreateFillBar(&bar->transform(), "Fill" + std::to_string(i + 1), {215, 34});
        Place(fill, {0.5f, 0.5f}, {x - 20.0f, 0});
        // The range is set before the value, and the value goes in without notifying, so building
        // the bar does not count as a change.
        fill->SetMinValue(0.0f);
        fill->SetMaxValue(1.0f);
        fill->SetValueWithoutNotify(0.0f);
        *fills[i] = fill;
        auto* dim = engine::ui::CreateImage(&bar->transform(), "Star" + std::to_string(i + 1),
                                            StarDim, {92, 92});
        Place(dim, {0.5f, 0.5f}, {x + 95.0f, 0});
        dim->raycastTarget = false;
        // The lit star is a child lying over the dim one. It is the one handed to
        // StarProgressUpdate, so hiding it uncovers the dim star and leaves no hole.
        auto* lit = engine::ui::CreateImage(&dim->transform(), "Lit", StarLit, {92, 92});
        lit->raycastTarget = false;
        *icons[i] = &lit->gameObject();
    }
    return stars;
}

// ---- the overlay panels ----

engine::GameObject* BuildPausePanel(engine::Transform* root, ButtonToGameScript* buttons) {
    // The button actions hold this reference and check it at each press, so a press after the
    // script is gone does nothing. The other builders here use the same pattern.
    engine::ObjectRef<ButtonToGameScript> ref(buttons);
    auto* dim = Dim(root, "PausePanel", 0.78f);
    auto* card = engine::ui::CreatePanel(&dim->transform(), "PauseCard", {780, 860});
    Place(card, {0.5f, 0.5f}, {0, 40});
    engine::Transform* c = &card->transform();
    Title(c, "Paused", -100);
    Label(c, "Hint", "The souls will wait for you.", Style::Current().smallFontSize, {0.5f, 1.0f},
          {0, -185}, {700, 60})
        ->color.a = 0.75f;
    // The counterpart of the pause button on the game layer, which calls the same method with
    // true.
    MakeButton(c, "Resume", "Resume", {520, 140}, {0.5f, 1.0f}, {0, -330}, [ref] {
        if (ButtonToGameScript* b = ref.get()) b->PauseGame(false);
    });
    MakeButton(
        c, "Retry", "Retry", {520, 140}, {0.5f, 1.0f}, {0, -500},
        [ref] {
            if (ButtonToGameScript* b = ref.get()) b->ResetGame();
        },
        true);
    MakeButton(
        c, "EndRun", "Give Up", {520, 140}, {0.5f, 1.0f}, {0, -670},
        [ref] {
            if (ButtonToGameScript* b = ref.get()) b->SetToGameOver();
        },
        true);
    // Built switched off; the object goes back to the caller, which stores it as the script's
    // pausePanel.
    dim->gameObject().SetActive(false);
    return &dim->gameObject();
}

// Makes two pieces on two canvases: a full-screen catcher on the game layer and the card with the
// words on the overlay. Both are handed to buttons at the end, so they can be shown and hidden
// together.
void BuildReadyCard(engine::Transform* layer, engine::Transform* over, ButtonToGameScript* buttons,
                    const ReadyHint& ready) {
    const Style& style = Style::Current();
    engine::ObjectRef<ButtonToGameScript> ref(buttons);
    // When the hint does not catch touches, the catcher is fully clear and lets them pass to the
    // game. No start action is hooked up here in that case.
    auto* catcher = Dim(layer, "ReadyCard", ready.catchesTouch ? 0.35f : 0.0f);
    catcher->raycastTarget = ready.catchesTouch;
    if (ready.catchesTouch) {
        auto* start = catcher->gameObject().AddComponent<engine::ui::Button>();
        // Keeps the full-screen button from shrinking visibly under the finger.
        start->pressedScale = 1.0f;
        start->onClick.AddListener([ref] {
            if (ButtonToGameScript* b = ref.get()) b->StartRun();
        });
    }
    // Room under the title for a hint of three lines, as the longer hints and larger type take.
    auto* card = engine::ui::CreatePanel(over, "ReadyPanel", {860, 380});
    content::ui::GrowWithType(card, {1.0f, 0.0f}, 1040.0f);
    // At the foot, the card sits 300 above the bottom edge; otherwise 260 above the middle.
    if (ready.atFoot)
        Place(card, {0.5f, 0.0f}, {0, 300});
    else
        Place(card, {0.5f, 0.5f}, {0, 260});
    // The card lies on the canvas above the catcher. Without this, and the same setting on its two
    // labels, a touch on the words would be stopped before it could start the run.
    card->raycastTarget = false;
    card->color.a *= 0.92f;
    auto* title = Label(&card->transform(), "ReadyTitle", "Touch to start", style.titleFontSize,
                        {0.5f, 1.0f}, {0, -75}, {800, 100});
    title->bold = true;
    title->raycastTarget = false;
    content::ui::GrowToText(title, 1000.0f);
    auto* hint = Label(&card->transform(), "ReadyText", ready.text, style.bodyFontSize * 0.9f,
                       {0.5f, 0.0f}, {0, 135}, {780, 210});
    hint->color.a = 0.85f;
    content::ui::GrowWithType(hint, {1.0f, 0.0f}, 1000.0f);
    hint->raycastTarget = false;
    buttons->readyCard = &catcher->gameObject();
    buttons->readyText = &card->gameObject();
}

// The help's three buttons share a row while their names fit it; when they do not (larger
// type, longer words) the middle one steps up over the other two and each gets more room, the
// card growing by the step so the words above keep clear.
class HelpButtonRow : public engine::Component {
public:
    // The row does nothing until all three are set, as LateUpdate needs every width to choose a
    // layout.
    engine::ObjectRef<content::ui::HoldText> back, close, forward;
    engine::ObjectRef<engine::ui::RectTransform> card;
    // The card's height with the buttons in one row. It is kept apart from the live height so that
    // the step is added to a fixed base and does not pile up frame after frame.
    float cardHeight = 0.0f;

protected:
    // Works the layout out afresh each frame from the names and the row's present width, so it
    // follows changes in both and can go back to a single row.
    void LateUpdate() override {
        content::ui::HoldText* parts[] = {back.get(), close.get(), forward.get()};
        const auto* row = gameObject().GetComponent<engine::ui::RectTransform>();
        if (!row || !parts[0] || !parts[1] || !parts[2]) return;
        float need = 100.0f;  // the ends' margins and the gaps
        for (content::ui::HoldText* part : parts) {
            // The cap is swapped for 0 while the needed width is read and then put back, so a cap
            // chosen in an earlier frame does not decide this one.
            const float most = part->most;
            part->most = 0.0f;
            need += part->Needed().x;
            part->most = most;
        }
        const float width = row->rect().width();
        // With a row 880 wide, names needing 220, 260 and 220 come to 800 with the margins and
        // stay in one row; beyond 780 for the three together, they stack.
        const bool stacked = need > width;
        // One button height plus a gap of 24, used both to lift the middle button and to lengthen
        // the card.
        const float step = content::ui::ThumbSide + 24.0f;
        if (engine::ui::RectTransform* c = card.get())
            c->sizeDelta.y = cardHeight + (stacked ? step : 0.0f);
        // Stacked in a row of 880, the outer buttons may each reach 390. Starting 30 in from the
        // ends, they still leave 40 between them.
        parts[0]->most = parts[2]->most = stacked ? 0.5f * width - 50.0f : 280.0f;
        // Alone on its line, the middle button may take the row's width less 30 on either side.
        parts[1]->most = stacked ? width - 60.0f : 300.0f;
        if (auto* r = parts[1]->gameObject().GetComponent<engine::ui::RectTransform>())
            r->anchoredPosition.y = stacked ? step : 0.0f;
    }
};

// Lays all pages over one another in the same card and lists them in MiniTutorialPanel, along with
// the buttons that turn them.
engine::GameObject* BuildHelpPanel(engine::Transform* root, const std::vector<HelpPage>& pages) {
    auto* dim = Dim(root, "HelpPanel", 0.78f);
    auto* card = engine::ui::CreatePanel(&dim->transform(), "HelpCard", {920, 1180});
    Place(card, {0.5f, 0.5f}, {0, 20});
    content::ui::GrowWithType(card, {1.0f, 0.0f}, 1040.0f);
    engine::Transform* c = &card->transform();
    auto* help = dim->gameObject().AddComponent<MiniTutorialPanel>();
    for (size_t i = 0; i < pages.size(); ++i) {
        auto* page = engine::ui::CreateElement(c, "Page" + std::to_string(i + 1), {0, 0});
        Fill(page);
        Title(&page->transform(), pages[i].title, -110);
        // A page without pictures skips the loop below, so n - 1 is not worked out for zero.
        const size_t n = pages[i].pictures.size();
        for (size_t k = 0; k < n; ++k) {
            auto* picture = engine::ui::CreateImage(&page->transform(), "Picture",
                                                    pages[i].pictures[k], {150, 150});
            picture->raycastTarget = false;
            // Centres the pictures at a spacing of 170: two stand at -85 and 85, three at -170, 0
            // and 170.
            Place(picture, {0.5f, 1.0f},
                  {(static_cast<float>(k) - 0.5f * static_cast<float>(n - 1)) * 170.0f, -330});
        }
        // Hung from its top; larger type takes the room down to the buttons.
        auto* text =
            Label(&page->transform(), "Text", pages[i].text, Style::Current().bodyFontSize * 0.92f,
                  {0.5f, 1.0f}, {0, -400}, {800, 480});
        text->gameObject().GetComponent<engine::ui::RectTransform>()->pivot.y = 1.0f;
        // From 400 below the card's top, a height of 580 reaches 980. The button row's top edge is
        // at 995 in a card of 1180, so the longest text stops just short of it.
        content::ui::GrowToText(text, 960.0f, true)->tallest = 580.0f;
        // Pages are listed in reading order; Back and Next step through this list.
        help->panels.emplace_back(&page->gameObject());
    }
    auto* row = engine::ui::CreateElement(c, "HelpButtons", {880, 150});
    Place(row, {0.5f, 0.0f}, {0, 110});
    content::ui::GrowWithType(row, {1.0f, 0.0f}, 1000.0f);
    engine::ObjectRef<MiniTutorialPanel> ref(help);
    auto* back = MakeButton(
        &row->transform(), "HelpBack", "Back", {220, content::ui::ThumbSide}, {0.0f, 0.5f},
        {140, 0},
        [ref] {
            if (MiniTutorialPanel* h = ref.get()) h->BackPage();
        },
        true);
    auto* forward = MakeButton(&row->transform(), "HelpForward", "Next",
                               {220, content::ui::ThumbSide}, {1.0f, 0.5f}, {-140, 0}, [ref] {
                                   if (MiniTutorialPanel* h = ref.get()) h->ForwardPage();
                               });
    // This builder is not given the button script, so the action looks it up at the moment of the
    // press.
    MakeButton(
        &row->transform(), "HelpClose", "Got it", {260, content::ui::ThumbSide}, {0.5f, 0.5f},
        {0, 0}, [] {
            if (auto* b = engine::World::Current().FindObjectOfType<ButtonToGameScript>(true))
                b->OpenHelp(false);
        });
    // Held by their outer ends (the middle one by its centre), so longer names grow them
    // toward each other as far as the row has room.
    back->gameObject().GetComponent<engine::ui::RectTransform>()->pivot.x = 0.0f;
    // The left edge stays where it was: a button 220 wide centred at 140 begins at 30. With the
    // pivot moved to that edge the position must be 30 too, and the forward button mirrors this.
    back->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition.x = 30.0f;
    forward->gameObject().GetComponent<engine::ui::RectTransform>()->pivot.x = 1.0f;
    forward->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition.x = -30.0f;
    auto* buttonRow = row->gameObject().AddComponent<HelpButtonRow>();
    // Set before the next line, which reads the card's height through it.
    buttonRow->card = card->gameObject().GetComponent<engine::ui::RectTransform>();
    buttonRow->cardHeight = buttonRow->card->sizeDelta.y;
    buttonRow->back = content::ui::GrowToText(back, 280.0f);
    buttonRow->forward = content::ui::GrowToText(forward, 280.0f);
    // The close button is found by name. If it were renamed, close would stay empty and the row
    // would stop arranging its buttons.
    if (engine::Transform* close = row->transform().Find("HelpClose"))
        buttonRow->close = content::ui::GrowToText(
            close->gameObject().GetComponent<engine::ui::RectTransform>(), 300.0f);
    help->backButton = &back->gameObject();
    help->forwardButton = &forward->gameObject();
    help->buttonsObject = &row->gameObject();
    dim->gameObject().SetActive(false);
    return &dim->gameObject();
}

// The results card's score, best score and the note once the coins are collected; a collect
// button that cannot be pressed is drawn flat grey with a faded label, and the card steps aside
// while the collect panel is open.
class RunSummary : public engine::Component {
public:
    // A borrowed pointer that must outlive this component. Null leaves the best score's text
    // untouched.
    const char* highScore = nullptr;  // the record's field of the minigame's best score
    engine::ObjectRef<engine::ui::Text> score, best, collectedNote;
    engine::ObjectRef<engine::ui::Button> collectButton;
    engine::ObjectRef<engine::GameObject> card, collectPanel;
    // The button's own colour, noted when it is built, so it can be restored after the flat grey.
    glm::vec4 collectColor{1.0f};

protected:
    // Runs whenever the screen is switched on and takes the score from the run at that moment;
    // without a run it shows 0.
    void OnEnable() override {
        const MinigameScript* run = MinigameScript::Find(world());
        const GameControl* gc = GameControl::Instance();
        const int32_t points = run ? run->currScore : 0;
        if (score) score->text = std::to_string(points);
        const int32_t* stored = gc && highScore ? Int32Field(gc->murkleData, highScore) : nullptr;
        if (best && stored) {
            // Read before the run's score is stored: only a score above it is a new best.
            const int32_t top = *stored;
            // With 120 stored, a run of 120 shows "Best 120" and one of 121 shows the new best.
            best->text =
                points > top ? std::string("New best score!") : "Best " + std::to_string(top);
        }
        // Brings the button, note and panels into line at once, before the first regular update.
        Update();
    }
    // Derives the look from the state of other objects every frame, so whatever opens the panel or
    // disables the button need not tell this component. Values are mostly compared first and
    // written when they differ.
    void Update() override {
        // There is no separate flag for a finished collection: the collect button being switched
        // off is the sign, and the note then takes its place.
        const bool collected = collectButton && !collectButton->gameObject().activeSelf();
        if (collectedNote && collectedNote->gameObject().activeSelf() != collected)
            collectedNote->gameObject().SetActive(collected);
        if (engine::ui::Button* button = collectButton.get()) {
            auto* image = button->gameObject().GetComponent<engine::ui::Image>();
            const bool usable = button->interactable;
            const glm::vec4 look = usable ? collectColor : glm::vec4(0.36f, 0.34f, 0.42f, 1.0f);
            if (image && image->color != look) image->color = look;
            // White leaves the picture's colour as it is, so the grey chosen above is not tinted a
            // second time.
            button->disabledTint = glm::vec4(1.0f);
            if (engine::Transform* label = button->transform().Find("Label"))
                if (auto* text = label->gameObject().GetComponent<engine::ui::Text>())
                    text->color.a = usable ? 1.0f : 0.5f;
        }
        const bool panelOpen = collectPanel && collectPanel->activeSelf();
        // Card and panel must be in opposite states, so equal ones mean the card has to flip: with
        // the panel open and the card still on, the card goes off.
        if (card && card->activeSelf() == panelOpen) card->SetActive(!panelOpen);
        // The star display is not part of the card, so it has to step aside separately.
        if (const MinigameComplete* results = gameObject().GetComponent<MinigameComplete>())
            if (engine::GameObject* stars = results->starDisplay.get())
                if (stars->activeSelf() == panelOpen) stars->SetActive(!panelOpen);
    }
};

// Builds the screen from back to front: the card, then the collect panel, then the currency bar.
// MinigameComplete gets the parts it works with, and RunSummary beside it gets those whose look it
// keeps up.
MinigameComplete* BuildResults(engine::Transform* root, const char* highScore) {
    const Style& style = Style::Current();
    auto* screen = Dim(root, "Results", 0.8f);
    auto* results = screen->gameObject().AddComponent<MinigameComplete>();
    engine::ObjectRef<MinigameComplete> ref(results);
    for (size_t i = 0; i < StarTemplates.size(); ++i)
        results->starTemplates[i] = StarTemplates[i];
    results->coinBurst = CoinBurstTemplate;

    auto* card = engine::ui::CreatePanel(&screen->transform(), "ResultsCard", {940, 1280});
    Place(card, {0.5f, 0.5f}, {0, -40});
    content::ui::GrowWithType(card, {1.0f, 0.0f}, 1040.0f);
    engine::Transform* c = &card->transform();
    Title(c, "Run Over", -90);
    // Must sit on the same object as MinigameComplete, where its update looks for the star
    // display.
    auto* summary = screen->gameObject().AddComponent<RunSummary>();
    summary->highScore = highScore;
    summary->score =
        Label(c, "RunScore", "0", style.titleFontSize, {0.5f, 0.5f}, {0, 190}, {700, 100});
    summary->score->bold = true;
    summary->best = Label(c, "Best", "", style.smallFontSize, {0.5f, 0.5f}, {0, 120}, {700, 60});
    summary->best->color = {1, 1, 1, 0.75f};
    auto* coin = engine::ui::CreateImage(c, "CoinIcon", content::ui::Icons::Coin, {96, 96});
    Place(coin, {0.5f, 0.5f}, {-290, 20});
    coin->raycastTarget = false;
    auto* coins =
        Label(c, "CoinText", "0", style.titleFontSize * 0.8f, {0.5f, 0.5f}, {-236, 20}, {530, 110});
    coins->bold = true;
    // Held by its left end beside the coin, growing to the right.
    coins->gameObject().GetComponent<engine::ui::RectTransform>()->pivot.x = 0.0f;
    content::ui::GrowToText(coins, 740.0f);
    coins->color = {1.0f, 0.86f, 0.45f, 1.0f};
    results->coinText = coins;

    auto* collect =
        MakeButton(c, "Collect", "Collect 5/5", {600, 150}, {0.5f, 0.5f}, {0, -120}, [ref] {
            if (MinigameComplete* r = ref.get()) r->OpenCollectPanel();
        });
    LabelOf(collect)->fontSize = style.bodyFontSize * 1.1f;
    results->collectButton = collect;
    // Has the same place as the collect button, since one stands in for the other once the coins
    // are taken.
    auto* note = Label(c, "CollectedNote", "Coins collected!", style.bodyFontSize, {0.5f, 0.5f},
                       {0, -120}, {700, 100});
    note->color = {0.55f, 0.95f, 0.7f, 1.0f};
    note->bold = true;
    summary->collectedNote = note;
    summary->collectButton = collect;
    // Read straight after the button is made, before RunSummary can turn it grey.
    summary->collectColor = collect->gameObject().GetComponent<engine::ui::Image>()->color;
    summary->card = &card->gameObject();
    results->collectText = LabelOf(collect);

    // The collect allowance under the button: five marks, and the time to the next one back.
    auto* allowance = engine::ui::CreateElement(c, "Allowance", {600, 170});
    Place(allowance, {0.5f, 0.5f}, {0, -290});
    auto* energy = allowance->gameObject().AddComponent<EnergyUpdate>();
    energy->energyFull = EnergyFull;
    energy->energyEmpty = EnergyEmpty;
    for (int i = 0; i < 5; ++i) {
        auto* icon = engine::ui::CreateImage(&allowance->transform(),
                                             "Mark" + std::to_string(i + 1), EnergyFull, {70, 70});
        // Marks at -180, -90, 0, 90 and 180, centred under the button.
        Place(icon, {0.5f, 1.0f}, {static_cast<float>(i - 2) * 90.0f, -40});
        icon->raycastTarget = false;
        energy->icons.emplace_back(icon);
    }
    auto* countdown = Label(&allowance->transform(), "Countdown", "+1 = 01:59:59",
                            style.smallFontSize, {0.5f, 0.0f}, {0, 35}, {560, 60});
    countdown->color.a = 0.8f;
    // One label fills both roles: the object to show or hide, and the text to write the time into.
    energy->Timer = &countdown->gameObject();
    energy->timeTillEnergy = countdown;
    results->timerDisplay = &allowance->gameObject();

    // Goes through the button script found at the press, while Home calls the results component
    // held by reference.
    auto* retry = MakeButton(
        c, "Retry", "Retry", {380, 140}, {0.5f, 0.0f}, {-210, 120},
        [] {
            if (auto* b = engine::World::Current().FindObjectOfType<ButtonToGameScript>(true))
                b->ResetGame();
        },
        true);
    auto* home = MakeButton(c, "BackToMain", "Home", {380, 140}, {0.5f, 0.0f}, {210, 120}, [ref] {
        if (MinigameComplete* r = ref.get()) r->ReturnToMain();
    });
    results->retryButton = &retry->gameObject();
    results->backtoMainButton = &home->gameObject();

    // The collect panel over the card.
    auto* panelDim = Dim(&screen->transform(), "CollectPanel", 0.6f);
    auto* panel = engine::ui::CreatePanel(&panelDim->transform(), "CollectCard", {860, 760});
    Place(panel, {0.5f, 0.5f}, {0, -40});
    engine::Transform* p = &panel->transform();
    Title(p, "Your coins", -90);
    auto* take = MakeButton(p, "CollectCoins", "Collect 0 Coins", {640, 150}, {0.5f, 1.0f},
                            {0, -260}, [ref] {
                                if (MinigameComplete* r = ref.get()) r->CollectRewards();
                            });
    results->collectPanelCollectButtonText = LabelOf(take);
    auto* ad = MakeButton(
        p, "WatchAd", "Watch an advert: x2", {640, 150}, {0.5f, 1.0f}, {0, -450},
        [ref] {
            if (MinigameComplete* r = ref.get()) r->WatchAd();
        },
        true);
    auto* later = MakeButton(
        p, "CloseCollect", "Not now", {400, content::ui::ThumbSide}, {0.5f, 0.0f}, {0, 90},
        [ref] {
            if (MinigameComplete* r = ref.get()) r->CloseCollectPanel();
        },
        true);
    results->adButton = &ad->gameObject();
    results->collectPanelExitButton = &later->gameObject();
    results->collectPanel = &panelDim->gameObject();
    // Both components hold the same panel: MinigameComplete is the one the buttons call to open
    // and close it, while RunSummary just watches whether it is on.
    summary->collectPanel = &panelDim->gameObject();
    panelDim->gameObject().SetActive(false);

    // The currency bar drops in at the top while the coins count up.
    auto* bar = engine::ui::CreatePanel(&screen->transform(), "CurrencyBar", {640, 130});
    Place(bar, {0.5f, 1.0f}, {0, -110});
    engine::Transform* b = &bar->transform();
    auto* soulIcon = engine::ui::CreateImage(b, "CoinIcon", content::ui::Icons::Coin, {84, 84});
    Place(soulIcon, {0.0f, 0.5f}, {70, 0});
    auto* souls = Label(b, "Souls", "0", style.bodyFontSize, {0.0f, 0.5f}, {200, 0}, {200, 90});
    souls->bold = true;
    auto* gemIcon = engine::ui::CreateImage(b, "GemIcon", content::ui::Icons::Gem, {84, 84});
    Place(gemIcon, {0.5f, 0.5f}, {70, 0});
    auto* gems = Label(b, "Gems", "0", style.bodyFontSize, {0.5f, 0.5f}, {200, 0}, {200, 90});
    gems->bold = true;
    results->soulsCurrency = souls;
    results->gemsCurrency = gems;
    // The animation handle is kept by the results component, and the bar itself starts out hidden.
    results->currencyBar = content::ui::AnimatePanel(bar->gameObject(), false);
    bar->gameObject().SetActive(false);
    return results;
}

// Keeps a scene object at the world point under an interface element, at a depth from the
// main camera: the soul's coins start at the soul display, the pet stands on its spot.
class FollowElement : public engine::Component {
public:
    static constexpr int ExecutionOrder = -50;  // placed before the pet's copy takes its place
    engine::ObjectRef<engine::ui::RectTransform> element;
    // In world units from the camera; FollowWithObject replaces this default.
    float depth = 10.0f;

protected:
    // Placed once at the start and again late in each frame, so it keeps up when the camera or the
    // layout moves.
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow() {
        engine::render::Camera* camera = engine::render::Camera::main();
        engine::ui::RectTransform* rect = element.get();
        // Without a main camera or an element the object stays where it last was.
        if (!camera || !rect) return;
        // The layout is brought up to date first; otherwise the rectangle could still hold the
        // position from before a change in this frame.
        if (engine::ui::Canvas* canvas = rect->canvas()) canvas->UpdateLayout();
        const glm::vec2 pixel = rect->PixelRect().center();
        // The element's centre in pixels, pushed out to the given depth, becomes the world
        // position.
        transform().SetPosition(camera->ScreenToWorldPoint({pixel, depth}));
    }
};

}  // namespace

void FollowWithObject(engine::GameObject& object, engine::ui::RectTransform* element, float depth) {
    auto* follow = object.AddComponent<FollowElement>();
    follow->element = element;
    follow->depth = depth;
}

// Sets up the drawing order by depth: the background camera and its canvas at -1, the stage, then
// the effects at 1. The run's interface canvas comes in after depth 0, between the stage and the
// effects.
void BuildMinigameStage(engine::World& world, const char* background, float cameraZ) {
    engine::GameObject* backCam = world.CreateObject("BackgroundCamera");
    auto* back = backCam->AddComponent<engine::render::Camera>();
    back->depth = -1.0f;
    // Sees no layer at all; this camera just clears the screen to its colour for the background
    // canvas.
    back->cullingMask = 0;
    back->backgroundColor = {0.08f, 0.1f, 0.16f, 1.0f};
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas(world, "BackgroundCanvas", -100);
    canvas->afterCameraDepth = -1.0f;
    canvas->still = true;  // kept in the stage picture, drawn again only when it changes
    auto* image = engine::ui::CreateImage(&canvas->transform(), "Background", background, {0, 0});
    Fill(image);
    image->raycastTarget = false;
    auto* shade = engine::ui::CreateImage(&canvas->transform(), "Shade", "", {0, 0});
    Fill(shade);
    // A dark veil at 35% over the picture, so the stage in front stands out.
    shade->color = {0.04f, 0.03f, 0.1f, 0.35f};
    shade->raycastTarget = false;

    // The cameras look back along -z, at the pet copy's face as its placement turns it.
    const glm::vec3 place(0.0f, 0.0f, cameraZ);
    // A half turn about the vertical axis.
    const glm::quat turn = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = place;
    cam->transform().localRotation = turn;
    auto* camera = cam->AddComponent<engine::render::Camera>();
    camera->fieldOfView = FieldOfView;
    // Clears depth and keeps colour, so the background already drawn stays visible behind the
    // stage.
    camera->clearFlags = engine::render::Camera::ClearFlags::DepthOnly;
    // Everything but the effects layer. With layer 8 the bit is 256, and the effects camera takes
    // just that bit, so nothing is drawn by both.
    camera->cullingMask = ~(1u << EffectsLayer);

    engine::GameObject* fx = world.CreateObject("EffectsCamera");
    // Same place, turn and field of view as the main camera, so an effect at a world point appears
    // over the same pixel as the stage there.
    fx->transform().localPosition = place;
    fx->transform().localRotation = turn;
    auto* effects = fx->AddComponent<engine::render::Camera>();
    effects->fieldOfView = FieldOfView;
    effects->clearFlags = engine::render::Camera::ClearFlags::DepthOnly;
    effects->cullingMask = 1u << EffectsLayer;
    effects->depth = 1.0f;
}

RunScreen BuildRunInterface(engine::World& world, MinigameKind kind) {
    const MinigameContent& game = MinigameContentOf(kind);
    // Pictures, icons and templates are registered before the widgets that name them are built;
    // repeated calls add no second set of minigame pictures.
    PaintMinigamePictures();
    content::ui::PaintInterfaceIcons();
    RegisterMinigameTemplates();
    const Style& style = Style::Current();
    RunScreen screen;

    // The game's own layer: drawn over the 3D stage, under the effects.
    engine::ui::Canvas* canvas = engine::ui::CreateCanvas(world, "MinigameCanvas", 0);
    // Drawn after the main camera and before the effects camera, whose depth is 1.
    canvas->afterCameraDepth = 0.0f;
    canvas->gameObject().AddComponent<CanvasHelper>();
    engine::ui::CreateEventSystem(world);
    auto* safe = engine::ui::CreateElement(&canvas->transform(), "SafeArea", {0, 0});
    Fill(safe);
    auto* layer = engine::ui::CreateElement(&safe->transform(), "GameLayer", {0, 0});
    Fill(layer);
    screen.layer = &layer->transform();

    // A backing under the score and the star bar, so the pieces passing behind stay apart.
    auto* backing = engine::ui::CreatePanel(screen.layer, "ScoreBacking", {820, 300});
    Place(backing, {0.5f, 1.0f}, {0, -170});
    backing->raycastTarget = false;
    backing->color = {0.06f, 0.04f, 0.12f, 0.62f};
    backing->shadow = 0.0f;
    Label(screen.layer, "ScoreCaption", "SCORE", style.smallFontSize * 0.9f, {0.5f, 1.0f}, {0, -62},
          {300, 50})
        ->color = {1, 1, 1, 0.7f};
    screen.score = Label(screen.layer, "Score", "0", style.titleFontSize * 1.2f, {0.5f, 1.0f},
                         {0, -135}, {500, 100});
    screen.score->bold = true;
    screen.score->outline = 4.0f;
    screen.stars = BuildStarBar(screen.layer);
    content::ui::AddCaptions(screen.layer, {0.5f, 1.0f}, {0, -330});

    // Panels over everything, effects included.
    engine::ui::Canvas* overlay = engine::ui::CreateCanvas(world, "OverlayCanvas", 10);
    auto* over = engine::ui::CreateElement(&overlay->transform(), "SafeArea", {0, 0});
    Fill(over);
    // Created before the panels, because their button actions hold a reference to it.
    auto* buttons = over->gameObject().AddComponent<ButtonToGameScript>();
    screen.buttons = buttons;
    engine::ObjectRef<ButtonToGameScript> ref(buttons);
    buttons->pausePanel = BuildPausePanel(&over->transform(), buttons);
    buttons->helpPanel = BuildHelpPanel(&over->transform(), game.help);
    screen.results = BuildResults(&over->transform(), MinigameRowOf(kind).bestScoreField);
    BuildReadyCard(screen.layer, &over->transform(), buttons, game.ready);
    // The ready card joined the overlay last and would cover the pause, help and results screens;
    // as first sibling it is drawn beneath them.
    buttons->readyText->transform().SetAsFirstSibling();  // under the panels

    // Pause and help are added to the game layer after the ready card's catcher. They lie above it
    // and can still be pressed before the run starts.
    auto* pause = GlyphButton(screen.layer, "Pause", PauseGlyph, {1.0f, 1.0f}, {-95, -100});
    pause->onClick.AddListener([ref] {
        if (ButtonToGameScript* b = ref.get()) b->PauseGame(true);
    });
    auto* helpButton = GlyphButton(screen.layer, "Help", HelpGlyph, {0.0f, 1.0f}, {95, -100});
    helpButton->onClick.AddListener([ref] {
        if (ButtonToGameScript* b = ref.get()) b->OpenHelp(true);
    });

    // The back key pauses a run (and resumes a paused one).
    auto* back = world.CreateObject("BackButton")->AddComponent<BackButtonControl>();
    back->BackButtonEvent.push_back([ref] {
        if (ButtonToGameScript* b = ref.get()) b->BackKey();
    });
    // Holds plain pointers to objects that belong to the world, so it is of use only while those
    // objects exist.
    return screen;
}

}  // namespace murkle::content::minigames
