// The quests panel: a sheet over the dimmed main screen with one scrolling list of the daily
// quests and then the rank quests (or, set to separate lists, one list each), the view switch
// and the close button. Entries and their rows are templates the panel
// makes as it needs them: a rounded card whose top line holds the quest's name and the expand
// button (the claim button in its place once the quest is done), then its goal, reward or
// requirement rows and the set-active button.
#include "content/interface.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/draw2d.h"
#include "engine/render/pictures.h"
#include "game/interface/interface.h"
#include "game/quests/quests.h"

namespace murkle::content::ui {

namespace {

using engine::ui::Style;
using engine::ui::Text;

constexpr const char* RankLogPath = "Prefabs/UI/Quests/RankQuestLog";
constexpr const char* DailyLogPath = "Prefabs/UI/Quests/DailyQuestLog";
constexpr const char* GoalRowPath = "Prefabs/UI/Quests/QuestGoal";
constexpr const char* RewardRowPath = "Prefabs/UI/Quests/QuestReward";
constexpr const char* RequirementRowPath = "Prefabs/UI/Quests/QuestUnlockRequirement";
constexpr const char* CardPicture = "ArtAssets/Sprites/UI/Quests/quest_card";

// Sizes in canvas units. Entries sit in lists 940 wide with 16 on each side; a collapsed entry
// is QuestLog::MinimisedHeight tall, its card inset by CardGap above and below.
constexpr float EntryWidth = 780.0f;
constexpr float CardGap = 7.0f;
constexpr float NameSize = 34.0f;  // a quest's name on its entry's top line
constexpr float SheetWidth = 820.0f, SheetHeight = 1580.0f;
constexpr float CardPadding = 26.0f;
constexpr float RowWidth = EntryWidth - 2.0f * CardPadding;
constexpr float GoalRowHeight = 124.0f;
constexpr float RewardRowHeight = 54.0f;
constexpr float SetActiveRowHeight = 100.0f;

// Colours on the light cards.
constexpr glm::vec4 RewardTextColor{0.42f, 0.25f, 0.60f, 1.0f};
constexpr glm::vec4 RequirementTextColor{0.36f, 0.33f, 0.42f, 1.0f};
constexpr glm::vec4 RequirementFillColor{0.62f, 0.50f, 0.90f, 1.0f};
constexpr glm::vec4 DimColor{0.04f, 0.02f, 0.08f, 1.0f};
constexpr float DimAlpha = 0.72f;

Text* Label(engine::Transform* parent, const char* name, std::string text, float size,
            glm::vec2 box) {
    auto* label = engine::ui::CreateLabel(parent, name, std::move(text), size);
    label->gameObject().GetComponent<RectTransform>()->sizeDelta = box;
    return label;
}

// Keeps a label on one line by making its type smaller (down to a floor) when its text is too
// long for its box: quest names run from "Ready To Work" to "Keeping Good Company".
class FitToOneLine : public engine::Component {
public:
    engine::ObjectRef<Text> label;
    float largest = 39.0f;
    float smallest = 27.0f;

protected:
    void Update() override {
        if (!label || label->text == fitted_) return;
        const auto* rect = label->gameObject().GetComponent<RectTransform>();
        const float room = rect ? rect->width() : 0.0f;
        if (room <= 0.0f) return;  // not laid out yet
        fitted_ = label->text;
        const float needed = engine::render::TextWidth(label->text, largest, label->bold);
        // A little to spare, so rounding in the drawing does not break the line after all.
        const float fits = 0.97f * room;
        label->fontSize = needed > fits ? std::max(smallest, largest * fits / needed) : largest;
    }

private:
    std::string fitted_;
};

// A card white at the top fading to a cool lavender: tints multiply it, white shows it as is.
void PaintCard() {
    engine::render::Pictures& pictures = engine::render::Pictures::Shared();
    if (pictures.Known(CardPicture)) return;
    pictures.RegisterPainter(CardPicture, 8, 128, [](engine::render::PictureCanvas& card) {
        card.VerticalGradient({1.0f, 1.0f, 1.0f, 1.0f}, {0.90f, 0.88f, 0.96f, 1.0f});
    });
}

// ---- row templates ----

void BuildGoalRow(engine::GameObject& root, const glm::vec4& textColor, const glm::vec4& fill) {
    const Style& style = Style::Current();
    // Rows are made when the list first needs them, as tall as the type then chosen asks: the
    // sentence's room grows with it, the bar and fraction under it stay.
    const float grown = (std::max(style.textScale, 1.0f) - 1.0f) * 76.0f;
    root.AddComponent<RectTransform>()->sizeDelta = {RowWidth, GoalRowHeight + grown};
    engine::Transform* row = &root.transform();
    // The three children in this order: the sentence, the bar, the fraction.
    Text* text = Label(row, "Text", "", 30, {0, 76 + grown});
    auto* textRect = text->gameObject().GetComponent<RectTransform>();
    textRect->anchorMin = {0, 1};
    textRect->anchorMax = {1, 1};
    textRect->pivot = {0.5f, 1};
    textRect->anchoredPosition = {0, -4};
    text->hAlign = engine::render::HAlign::Left;
    text->color = textColor;
    auto* bar = engine::ui::CreateFillBar(row, "Progress", {RowWidth - 170, 28});
    Place(bar, {0, 0}, {(RowWidth - 170) * 0.5f, 26});
    bar->fillRect->gameObject().GetComponent<engine::ui::Image>()->color = fill;
    bar->gameObject().GetComponentInChildren<engine::ui::Image>(true)->color = {0.15f, 0.10f, 0.25f,
                                                                                0.16f};
    Text* fraction = Label(row, "Fraction", "", 33, {150, 44});
    Place(fraction, {1, 0}, {-75, 26});
    fraction->hAlign = engine::render::HAlign::Right;
    fraction->bold = true;
    fraction->color = style.darkTextColor;
}

void BuildRewardRow(engine::GameObject& root) {
    // With larger type a reward takes two lines rather than shrinking to one.
    const float scale = Style::Current().textScale;
    const float twoLines = 2.0f * engine::render::LineHeight(28.0f * scale) + 6.0f;
    root.AddComponent<RectTransform>()->sizeDelta = {
        RowWidth, scale > 1.0f ? std::max(RewardRowHeight, twoLines) : RewardRowHeight};
    auto* text = root.AddComponent<Text>();
    text->fontSize = 28;
    text->hAlign = engine::render::HAlign::Left;
    text->color = RewardTextColor;
}

// ---- entry templates ----

void BuildQuestLog(engine::GameObject& root, bool daily) {
    const Style& style = Style::Current();
    // With large text the top line is as tall as two lines of the name at its grown size, so a
    // long name wraps instead of shrinking back to about its normal size.
    const bool large = style.textScale > 1.0f;
    const float top = large
                          ? std::max(QuestLog::MinimisedHeight,
                                     2.0f * engine::render::LineHeight(NameSize * style.textScale) +
                                         4.0f * CardGap)
                          : QuestLog::MinimisedHeight;
    auto* rect = root.AddComponent<RectTransform>();
    rect->sizeDelta = {EntryWidth, top};
    auto* log = root.AddComponent<QuestLog>();
    log->minimisedHeight = top;
    log->questGoalObject = GoalRowPath;
    log->questRewardObject = RewardRowPath;
    log->questUnlockRequirementObject = RequirementRowPath;

    // The card, inset so neighbouring entries keep a gap; what it does not reach is clipped.
    auto* card = engine::ui::CreateImage(&root.transform(), "Card", CardPicture, {0, 0});
    Fill(card);
    card->gameObject().GetComponent<RectTransform>()->sizeDelta = {0, -2.0f * CardGap};
    card->cornerRadius = 30.0f;
    card->shadow = 10.0f;
    card->gameObject().AddComponent<engine::ui::Mask>();
    auto* stack = card->gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    stack->padding = {CardPadding, CardPadding, 0, 0};
    stack->childControlWidth = stack->childForceExpandWidth = true;
    log->background = card;
    log->rowParent = card->gameObject().GetComponent<RectTransform>();

    // The top line: the name, the expand button, and the claim button in the same place.
    RectTransform* header =
        engine::ui::CreateElement(&card->transform(), "Header", {RowWidth, top - 2.0f * CardGap});
    Text* name = Label(&header->transform(), "QuestName", daily ? "Daily Quest" : "Rank Quest",
                       NameSize, {0, 0});
    Fill(name);
    // Clear of the expand button; the claim button, shown instead of it, covers a long name's
    // end only while a reward waits.
    name->gameObject().GetComponent<RectTransform>()->sizeDelta = {-150, 0};
    name->gameObject().GetComponent<RectTransform>()->anchoredPosition = {-75, 0};
    name->hAlign = engine::render::HAlign::Left;
    name->bold = true;
    name->color = style.darkTextColor;
    if (!large) {  // large text wraps the name onto the taller top line instead
        auto* fit = name->gameObject().AddComponent<FitToOneLine>();
        fit->label = name;
        fit->largest = name->fontSize;
    }
    log->questNameText = name;

    // The expand and claim buttons sit on the entry itself, over the card, as tall as the whole
    // top line (the card is inset from it and clips what it holds).
    engine::ObjectRef<QuestLog> ref(log);
    constexpr float Side = QuestLog::MinimisedHeight;
    auto* minMax = engine::ui::CreateButton(&root.transform(), "MinMax", "+", {Side, Side});
    Place(minMax, {1, 1}, {-Side * 0.5f, -Side * 0.5f});
    minMax->gameObject().GetComponent<engine::ui::Image>()->color = style.secondaryButtonColor;
    minMax->gameObject().GetComponent<engine::ui::Image>()->cornerRadius = Side * 0.5f;
    minMax->gameObject().GetComponentInChildren<Text>(true)->fontSize = 52;
    minMax->onClick.AddListener([ref] {
        QuestLog* entry = ref.get();
        if (!entry) return;
        entry->ReverseMinMax();
        entry->MinMaxQuestLog();
        if (QuestsPanel* panel = entry->panel.get()) panel->ResizeQuestLists();
    });
    ClickSound(minMax);
    log->minMaxButton = minMax;

    auto* claim = engine::ui::CreateButton(&root.transform(), "Claim", "Claim", {220, Side});
    Place(claim, {1, 1}, {-110, -Side * 0.5f});
    claim->gameObject().GetComponentInChildren<Text>(true)->fontSize = style.smallFontSize;
    claim->onClick.AddListener([ref] {
        if (QuestLog* entry = ref.get()) entry->ClaimQuestRewards();
    });
    ClickSound(claim);
    claim->gameObject().SetActive(false);
    log->claimRewardButton = &claim->gameObject();

    if (daily) return;  // daily quests are always counting: nothing to make active
    RectTransform* setActiveRow = engine::ui::CreateElement(&card->transform(), "SetActiveRow",
                                                            {RowWidth, SetActiveRowHeight});
    auto* setActive = engine::ui::CreateButton(&setActiveRow->transform(), "SetActive",
                                               "Set Active", {380, SetActiveRowHeight});
    Place(setActive, {0.5f, 0.5f}, {0, 4});
    setActive->gameObject().GetComponent<engine::ui::Image>()->color = style.secondaryButtonColor;
    setActive->gameObject().GetComponentInChildren<Text>(true)->fontSize = style.smallFontSize;
    setActive->onClick.AddListener([ref] {
        QuestLog* entry = ref.get();
        if (QuestsPanel* panel = entry ? entry->panel.get() : nullptr)
            panel->ChooseActiveQuest(entry);
    });
    ClickSound(setActive);
    log->setActiveQuestButton = &setActiveRow->gameObject();
}

void RegisterQuestTemplates() {
    PaintCard();
    const Style& style = Style::Current();
    engine::Resources& resources = engine::Resources::Shared();
    resources.RegisterTemplate(RankLogPath,
                               [](engine::GameObject& root) { BuildQuestLog(root, false); });
    resources.RegisterTemplate(DailyLogPath,
                               [](engine::GameObject& root) { BuildQuestLog(root, true); });
    resources.RegisterTemplate(GoalRowPath,
                               [color = style.darkTextColor, fill = style.accentColor](
                                   engine::GameObject& root) { BuildGoalRow(root, color, fill); });
    resources.RegisterTemplate(RequirementRowPath, [](engine::GameObject& root) {
        BuildGoalRow(root, RequirementTextColor, RequirementFillColor);
    });
    resources.RegisterTemplate(RewardRowPath, BuildRewardRow);
}

// ---- the sheet ----

// A scrolling list whose content the panel sizes itself; title is its first child.
RectTransform* QuestList(engine::Transform* sheet, const char* name, const char* titleName,
                         const char* title, float top, float height,
                         engine::GameObject** titleOut) {
    auto* scroll = engine::ui::CreateScrollView(sheet, name, {SheetWidth - 60, height});
    Place(scroll, {0.5f, 1.0f}, {0, top - height * 0.5f});
    scroll->movementType = engine::ui::ScrollRect::MovementType::Elastic;
    RectTransform* content = scroll->content.get();
    content->gameObject().GetComponent<engine::ui::ContentSizeFitter>()->verticalFit =
        engine::ui::ContentSizeFitter::FitMode::Unconstrained;
    auto* stack = content->gameObject().GetComponent<engine::ui::VerticalLayoutGroup>();
    stack->spacing = 0;
    stack->padding = {16, 16, 0, 0};
    stack->childControlWidth = stack->childForceExpandWidth = true;
    content->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, QuestsPanel::TitleHeight);
    if (titleName) {
        Text* heading = Label(&content->transform(), titleName, title, 46,
                              {EntryWidth, QuestsPanel::TitleHeight});
        heading->bold = true;
        heading->hAlign = engine::render::HAlign::Left;
        heading->outline = Style::Current().labelOutline;
        *titleOut = &heading->gameObject();
    }
    return content;
}

// The sheet pops in (and shrinks away) while the screen behind dims (and clears). The states
// and triggers are those of every panel; the first clip is "Opening".
engine::anim::ControllerPtr PanelController(const std::string& sheet) {
    using namespace engine::anim;
    constexpr float Seconds = 0.25f;
    auto clip = [&](const char* name, float from, float to, float length) {
        auto scale = [](float t) { return glm::vec3(0.85f + 0.15f * t); };
        ClipBuilder c(name);
        c.Length(length);
        std::vector<Vec3Key> scaleKeys{{0.0f, scale(from)}};
        std::vector<Keyframe> dimKeys{{0.0f, DimAlpha * from}};
        if (length > 0.0f) {
            scaleKeys.push_back({length, scale(to)});
            dimKeys.push_back({length, DimAlpha * to});
        }
        c.Vec3(sheet, "localScale", scaleKeys, Interpolation::Smooth);
        c.Curve("", "color.a", dimKeys, Interpolation::Smooth);
        return c.Build();
    };
    ControllerBuilder builder("QuestsPanel");
    builder.Trigger("Open").Trigger("Close").Trigger("On").Trigger("Off");
    LayerBuilder& layer = builder.Layer("Base");
    layer.State("Opening", clip("Opening", 0, 1, Seconds))
        .State("Shown", clip("Shown", 1, 1, 0))
        .State("Closing", clip("Closing", 1, 0, Seconds))
        .State("Hidden", clip("Hidden", 0, 0, 0))
        .Default("Hidden");
    layer.Transition("Opening", "Shown").ExitTime(1);
    layer.Transition("Closing", "Hidden").ExitTime(1);
    for (const char* in : {"Open", "On"}) {
        layer.Transition("Hidden", "Opening").When(in);
        layer.Transition("Closing", "Opening").When(in).Duration(Seconds * 0.4f);
        layer.Transition("Shown", "Shown").When(in);
    }
    for (const char* out : {"Close", "Off"}) {
        layer.Transition("Shown", "Closing").When(out);
        layer.Transition("Opening", "Closing").When(out).Duration(Seconds * 0.4f);
        layer.Transition("Hidden", "Hidden").When(out);
    }
    return builder.Build();
}

}  // namespace

