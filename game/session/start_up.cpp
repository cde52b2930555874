// The controller's wiring to the folders above it: what each of its turns does with the quests,
// the pet's stage, the introduction and tutorial, the quests panel and the music.
#include "engine/core/core.h"
#include "game/audio/audio.h"
#include "game/core/game_control.h"
#include "game/core/save_load.h"
#include "game/intro/intro.h"
#include "game/pet/pet.h"
#include "game/quests/quests.h"
#include "game/session/session.h"

namespace murkle {

namespace {

QGoal GoalOf(ControllerReport report) {
    switch (report) {
        case ControllerReport::Visit:
            return QGoal::OpenGameCount;
        case ControllerReport::EnergisedHours:
            return QGoal::EnergiseMurkle;
        case ControllerReport::FullEnergy:
            return QGoal::FullEnergyMurkle;
    }
    // Reached only by a value outside the enumerators, which then counts as a visit.
    return QGoal::OpenGameCount;
}

}  // namespace

// The control must already be in a world, since its SaveLoad service is fetched from there. The
// hooks capture nothing and look up each singleton when they run, so the introduction, tutorial,
// panel and audio may appear or go after this call.
void InstallSession(GameControl& control) {
    SessionHooks& hooks = control.hooks;
    hooks.findLoader = [](engine::World& world) {
        return engine::ObjectRef<CustomisationLoader>(
            world.FindObjectOfType<CustomisationLoader>());
    };
    hooks.firstRun = [] {
        if (Introduction* intro = Introduction::Instance())
            intro->StartIntroduction();
        else if (AudioCenter* audio = AudioCenter::Instance())
            audio->RunDataGrab();  // no introduction here: the music starts anyway
    };
    // The loader may be null: the music and the tutorial still start, and only the pet and eye
    // steps are left out. The pet's setup runs ahead of the eyes, whose reference is read from the
    // loader afterwards.
    hooks.returningRun = [](CustomisationLoader* loader) {
        if (loader) loader->RunMurkleSetup();
        if (AudioCenter* audio = AudioCenter::Instance()) audio->RunDataGrab();
        if (Tutorial* tutorial = Tutorial::Instance()) tutorial->RunStartUp();
        if (loader && loader->murkleEyesReference) {
            loader->murkleEyesReference->CreateDefaults();
            loader->murkleEyesReference->IrisSetup();
        }
    };
    // Unlike a returning run, this repeats only the tutorial's start-up and leaves pet, eyes and
    // music alone.
    hooks.mainSceneReloaded = [] {
        if (Tutorial* tutorial = Tutorial::Instance()) tutorial->RunStartUp();
    };
    hooks.introductionActive = [] {
        const Introduction* intro = Introduction::Instance();
        // With no introduction present this is false, so its absence reads as not active.
        return intro && intro->IntroductionActive;
    };
    hooks.startQuestRun = [] { QuestsManager::Instance().StartRun(); };
    hooks.renewQuestsForDay = [](DateTime now) {
        return QuestsManager::Instance().RenewForDay(now);
    };
    hooks.questsRenewed = [] {
        // An open quests panel shows the new day's quests at once.
        if (QuestsPanel* panel = QuestsPanel::Instance())
            if (panel->gameObject().activeInHierarchy()) panel->SetupQuestLog();
    };
    hooks.saveQuests = [] { QuestsManager::Instance().SaveQuests(); };
    // The amount passes through unchanged: EnergisedHours with 2.5 adds 2.5 towards
    // EnergiseMurkle.
    hooks.report = [](ControllerReport report, float amount) {
        QuestsManager::Instance().IncrementActiveAndDailyQuests(GoalOf(report), "", amount);
    };
    // These hooks belong to the SaveLoad of this control's world, so another world needs its own
    // call. Its saveQuests reaches the same QuestsManager as the controller's hook above.
    SaveLoad& saves = control.world().Service<SaveLoad>();
    saves.saveQuests = [] { QuestsManager::Instance().SaveQuests(); };
    saves.loadQuests = [] { QuestsManager::Instance().LoadQuests(); };
    saves.questsDefault = [] { QuestsManager::Instance().QuestsDefault(); };
}

}  // namespace murkle
