// The tutorial: sections of the saved tutorial stage, each of a fixed number of steps. A
// section hides the main-screen buttons the player should not use yet; each step's hint (a
// pointing hand with a caption) plays after a short delay unless the player got there first;
// the screens where the player acts report the step done.
#include "engine/core/log.h"
#include "engine/services/services.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/intro/intro.h"
#include "game/pet/pet.h"

namespace murkle {

namespace {

// Hint delays in seconds, by section and step. Sections 4 and 5 have no hints. "Choose a game"
// (section 3, step 1) shows as the reap menu opens: that step begins with the menu.
struct HintDelay {
    int32_t section, step;
    float seconds;
};
constexpr HintDelay HintDelays[] = {
    {0, 0, 3.5f}, {0, 1, 3.0f}, {0, 2, 3.0f}, {1, 0, 0.5f}, {1, 1, 1.5f},
    {1, 2, 1.0f}, {1, 3, 1.0f}, {1, 4, 1.5f}, {2, 0, 1.5f}, {2, 1, 1.0f},
    {2, 2, 1.0f}, {2, 3, 2.0f}, {3, 0, 0.5f}, {3, 1, 0.0f}, {3, 2, 1.0f},
};
constexpr int32_t LastSection = 5;
// One past LastSection: finishing section 5 counts the saved stage up to this value, so the two
// constants must stay next to each other.
constexpr int32_t Complete = 6;

// Section 1, step 3 gives "Section1Step3". Animators are filed under the section part alone.
std::string HintKey(int32_t section, int32_t step) {
    return "Section" + std::to_string(section) + "Step" + std::to_string(step);
}

void Show(const engine::ObjectRef<engine::GameObject>& object, bool show) {
    // Objects already in the wanted state are left alone, so sections can list buttons freely.
    if (object && object->activeSelf() != show) object->SetActive(show);
}

void PetWobbles() {
    if (MurkleAnimationController* pet = CustomisationLoader::LivePet())
        pet->bobMurkleHeight = true;
}

int32_t& SavedStage() {
    static int32_t none = 0;
    GameControl* gc = GameControl::Instance();
    return gc ? gc->murkleData.tutorialStage : none;
}

bool OwnsTutorialItem() {
    const GameControl* gc = GameControl::Instance();
    if (!gc) return false;
    for (const CustomisationData& category : gc->murkleData.murkleCust)
        for (const ItemStatus& item : category.items)
            if (item.itemName && *item.itemName == Tutorial::TutorialItem && item.isPurchased)
                return true;
    return false;
}

// Whether the player's record holds items in the category a category button is named after.
bool HasItemsIn(const engine::ui::Selectable& button) {
    const GameControl* gc = GameControl::Instance();
    if (!gc) return false;
    const auto& names = CustomisationCatalogue::SlotNames;
    for (size_t slot = 0; slot < names.size() && slot < gc->murkleData.murkleCust.size(); ++slot)
        if (names[slot] == button.gameObject().name)
            return !gc->murkleData.murkleCust[slot].items.empty();
    return false;
}

}  // namespace

Tutorial* Tutorial::Instance() {
    return engine::UniqueInstance<Tutorial>();
}

void Tutorial::Awake() {
    if (engine::UniqueAwake(this)) engine::UniqueAwake(static_cast<PetTutorial*>(this));
}

void Tutorial::AffectionGiven(bool belly) {
    const GameControl* gc = GameControl::Instance();
    if (tutorialComplete || !gc || gc->murkleData.tutorialStage != 0) return;
    if (belly ? currStep == 1 : (currStep == 0 || currStep == 2)) AdvanceTutorialStep();
}

// Called at the head of the methods that use the maps, so it does not matter which of them runs
// first. The maps are filled once; later changes to targetAnimators are not picked up.
void Tutorial::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    animatorList.clear();
    for (const AnimatorHashTable& entry : targetAnimators)
        animatorList[entry.key] = entry.value;
    animTimingStartList.clear();
    for (const HintDelay& d : HintDelays)
        animTimingStartList[HintKey(d.section, d.step)] = d.seconds;
}

