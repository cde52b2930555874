// The help pages: a menu of six topics as picture tiles, and a page for each that explains that
// part of the game. "HelpBack" on a page returns to the topics; "HelpClose" puts the panel away
// and returns to the main screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "content/interface.h"
#include "engine/render/pictures.h"
#include "game/catalogues/catalogues.h"
#include "game/core/app_services.h"
#include "game/interface/interface.h"

namespace murkle::content::ui {
namespace {

using engine::render::PictureCanvas;

constexpr glm::vec2 CardSize{960.0f, 1700.0f};
constexpr glm::vec2 TileSize{400.0f, 320.0f};
constexpr const char* IconPath = "ArtAssets/Sprites/UI/Help/icon_";
constexpr const char* CloseIcon = "ArtAssets/Sprites/UI/Help/icon_close";

// A topic's place in the Topics array ties everything together: the same index picks its tile, its
// painter and its page, and index + 1 is the page number passed to OpenPage.
struct Topic {
    const char* button;  // the tile's object name
    const char* label;
    const char* page;  // the page's object name
    const char* icon;  // after IconPath
    glm::vec4 color;
    std::string text;
};

// The minigames page: a line for each minigame between the way in and the rewards.
std::string MinigamesText() {
    // Runs while the Topics array is being initialised, so Minigames() must already work at that
    // point, and the text is not rebuilt when the panel opens.
    std::string text = "Press Reap to open the reap menu. Choose a game and press Play:\n";
    for (const MinigameRow& game : Minigames())
        text += std::string("\u2022 ") + game.helpLine + "\n";
    return text +
           "\n"
           "A run earns up to three stars and the coins you pick up; each star is worth 10 coins, "
           "and beating your best sets a new high score.\n\n"
           "You can collect five times in a row; one collection comes back every two hours. Each "
           "collection also gives Murkle energy when you return.";
}

// In the order of the help pages after the topic menu (page 1 to 6).
const std::array<Topic, 6> Topics = {{
    {"HelpCare",
     "Caring",
     "CarePage",
     "care",
     {0.95f, 0.45f, 0.58f, 1},
     "Murkle loves your touch:\n"
     "\u2022 Pat its head and keep your finger there until it purrs.\n"
     "\u2022 Rub its belly in little circles.\n"
     "\u2022 Poke its scythe to see it swing.\n"
     "\u2022 Touch its hand and it holds it up: tap the raised hand quickly for a high five.\n\n"
     "Each bit of fuss fills the heart bar, Murkle's energy. While the game is closed Murkle "
     "spends that energy reaping souls for you, so a full bar pays more when you come back.\n\n"
     "Its mood runs from glum to beaming. A happy Murkle holds more energy; a long time away "
     "makes it sad, and fussing cheers it up again. Tap the heart bar to see its energy, mood "
     "and rank. Left alone it yawns and falls asleep: a touch wakes it."},
    {"HelpDress",
     "Dressing",
     "CustPage",
     "dress",
     {0.55f, 0.5f, 0.95f, 1},
     "Press Customise on the main screen to dress Murkle up.\n\n"
     "Choose a place to wear something (skull, hat, horns, glasses, neck, wings or scythe) and "
     "tap an item to try it on. Items cost coins or gems; once bought, an item is yours to wear "
     "whenever you like.\n\n"
     "You can also give Murkle's eyes a new colour and pick the background it floats in front "
     "of. Coins come from reaping and minigames, gems from long reaping and quests."},
    {"HelpSets",
     "Sets",
     "SetsPage",
     "sets",
     {0.98f, 0.72f, 0.3f, 1},
     "Every item belongs to a set: skulls, horns, scythes and wings come in families from "
     "common to rare, and there are sets of hats, neckwear and more.\n\n"
     "Press Sets to browse them. Each set shows its items and which of them you own.\n\n"
     "Dress Murkle in the matching items of a set for the finest look."},
    {"HelpMinigames", "Minigames", "MiniPage", "minigames", {0.4f, 0.8f, 0.7f, 1}, MinigamesText()},
    {"HelpPlay",
     "Playing",
     "PlayPage",
     "play",
     {0.45f, 0.65f, 0.98f, 1},
     "Press Toys to play with Murkle.\n\n"
     "Drag a toy or a treat from the list to Murkle: it catches balls, munches snacks, enjoys "
     "a good brush and punches the sandbag.\n\n"
     "Playing cheers Murkle up and fills its energy, just like patting it."},
    {"HelpQuests",
     "Quests",
     "QustPage",
     "quests",
     {0.8f, 0.55f, 0.9f, 1},
     "Quests give Murkle goals and rewards. Press Quests to see them.\n\n"
     "\u2022 Daily quests: three goals of their own, there until you finish them.\n"
     "\u2022 Rank quests: a ladder of goals; some rewards open the next rank's quests.\n\n"
     "Set one rank quest active: only the active rank quest and the daily quests count your "
     "progress. When a quest is done, press Claim to collect its reward: coins, gems or new "
     "items."},
}};

// ---- icons: white on clear, so each tile's colour shows through ----

// Fills where inside(point) holds within lo..hi, four samples a pixel for soft edges.
template <class Inside>
void FillWhere(PictureCanvas& c, glm::vec2 lo, glm::vec2 hi, const glm::vec4& color,
               Inside inside) {
    // The box is cut to the canvas, so a shape may reach past the picture's edge. A box whose lo
    // is above its hi paints nothing.
    for (int y = std::max(0, static_cast<int>(lo.y));
         y <= std::min(c.height() - 1, static_cast<int>(hi.y)); ++y)
        for (int x = std::max(0, static_cast<int>(lo.x));
             x <= std::min(c.width() - 1, static_cast<int>(hi.x)); ++x) {
            int hits = 0;
            for (float sy : {0.25f, 0.75f})
                for (float sx : {0.25f, 0.75f})
                    hits +=
                        inside(glm::vec2(static_cast<float>(x) + sx, static_cast<float>(y) + sy))
                            ? 1
                            : 0;
            // The share of samples inside becomes the strength of the blend: two hits out of four
            // give 0.5.
            if (hits > 0) c.Blend(x, y, color, static_cast<float>(hits) * 0.25f);
        }
}

// Any winding: a point is inside when a ray from it crosses the outline an odd number of times.
void FillPolygon(PictureCanvas& c, const std::vector<glm::vec2>& points, const glm::vec4& color) {
    // The box starts inside out, so the first point sets both corners. With no points it stays
    // that way, and FillWhere never calls the test below.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    FillWhere(c, lo, hi, color, [&](glm::vec2 q) {
        bool in = false;
        // j trails i by one and starts at the last point, so the edge that closes the outline is
        // tested too.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 a = points[i], b = points[j];
            // The first half asks whether the edge's ends lie on different sides of the ray, which
            // also means b.y - a.y is not zero in the division. For an edge from (0, 0) to (10,
            // 10) and the point (2, 5), the edge crosses at x = 5, to the right of 2, so in flips.
            if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    });
}

