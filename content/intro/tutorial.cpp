// The tutorial's content: the tutorial wired to the main screen's buttons, a hint holder per
// section (the hand and caption of each step), the final panel with its "TutorialDone" button,
// and the "Skip tutorial" switch in the settings panel.
#include <array>

#include "content/interface.h"
#include "content/intro.h"
#include "content/intro/intro_internal.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "game/core/game_control.h"
#include "game/customisation/customisation.h"
#include "game/interface/interface.h"
#include "game/intro/intro.h"
#include "game/play/play.h"

namespace murkle::content::first_run {

namespace {

using engine::anim::ClipBuilder;
using engine::anim::Interpolation;
using engine::ui::Style;

// Wires the tutorial to the screens that are already built and adds its own interface.
// BuildTutorial finds or makes the Tutorial, hands it the buttons it refers to, then creates a
// hint holder per section, the final panel and the skip switch. SectionSteps and
// SectionHintAnimation must agree on the state names, since a trigger such as Step1 picks the
// state and HintPointer looks up the words and target by that state's name. The main screen, the
// menus and the settings panel have to exist before this runs, because they are found by type or
// name.
constexpr float CaptionY = -420.0f;  // under the energy bar

// The category buttons in the order the tutorial's category tables use: the horns at 3.
constexpr std::array<const char*, 11> CategoryOrder = {"Skulls",  "Hats",   "Glasses",    "Horns",
                                                       "Scythes", "Neck",   "Wings",      "Pins",
                                                       "OffHand", "Cloaks", "Backgrounds"};

// What each section's steps point at and say.
std::vector<HintStep> SectionSteps(int section) {
    // A row's state must be one of Step0 to Step4, the states SectionHintAnimation creates;
    // section 1 uses all five. Targets are object names that are looked up while the hint shows,
    // so renaming a button or a body part loses the hand there.
    switch (section) {
        case 0:
            return {{"Step0", "Head", "Hold a finger on your Murkle's head to pat it"},
                    {"Step1", "Belly", "Now rub its belly", true},
                    {"Step2", "Head", "Pat its head once more"}};
        case 1:
            return {{"Step0", "Customise", "Tap Customise to dress your Murkle"},
                    {"Step1", "Horns", "Open the horns"},
                    {"Step2", Tutorial::TutorialItem, "Pick the horns with the hand on them"},
                    {"Step3", "Buy", "Buy them"},
                    {"Step4", "Back", "Go back to your Murkle"}};
        case 2:
            // The empty target of Step1 shows the caption without a hand, as any toy will do.
            return {{"Step0", "Toys", "Tap Toys to play with your Murkle"},
                    {"Step1", "", "Pick a toy"},
                    {"Step2", "PlayItem", "Throw it to your Murkle"},
                    {"Step3", "Back", "Go back to your Murkle"}};
        case 3:
            return {{"Step0", "Reap", "Tap Reap to go reaping"},
                    {"Step1", "Jump", "Choose a game"},
                    {"Step2", "Play", "Press Play"}};
        default:
            return {};
    }
}

// For less motion the hand rests on the target and pulses instead of bobbing.
engine::anim::ControllerPtr SectionHintAnimation(bool wanted) {
    auto make = [](bool calm) {
        engine::anim::ControllerBuilder b("TutorialHint");
        b.Trigger("Done");
        const auto hidden = ClipBuilder("HintHidden")
                                .Length(0.0f)
                                .Active("Pointer", {{0.0f, false}})
                                .Active("Caption", {{0.0f, false}})
                                .Build();
        // The hand (turned over, pointing down) bobs on the target.
        const auto pointing = ClipBuilder("HintPointing")
                                  .Loop()
                                  .Length(1.2f)
                                  .Active("Pointer", {{0.0f, true}})
                                  .Active("Caption", {{0.0f, true}})
                                  .Curve("Pointer/Hand", "localPosition.y",
                                         {{0.0f, 0.0f}, {0.6f, calm ? 0.0f : -45.0f}, {1.2f, 0.0f}},
                                         Interpolation::Smooth)
                                  .Curve("Pointer/Hand", "color.a",
                                         {{0.0f, 1.0f}, {0.6f, calm ? 0.55f : 1.0f}, {1.2f, 1.0f}},
                                         Interpolation::Smooth)
                                  .Build();
        auto& layer = b.Layer("Base");
        layer.State("Hidden", hidden).Default("Hidden");
        for (int step = 0; step < 5; ++step) {
            const std::string name = "Step" + std::to_string(step);
            b.Trigger(name);
            layer.State(name, pointing);
            layer.AnyTransition(name).When(name);
        }
        layer.AnyTransition("Hidden").When("Done");
        return b.Build();
    };
    static const engine::anim::ControllerPtr lively = make(false), still = make(true);
    return wanted ? still : lively;
}

// The first object of that name anywhere under root (itself included), shown or hidden.
engine::GameObject* FindUnder(engine::Transform& root, std::string_view name) {
    // The search goes depth first: a match deep inside the first child is returned before a direct
    // second child of the same name.
    if (root.gameObject().name == name) return &root.gameObject();
    for (engine::Transform* child : root.children())
        if (engine::GameObject* found = FindUnder(*child, name)) return found;
    return nullptr;
}

// The first control of that name in the scene, shown or hidden.
engine::ui::Selectable* FindControl(engine::World& world, std::string_view name) {
    // Asking for a Selectable passes over labels or models that share the name, and the loop goes
    // on to the next object.
    for (const auto& object : world.objects())
        if (!object->destroyed() && object->name == name)
            if (auto* control = object->GetComponent<engine::ui::Selectable>()) return control;
    return nullptr;
}

// The final panel's words follow the step: two pages, each closed by "TutorialDone".
class FinalPanelPages : public engine::Component {
public:
    // Set by BuildFinalPanel; button stays empty if the button has no child called Label, so
    // Update tests both.
    engine::ObjectRef<engine::ui::Text> body, button;

protected:
    void Update() override {
        const Tutorial* tutorial = Tutorial::Instance();
        // Step 0 gives the first page and step 1 or later the second; without a tutorial the first
        // page is used.
        const bool second = tutorial && tutorial->currStep > 0;
        const char* words =
            second ? "While you are away your Murkle reaps souls for you. Come back often to "
                     "collect them, and keep it happy!"
                   : "Your Murkle is wide awake and loves you already. Pat it, dress it, play "
                     "with it and reap souls together.";
        // The text is assigned only when it differs, so an unchanged page is not rewritten at each
        // update.
        if (body && body->text != words) body->text = words;
        const char* label = second ? "Let's go!" : "Next";
        if (button && button->text != label) button->text = label;
    }
};

engine::GameObject* BuildFinalPanel(engine::Transform* safe) {
    auto* panel = engine::ui::CreatePanel(safe, "TutorialFinal", {920, 640});
    ui::Place(panel, {0.5f, 0.5f}, {0, 240});
    auto* title = ui::Label(&panel->transform(), "TutorialFinalTitle", "Well done!",
                            Style::Current().titleFontSize, {0.5f, 1.0f}, {0, -100}, {840, 120});
    title->bold = true;
    ui::GrowToText(title, 880.0f);
    // Hung under the title: more lines (larger type, longer words) grow the card downward.
    auto* body = ui::Label(&panel->transform(), "TutorialFinalText", "",
                           Style::Current().bodyFontSize, {0.5f, 1.0f}, {0, -165}, {820, 280});
    body->gameObject().GetComponent<engine::ui::RectTransform>()->pivot.y = 1.0f;
    ui::GrowToText(body, 880.0f, true);
    ui::Flow(panel)->Hangs({title})->Grows(body);
    auto* done = engine::ui::CreateButton(&panel->transform(), "TutorialDone", "Next", {420, 130});
    ui::Place(done, {0.5f, 0.0f}, {0, 110});
    done->onClick.AddListener([] {
        if (Tutorial* tutorial = Tutorial::Instance(); tutorial && !tutorial->tutorialComplete)
            tutorial->AdvanceTutorialStep();
    });
    ui::ClickSound(done);
    auto* pages = panel->gameObject().AddComponent<FinalPanelPages>();
    pages->body = body;
    if (engine::Transform* label = done->transform().Find("Label"))
        pages->button = label->gameObject().GetComponent<engine::ui::Text>();
    panel->gameObject().SetActive(false);
    return &panel->gameObject();
}

// The switch sits in its own row under the sound settings; the panel grows to hold it.
void BuildSkipSwitch(engine::World& world) {
    engine::GameObject* panel = nullptr;
    for (const auto& object : world.objects())
        if (object->name == "SettingsPanel") panel = object.get();
    if (!panel) {
        engine::Log::Warning("There is no settings panel for the tutorial's skip switch.");
        return;
    }
    // The panel opens above the tutorial's final panel and hints, so the switch can be reached
    // in every section.
    panel->transform().SetAsLastSibling();
    auto* rect = panel->GetComponent<engine::ui::RectTransform>();
    rect->sizeDelta.y += 150.0f;
    rect->anchoredPosition.y += 40.0f;
    engine::Transform* p = &panel->transform();
    ui::Label(p, "SkipTutorialLabel", "Skip tutorial", Style::Current().bodyFontSize, {0.5f, 1.0f},
              {-170, -530}, {460, 90});
    engine::ui::Toggle* toggle = engine::ui::CreateToggle(p, "SkipTutorial", false, ui::SwitchSize);
    ui::Place(toggle, {0.5f, 1.0f}, {250, -530});
    auto* skip = toggle->gameObject().AddComponent<ToggleTutorial>();
    skip->toggleObject = toggle;
    engine::ObjectRef<ToggleTutorial> ref(skip);
    toggle->onValueChanged.AddListener([ref](bool on) {
        if (ToggleTutorial* s = ref.get()) s->switchTutorial(on);
    });
}

}  // namespace

void BuildTutorial(engine::World& world) {
    // The stage made the tutorial's object (so the menus can reach it while they are built).
    auto* tutorial = world.FindObjectOfType<Tutorial>(true);
    if (!tutorial) tutorial = world.CreateObject("Tutorial")->AddComponent<Tutorial>();
    GUIStateController* gui = world.FindObjectOfType<GUIStateController>(true);
    if (!gui || !gui->transform().parent()) {
        engine::Log::Warning("The tutorial has no main screen to wire to.");
        return;
    }
    engine::Transform* safe = gui->transform().parent();
    if (engine::GameObject* buttons = gui->mainCanvas.get()) {
        engine::Transform& row = buttons->transform();
        auto button = [&](const char* name) -> engine::GameObject* {
            engine::Transform* t = row.Find(name);
            return t ? &t->gameObject() : nullptr;
        };
        tutorial->customisationButton = button("Customise");
        tutorial->toysButton = button("Toys");
        tutorial->minigameButton = button("Reap");
        tutorial->questPageButton = button("Quests");
        tutorial->setsPageButton = button("Sets");
    }
    tutorial->settingsButton = gui->settingsButton;
    if (engine::GameObject* reap = gui->reapCanvas.get())
        tutorial->reapExitButton = FindUnder(reap->transform(), "Back");
    // The dressing menu's and the toys list's own ways back, shown when their section allows.
    if (const auto* cust = world.FindObjectOfType<CameraOverlayCust>(true))
        if (engine::GameObject* overlay = cust->CustOverlayPanel.get())
            tutorial->custExitButton = FindUnder(overlay->transform(), "Back");
    if (const auto* play = world.FindObjectOfType<CameraOverlayPlay>(true))
        if (engine::GameObject* overlay = play->overlayPanel.get())
            tutorial->playExitButton = FindUnder(overlay->transform(), "Back");
    for (size_t i = 0; i < CategoryOrder.size(); ++i)
        tutorial->custCategoryButtons[i] = FindControl(world, CategoryOrder[i]);

    // The hints sit over the main screen; they take no touches.
    auto* hints = engine::ui::CreateElement(safe, "TutorialHints", {0, 0});
    hints->StretchToParent();
    for (int section = 0; section <= 3; ++section) {
        const std::string key = "Section" + std::to_string(section);
        HintPointer* hint = MakeHint(&hints->transform(), key.c_str(), SectionHintAnimation(false),
                                     SectionSteps(section), CaptionY);
        if (engine::anim::Animator* animator = hint->animator.get())
            ui::FollowMotionSetting(*animator, SectionHintAnimation(false),
                                    SectionHintAnimation(true));
        tutorial->targetAnimators.push_back({key, hint->animator});
    }
    tutorial->finalPanel = BuildFinalPanel(safe);
    hints->transform().SetAsLastSibling();
    BuildSkipSwitch(world);
}

}  // namespace murkle::content::first_run