void Tutorial::RunStartUp() {
    SetUp();
    // The step is not stored with the stage, so a resumed section begins again at its first step.
    currStep = 0;
    tutorialComplete = SavedStage() >= Complete;
    if (!tutorialComplete) SetStage(SavedStage());
}

engine::anim::Animator* Tutorial::SectionAnimator(int32_t stage) const {
    const auto found = animatorList.find("Section" + std::to_string(stage));
    return found == animatorList.end() ? nullptr : found->second.get();
}

void Tutorial::SetStage(int32_t stage) {
    SetUp();
    if (stage < 0) {
        engine::Log::Warning("Tutorial stage " + std::to_string(stage) +
                             " is not a section; starting from the first.");
        stage = SavedStage() = 0;
    }
    // The settings gear stays in every section: its panel holds the switch that skips the rest.
    Show(settingsButton, true);
    switch (stage) {
        case 0:
            engine::Analytics::Instance().TutorialStart();
            for (auto* hidden :
                 {&customisationButton, &questPageButton, &setsPageButton, &toysButton,
                  &minigameButton, &custExitButton, &reapExitButton, &playExitButton, &finalPanel})
                Show(*hidden, false);
            StartHint(animTimingStartList[HintKey(0, currStep)]);
            break;
        case 1:
            // Resumed after the horns were bought: nothing is left to do in this section (and
            // its steps could never be reported), so it is passed over.
            if (OwnsTutorialItem()) {
                SetStage(++SavedStage());
                return;
            }
            Show(customisationButton, true);
            Show(hornsHand, true);
            for (auto* hidden : {&toysButton, &setsPageButton, &questPageButton, &minigameButton,
                                 &custExitButton, &reapExitButton, &playExitButton, &finalPanel})
                Show(*hidden, false);
            PetWobbles();
            for (size_t i = 0; i < custCategoryButtons.size(); ++i)
                if (engine::ui::Selectable* button = custCategoryButtons[i].get())
                    button->interactable = custTutorial[i];
            break;
        case 2:
        case 3:
            for (auto* hidden : {&customisationButton, &setsPageButton, &questPageButton,
                                 &custExitButton, &reapExitButton, &playExitButton, &finalPanel})
                Show(*hidden, false);
            Show(toysButton, stage == 2);
            Show(minigameButton, stage == 3);
            PetWobbles();
            break;
        case 4:
            SetStage(++SavedStage());
            break;
        case 5:
            for (auto* hidden :
                 {&questPageButton, &setsPageButton, &customisationButton, &toysButton,
                  &minigameButton, &custExitButton, &playExitButton, &finalPanel})
                Show(*hidden, false);
            PetWobbles();
            break;
        default:
            CompleteTutorial();
            break;
    }
}

// The count of reports goes up even when the report is then ignored. A report is taken as the
// current step being done; the caller does not say which one it means.
void Tutorial::AdvanceTutorialStep() {
    SetUp();
    ++stepsReported;
    const int32_t stage = SavedStage();
    // Also keeps the index into tutorialSteps below within the sections.
    if (tutorialComplete || stage < 0 || stage > LastSection) return;
    if (engine::anim::Animator* hint = SectionAnimator(stage)) {
        // A step trigger not yet consumed would otherwise start the hint after the step was done.
        hint->ResetTrigger("Step" + std::to_string(currStep));
        hint->SetTrigger("Done");
    }
    ++currStep;
    if (currStep >= tutorialSteps[static_cast<size_t>(stage)]) {
        const int32_t next = ++SavedStage();
        engine::Analytics::Instance().TutorialStep(next);
        // Reset before SetStage, as the new section starts from step 0.
        currStep = 0;
        if (next > LastSection) {
            CompleteTutorial();
            return;
        }
        SetStage(next);
    }
    if (tutorialComplete) return;
    // The saved stage is read again because SetStage may have passed over a section: after section
    // 3, next is 4 but the saved stage is already 5.
    const auto delay = animTimingStartList.find(HintKey(SavedStage(), currStep));
    if (delay != animTimingStartList.end()) StartHint(delay->second);
}