// Stamps circles one pixel apart, which gives the line round ends that reach half its width past
// both points. At least one step is taken, so from and to may be equal without dividing by zero.
void Line(PictureCanvas& c, glm::vec2 from, glm::vec2 to, float width, const glm::vec4& color) {
    const float steps = std::max(1.0f, glm::length(to - from));
    for (float i = 0; i <= steps; i += 1.0f)
        c.FillCircle(glm::mix(from, to, i / steps), width * 0.5f, color, 1.2f);
}

// Ten points, 36 degrees apart, starting straight up, since y grows upward in these pictures. Even
// ones lie on the outer radius and odd ones on the inner, in the order FillPolygon needs to join
// them.
std::vector<glm::vec2> Star(glm::vec2 at, float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = glm::half_pi<float>() + static_cast<float>(i) * glm::pi<float>() / 5.0f;
        points.push_back(at + (i % 2 == 0 ? outer : inner) * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

const glm::vec4 White{1.0f};
const glm::vec4 Shade{0.72f, 0.72f, 0.78f, 1.0f};

// The curve starts in the notch and runs once round. At t = 0, y is 13 - 5 - 2 - 1 = 5, which
// lands at 66 + 16 = 82; at half way y is -17, which puts the tip near 11.6. The widest points are
// 51.2 to each side of 64, so the heart stays within the 128 pixels.
void PaintCare(PictureCanvas& c) {  // a heart
    std::vector<glm::vec2> outline;
    for (int i = 0; i < 96; ++i) {
        const float t = glm::two_pi<float>() * static_cast<float>(i) / 96.0f;
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        outline.push_back(glm::vec2(64, 66) + 3.2f * glm::vec2(x, y));
    }
    FillPolygon(c, outline, White);
}

// The brim and the crown overlap between 34 and 40 so that no gap shows. The band comes last
// because it lies over the crown.
void PaintDress(PictureCanvas& c) {  // a top hat
    c.FillRoundedRect({16, 22}, {112, 40}, 9, White, 1.5f);
    c.FillRoundedRect({34, 34}, {94, 110}, 8, White, 1.5f);
    c.FillRoundedRect({34, 44}, {94, 58}, 2, Shade, 1.2f);
}

void PaintSets(PictureCanvas& c) {  // three stars
    FillPolygon(c, Star({64, 74}, 40, 17), White);
    FillPolygon(c, Star({24, 30}, 20, 9), Shade);
    FillPolygon(c, Star({104, 30}, 20, 9), Shade);
}

void PaintMinigames(PictureCanvas& c) {  // a scythe: a long handle, a crescent blade at the top
    Line(c, {40, 10}, {86, 114}, 12, Shade);
    // The blade is what lies inside the first circle but outside the second, which sits lower and
    // to the right. The point (60, 110) is about 59 from the first centre and 77 from the second,
    // so it is painted; (72, 90) is about 55 from the second, so it stays clear. The limit on x
    // ends the blade near the handle.
    FillWhere(c, {0, 60}, {100, 128}, White, [](glm::vec2 p) {
        return glm::distance(p, glm::vec2(72, 52)) < 62.0f &&
               glm::distance(p, glm::vec2(80, 36)) > 60.0f && p.x < 92.0f;
    });
}

void PaintPlay(PictureCanvas& c) {  // a ball with its two seams
    const glm::vec2 centre{64, 64};
    c.FillCircle(centre, 50, White, 1.5f);
    // Each seam is an arc of a circle centred 84 to the side with radius 62, so it comes within 22
    // of the ball's centre. Only points less than 46 from the centre are stamped, which keeps the
    // 3.5 wide dots within the ball's radius of 50.
    for (float side : {-1.0f, 1.0f})
        for (float a = 0.0f; a < glm::two_pi<float>(); a += 0.005f) {
            const glm::vec2 p =
                centre + glm::vec2(side * 84, 0) + 62.0f * glm::vec2(std::cos(a), std::sin(a));
            if (glm::distance(p, centre) < 46.0f) c.FillCircle(p, 3.5f, Shade, 1.2f);
        }
}

void PaintQuests(PictureCanvas& c) {  // a list with ticks
    c.FillRoundedRect({22, 10}, {106, 118}, 12, White, 1.5f);
    const glm::vec4 ink{0.4f, 0.36f, 0.5f, 1};
    // Three rows from the top down, at y = 88, 60 and 32. The first two strokes of a row meet at
    // (44, y - 8) to form the tick, and the third is the line of writing.
    for (int i = 0; i < 3; ++i) {
        const float y = 88.0f - 28.0f * static_cast<float>(i);
        Line(c, {36, y}, {44, y - 8}, 6, ink);
        Line(c, {44, y - 8}, {56, y + 8}, 6, ink);
        Line(c, {64, y}, {94, y}, 6, Shade);
    }
}

void PaintClose(PictureCanvas& c) {
    Line(c, {36, 36}, {92, 92}, 14, White);
    Line(c, {36, 92}, {92, 36}, 14, White);
}

// Painted when first drawn: a run that never opens the panel never paints them.
void PaintPictures() {
    engine::render::Pictures& pictures = engine::render::Pictures::Shared();
    // The close icon is registered last, so when it is known the topic icons are known as well.
    // Keep it last if more pictures are added.
    if (pictures.Known(CloseIcon)) return;  // registered already
    // In the same order as Topics, since the loop pairs them by index.
    const std::array<void (*)(PictureCanvas&), 6> painters = {
        PaintCare, PaintDress, PaintSets, PaintMinigames, PaintPlay, PaintQuests};
    for (size_t i = 0; i < Topics.size(); ++i)
        pictures.RegisterPainter(std::string(IconPath) + Topics[i].icon, 128, 128, painters[i]);
    pictures.RegisterPainter(CloseIcon, 128, 128, PaintClose);
}

// ---- opening ----

// Opens the panel's animation whenever it is shown, back on the topic menu after the first time.
class HelpPanelOpener : public engine::Component {
protected:
    void Start() override { started_ = true; }
    void OnEnable() override {
        // Pairs with the "Close" trigger that the close button sets. Closing leaves the open page
        // as it was, which is why a later showing has to go back to page 0.
        if (auto* animator = gameObject().GetComponent<engine::anim::Animator>())
            animator->SetTrigger("Open");
        // Before its first frame the pages are still as built, and the menu has not listed them.
        if (started_)
            if (auto* navi = gameObject().GetComponent<HelpMenuNavi>()) navi->OpenPage(0);
    }

private:
    bool started_ = false;
};

// A page has no size of its own: it stretches over the card and follows the card's size.
engine::ui::RectTransform* Page(engine::Transform* card, const char* name) {
    engine::ui::RectTransform* page = engine::ui::CreateElement(card, name, {0, 0});
    page->StretchToParent();
    return page;
}

// An icon sits on top of its button, so it must not take the touches meant for it.
engine::ui::Image* Icon(engine::Transform* parent, const std::string& picture, glm::vec2 size) {
    auto* icon = engine::ui::CreateImage(parent, "Icon", picture, size);
    icon->raycastTarget = false;
    return icon;
}

}  // namespace

// Builds the panel and returns it hidden; activating it runs HelpPanelOpener, which starts the
// opening animation. The pictures are registered before any icon names them, and the navigation
// component is added before the buttons whose listeners use it.
engine::GameObject* BuildHelpPanel(engine::Transform* parent) {
    PaintPictures();
    const engine::ui::Style& style = engine::ui::Style::Current();
    auto* card = engine::ui::CreatePanel(parent, "HelpPanel", CardSize);
    Place(card, {0.5f, 0.5f}, {0, -70});
    engine::GameObject& panel = card->gameObject();
    engine::Transform* c = &card->transform();
    AnimatePanel(panel, /*startShown=*/false);
    auto* closer = panel.AddComponent<DeactivateObject>();
    // The panel closes itself, so the component and the object it puts away are on the same
    // object.
    closer->objectToClose = &panel;
    auto* navi = panel.AddComponent<HelpMenuNavi>();
    panel.AddComponent<HelpPanelOpener>();
    engine::ObjectRef<HelpMenuNavi> naviRef(navi);
    // Makes a click listener for one page: 0 is the topic menu and 1 to 6 are the topics. The
    // number is held by value, so each button keeps its own, and the reference is checked at the
    // click in case the component has gone.
    auto open = [naviRef](int32_t page) {
        return [naviRef, page] {
            if (HelpMenuNavi* n = naviRef.get()) n->OpenPage(page);
        };
    };

    // The topic menu.
    engine::ui::RectTransform* menu = Page(c, "ButtonMenu");
    // Held by its right end, clear of the close button: a longer title grows to the left.
    auto* title = Label(&menu->transform(), "Title", "How to Play", style.titleFontSize,
                        {0.5f, 1.0f}, {280, -100}, {580, 100});
    title->bold = true;
    // With the pivot at the right, the 280 given above places the title's right end, at 480 + 280
    // = 760 of the card's 960. A title 755 wide then starts 5 in from the left edge.
    title->gameObject().GetComponent<engine::ui::RectTransform>()->pivot.x = 1.0f;
    GrowToText(title, 755.0f);
    auto* hint = Label(&menu->transform(), "Hint", "Tap a topic to learn about it",
                       style.smallFontSize, {0.5f, 1.0f}, {0, -175}, {800, 56});
    hint->color = {style.textColor.r, style.textColor.g, style.textColor.b, 0.7f};
    GrowToText(hint, 900.0f);
    // Grows upward from its foot into the room over it.
    auto* footer = Label(&menu->transform(), "Footer",
                         "Murkle reaps souls while you are away. Come back often to collect them!",
                         style.smallFontSize, {0.5f, 0.0f}, {0, 200}, {820, 110});
    footer->color = {style.textColor.r, style.textColor.g, style.textColor.b, 0.7f};
    footer->gameObject().GetComponent<engine::ui::RectTransform>()->pivot.y = 0.0f;
    // The foot is 200 above the card's bottom, so a footer 200 tall ends at 400. The last row of
    // tiles ends at 420, which leaves 20 between them. Check this sum when changing the tiles'
    // size or rows.
    GrowToText(footer, 900.0f, true)->tallest = 200.0f;
    for (size_t i = 0; i < Topics.size(); ++i) {
        const Topic& topic = Topics[i];
        // Two columns: even topics go left at -220 and odd ones right at 220, which leaves 40
        // between the tiles.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (TileSize.x * 0.5f + 20.0f);
        // The whole-number division puts two topics in a row, so the rows lie at -400, -760 and
        // -1120.
        const float y = -400.0f - static_cast<float>(i / 2) * (TileSize.y + 40.0f);
        auto* tile =
            engine::ui::CreateButton(&menu->transform(), topic.button, topic.label, TileSize);
        Place(tile, {0.5f, 1.0f}, {x, y});
        tile->gameObject().GetComponent<engine::ui::Image>()->color = topic.color;
        // Relies on the button having a child called "Label". The words move to the tile's foot,
        // where they take up 21 to 91 above the edge; the icon ends 125 above it, so the two do
        // not touch.
        auto* label =
            tile->transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>();
        Place(label, {0.5f, 0.0f}, {0, 56})->sizeDelta = {TileSize.x - 40, 70};
        GrowToText(label, TileSize.x - 10);
        Place(Icon(&tile->transform(), std::string(IconPath) + topic.icon, {160, 160}),
              {0.5f, 1.0f}, {0, -115});
        // One is added because page 0 is the menu.
        tile->onClick.AddListener(open(static_cast<int32_t>(i) + 1));
        ClickSound(tile);
    }

    // One page a topic.
    std::array<engine::ObjectRef<engine::GameObject>*, 6> pages = {
        &navi->CarePage, &navi->CustPage, &navi->SetsPage,
        &navi->MiniPage, &navi->PlayPage, &navi->QustPage};
    // The list of the navigation's page fields above must keep the order of Topics, or a tile
    // would open another topic's page.
    for (size_t i = 0; i < Topics.size(); ++i) {
        const Topic& topic = Topics[i];
        engine::ui::RectTransform* page = Page(c, topic.page);
        engine::Transform* p = &page->transform();
        auto* badge = engine::ui::CreatePanel(p, "Badge", {150, 150});
        Place(badge, {0.5f, 1.0f}, {0, -120});
        badge->color = topic.color;
        // Half the badge's side, which makes it a circle.
        badge->cornerRadius = 75.0f;
        badge->shadow = style.buttonShadow;
        Place(Icon(&badge->transform(), std::string(IconPath) + topic.icon, {110, 110}),
              {0.5f, 0.5f}, {0, 0});
        auto* pageTitle = Label(p, "Title", topic.label, style.titleFontSize, {0.5f, 1.0f},
                                {0, -260}, {800, 100});
        pageTitle->bold = true;
        GrowToText(pageTitle, 900.0f);
        // The words scroll in the room from under the title down to the back button, whatever
        // the card's height, so larger type never has to shrink to fit.
        engine::ui::ScrollRect* scroll =
            engine::ui::CreateScrollView(p, "TextScroll", {880, 940}, true);
        // The view needs no background of its own, so its image is made clear and the card shows
        // through.
        scroll->gameObject().GetComponent<engine::ui::Image>()->color = glm::vec4(0.0f);
        scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
        auto* view = scroll->gameObject().GetComponent<engine::ui::RectTransform>();
        Place(view, {0.5f, 1.0f}, {0, -330});
        // Place put both anchors at the top; lowering the minimum to the bottom makes the height
        // follow the card. This has to come after Place, which would set the two anchors equal
        // again.
        view->anchorMin = {0.5f, 0.0f};
        view->pivot.y = 1.0f;
        // The view starts 330 below the top and ends 200 above the bottom, so on a card 1700 tall
        // it is 1170 high. The back button reaches up to 110 + 65 = 175, which leaves 25 free.
        view->sizeDelta.y = -330.0f - 200.0f;
        if (auto* stack =
                scroll->content->gameObject().GetComponent<engine::ui::VerticalLayoutGroup>()) {
            stack->padding = {20, 20, 0, 0};
            // The label below is created without a box, so the layout group has to give it its
            // width and height.
            stack->childControlWidth = stack->childForceExpandWidth = true;
            stack->childControlHeight = true;
        }
        auto* body = engine::ui::CreateLabel(&scroll->content->transform(), "Text", topic.text,
                                             style.smallFontSize * 1.05f);
        body->hAlign = engine::render::HAlign::Left;
        body->vAlign = engine::render::VAlign::Top;
        auto* back = engine::ui::CreateButton(p, "HelpBack", "Back", {340, 130});
        Place(back, {0.5f, 0.0f}, {0, 110});
        back->gameObject().GetComponent<engine::ui::Image>()->color = style.secondaryButtonColor;
        back->gameObject().GetComponent<engine::ui::Image>()->cornerRadius = 65.0f;
        back->onClick.AddListener(open(0));
        ClickSound(back);
        *pages[i] = &page->gameObject();
        // Pages start hidden with only the menu showing, which is the state the first opening
        // relies on.
        page->gameObject().SetActive(false);
    }
    // The navigation needs the menu as well as the pages, as it is what page 0 stands for.
    navi->ButtonMenu = &menu->gameObject();
    BuildExtrasPage(c, &menu->gameObject());

    // Put away from any page: the close animation, then hidden, and the main screen again.
    auto* close = engine::ui::CreateButton(c, "HelpClose", "", glm::vec2(ThumbSide));
    Place(close, {1.0f, 1.0f}, {-90, -90});
    close->gameObject().GetComponent<engine::ui::Image>()->color = style.secondaryButtonColor;
    close->gameObject().GetComponent<engine::ui::Image>()->cornerRadius = ThumbSide * 0.5f;
    Place(Icon(&close->transform(), CloseIcon, glm::vec2(ThumbSide * 0.55f)), {0.5f, 0.5f}, {0, 0});
    engine::ObjectRef<DeactivateObject> closerRef(closer);
    // Does nothing at all if the panel has gone. Otherwise the animation is triggered first, then
    // the closer is started to put the panel away, and the main screen is asked for if there is a
    // state controller.
    close->onClick.AddListener([closerRef] {
        DeactivateObject* d = closerRef.get();
        if (!d) return;
        if (auto* animator = d->gameObject().GetComponent<engine::anim::Animator>())
            animator->SetTrigger("Close");
        d->StartAnimClose();
        if (GUIStateController* gui = GUIStateController::Instance()) gui->SetToMainScreen();
    });
    ClickSound(close);
    // Hidden only once everything is built and wired.
    panel.SetActive(false);
    return &panel;
}

}  // namespace murkle::content::ui
