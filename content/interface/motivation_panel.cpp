// The motivation panel: the pet's energy bar with its numbers, a mood chart with a marker at
// today's mood, the rank medals, and the rank display's two buttons (the ceremony, and back).
// It opens whenever the interface enters the motivation state and closes when it leaves.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "content/interface.h"
#include "engine/render/pictures.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/interface/interface.h"

namespace murkle::content::ui {
namespace {

using engine::render::PictureCanvas;
using State = GUIStateController::State;

constexpr glm::vec2 CardSize{940.0f, 1240.0f};
constexpr float FaceSpacing = 150.0f;
constexpr int MoodsTable = 5;
constexpr const char* FacePicture = "ArtAssets/Sprites/UI/Motivation/Mood_";  // + 0..4
constexpr const char* MarkerPicture = "ArtAssets/Sprites/UI/Motivation/MoodMarker";
constexpr const char* MedalPicture = "ArtAssets/Sprites/UI/Motivation/RankMedal_";  // + 1..3

struct Rank {
    const char* name;
    glm::vec4 metal;
};
constexpr std::array<Rank, 3> RanksTable = {{
    {"Child", {0.86f, 0.55f, 0.33f, 1}},  // bronze
    {"Teen", {0.80f, 0.84f, 0.92f, 1}},   // silver
    {"Adult", {1.00f, 0.80f, 0.30f, 1}},  // gold
}};

// The pet's rank (0 for the Baby body, else 1..3 from Child to Adult) and its method's name,
// read from the body it wears: the catalogue lists the Baby body first, then each method's
// three ranks in turn, each body naming its method as its set.
struct BodyRank {
    int rank = 0;
    std::string method;
};
BodyRank CurrentRank(const ReaperData& d) {
    const auto& bodies = CustomisationCatalogue::Instance().Items(CustomisationCatalogue::Cloaks);
    const int32_t index = d.g_itemID[CustomisationCatalogue::Cloaks];
    if (index <= 0 || static_cast<size_t>(index) >= bodies.size()) return {};
    const std::vector<std::string>& sets = bodies[static_cast<size_t>(index)].setNames;
    return {(index - 1) % 3 + 1, sets.empty() ? "" : sets.front()};
}

// "ChaseForce" reads as "Chase-Force".
std::string MethodName(const std::string& method) {
    std::string out;
    for (size_t i = 0; i < method.size(); ++i) {
        if (i > 0 && std::isupper(static_cast<unsigned char>(method[i]))) out += '-';
        out += method[i];
    }
    return out;
}

// ---- pictures ----

// A round face from glum (0) to beaming (4): the mouth's curve follows the mood.
void PaintFace(PictureCanvas& c, int mood) {
    const glm::vec4 skin =
        glm::mix(glm::vec4(0.55f, 0.6f, 0.85f, 1), glm::vec4(1.0f, 0.72f, 0.42f, 1),
                 static_cast<float>(mood) / (MoodsTable - 1));
    const glm::vec4 ink{0.16f, 0.1f, 0.24f, 1};
    c.FillCircle({64, 64}, 56, skin * glm::vec4(0.8f, 0.8f, 0.8f, 1), 1.5f);
    c.FillCircle({64, 67}, 53, skin, 1.5f);
    c.FillCircle({44, 76}, 7, ink, 1.5f);
    c.FillCircle({84, 76}, 7, ink, 1.5f);
    const float bend = (static_cast<float>(mood) - 2.0f) * 7.0f;  // up at the ends when happy
    for (float x = -24.0f; x <= 24.0f; x += 0.5f) {
        const float t = x / 24.0f;
        c.FillCircle({64 + x, 44 + bend * t * t - bend * 0.5f}, 3.5f, ink, 1.2f);
    }
    if (mood == MoodsTable - 1) {  // rosy cheeks
        c.FillCircle({30, 56}, 8, {1, 0.5f, 0.55f, 0.6f}, 3);
        c.FillCircle({98, 56}, 8, {1, 0.5f, 0.55f, 0.6f}, 3);
    }
}

void PaintMarker(PictureCanvas& c) {
    for (float a = 0.0f; a < 6.2832f; a += 0.01f)
        c.FillCircle({64 + 58 * std::cos(a), 64 + 58 * std::sin(a)}, 4.0f, {1, 1, 1, 1}, 1.5f);
}

// A medal: a ribbon, a rim and a face with one to three soul pips.
void PaintMedal(PictureCanvas& c, int rank, glm::vec4 metal) {
    const glm::vec4 ribbon{0.55f, 0.35f, 0.85f, 1};
    c.FillRoundedRect({34, 70}, {58, 126}, 4, ribbon, 1.5f);
    c.FillRoundedRect({70, 70}, {94, 126}, 4, ribbon * glm::vec4(0.8f, 0.8f, 0.8f, 1), 1.5f);
    c.FillCircle({64, 56}, 48, metal * glm::vec4(0.7f, 0.7f, 0.7f, 1), 1.5f);
    c.FillCircle({64, 56}, 40, metal, 1.5f);
    c.FillCircle({56, 68}, 12, {1, 1, 1, 0.35f}, 6);  // shine
    for (int i = 0; i < rank; ++i) {
        const float x =
            64.0f + (static_cast<float>(i) - static_cast<float>(rank - 1) * 0.5f) * 22.0f;
        c.FillCircle({x, 52}, 8, {0.3f, 0.2f, 0.4f, 0.9f}, 1.5f);
        c.FillCircle({x, 53}, 6, {0.95f, 0.98f, 1, 1}, 1.5f);
    }
}

// Painted when first drawn: a run that never opens the panel never paints them.
void PaintPictures() {
    engine::render::Pictures& pictures = engine::render::Pictures::Shared();
    if (pictures.Known(MarkerPicture)) return;  // registered already
    for (int mood = 0; mood < MoodsTable; ++mood)
        pictures.RegisterPainter(FacePicture + std::to_string(mood), 128, 128,
                                 [mood](PictureCanvas& face) { PaintFace(face, mood); });
    pictures.RegisterPainter(MarkerPicture, 128, 128, PaintMarker);
    for (size_t i = 0; i < RanksTable.size(); ++i)
        pictures.RegisterPainter(
            MedalPicture + std::to_string(i + 1), 128, 128, [i](PictureCanvas& medal) {
                PaintMedal(medal, static_cast<int>(i) + 1, RanksTable[i].metal);
            });
}

// ---- opening with the motivation state ----

// Shows the panel while the interface is in the motivation state, with the pet's numbers of
// the moment, and closes it (after its close animation) once the state moves on.
class MotivationPanelView : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> panel;
    engine::ObjectRef<MotivationCanvas> canvas;
    engine::ObjectRef<engine::ui::Text> energyText, rankText;
    engine::ObjectRef<engine::ui::RectTransform> marker;
    std::array<engine::ObjectRef<engine::ui::Image>, 3> medals, medalRings;

protected:
    void Update() override {
        const GUIStateController* gui = GUIStateController::Instance();
        const bool wanted = gui && gui->GetState() == State::MOTIVATION;
        if (wanted == shown_ || !panel) return;
        shown_ = wanted;
        auto* animator = panel->GetComponent<engine::anim::Animator>();
        ++serial_;
        if (wanted) {
            Refresh();
            panel->SetActive(true);
            if (animator) animator->SetTrigger("Open");
        } else {
            if (animator) animator->SetTrigger("Close");
            StartRoutine(HideAfter(animator ? animator->FirstClipLength() : 0.0f, serial_));
        }
    }

private:
    engine::Routine HideAfter(float seconds, uint32_t serial) {
        co_await engine::Wait(seconds);
        if (serial == serial_ && panel) panel->SetActive(false);  // not opened again meanwhile
    }

