// QuestsPanel: the quests menu. It rebuilds its entries from the quest manager each time it
// opens and after every claim, keeps one rank entry as the active quest, and sizes the lists.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "game/audio/audio.h"
#include "game/core/game_control.h"
#include "game/quests/quests.h"

namespace murkle {
namespace {

using engine::ObjectRef;
using LogList = std::vector<ObjectRef<QuestLog>>;

// Shows quests through reusable entry objects kept in one list for daily and one for rank quests.
// SetMenuStatus opens the panel and runs SetupQuestLog, which hides the old entries, fills as many
// as it needs and passes an Active rank quest's entry to SetCurrentlyActiveQuest. In the
// single-list layout rankQuestLogs also holds the daily entries between rebuilds, so the next
// rebuild and TurnOffMenu take them out again. Closing waits for the animation, and a serial
// number cancels it if the menu status is set again meanwhile.
constexpr glm::vec4 Untinted{1.0f};

// Accepts 0 up to size - 1: a list of 3 takes 0, 1 and 2. The -1 that marks no active quest is
// refused, as is any index into an empty list.
bool InRange(const std::vector<Quest>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

// Sets the field in the game-state data and writes no save itself. Without a GameControl the
// choice lives on in the manager alone.
void StoreActiveIndex(int32_t index) {
    if (GameControl* control = GameControl::Instance())
        control->murkleData.ActiveQuestIndex = index;
    else
        engine::Log::Error(
            "Error Type: QuestsPanel found no GameControl to store the active quest.");
}

// Run this before code that dereferences entries unchecked, as SetupQuestLog and EntryAt do.
void PruneGone(LogList& list) {
    std::erase_if(list, [](const ObjectRef<QuestLog>& entry) { return !entry; });
}

// Puts a section title under parent, first or last among its siblings.
void MoveTitle(engine::GameObject* title, engine::ui::RectTransform* parent, bool first) {
    if (!title || !parent) return;
    title->transform().SetParent(&parent->transform(), false);
    if (first)
        title->transform().SetAsFirstSibling();
    else
        title->transform().SetAsLastSibling();
}

}  // namespace

QuestsPanel* QuestsPanel::Instance() {
    // The panel is found hidden as well: the menu button opens it from there.
    return engine::World::Current().FindObjectOfType<QuestsPanel>(true);
}

engine::anim::Animator* QuestsPanel::Anim() const {
    return myAnim ? myAnim.get() : gameObject().GetComponent<engine::anim::Animator>();
}

// The titles' homes must be noted before a rebuild moves the titles into the single list; noted
// later, they would name that list and TurnOffMenu could not put the titles back.
void QuestsPanel::Awake() {
    auto areaOf = [](engine::ui::RectTransform* parent) -> engine::ui::ScrollRect* {
        return parent ? parent->gameObject().GetComponentInParent<engine::ui::ScrollRect>()
                      : nullptr;
    };
    singleScrollArea = areaOf(singleScrollParent.get());
    rankScrollArea = areaOf(rankQuestLogParent.get());
    dailyScrollArea = areaOf(dailyQuestLogParent.get());
    auto homeOf = [](engine::GameObject* title) -> engine::GameObject* {
        engine::Transform* parent = title ? title->transform().parent() : nullptr;
        return parent ? &parent->gameObject() : nullptr;
    };
    dailyTitleHome_ = homeOf(dailyQuestTitle.get());
    rankTitleHome_ = homeOf(rankQuestTitle.get());
}

// Builds the text from the amounts above zero: 1 and 3 give "+1 Coin   +3 Gems", 250 and 0 give
// "+250 Coins". With neither, the plain message is shown and no sound plays.
void QuestsPanel::ShowClaimed(int32_t souls, int32_t gems) {
    std::string paid;
    if (souls > 0)
        paid.append("+").append(std::to_string(souls)).append(souls == 1 ? " Coin" : " Coins");
    if (gems > 0) {
        if (!paid.empty()) paid.append("   ");
        paid.append("+").append(std::to_string(gems)).append(gems == 1 ? " Gem" : " Gems");
    }
    if (souls > 0 || gems > 0)
        if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("CollectCoins");
    if (!claimNotice) return;
    claimNotice->text = paid.empty() ? "Reward claimed!" : paid;
    ShowNotice(true);
    // A second claim restarts the full countdown. claimNoticeSeconds has to be above zero, because
    // Update takes zero or less as no notice running.
    noticeLeft_ = claimNoticeSeconds;
}

void QuestsPanel::ShowNotice(bool on) {
    if (claimNoticeBox)
        claimNoticeBox->SetActive(on);
    else if (claimNotice)
        claimNotice->gameObject().SetActive(on);
}

void QuestsPanel::Update() {
    // With 0.01 s left and a 0.016 s frame the counter drops to -0.006 and the notice is hidden;
    // from the next frame on this test returns at once.
    if (noticeLeft_ <= 0.0f) return;
    noticeLeft_ -= world().deltaTime();
    if (noticeLeft_ <= 0.0f) ShowNotice(false);
}

void QuestsPanel::OnEnable() {
    noticeLeft_ = 0.0f;
    ShowNotice(false);
    QuestsManager& quests = QuestsManager::Instance();
    // Comes before the quick completion, so the manager has taken over the recorded active index
    // by then.
    quests.TakeSavedActiveQuest();
    if (autoCompleteActiveQuest) {
        quests.QuickCompleteActiveQuest();
        autoCompleteActiveQuest = false;
    }
    // The single area and the pair of separate areas are switched oppositely, so the two layouts
    // are not shown together.
    const bool single = SingleList();
    if (singleScrollArea) singleScrollArea->gameObject().SetActive(single);
    if (rankScrollArea) rankScrollArea->gameObject().SetActive(!single);
    if (dailyScrollArea) dailyScrollArea->gameObject().SetActive(!single);
}

// ---- opening and closing ----

void QuestsPanel::SetMenuStatus(bool status) {
    const uint32_t serial = ++menuSerial_;  // a close still playing out is called off
    engine::anim::Animator* anim = Anim();
    if (status) {
        gameObject().SetActive(true);
        if (anim) anim->SetTrigger("Open");
        SetupQuestLog();
        return;
    }
    // A panel that is switched on under a hidden parent is still cleaned up, without animation;
    // one that is off itself needs nothing.
    if (!gameObject().activeInHierarchy()) {
        // Nothing on screen to play out.
        if (gameObject().activeSelf()) TurnOffMenu();
        return;
    }
    if (anim) anim->SetTrigger("Close");
    StartRoutine(CloseAfterAnimation(serial));
}

engine::Routine QuestsPanel::CloseAfterAnimation(uint32_t serial) {
    const engine::anim::Animator* anim = Anim();
    co_await engine::Wait(anim ? anim->FirstClipLength() : 0.0f);
    // If a close took serial 5 and the menu was reopened during the wait, menuSerial_ is 6 and the
    // panel stays on. A second close also outdates the first, so the later one does the cleanup.
    if (serial == menuSerial_) TurnOffMenu();
}

void QuestsPanel::TurnOffMenu() {
    gameObject().SetActive(false);
    // The titles leave their homes in the single layout alone, so there is nothing to undo in the
    // other.
    if (SingleList()) {
        auto home = [](const ObjectRef<engine::GameObject>& parent) {
            return parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
        };
        MoveTitle(dailyQuestTitle.get(), home(dailyTitleHome_), true);
        MoveTitle(rankQuestTitle.get(), home(rankTitleHome_), true);
    }
    // Daily entries are made afresh at every opening.
    for (const ObjectRef<QuestLog>& entry : dailyQuestLogs) {
        QuestLog* log = entry.get();
        if (!log) continue;
        // In the single layout the entry is in both lists. It leaves the rank list before its
        // object is destroyed, so the next rebuild cannot reuse it for a rank quest.
        std::erase(rankQuestLogs, entry);
        world().Destroy(&log->gameObject());
    }
    dailyQuestLogs.clear();
    PruneGone(rankQuestLogs);
}

// ---- views and the active quest ----

void QuestsPanel::ReverseView() {
    isSingleExpandView = !isSingleExpandView;
    if (viewButton)
        if (auto* text = viewButton->gameObject().GetComponentInChildren<engine::ui::Text>(true))
            text->text = isSingleExpandView ? "View Type: Single Expand" : "View Type: Expand All";
    // Going to single expand collapses the extra entries at once; going back leaves each entry as
    // it is.
    if (isSingleExpandView) ResizeQuestLists();
}

void QuestsPanel::SetCurrentlyActiveQuest(QuestLog* entry) {
    if (!entry) return;
    QuestsManager& quests = QuestsManager::Instance();
    // The rebuild numbers daily entries from 0 too, so an index in range does not prove a rank
    // quest. A refusal leaves the previous active quest untouched.
    if (entry->IsDaily() || !InRange(quests.rankQuests, entry->RankQuestIndex)) {
        engine::Log::Warning("Only a rank quest's entry can become the active quest.");
        return;
    }
    Quest& chosen = quests.rankQuests[entry->RankQuestIndex];
    // A locked quest has not been earned yet and a finished one counts nothing more.
    if (chosen.QuestStatus != QStatus::Unlocked && chosen.QuestStatus != QStatus::Active) {
        engine::Log::Warning("Quest " + chosen.questName + " cannot become the active quest.");
        return;
    }
    QuestLog* previous = currentlyActiveQuestLog.get();
    if (previous && previous != entry) {
        previous->ShowingActiveQuest = false;
        previous->SetLogColor(Untinted);
        // Only a quest still counting goes back; one that reached its rewards keeps them.
        if (InRange(quests.rankQuests, previous->RankQuestIndex) &&
            quests.rankQuests[previous->RankQuestIndex].QuestStatus == QStatus::Active)
            quests.rankQuests[previous->RankQuestIndex].QuestStatus = QStatus::Unlocked;
        previous->MinMaxQuestLog();  // it offers its set-active button again
    }
    currentlyActiveQuestLog = entry;
    entry->ShowingActiveQuest = true;
    entry->SetLogColor(activeQuestColor);
    // Must follow the step that sends the previous quest back. In a rebuild both entries can carry
    // the same quest: if rank quest 0 is completed, quest 2 moves from the third entry to the
    // second while the third still holds index 2. Quest 2 is then set to Unlocked above and made
    // Active again here.
    chosen.QuestStatus = QStatus::Active;
    quests.CurrentlyActiveQuestIndex = entry->RankQuestIndex;
    // Keeps the stored index equal to the manager's; otherwise TakeSavedActiveQuest could bring
    // back the older choice at the next opening.
    StoreActiveIndex(entry->RankQuestIndex);
    // When called from SetupQuestLog this measures a half-filled list; the rebuild sets the height
    // again at its end.
    ResizeQuestLists();
}

void QuestsPanel::ChooseActiveQuest(QuestLog* entry) {
    SetCurrentlyActiveQuest(entry);
    QuestsManager& quests = QuestsManager::Instance();
    // Read before CountOwnedItems, so the check below concerns the quest just chosen. If that
    // count leaves it RewardReady, the entries are rebuilt to show it. After a refused choice this
    // is the earlier active quest, or -1.
    const int32_t chosen = quests.CurrentlyActiveQuestIndex;
    quests.CountOwnedItems();
    if (InRange(quests.rankQuests, chosen) &&
        quests.rankQuests[chosen].QuestStatus == QStatus::RewardReady)
        SetupQuestLog();
}

// ---- sizes ----

float QuestsPanel::ShownHeight(const LogList& list) {
    // Hidden spare entries add nothing: shown entries of 40 and 120 beside a hidden one of 40 give
    // 160.
    float height = 0.0f;
    for (const ObjectRef<QuestLog>& entry : list)
        if (const QuestLog* log = entry.get(); log && log->gameObject().activeSelf())
            height += log->logSizeYAxis;
    return height;
}

void QuestsPanel::SetHeight(engine::ui::RectTransform* element, float height) {
    if (element) element->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height);
}

void QuestsPanel::ResizeQuestLists() {
    if (isSingleExpandView) {
        // An empty keep matches no live entry, so then every expanded entry in the list is
        // collapsed.
        auto collapseOthers = [](const LogList& list, const ObjectRef<QuestLog>& keep) {
            for (const ObjectRef<QuestLog>& entry : list)
                if (QuestLog* log = entry.get(); log && !log->isMinimised && !(entry == keep))
                    log->Minimise();
        };
        // In the single list the daily entries share the one list and its expanded entry.
        collapseOthers(dailyQuestLogs,
                       SingleList() ? recentlyExpandedRankLog : recentlyExpandedDailyLog);
        collapseOthers(rankQuestLogs, recentlyExpandedRankLog);
    }
    // Comes before the heights are summed, so a change it makes to the entry's size is included.
    if (QuestLog* active = currentlyActiveQuestLog.get()) active->MinMaxQuestLog();
    if (SingleList()) {
        // Both titles stand in the one list, hence two title heights. After a rebuild
        // rankQuestLogs includes the daily entries, so one sum covers both kinds.
        SetHeight(singleScrollParent.get(), 2.0f * TitleHeight + ShownHeight(rankQuestLogs));
    } else {
        SetHeight(rankQuestLogParent.get(), TitleHeight + ShownHeight(rankQuestLogs));
    }
    SetHeight(dailyQuestLogParent.get(), TitleHeight + ShownHeight(dailyQuestLogs));
}

// ---- the rebuild ----

QuestLog* QuestsPanel::EntryAt(LogList& list, size_t index, const std::string& entryTemplate,
                               engine::ui::RectTransform* parent) {
    engine::Transform* under = parent ? &parent->transform() : &transform();
    if (index < list.size()) {
        // Not checked for null: the caller must have pruned the list first.
        QuestLog* log = list[index].get();
        // A kept entry may still hang under the other layout's parent.
        if (log->transform().parent() != under) log->transform().SetParent(under, false);
        log->gameObject().SetActive(true);
        return log;
    }
    engine::GameObject* made = world().Instantiate(entryTemplate, under);  // logs when missing
    if (!made) return nullptr;
    QuestLog* log = made->GetComponent<QuestLog>();
    if (!log) {
        engine::Log::Error("Error Type: the quest entry template " + entryTemplate +
                           " has no QuestLog.");
        world().Destroy(made);
        return nullptr;
    }
    log->panel = this;
    made->SetActive(true);
    // The new entry lands at index because callers count up one at a time: with two entries, 0 and
    // 1 are reused and 2 appends a third.
    list.emplace_back(log);
    return log;
}

void QuestsPanel::SetupQuestLog() {
    QuestsManager& quests = QuestsManager::Instance();
    PruneGone(dailyQuestLogs);
    PruneGone(rankQuestLogs);
    // Everything is hidden first and EntryAt shows what it hands out, so with five entries and
    // four quests the fifth stays hidden for later use.
    for (const LogList* list : {&dailyQuestLogs, &rankQuestLogs})
        for (const ObjectRef<QuestLog>& entry : *list)
            entry->gameObject().SetActive(false);

    const bool single = SingleList();
    if (single) {
        // The daily entries join the rank list again at the end; they are not rank entries to
        // hand to rank quests.
        std::erase_if(rankQuestLogs, [&](const ObjectRef<QuestLog>& entry) {
            return std::find(dailyQuestLogs.begin(), dailyQuestLogs.end(), entry) !=
                   dailyQuestLogs.end();
        });
        MoveTitle(dailyQuestTitle.get(), singleScrollParent.get(), true);
    }
    engine::ui::RectTransform* dailyParent =
        single ? singleScrollParent.get() : dailyQuestLogParent.get();
    const std::string& dailyTemplate = single ? rankQuestLogTemplate : dailyQuestLogTemplate;
    float height = single ? 2.0f * TitleHeight : TitleHeight;

    // Counts filled entries apart from the quest position i, so skipped quests leave no gap. With
    // the second of three daily quests Complete, the third uses entry 1 but is still set up with
    // index 2.
    size_t used = 0;
    for (size_t i = 0; i < quests.dailyQuests.size(); ++i) {
        const Quest& quest = quests.dailyQuests[i];
        if (quest.QuestStatus == QStatus::Complete) continue;
        QuestLog* log = EntryAt(dailyQuestLogs, used, dailyTemplate, dailyParent);
        // The same template serves the remaining quests, so trying further would repeat the
        // failure.
        if (!log) break;
        ++used;
        log->SetLogColor(activeQuestColor);
        // Named first: the set-up tells daily entries by their name.
        if (log->questNameText) log->questNameText->text = "Daily Quest: " + quest.questName;
        log->SetupQuestPanel(quest, showUnlockRequirements, showRewards, static_cast<int32_t>(i));
        height += log->logSizeYAxis;
        // Reused entries keep old sibling places; moving each to the end as it is filled restores
        // quest order.
        log->transform().SetAsLastSibling();
    }

    if (!single) {
        SetHeight(dailyQuestLogParent.get(), height);
        height = TitleHeight;
    } else {
        // Placed now, the rank title follows the daily entries and precedes the rank entries,
        // which are moved to the end after it.
        MoveTitle(rankQuestTitle.get(), singleScrollParent.get(), false);
    }
    engine::ui::RectTransform* rankParent =
        single ? singleScrollParent.get() : rankQuestLogParent.get();

    used = 0;
    for (size_t i = 0; i < quests.rankQuests.size(); ++i) {
        const QStatus status = quests.rankQuests[i].QuestStatus;
        if ((status == QStatus::Locked && !showLockedQuests) || status == QStatus::Complete)
            continue;
        QuestLog* log = EntryAt(rankQuestLogs, used, rankQuestLogTemplate, rankParent);
        if (!log) break;
        ++used;
        // A reused entry may still wear the tint of the quest it showed before.
        log->SetLogColor(Untinted);
        const Quest& quest = quests.rankQuests[i];
        if (log->questNameText) log->questNameText->text = "Rank Quest: " + quest.questName;
        log->SetupQuestPanel(quest, showUnlockRequirements, showRewards, static_cast<int32_t>(i));
        height += log->logSizeYAxis;
        // Ties the active-entry reference to the entry now showing the quest. Were two quests
        // Active, the later would win, as the call returns the earlier one to Unlocked.
        if (quest.QuestStatus == QStatus::Active) SetCurrentlyActiveQuest(log);
        log->transform().SetAsLastSibling();
        log->ShowSign();
    }

    if (single) {
        for (const ObjectRef<QuestLog>& entry : dailyQuestLogs)
            rankQuestLogs.push_back(entry);
        // Daily entries counted above may have been collapsed since, when the active quest was
        // set: the one list is measured as it now is.
        height = 2.0f * TitleHeight + ShownHeight(rankQuestLogs);
    }
    SetHeight(rankParent, height);
}

}  // namespace murkle
