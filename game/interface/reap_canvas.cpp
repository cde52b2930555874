// The reap menu: the sliding row of minigames with their high scores, the play button and the
// send-off before a minigame's scene loads; and the holder that carries the dressed pet's copy
// into that scene.
#include <algorithm>

#include "engine/core/log.h"
#include "game/audio/audio.h"
#include "game/catalogues/catalogues.h"
#include "game/comfort/comfort.h"
#include "game/core/game_control.h"
#include "game/core/save_codec.h"
#include "game/interface/interface.h"
#include "game/intro/intro.h"
#include "game/pet/pet.h"

namespace murkle {

namespace {

constexpr float SlideSeconds = 0.5f;
constexpr float InputLockSeconds = 0.6f;
constexpr glm::vec4 White{1.0f};
constexpr glm::vec4 Green{0.0f, 1.0f, 0.0f, 1.0f};

engine::anim::Animator* PetAnimator() {
    CustomisationLoader* loader = CustomisationLoader::Current();
    MurkleAnimationController* pet = loader ? loader->murkleAnimController.get() : nullptr;
    return pet ? pet->anim.get() : nullptr;
}

void PlaySound(const char* name) {
    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound(name);
}

// The tutorial's reap section moves on when the player does the step it is waiting for.
void AdvanceTutorialAt(int32_t step) {
    const GameControl* gc = GameControl::Instance();
    Tutorial* tutorial = Tutorial::Instance();
    if (gc && tutorial && !tutorial->tutorialComplete && gc->murkleData.tutorialStage == 3 &&
        tutorial->currStep == step)
        tutorial->AdvanceTutorialStep();
}

// A button shows its highlight on its target graphic (a frame), else on its own graphic.
engine::ui::Graphic* Highlight(engine::ui::Button& button) {
    if (engine::ui::Graphic* target = button.targetGraphic.get()) return target;
    return button.gameObject().GetComponent<engine::ui::Graphic>();
}

void SetScore(engine::ObjectRef<engine::ui::Text>& label, int32_t score) {
    if (label) label->text = "Highscore: " + std::to_string(score);
}

// The model path of the catalogue item in slot whose model copies are named name (a copy is
// named after the last part of its template path); "" when none is.
std::string ModelPathNamed(int slot, const std::string& name) {
    for (const CustItemDetails& item : CustomisationCatalogue::Instance().Items(slot)) {
        const std::string& path = item.fileAddress;
        const size_t slash = path.find_last_of('/');
        if (path.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos, name) == 0)
            return path;
    }
    return {};
}

std::array<ItemSlot*, 9> WearingPoints(const engine::GameObject& body) {
    std::array<ItemSlot*, 9> points{};
    if (const auto* slots = body.GetComponent<MurkleCustomSlots>()) {
        // The named points, not the slot list: the list is filled when the body wakes up, and
        // a copy built asleep has not.
        const std::array<const engine::ObjectRef<ItemSlot>*, 9> named = {
            &slots->skull, &slots->hat,   &slots->horns,  &slots->pin,   &slots->glasses,
            &slots->neck,  &slots->wings, &slots->hand_R, &slots->hand_L};
        for (size_t i = 0; i < named.size(); ++i)
            points[i] = named[i]->get();
    }
    return points;
}

}  // namespace

// ---- the menu ----

void ReapCanvas::OnEnable() {
    myAnim = gameObject().GetComponent<engine::anim::Animator>();
    // Hiding the menu stops a send-off under way, so none can be running now.
    loadingMinigame = false;
    if (myAnim) myAnim->SetTrigger("Open");
    if (const GameControl* gc = GameControl::Instance()) {
        const std::span<const MinigameRow> games = Minigames();
        for (size_t i = 0; i < scoreTexts.size() && i < games.size(); ++i)
            if (const int32_t* best = Int32Field(gc->murkleData, games[i].bestScoreField))
                SetScore(scoreTexts[i], *best);
    }
}

void ReapCanvas::ButtonPressed(int32_t index) {
    AdvanceTutorialAt(1);
    int32_t shown = 0, before = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::ui::Button* button = buttons[i].get();
        if (!button) continue;
        if (engine::ui::Graphic* g = Highlight(*button))
            g->color = static_cast<int32_t>(i) == index ? Green : White;
        ++shown;
        if (static_cast<int32_t>(i) < index) ++before;
    }
    // The row slides so the chosen button sits in the middle: the first one is centred with
    // the row half its width to the right, the last one half its width to the left.
    const float width = myRect ? myRect->width() : 0.0f;
    const float f =
        shown > 1
            ? std::clamp(static_cast<float>(before) / static_cast<float>(shown - 1), 0.0f, 1.0f)
            : 0.0f;
    const float target = 0.5f * width + (-0.5f * width - 0.5f * width) * f;
    if (GUIStateController* gui = GUIStateController::Instance())
        gui->TempDisableUI(InputLockSeconds);
    if (myAnim) myAnim->SetTrigger("Return");
    if (playButton) {
        engine::ObjectRef<ReapCanvas> self(this);
        playButton->onClick.Replace([self, index] {
            if (ReapCanvas* menu = self.get()) menu->LoadMinigame(index);
        });
    }
    StartRoutine(Slide(target));
    PlaySound("ButtonPress");
}