    void Refresh() {
        const GameControl* gc = GameControl::Instance();
        if (!gc) return;
        const ReaperData& d = gc->murkleData;
        const float max = static_cast<float>(std::max(d.maxMotivation, 1));
        if (canvas && canvas->experienceBar)
            canvas->experienceBar->SetValue(std::clamp(d.motivationAmount / max, 0.0f, 1.0f));
        if (energyText)
            energyText->text = std::to_string(static_cast<int>(d.motivationAmount)) + " / " +
                               std::to_string(d.maxMotivation);
        if (marker) {
            const int mood = std::clamp(d.emotionalState, 0, MoodsTable - 1);
            marker->anchoredPosition.x =
                (static_cast<float>(mood) - (MoodsTable - 1) * 0.5f) * FaceSpacing;
        }
        // The medal of the rank the pet has now stands out; the others are greyed.
        const BodyRank now = CurrentRank(d);
        for (size_t i = 0; i < medals.size(); ++i) {
            const bool current = static_cast<int>(i) + 1 == now.rank;
            if (medals[i])
                medals[i]->color = current ? glm::vec4(1) : glm::vec4(0.55f, 0.55f, 0.6f, 0.5f);
            if (medalRings[i]) medalRings[i]->gameObject().SetActive(current);
        }
        if (rankText)
            rankText->text = now.rank == 0
                                 ? "Baby: no rank yet"
                                 : std::string(RanksTable[static_cast<size_t>(now.rank - 1)].name) +
                                       ", " + MethodName(now.method) + " method";
    }

