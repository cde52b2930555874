// The main screen: the energy bar at the top, the coin and gem counters that pop in when a
// menu needs them, the row of main buttons at the bottom, and the state machine with its
// references. Menus built in their own files are hung under the same safe area.
#include <algorithm>
#include <vector>

#include "content/customisation.h"
#include "content/interface.h"
#include "engine/render/render.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/customisation/customisation.h"
#include "game/interface/interface.h"
#include "game/pet/pet.h"
#include "game/quests/quests.h"

namespace murkle::content::ui {

namespace {

using engine::ui::Button;
using engine::ui::Style;
using State = GUIStateController::State;

// Shows a control only in some interface states: the help button on the main screen, the
// return control on the menus screen while none of the menus with a close of their own is open.
class ShownInStates : public engine::Component {
public:
    using Rule = bool (*)(const GUIStateController&, const ShownInStates&);
    // The control being switched. It is a separate object from the one carrying this component,
    // because a component on a hidden object would get no updates and could never show it again.
    engine::ObjectRef<engine::GameObject> target;
    Rule when = nullptr;
    // Left empty, this list makes AnyOwnMenuOpen return false. Only the return control has it
    // filled, at the end of BuildMainScreen.
    std::vector<engine::ObjectRef<engine::GameObject>> ownMenus;