engine::Routine ReapCanvas::Slide(float target) {
    const uint32_t serial = ++slideSerial_;
    const float start = myRect ? myRect->anchoredPosition.x : 0.0f;
    float timer = SlideSeconds;
    bool raised = false;
    const bool calm = Comfort::Instance().settings().reducedMotion;  // the row jumps, no slide
    while (serial == slideSerial_) {
        timer -= world().deltaTime();
        if (!raised && timer < 0.5f * SlideSeconds) {
            raised = true;
            if (myAnim) {
                myAnim->SetTrigger("PlayButtonUp");
                myAnim->ResetTrigger("Return");
            }
        }
        const float f = timer > 0.0f && !calm ? std::clamp(1.0f - 2.0f * timer, 0.0f, 1.0f) : 1.0f;
        if (myRect) myRect->anchoredPosition.x = start + (target - start) * f;
        if (timer <= 0.0f) break;
        co_await engine::NextFrame();
    }
}

void ReapCanvas::LoadMinigame(int32_t index) {
    AdvanceTutorialAt(2);
    if (loadingMinigame) return;
    loadingMinigame = true;
    StartRoutine(Launch(index));
}

engine::Routine ReapCanvas::Launch(int32_t index) {
    if (engine::anim::Animator* pet = PetAnimator()) pet->SetTrigger("Interact");
    PlaySound("Scythe");
    co_await engine::Wait(1.5f);
    if (AudioCenter* audio = AudioCenter::Instance()) audio->StartFade();
    co_await engine::Wait(1.0f);
    const std::span<const MinigameRow> games = Minigames();
    if (index < 0 || index >= static_cast<int32_t>(games.size())) {
        engine::Log::Error("Minigame index out of range.");
        loadingMinigame = false;
        co_return;
    }
    const std::string scene(games[static_cast<size_t>(index)].scene);
    // Every minigame plays to the same track.
    if (AudioCenter* music = AudioCenter::Instance()) music->PlayMusic(music->music_v1_fileName);
    if (GameControl* gc = GameControl::Instance()) gc->minigameName = scene;
    MurkleCarryOver::FindOrCreate(world()).CopyLivePet();
    loadingMinigame = false;
    world().LoadScene(scene);
}

void ReapCanvas::BackToMainProcedure() {
    StartRoutine(CloseMenu());
}

engine::Routine ReapCanvas::CloseMenu() {
    if (myAnim) myAnim->SetTrigger("Close");
    if (engine::anim::Animator* pet = PetAnimator()) pet->SetFloat("ReapMenu", 0.0f);
    co_await engine::Wait(myAnim ? myAnim->FirstClipLength() : 0.0f);
    if (GUIStateController* gui = GUIStateController::Instance()) {
        gui->SetState(GUIStateController::State::MAIN);
        gui->ShiftCurrencyDisplay(false);
        gui->MotivationBarFade(false);
    }
    gameObject().SetActive(false);
}

// ---- the pet's copy ----

MurkleCarryOver* MurkleCarryOver::Instance() {
    return engine::UniqueInstance<MurkleCarryOver>();
}

MurkleCarryOver& MurkleCarryOver::FindOrCreate(engine::World& world) {
    if (MurkleCarryOver* holder = Instance()) return *holder;
    return *world.CreateObject("MurkleCarryOver")->AddComponent<MurkleCarryOver>();
}

void MurkleCarryOver::Awake() {
    if (!engine::UniqueAwake(this)) return;
    gameObject().DontDestroyOnLoad();
}

bool MurkleCarryOver::CopyLivePet() {
    if (murkleCopyForMinigames) world().Destroy(murkleCopyForMinigames.get());
    murkleCopyForMinigames = nullptr;
    CustomisationLoader* loader = CustomisationLoader::Current();
    const engine::GameObject* live = loader ? loader->murkleReference.get() : nullptr;
    if (!live) {
        engine::Log::Error("No pet to carry into the minigame: there is no live pet.");
        return false;
    }
    const std::string body = ModelPathNamed(CustomisationCatalogue::Cloaks, live->name);
    if (body.empty() || !AssetLoader::Instance().LoadModel(body)) {
        engine::Log::Error("No pet to carry into the minigame: " + live->name +
                           " is not a body model of the catalogue.");
        return false;
    }
    // Built under a hidden stand, so that none of the copy's components wakes up before a
    // minigame shows it.
    engine::GameObject* stand = world().CreateObject("PetCopyStand", &transform());
    stand->SetActive(false);
    engine::GameObject* copy = world().Instantiate(
        body, &stand->transform(), live->transform().position(), live->transform().rotation());
    if (!copy) {
        world().Destroy(stand);
        return false;
    }
    if (auto* animator = copy->GetComponent<engine::anim::Animator>())
        animator->SetController(loader->AnimController);
    // Dressed as the live pet is dressed now.
    const std::array<ItemSlot*, 9> worn = WearingPoints(*live);
    const std::array<ItemSlot*, 9> points = WearingPoints(*copy);
    for (size_t i = 0; i < worn.size(); ++i) {
        const engine::GameObject* item = worn[i] ? worn[i]->childObject.get() : nullptr;
        if (!item || !points[i]) continue;
        const std::string path = ModelPathNamed(static_cast<int>(i), item->name);
        if (path.empty()) {
            engine::Log::Warning("The pet's copy goes without " + item->name +
                                 ", which is not an item of its slot.");
            continue;
        }
        points[i]->AddItem(path);
    }
    copy->SetActive(false);
    copy->transform().SetParent(&transform(), true);
    world().Destroy(stand);
    murkleCopyForMinigames = copy;
    return true;
}

}  // namespace murkle