void Tutorial::StartHint(float delay) {
    // The step and stage are captured now, so Hint can tell after its delay whether they are still
    // current.
    StartRoutine(Hint(delay, currStep, SavedStage()));
}

engine::Routine Tutorial::Hint(float delay, int32_t step, int32_t stage) {
    co_await engine::Wait(delay);
    // The player moved on while it waited: this hint is stale.
    if (step != currStep || stage != SavedStage() || tutorialComplete) co_return;
    engine::anim::Animator* hint = SectionAnimator(stage);
    if (!hint) co_return;
    // Brings the animator out of an earlier hint first. After a frame the trigger is cleared, so
    // that it cannot cut the new hint short.
    hint->SetTrigger("Done");
    co_await engine::NextFrame();
    // Looked up again, as the animator may have gone during the frame.
    if (engine::anim::Animator* again = SectionAnimator(stage)) {
        again->ResetTrigger("Done");
        again->SetTrigger("Step" + std::to_string(step));
    }
}

void Tutorial::CompleteTutorial() {
    SetUp();
    // The default set, and every other category that has items: nothing stays locked until the
    // next start.
    for (size_t i = 0; i < custCategoryButtons.size(); ++i)
        if (engine::ui::Selectable* button = custCategoryButtons[i].get())
            button->interactable = custDefault[i] || HasItemsIn(*button);
    // Every button a section hid comes back, the quests, sets and reap exit too; the final
    // panel and the customisation hand go.
    for (auto* shown :
         {&customisationButton, &toysButton, &minigameButton, &custExitButton, &playExitButton,
          &settingsButton, &questPageButton, &setsPageButton, &reapExitButton})
        Show(*shown, true);
    Show(finalPanel, false);
    Show(hornsHand, false);
    PetWobbles();
    SavedStage() = Complete;
    tutorialComplete = true;
    for (const auto& entry : animatorList)
        if (engine::anim::Animator* hint = entry.second.get()) hint->SetTrigger("Done");
    engine::Log::Info("Tutorial Complete.");
    engine::Analytics::Instance().TutorialComplete();
}

void Tutorial::PlayIdleTut(int32_t index) {
    engine::anim::Animator* hint = PlayIdleAnimator.get();
    if (!hint) return;
    // Cleared first, so an earlier completion does not end the new hint. An index outside 0 to 4
    // does no more than this.
    hint->ResetTrigger("Complete");
    if (index >= 0 && index <= 2)
        hint->SetTrigger("Throw");
    else if (index == 3)
        hint->SetTrigger("Brush");
    else if (index == 4)
        hint->SetTrigger("Sandbag");
}

void Tutorial::FinalPanelOpen() {
    Show(finalPanel, true);
}

void Tutorial::CustTutorialLastStep() {
    Show(hornsHand, false);
}

// ---- the skip switch ----

void ToggleTutorial::OnEnable() {
    const Tutorial* tutorial = Tutorial::Instance();
    engine::ui::Toggle* toggle = toggleObject.get();
    // When the two already agree there may be no notification, and a flag left set would swallow
    // the player's next real switch.
    if (!tutorial || !toggle || toggle->isOn() == tutorial->tutorialComplete) return;
    // Set before SetIsOn, because the notification arrives during that call.
    wasUpdated = true;
    toggle->SetIsOn(tutorial->tutorialComplete);  // notifies switchTutorial, which swallows it
}

// The new value is ignored: a switch by the player in either direction completes the tutorial.
void ToggleTutorial::switchTutorial(bool /*on*/) {
    if (wasUpdated) {
        wasUpdated = false;
        return;
    }
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->CompleteTutorial();
}

}  // namespace murkle