    bool AnyOwnMenuOpen() const {
        // Empty references are skipped, and activeInHierarchy makes a menu under a hidden parent
        // count as closed even if its own flag is still on.
        return std::any_of(ownMenus.begin(), ownMenus.end(),
                           [](const auto& menu) { return menu && menu->activeInHierarchy(); });
    }

protected:
    void Update() override {
        const GUIStateController* gui = GUIStateController::Instance();
        // With no controller or no rule the answer is false, so the target is hidden rather than
        // left as it was.
        const bool show = gui && when && when(*gui, *this);
        // The rule is asked on each update, but SetActive is called only when the answer differs
        // from the target's own flag.
        if (target && target->activeSelf() != show) target->SetActive(show);
    }
};

// On the main screen while it is not faded out for want of a touch.
bool OnMainScreen(const GUIStateController& gui, const ShownInStates&) {
    return gui.currState == State::MAIN && !gui.fadedUI;
}

// Pressing Quests, for example, sets MENUS and opens a panel from the list, so this is false. If
// that panel goes inactive while the state is still MENUS, it turns true and the Back button
// appears.
bool AwaitingItsMenu(const GUIStateController& gui, const ShownInStates& control) {
    return gui.currState == State::MENUS && !control.AnyOwnMenuOpen();
}

// The component goes on the holder, which must stay active for as long as the target may need to
// come back. One holder can carry several: the safe area has one for the help button and one for
// the return control. The result is handed back so the caller can fill ownMenus.
ShownInStates* ShowIn(engine::Transform* holder, engine::GameObject& target,
                      ShownInStates::Rule when) {
    auto* control = holder->gameObject().AddComponent<ShownInStates>();
    control->target = &target;
    control->when = when;
    return control;
}

void BackToMain() {
    GUIStateController* gui = GUIStateController::Instance();
    if (!gui) return;
    // This step is optional: a missing game control, loader, pet or animator skips only the
    // parameter reset, and the interface still returns to MAIN below.
    if (GameControl* gc = GameControl::Instance(); gc && gc->customLoader)
        if (MurkleAnimationController* pet = gc->customLoader->murkleAnimController.get())
            if (pet->anim) pet->anim->SetFloat("PlayMenu", 0.0f);
    gui->SetState(State::MAIN);
    gui->ShiftCurrencyDisplay(false);
    gui->MotivationBarFade(false);
}

// An icon button with its name underneath.
Button* IconButton(engine::Transform* parent, const char* name, const char* label, const char* icon,
                   float size, glm::vec4 color) {
    // The button's own text is left empty, since the caption is a separate label that hangs below
    // the disc.
    auto* button = engine::ui::CreateButton(parent, name, "", {size, size});
    auto* image = button->gameObject().GetComponent<engine::ui::Image>();
    image->color = color;
    // Half the side turns the square into a disc: a 150 button gets a radius of 75.
    image->cornerRadius = size * 0.5f;
    auto* picture =
        engine::ui::CreateImage(&button->transform(), "Icon", icon, {size * 0.62f, size * 0.62f});
    // Touches on the picture must fall through to the button behind it.
    picture->raycastTarget = false;
    Place(picture, {0.5f, 0.5f}, {0, 4});
    // The caption box is 20 wider than the button. For the 150 buttons that is 170, exactly the
    // distance between Customise at -410 and Toys at -240, so their boxes meet without
    // overlapping. Moving the buttons closer or widening the box breaks this.
    auto* text = engine::ui::CreateLabel(&button->transform(), "Caption", label, 34.0f);
    text->bold = true;
    text->outline = Style::Current().labelOutline;
    // As wide as the gap to the neighbours allows, so larger type or longer words are fitted
    // between them rather than running into the next name.
    text->gameObject().GetComponent<RectTransform>()->sizeDelta = {size + 20, 60};
    Place(text, {0.5f, 0.0f}, {0, -36});
    ClickSound(button);
    return button;
}

engine::GameObject* BuildCounters(engine::Transform* safe, GUIStateController& gui) {
    auto* holder = engine::ui::CreateElement(safe, "CurrencyDisplay", {660, 120});
    Place(holder, {0.5f, 1.0f}, {0, -100});
    struct Counter {
        const char* name;
        const char* icon;
        float x;
        // Points at the controller's own reference, so the loop below can store each new text
        // straight into the matching field.
        engine::ObjectRef<engine::ui::Text>* label;
    };
    const Counter counters[] = {{"Coins", Icons::Coin, -165, &gui.soulsCurrencyDisplay},
                                {"Gems", Icons::Gem, 165, &gui.gemsCurrencyDisplay}};
    for (const Counter& c : counters) {
        // Each pill is 310 wide and centred 165 from the middle, so the two span -320 to -10 and
        // 10 to 320, with a gap of 20 inside the 660 holder.
        auto* pill = engine::ui::CreatePanel(&holder->transform(), c.name, {310, 110});
        Place(pill, {0.5f, 0.5f}, {c.x, 0});
        pill->cornerRadius = 55;
        pill->raycastTarget = false;
        auto* icon = engine::ui::CreateImage(&pill->transform(), "Icon", c.icon, {110, 110});
        icon->raycastTarget = false;
        // Centred 40 in from the pill's left edge and 110 wide, the icon sticks out 15 past that
        // edge.
        Place(icon, {0.0f, 0.5f}, {40, 0});
        auto* text = engine::ui::CreateLabel(&pill->transform(), "Amount", "0",
                                             Style::Current().bodyFontSize);
        text->bold = true;
        text->gameObject().GetComponent<RectTransform>()->sizeDelta = {190, 100};
        Place(text, {0.5f, 0.5f}, {45, 0});
        *c.label = text;
    }
    gui.currencyDispAnim = AnimatePanel(holder->gameObject(), false, true);
    return &holder->gameObject();
}

// The energy bar's backing hugs the bar, whose length follows the pet's mood: a sad pet's short
// bar sits beside the heart, not adrift in an empty card.
class HugBar : public engine::Component {
public:
    engine::ObjectRef<engine::ui::RectTransform> bar;
    // Must agree with the offset of 40 in LateUpdate. For a bar of length L the card is L + 220
    // wide, which leaves L / 2 + 110 + 40 - L / 2 = 150 on the heart's side and 70 on the other,
    // whatever L is.
    static constexpr float Beside = 220.0f;  // the heart and the margins

protected:
    // Runs late so that a bar length set during Update is matched in the same frame. The 700 width
    // given at building is replaced here: a 450 bar makes the card 670.
    void LateUpdate() override {
        auto* own = gameObject().GetComponent<RectTransform>();
        RectTransform* b = bar.get();
        if (!own || !b) return;
        own->sizeDelta.x = b->sizeDelta.x + Beside;
        b->anchoredPosition.x = 40.0f;  // just right of the heart, whatever the length
    }
};

engine::GameObject* BuildMotivationBar(engine::World& world, engine::Transform* safe,
                                       GUIStateController& gui) {
    auto* bar = engine::ui::CreateButton(safe, "Energy", "", {700, 130});
    Place(bar, {0.5f, 1.0f}, {0, -240});
    auto* card = bar->gameObject().GetComponent<engine::ui::Image>();
    card->color = Style::Current().panelColor;
    card->cornerRadius = 65;
    auto* fill = engine::ui::CreateFillBar(&bar->transform(), "EnergyBar", {450, 50});
    Place(fill, {0.5f, 0.5f}, {30, 0});
    auto* heart = engine::ui::CreateImage(&bar->transform(), "Heart", Icons::Heart, {110, 110});
    heart->raycastTarget = false;
    Place(heart, {0.0f, 0.5f}, {20, 6});
    bar->gameObject().AddComponent<HugBar>()->bar =
        fill->gameObject().GetComponent<RectTransform>();
    auto* motivation = bar->gameObject().AddComponent<MotivationBar>();
    motivation->motivationBar = fill;
    engine::ObjectRef<MotivationBar> ref(motivation);
    // The listener holds a checked reference instead of a bare pointer, so a press does nothing
    // once the component is gone.
    bar->onClick.AddListener([ref] {
        if (MotivationBar* m = ref.get()) m->OpenMotivationMenu();
    });
    ClickSound(bar);

    // The hearts rise from the end of the fill, in front of the pet.
    engine::GameObject* hearts = world.CreateObject("EnergyHearts");
    auto* particles = hearts->AddComponent<engine::render::ParticleSystem>();
    // Nothing is emitted on creation; the system is handed to the motivation component below,
    // which holds the control over it.
    particles->playOnAwake = false;
    particles->looping = true;
    particles->duration = 1.0f;
    particles->emissionRate = 14.0f;
    // A ceiling with room to spare: 14 hearts a second living at most 1.1 seconds gives about 15
    // at once. Raise it if the rate or lifetime grows much.
    particles->maxParticles = 40;
    particles->picture = Icons::Heart;
    particles->startLifetime = {0.7f, 1.1f};
    particles->startSpeed = {0.6f, 1.2f};
    particles->startSize = {0.18f, 0.28f};
    particles->spreadAngle = 35.0f;
    particles->sizeOverLife.keys = {{0.0f, 0.6f}, {0.3f, 1.0f}, {1.0f, 0.4f}};
    // Opaque for the first 70% of a heart's life, then fading out: one that lives a second starts
    // to fade at 0.7.
    particles->colorOverLife.keys = {
        {0.0f, glm::vec4(1)}, {0.7f, glm::vec4(1)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
    motivation->heartParticleControl = particles;
    // Starts shown, unlike the counters and the button row.
    gui.motivationBarAnim = AnimatePanel(bar->gameObject(), true, true);
    return &bar->gameObject();
}

engine::GameObject* BuildMainButtons(engine::Transform* safe, GUIStateController& gui) {
    auto* row = engine::ui::CreateElement(safe, "MainButtons", {1040, 300});
    Place(row, {0.5f, 0.0f}, {0, 200});
    struct Entry {
        const char* name;
        const char* label;
        const char* icon;
        float x, y, size;
        glm::vec4 color;
        // A plain function pointer, so the lambdas in the table can capture nothing; the
        // controller is passed in at the press.
        void (*press)(GUIStateController&);
    };
    const glm::vec4 violet = Style::Current().secondaryButtonColor;
    const glm::vec4 pumpkin = Style::Current().buttonColor;
    static const Entry Entries[] = {
        {"Customise", "Customise", Icons::Customise, -410, -10, 150, violet,
         [](GUIStateController& g) { g.OpenCustomisationMenu(); }},
        {"Toys", "Toys", Icons::Toys, -240, -10, 150, violet,
         [](GUIStateController& g) { g.OpenToysMenu(); }},
        {"Reap", "Reap", Icons::Reap, 0, 20, 210, pumpkin,
         [](GUIStateController& g) { g.SetToReap(); }},
        {"Quests", "Quests", Icons::Quests, 240, -10, 150, violet,
         [](GUIStateController& g) {
             // The state changes before the panel is looked up. If there is no panel, the
             // interface still enters MENUS, where the return control offers the way out.
             g.SetToMenuPanel();
             if (QuestsPanel* panel = QuestsPanel::Instance()) panel->SetMenuStatus(true);
         }},
        {"Sets", "Sets", Icons::Sets, 410, -10, 150, violet,
         [](GUIStateController& g) {
             g.SetToMenuPanel();
             if (SetsPanel* panel = SetsPanel::Instance()) {
                 panel->TurnOnMenu();
                 panel->SetQuestMenu(true);
             }
         }},
    };
    engine::ObjectRef<GUIStateController> ref(&gui);
    auto* spread = row->gameObject().AddComponent<SpreadByNames>();
    for (const Entry& e : Entries) {
        Button* button = IconButton(&row->transform(), e.name, e.label, e.icon, e.size, e.color);
        RectTransform* at = Place(button, {0.5f, 0.5f}, {e.x, e.y});
        auto* name =
            button->transform().Find("Caption")->gameObject().GetComponent<engine::ui::Text>();
        // Records each button's home position and caption width as laid out here, so it must
        // follow Place. Customise gives -410 and 170, Reap 0 and 230.
        spread->slots.push_back(
            {at, name, e.x, name->gameObject().GetComponent<RectTransform>()->sizeDelta.x});
        auto press = e.press;
        button->onClick.AddListener([ref, press] {
            if (GUIStateController* g = ref.get()) press(*g);
        });
    }
    // Hidden until the main screen is first reached, when it opens.
    gui.mainCanvas = &row->gameObject();
    AnimatePanel(row->gameObject(), false, true);
    row->gameObject().SetActive(false);
    return &row->gameObject();
}

// The help button sits with the settings gear at the top.
void BuildHelpButton(engine::Transform* safe, GUIStateController& gui, engine::GameObject* help) {
    Button* button =
        IconButton(safe, "Help", "", Icons::Help, ThumbSide, Style::Current().secondaryButtonColor);
    // Only the alpha changes; the colour from the style stays.
    button->gameObject().GetComponent<engine::ui::Image>()->color.a = 0.9f;
    Place(button, {0.0f, 1.0f}, {95, -100});
    engine::ObjectRef<GUIStateController> ref(&gui);
    // The page may be null. A press then only enters the menus state, and the return control leads
    // back.
    engine::ObjectRef<engine::GameObject> page(help);
    button->onClick.AddListener([ref, page] {
        if (GUIStateController* g = ref.get()) g->SetToMenuPanel();
        if (engine::GameObject* p = page.get()) p->SetActive(true);
    });
    ShowIn(safe, button->gameObject(), OnMainScreen);
}

ShownInStates* BuildReturn(engine::Transform* safe) {
    Button* back = engine::ui::CreateButton(safe, "Return", "Back", {300, 120});
    Place(back, {0.5f, 0.0f}, {0, 120});
    back->onClick.AddListener(BackToMain);
    ClickSound(back);
    // Hidden from the start, so it cannot show before the switch has made its first check.
    back->gameObject().SetActive(false);
    return ShowIn(safe, back->gameObject(), AwaitingItsMenu);
}

}  // namespace

void BuildMainScreen(engine::World& world, engine::Transform* safe, GUIStateController& gui,
                     engine::GameObject* settingsButton, engine::ui::Image* background) {
    PaintInterfaceIcons();
    RegisterIdleScreen();
    gui.idleCanvasTemplate = IdleScreenPath;
    gui.coinParticles = CoinBurstPath;
    gui.gemParticles = GemBurstPath;
    BuildMotivationBar(world, safe, gui);
    BuildMainButtons(safe, gui);
    BuildCounters(safe, gui);
    // Kept until the end, because the menus it has to watch are not built yet.
    ShownInStates* returnControl = BuildReturn(safe);
    gui.settingsButton = settingsButton;
    // Without a settings button, settingButtonAnim is left untouched.
    if (settingsButton) gui.settingButtonAnim = AnimatePanel(*settingsButton, true);

    engine::GameObject* reap = BuildReapMenu(safe);
    if (reap) reap->SetActive(false);
    gui.reapCanvas = reap;
    // No reference is kept, because a watcher built beside this panel opens and closes it as the
    // interface state changes.
    if (engine::GameObject* motivation = BuildMotivationPanel(safe)) motivation->SetActive(false);
    engine::GameObject* help = BuildHelpPanel(safe);
    if (help) help->SetActive(false);
    // Must come after the help panel is built, since the button's listener captures that page.
    BuildHelpButton(safe, gui, help);
    engine::GameObject* quests = BuildQuestsPanel(safe);
    if (quests) quests->SetActive(false);
    engine::GameObject* sets = BuildCustomisationScreens(world, safe);
    // Any of these may be null; AnyOwnMenuOpen passes over empty entries. A new menu with its own
    // close button belongs in this list, or the Back button will show along with it in the menus
    // state.
    returnControl->ownMenus = {help, quests, sets};
    gui.CeremonyController = BuildCeremony(safe, background);
}

}  // namespace murkle::content::ui