    bool shown_ = false;
    uint32_t serial_ = 0;
};

// A label hung from the top of the card.
engine::ui::Text* Label(engine::Transform* parent, const char* name, const std::string& text,
                        float size, glm::vec2 at, glm::vec2 box) {
    return ui::Label(parent, name, text, size, {0.5f, 1.0f}, at, box);
}

engine::ui::Text* Heading(engine::Transform* parent, const char* name, const char* text, float y) {
    const engine::ui::Style& style = engine::ui::Style::Current();
    auto* label = Label(parent, name, text, style.smallFontSize, {-260, y}, {300, 60});
    label->hAlign = engine::render::HAlign::Left;
    label->bold = true;
    label->color = style.accentColor;
    return label;
}

engine::ui::Button* CardButton(engine::Transform* parent, const char* name, const char* text,
                               glm::vec4 color, float x) {
    auto* button = engine::ui::CreateButton(parent, name, text, {380, 140});
    // Held by its inner end, so a longer name grows it away from its neighbour.
    Place(button, {0.5f, 0.0f}, {x > 0.0f ? x - 190.0f : x + 190.0f, 120})->pivot.x =
        x > 0.0f ? 0.0f : 1.0f;
    GrowToText(button, 490.0f, true);
    button->gameObject().GetComponent<engine::ui::Image>()->color = color;
    button->gameObject().GetComponent<engine::ui::Image>()->cornerRadius = 70.0f;
    return button;
}

}  // namespace

