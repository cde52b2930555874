// The run every minigame shares: the controller's stars, the star bar, the buttons that reach
// the controller, the help pages and where the pet's copy stands.
#include <algorithm>

#include "engine/core/log.h"
#include "game/audio/audio.h"
#include "game/catalogues/catalogues.h"
#include "game/core/save_codec.h"
#include "game/interface/interface.h"
#include "game/minigames/minigames.h"
#include "game/pet/pet.h"

namespace murkle {

// ---- the controller ----

MinigameScript* MinigameScript::Find(engine::World& world) {
    return world.FindObjectOfType<MinigameScript>();
}

// Copies the star limits of this minigame's row into the fields that StarsFor compares with, so
// scores can't be rated properly before this has run.
void MinigameScript::Start() {
    starBarUpdate = world().FindObjectOfType<StarProgressUpdate>(true);
    const std::array<int32_t, 3>& stars = Row().stars;
    oneStarScore = stars[0];
    twoStarScore = stars[1];
    threeStarScore = stars[2];
}

// Finds the record's field by the name given in the row, so one method serves every minigame. A
// lower score leaves the stored best as it is, and an unknown name is logged and stores nothing.
void MinigameScript::KeepBestScore() {
    GameControl* gc = GameControl::Instance();
    if (!gc) return;
    if (int32_t* best = Int32Field(gc->murkleData, Row().bestScoreField))
        *best = std::max(*best, currScore);
    else
        engine::Log::Error("The record has no best score field named " +
                           std::string(Row().bestScoreField) + ".");
}

// Clears the found coins so that the next CalculateScore doesn't hand them over again. currScore
// is not touched here.
void MinigameScript::ResetGame() {
    coinsCollected = 0;
}

int32_t MinigameScript::StarsFor(int32_t score) const {
    // Tested from the highest limit down, and a limit counts as reached when met exactly. With
    // limits 10, 20 and 30, a score of 20 gives 2 stars and 19 gives 1.
    if (score >= threeStarScore) return 3;
    if (score >= twoStarScore) return 2;
    if (score >= oneStarScore) return 1;
    return 0;
}

void MinigameScript::CalculateScore() {
    if (MinigameComplete* results = MinigameComplete::Instance())
        results->GiveStars(StarsFor(currScore), coinsCollected);
}

// ---- the star bar ----

namespace {
void Show(engine::ObjectRef<engine::GameObject>& icon, bool on) {
    if (icon) icon->SetActive(on);
}
void SetBar(engine::ObjectRef<engine::ui::Slider>& bar, float value) {
    // Set without notifying, so listeners on the slider don't take the fill for player input. The
    // clamp turns a negative score into an empty bar.
    if (bar) bar->SetValueWithoutNotify(std::clamp(value, 0.0f, 1.0f));
}
float Fraction(int32_t score, int32_t from, int32_t to) {
    // Two equal or reversed limits count as a full segment, which also avoids dividing by zero.
    return to > from ? static_cast<float>(score - from) / static_cast<float>(to - from) : 1.0f;
}
}  // namespace

// Empties the bar and hides the stars, so a fill made before this runs is lost until the next
// StarFill.
void StarProgressUpdate::Start() {
    SetBar(starOne, 0.0f);
    SetBar(starTwo, 0.0f);
    SetBar(starThree, 0.0f);
    Show(starImage1, false);
    Show(starImage2, false);
    Show(starImage3, false);
}

// Stores the limits without redrawing. They should rise from one to three, because StarFill tests
// them in that order and measures each segment from the limit before it.
void StarProgressUpdate::SetupLimits(int32_t one, int32_t two, int32_t three) {
    starOneMax = one;
    starTwoMax = two;
    starThreeMax = three;
}

// Redraws everything from the score alone, so it can also go down. With limits 10, 20 and 30, a
// score of 25 fills the first two bars, sets the third to 0.5 and shows two stars.
void StarProgressUpdate::StarFill(int32_t score) {
    Show(starImage1, false);
    Show(starImage2, false);
    Show(starImage3, false);
    float one = 1.0f, two = 1.0f, three = 1.0f;
    if (score <= starOneMax) {
        one = Fraction(score, 0, starOneMax);
        two = three = 0.0f;
    } else if (score <= starTwoMax) {
        Show(starImage1, true);
        two = Fraction(score, starOneMax, starTwoMax);
        three = 0.0f;
    } else if (score <= starThreeMax) {
        Show(starImage1, true);
        Show(starImage2, true);
        three = Fraction(score, starTwoMax, starThreeMax);
    } else {
        Show(starImage1, true);
        Show(starImage2, true);
        Show(starImage3, true);
    }
    SetBar(starOne, one);
    SetBar(starTwo, two);
    SetBar(starThree, three);
}

// ---- the buttons ----

MinigameScript* ButtonToGameScript::Controller() {
    // Searched for on first use and kept. While none is found the search is repeated on each call,
    // and callers have to cope with null.
    if (!controller) controller = MinigameScript::Find(world());
    return controller.get();
}

// Pause and help both end here. The controller is told only when held() differs from what it was
// last told, so a second panel opening over the first doesn't pause it twice.
void ButtonToGameScript::ApplyHold() {
    const bool hold = held();
    if (hold == controllerHeld_) return;
    controllerHeld_ = hold;
    if (MinigameScript* c = Controller()) c->PauseGame(hold);
}

void ButtonToGameScript::PauseGame(bool p) {
    // The flag is stored before ApplyHold, which compares the state as it now is with the one last
    // sent.
    paused = p;
    if (pausePanel) pausePanel->SetActive(p);
    ApplyHold();
}

void ButtonToGameScript::OpenHelp(bool open) {
    helpOpen_ = open;
    if (helpPanel) helpPanel->SetActive(open);
    ApplyHold();
}

// Starts a run only if no panel holds the game and the controller is waiting, so repeated taps
// during a run do nothing.
void ButtonToGameScript::StartRun() {
    if (held()) return;
    MinigameScript* c = Controller();
    if (c && c->waitingToStart()) c->BeginRun();
    // Takes the ready card away at once instead of leaving it up until the next frame.
    Update();
}

void ButtonToGameScript::SetToGameOver() {
    // Both panels are closed first, which releases the hold, so the controller is not still paused
    // when it ends the run. ResetGame follows the same order.
    if (paused) PauseGame(false);
    if (helpOpen_) OpenHelp(false);
    if (MinigameScript* c = Controller()) c->SetToGameOver();
}

void ButtonToGameScript::ResetGame() {
    const MinigameComplete* results = MinigameComplete::Instance();
    if (results && results->isLoading) return;  // on the way home already
    if (paused) PauseGame(false);
    if (helpOpen_) OpenHelp(false);
    if (MinigameScript* c = Controller()) c->ResetGame();
}

// Closes one layer per press: help first, then the pause panel. With neither open it pauses the
// run, unless the results are showing.
void ButtonToGameScript::BackKey() {
    const MinigameComplete* results = MinigameComplete::Instance();
    if (helpOpen_)
        OpenHelp(false);
    else if (paused)
        PauseGame(false);
    else if (!results || !results->shown())
        PauseGame(true);
}

void ButtonToGameScript::Update() {
    const MinigameScript* c = Controller();
    const MinigameComplete* results = MinigameComplete::Instance();
    // The results take precedence, so the card stays hidden under them even if the controller is
    // already waiting for the next run.
    const bool ready = c && c->waitingToStart() && !(results && results->shown());
    // Either reference may be empty, and SetActive is called only on a real change, as this runs
    // every frame.
    for (auto* card : {readyCard.get(), readyText.get()})
        if (card && card->activeSelf() != ready) card->SetActive(ready);
}

// Pauses when the app goes to the background, but doesn't resume on the way back: the player
// closes the pause panel. A run that is already paused or over is left alone.
void ButtonToGameScript::OnApplicationPause(bool toBackground) {
    const MinigameComplete* results = MinigameComplete::Instance();
    if (toBackground && !paused && !(results && results->shown())) PauseGame(true);
}

// ---- help pages ----

namespace {
void SetShown(const engine::ObjectRef<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}
}  // namespace

void MiniTutorialPanel::Start() {
    // The last page's index, not the number of pages: 3 panels give 2. With no panels it is -1,
    // which hides the forward button and makes ForwardPage return before it indexes anything.
    maxCount = static_cast<int32_t>(panels.size()) - 1;
    SetShown(backButton, false);
    SetShown(forwardButton, maxCount > 0);
    for (size_t i = 0; i < panels.size(); ++i)
        SetShown(panels[i], static_cast<int32_t>(i) == page);
    // Last among its siblings draws on top, so the pages can't cover the buttons.
    if (buttonsObject) buttonsObject->transform().SetAsLastSibling();
}

void MiniTutorialPanel::ForwardPage() {
    if (page >= maxCount) return;  // on the last page already
    // The check above keeps page + 1 within the panels. Both page methods leave exactly one step
    // between the panel shown and the one hidden, and page changes only after both have been
    // indexed.
    SetShown(panels[static_cast<size_t>(page + 1)], true);
    SetShown(panels[static_cast<size_t>(page)], false);
    ++page;
    if (page == maxCount) SetShown(forwardButton, false);
    SetShown(backButton, true);
}

void MiniTutorialPanel::BackPage() {
    if (page <= 0) return;
    SetShown(panels[static_cast<size_t>(page - 1)], true);
    SetShown(panels[static_cast<size_t>(page)], false);
    --page;
    if (page == 0) SetShown(backButton, false);
    // Having gone back, there is a next page again, so the button that ForwardPage hid on the last
    // page returns.
    SetShown(forwardButton, true);
}

// ---- the pet's copy ----

namespace {

// A copy of the saved body when the minigame opened without one carried over.
engine::GameObject* DefaultPetCopy(engine::World& world) {
    const GameControl* gc = GameControl::Instance();
    const auto& bodies = CustomisationCatalogue::Instance().Items(CustomisationCatalogue::Cloaks);
    if (bodies.empty()) return nullptr;
    size_t index = 0;
    // A negative saved index becomes 0 here and one past the end becomes 0 on the next line, so
    // with 5 bodies both -1 and 7 choose the first.
    if (gc) index = static_cast<size_t>(std::max(0, gc->murkleData.g_itemID[9]));
    if (index >= bodies.size()) index = 0;
    const std::string& path = bodies[index].fileAddress;
    // The model has to load before it can be instantiated. Null from here makes MiniMurkle::Start
    // log an error and go on without a pet.
    if (!AssetLoader::Instance().LoadModel(path)) return nullptr;
    return world.Instantiate(path);
}

// The copy's sounds, which the main scene's controller (removed from the copy) played for it.
class MinigamePetSounds : public engine::Component, public engine::anim::IAnimationEventReceiver {
public:
    bool HandleAnimationEvent(std::string_view name, const engine::anim::AnimationEvent&) override {
        if (name == "CallScytheSound") {
            if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("Scythe");
            return true;
        }
        return name == "CallGreetingSound" || name == "CallGrowlSound";  // not in a minigame
    }
};

}  // namespace

// Gets a pet, strips it of its main scene control and places it as this minigame's row says. The
// kind must be known first, since it chooses both the fallback parent and the placement row.
void MiniMurkle::Start() {
    if (const auto* run = gameObject().GetComponent<MinigameScript>()) kind = run->Kind();
    if (kind == MinigameKind::Collapse && !parent)
        if (const auto* control = gameObject().GetComponent<BlockControl>())
            parent = control->murkleGuide;
    engine::GameObject* copy = nullptr;
    if (MurkleCarryOver* holder = MurkleCarryOver::Instance()) {
        copy = holder->murkleCopyForMinigames.get();
        // Clearing the holder's reference hands the copy over for good, so a later Start can't
        // pick up the same object and builds a default one instead.
        holder->murkleCopyForMinigames = nullptr;
    }
    if (!copy) copy = DefaultPetCopy(world());
    if (!copy) {
        engine::Log::Error("The minigame has no pet to show.");
        return;
    }
    copy->SetActive(true);
    // The main scene's controller is taken off so it doesn't go on driving the copy.
    // MinigamePetSounds then answers the animation events in its place.
    if (auto* controller = copy->GetComponent<MurkleAnimationController>())
        world().Destroy(controller);
    copy->AddComponent<MinigamePetSounds>();
    auto* animator = copy->GetComponent<engine::anim::Animator>();
    if (animator && minigameAnimationController)
        animator->SetController(minigameAnimationController);
    const PetCopyPlacement& place = MinigameRowOf(kind).petCopy;
    engine::Transform& t = copy->transform();
    engine::Transform* holder = parent ? &parent->transform() : nullptr;
    // A local placement follows the parent's rotation and scale. Otherwise the offset is added to
    // the parent's world position, or to the origin without one: a parent at (2, 0, 0) and offset
    // (0, 1, 0) put the pet at (2, 1, 0).
    if (place.localToParent) {
        t.SetParent(holder, false);
        t.localPosition = place.offset;
        t.SetLocalEulerAngles(place.euler);
    } else {
        const glm::vec3 at = (holder ? holder->position() : glm::vec3(0.0f)) + place.offset;
        t.SetParent(holder, true);
        // World position and rotation are set after parenting, so the parent's own rotation
        // doesn't alter them. The angles are stored in degrees, and glm::quat expects radians.
        t.SetPosition(at);
        t.SetRotation(glm::quat(glm::radians(place.euler)));
    }
    // Set last and local in both cases, so the parent's scale still multiplies it.
    t.localScale = glm::vec3(place.scale);
    murkleObject = copy;
    // Collapse's BlockControl needs the animator of the copy made here, which didn't exist before
    // this point. It receives null if the copy has none.
    if (kind == MinigameKind::Collapse)
        if (auto* control = gameObject().GetComponent<BlockControl>())
            control->murkleAnim = animator;
}

}  // namespace murkle