engine::GameObject* BuildQuestsPanel(engine::Transform* parent) {
    RegisterQuestTemplates();
    const Style& style = Style::Current();
    engine::World& world = parent ? parent->gameObject().world() : engine::World::Current();

    // Hidden before anything is added: the panel sets itself up when it first opens.
    engine::GameObject* root = world.CreateObject("QuestsPanel", parent);
    root->SetActive(false);
    root->AddComponent<RectTransform>()->StretchToParent();
    auto* dim = root->AddComponent<engine::ui::Image>();  // catches every touch under the sheet
    dim->color = DimColor;
    dim->color.a = DimAlpha;

    // Laid out narrow and scaled up to the screen, so its buttons take a thumb and its rows
    // read on a phone; low enough that the settings gear in the top corner stays clear of it.
    engine::Transform* fit =
        FitHolder(&root->transform(), "QuestsFit", {SheetWidth, SheetHeight}, {30, 330}, 1.3f);
    fit->gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, -70};
    auto* sheet = engine::ui::CreatePanel(fit, "QuestsSheet", {SheetWidth, SheetHeight});
    Place(sheet, {0.5f, 0.5f}, {0, 0});
    engine::Transform* s = &sheet->transform();
    Text* title = Label(s, "QuestsTitle", "Quests", style.titleFontSize, {SheetWidth - 100, 110});
    Place(title, {0.5f, 1.0f}, {0, -72});
    title->bold = true;
    title->outline = style.labelOutline;
    Text* hint = Label(s, "QuestsHint", "Follow a rank quest to earn ranks and new items", 30,
                       {SheetWidth - 40, 56});
    // Hung from its top: on two lines (larger type, longer words) it moves the lists down and
    // the sheet grows, fitted to the screen as a whole.
    Place(hint, {0.5f, 1.0f}, {0, -124})->pivot.y = 1.0f;
    hint->color = {0.80f, 0.74f, 0.92f, 1.0f};
    GrowToText(hint, 0.0f, true)->width = false;
    fit->gameObject().GetComponent<FitToScreen>()->measure =
        sheet->gameObject().GetComponent<RectTransform>();

    auto* panel = root->AddComponent<QuestsPanel>();
    panel->questViewSetup = QuestsPanel::QuestViewSetup::SingleScrollPanel;  // one list to scroll
    panel->showLockedQuests = false;
    panel->showUnlockRequirements = true;
    panel->showRewards = true;
    panel->activeQuestColor = {1.0f, 0.85f, 0.52f, 1.0f};
    panel->rankQuestLogTemplate = RankLogPath;
    panel->dailyQuestLogTemplate = DailyLogPath;

    auto* view = engine::ui::CreateButton(s, "QuestsView", "View Type: Single Expand", {560, 100});
    Place(view, {0.5f, 1.0f}, {0, -240});
    view->gameObject().GetComponent<engine::ui::Image>()->color = style.secondaryButtonColor;
    view->gameObject().GetComponentInChildren<Text>(true)->fontSize = 34;
    GrowToText(view, 760.0f);
    panel->viewButton = view;

    engine::GameObject* dailyTitle = nullptr;
    engine::GameObject* rankTitle = nullptr;
    panel->dailyQuestLogParent =
        QuestList(s, "DailyQuests", "DailyQuestTitle", "Daily Quests", -310, 450, &dailyTitle);
    panel->rankQuestLogParent =
        QuestList(s, "RankQuests", "RankQuestTitle", "Rank Quests", -785, 640, &rankTitle);
    panel->singleScrollParent = QuestList(s, "AllQuests", nullptr, nullptr, -310, 1120, nullptr);
    panel->dailyQuestTitle = dailyTitle;
    panel->rankQuestTitle = rankTitle;

    // What a claim paid, over the hint for a moment.
    auto* notice = engine::ui::CreatePanel(s, "ClaimNotice", {SheetWidth - 60, 66});
    Place(notice, {0.5f, 1.0f}, {0, -152});
    notice->color = style.accentColor;
    notice->cornerRadius = 33.0f;
    notice->raycastTarget = false;
    Text* paid = Label(&notice->transform(), "ClaimNoticeText", "", 38, {SheetWidth - 100, 62});
    paid->bold = true;
    paid->color = style.darkTextColor;
    paid->raycastTarget = false;
    panel->claimNotice = paid;
    panel->claimNoticeBox = &notice->gameObject();
    notice->gameObject().SetActive(false);

    Flow(sheet)->Hangs({title})->Grows(hint)->HangsTheRest();

    auto* close = engine::ui::CreateButton(s, "QuestsClose", "Close", {340, 110});
    Place(close, {0.5f, 0.0f}, {0, 90});
    close->gameObject().GetComponent<engine::ui::Image>()->color = style.secondaryButtonColor;

    engine::ObjectRef<QuestsPanel> ref(panel);
    view->onClick.AddListener([ref] {
        if (QuestsPanel* p = ref.get()) p->ReverseView();
    });
    close->onClick.AddListener([ref] {
        if (QuestsPanel* p = ref.get()) p->SetMenuStatus(false);
        if (GUIStateController* gui = GUIStateController::Instance())
            gui->SetState(GUIStateController::State::MAIN);
    });
    ClickSound(view);
    ClickSound(close);

    auto* animator = root->AddComponent<engine::anim::Animator>();
    animator->SetController(PanelController("QuestsFit/" + sheet->gameObject().name));
    panel->myAnim = animator;
    return root;
}

}  // namespace murkle::content::ui