engine::GameObject* BuildMotivationPanel(engine::Transform* parent) {
    PaintPictures();
    const engine::ui::Style& style = engine::ui::Style::Current();
    auto* card = engine::ui::CreatePanel(parent, "MotivationPanel", CardSize);
    Place(card, {0.5f, 0.5f}, {0, -20});
    GrowWithType(card, {1.0f, 0.0f}, 1040.0f);
    engine::GameObject& panel = card->gameObject();
    engine::Transform* c = &card->transform();
    AnimatePanel(panel, /*startShown=*/false);
    auto* canvas = panel.AddComponent<MotivationCanvas>();
    auto* rank = panel.AddComponent<RankCanvas>();

    // Hung from its top: a title too long for a line takes two, and the card's body moves down.
    auto* title = Label(c, "Title", "Murkle's Spirit", style.titleFontSize, {0, -40}, {800, 100});
    title->bold = true;
    title->gameObject().GetComponent<engine::ui::RectTransform>()->pivot.y = 1.0f;
    GrowToText(title, 0.0f, true)->width = false;
    Label(c, "Subtitle", "Energy, mood and rank", style.smallFontSize, {0, -160}, {800, 56})
        ->color = {style.textColor.r, style.textColor.g, style.textColor.b, 0.7f};

    // Energy: the bar and its numbers.
    Heading(c, "EnergyHeading", "Energy", -250);
    auto* energy = Label(c, "EnergyValue", "0 / 0", style.smallFontSize, {260, -250}, {300, 60});
    energy->hAlign = engine::render::HAlign::Right;
    auto* bar = engine::ui::CreateFillBar(c, "ExperienceBar", {820, 64});
    Place(bar, {0.5f, 1.0f}, {0, -330});
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(1.0f);
    canvas->experienceBar = bar;

    // Mood: five faces, the marker round today's.
    Heading(c, "MoodHeading", "Mood", -440);
    auto* chart = engine::ui::CreateElement(c, "MoodChart", {FaceSpacing * MoodsTable, 140});
    Place(chart, {0.5f, 1.0f}, {0, -540});
    auto* ring =
        engine::ui::CreateImage(&chart->transform(), "CurrentMood", MarkerPicture, {150, 150});
    ring->color = style.accentColor;
    ring->raycastTarget = false;
    for (int mood = 0; mood < MoodsTable; ++mood) {
        auto* face = engine::ui::CreateImage(&chart->transform(), "Mood" + std::to_string(mood),
                                             FacePicture + std::to_string(mood), {112, 112});
        Place(face, {0.5f, 0.5f},
              {(static_cast<float>(mood) - (MoodsTable - 1) * 0.5f) * FaceSpacing, 0});
        face->raycastTarget = false;
    }
    canvas->currPosOnChart = &ring->gameObject();

    // Ranks: the three medals of the pet's ladder, the current one ringed and named.
    Heading(c, "RankHeading", "Rank", -650);
    // Wide enough for the longest caption ("Adult, Chase-Force method") on one line, right of
    // the heading.
    auto* rankNow = Label(c, "RankValue", "", style.smallFontSize, {65, -650}, {690, 60});
    rankNow->hAlign = engine::render::HAlign::Right;
    rankNow->bold = true;
    std::array<engine::ObjectRef<engine::ui::Image>, 3> medals, rings;
    std::array<engine::ObjectRef<engine::GameObject>*, 3> marks = {&canvas->rank1, &canvas->rank2,
                                                                   &canvas->rank3};
    for (size_t i = 0; i < RanksTable.size(); ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 260.0f;
        auto* medal = engine::ui::CreateImage(c, std::string("Rank") + std::to_string(i + 1),
                                              MedalPicture + std::to_string(i + 1), {150, 150});
        Place(medal, {0.5f, 1.0f}, {x, -755});
        medal->raycastTarget = false;
        auto* name = engine::ui::CreateLabel(&medal->transform(), "Name", RanksTable[i].name,
                                             style.smallFontSize);
        Place(name, {0.5f, 0.0f}, {0, -32})->sizeDelta = {240, 50};
        auto* around =
            engine::ui::CreateImage(&medal->transform(), "CurrentRank", MarkerPicture, {190, 190});
        Place(around, {0.5f, 0.5f}, {0, 0});
        around->color = style.accentColor;
        around->raycastTarget = false;
        *marks[i] = &medal->gameObject();
        medals[i] = medal;
        rings[i] = around;
    }

    FlowDown* flow = Flow(card)->Grows(title)->HangsTheRest();
    // Hung from its top; more lines grow the card.
    auto* tip =
        Label(c, "Tip", "Pat, play and reap to fill Murkle's energy. Rank Up lifts its mood.",
              style.smallFontSize * 0.9f, {0, -910}, {820, 100});
    tip->color = {style.textColor.r, style.textColor.g, style.textColor.b, 0.85f};
    tip->gameObject().GetComponent<engine::ui::RectTransform>()->pivot.y = 1.0f;
    GrowToText(tip, 980.0f, true);
    flow->Grows(tip);

    engine::ObjectRef<RankCanvas> rankRef(rank);
    auto* up = CardButton(c, "RankUp", "Rank Up", style.buttonColor, 210);
    up->onClick.AddListener([rankRef] {
        if (RankCanvas* r = rankRef.get()) r->GoToCeremony();
    });
    auto* back = CardButton(c, "RankBack", "Back", style.secondaryButtonColor, -210);
    back->onClick.AddListener([rankRef] {
        if (RankCanvas* r = rankRef.get()) r->BackToMain();
    });
    ClickSound(up);
    ClickSound(back);
    canvas->rankUpButton = &up->gameObject();

    // The switch stays awake beside the hidden panel.
    engine::GameObject* view = panel.world().CreateObject("MotivationPanelView", parent);
    auto* watcher = view->AddComponent<MotivationPanelView>();
    watcher->panel = &panel;
    watcher->canvas = canvas;
    watcher->energyText = energy;
    watcher->rankText = rankNow;
    watcher->medals = medals;
    watcher->medalRings = rings;
    watcher->marker = ring->gameObject().GetComponent<engine::ui::RectTransform>();
    panel.SetActive(false);
    return &panel;
}

}  // namespace murkle::content::ui
