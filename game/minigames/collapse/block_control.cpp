// The collapse puzzle's controller: levels of growing boards, taps, slashes and the collapse,
// the level end with its chances, the soul and its coins, game over and retry, and the input
// lock while animations play.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "game/audio/audio.h"
#include "game/minigames/minigames.h"
#include "game/pet/pet.h"

namespace murkle {

using collapse::Cell;
using engine::Log;

namespace {
constexpr float SlashSeconds = 0.6f;
// Slightly longer than the one-second flight in Coin::FlyUp, so a soul's coins are collected one
// after another, not in a heap.
constexpr float CoinSeconds = 1.1f;
}  // namespace

// Null means either a cell off the board or a cell whose block is gone, so callers need no range
// check of their own.
Block* BlockControl::BlockAt(int32_t col, int32_t row) const {
    if (!board.Inside(col, row)) return nullptr;
    return blocks[Slot(col, row)].get();
}

void BlockControl::Start() {
    MinigameScript::Start();
    // The board isn't built here: Update sees the flag and calls SetupRound. ResetGame starts a
    // new run through the same flag.
    beginRound = true;
    soulsCollected = 0;
    colCount = rowCount = 6;
    if (buttonGridLayout) buttonGridLayout->constraintCount = colCount;
    blockRemovedCount = 0;
    currScore = 0;
    if (starBarUpdate) starBarUpdate->SetupLimits(oneStarScore, twoStarScore, threeStarScore);
    ShowScore();
    chancesLeft = Chances;
    UpdateChancesDisplay();
}

void BlockControl::ShowScore() {
    if (score) score->text = std::to_string(currScore);
    if (starBarUpdate) starBarUpdate->StarFill(currScore);
}

void BlockControl::AddBonus(int32_t amount) {
    currScore += amount;
    ShowScore();
}

// ---- a level ----

void BlockControl::SetupRound() {
    // The number of souls collected doubles as the level number, counted from 0; it sets both the
    // colours and the board size. The plan holds one entry per cell, so a 6 by 6 board needs 36.
    const int colours = collapse::ColoursForLevel(soulsCollected);
    const Cell size = collapse::BoardSizeForLevel(soulsCollected);
    coloursAvailable = collapse::ColourPlan(size.col * size.row, colours, world().random);
    collapse::Board next = collapse::Board::FromPlan(size.col, size.row, coloursAvailable);
    // The selection is the controller's, not the level's: the last slashed group's number
    // stays selected on the new board too.
    next.selectedGroup = board.selectedGroup;
    next.selectedBomb = board.selectedBomb;
    LoadBoard(next);
    if (animationControl) animationControl->SetTrigger("MakeNewSoul");
}

void BlockControl::LoadBoard(const collapse::Board& next) {
    // This has to come before the board is replaced, since it empties the old board along with its
    // blocks.
    RemoveAllBlocks();
    board = next;
    colCount = board.colCount();
    rowCount = board.rowCount();
    if (buttonGridLayout) buttonGridLayout->constraintCount = colCount;

    if (engine::GameObject* holder = buttonGridParent.get()) {
        // The list is held in a local vector, so destroying children can't disturb the loop that
        // walks it.
        const std::vector<engine::Transform*> old = holder->transform().children();
        for (engine::Transform* child : old) {
            child->gameObject().SetActive(false);
            world().Destroy(&child->gameObject());
        }
        // Cells get no position here, unlike the blocks, so keep the column by column order: their
        // placement may depend on it.
        for (int32_t col = 0; col < colCount; ++col)
            for (int32_t row = 0; row < rowCount; ++row) {
                engine::GameObject* made = world().Instantiate(buttonRef, &holder->transform());
                if (!made) continue;
                made->name = "Cell_" + std::to_string(col) + "_" + std::to_string(row);
                auto* tap = made->GetComponent<SelectBlockButton>();
                if (!tap) tap = made->AddComponent<SelectBlockButton>();
                tap->SetButtonData(col, row, this);
                if (auto* button = made->GetComponent<engine::ui::Button>()) {
                    // The listener holds a reference that can go null, not a bare pointer, so a
                    // press arriving after the cell is destroyed does nothing.
                    engine::ObjectRef<SelectBlockButton> ref(tap);
                    button->onClick.AddListener([ref] {
                        if (SelectBlockButton* b = ref.get()) b->SelectBlock();
                    });
                }
            }
    }
    if (engine::GameObject* holder = blockGridParent.get())
        for (int32_t col = 0; col < colCount; ++col)
            for (int32_t row = 0; row < rowCount; ++row) {
                const int8_t colour = board.colour(col, row);
                if (colour == collapse::Empty) continue;
                // The colour value is used directly as an index, so blockRef needs an entry for
                // each value a plan can hold other than Empty.
                engine::GameObject* made = world().Instantiate(
                    blockRef[static_cast<size_t>(colour)], &holder->transform());
                if (!made) continue;
                auto* block = made->GetComponent<Block>();
                if (!block) block = made->AddComponent<Block>();
                block->GiveData(colour, col, row);
                // The slot must be filled before UpdateBlockPosition runs, because that method
                // finds the block through BlockAt.
                blocks[Slot(col, row)] = block;
                UpdateBlockPosition(col, row);
            }
}

// Called after a block has entered its slot, at creation or after a collapse. It brings the
// block's own column and row into line with the slot, then places it; colCount and rowCount must
// already be those of the current board.
void BlockControl::UpdateBlockPosition(int32_t col, int32_t row) {
    Block* block = BlockAt(col, row);
    if (!block) return;
    block->UpdateData(col, row);
    const glm::vec2 at(collapse::CellX(col, colCount), collapse::CellY(row, rowCount));
    if (auto* rect = block->gameObject().GetComponent<engine::ui::RectTransform>())
        rect->anchoredPosition = at;
    block->transform().localPosition = glm::vec3(at, 0.0f);
}

void BlockControl::RemoveAllBlocks() {
    for (auto& ref : blocks) {
        if (Block* block = ref.get()) world().Destroy(&block->gameObject());
        // Clearing the slot at once makes BlockAt answer null from here on, whenever the object
        // itself is really destroyed.
        ref = nullptr;
    }
    board.Remove(board.Blocks());
}

// The board decides what is highlighted and the blocks follow. Comparing first means SelectBlock
// and DeselectBlock run on a block only when its state changes.
void BlockControl::SyncHighlights() {
    for (int32_t col = 0; col < board.colCount(); ++col)
        for (int32_t row = 0; row < board.rowCount(); ++row)
            if (Block* block = BlockAt(col, row)) {
                const bool on = board.highlighted(col, row);
                if (on && !block->GetIsSelected()) block->SelectBlock();
                if (!on && block->GetIsSelected()) block->DeselectBlock();
            }
}

// ---- taps ----

glm::vec2 BlockControl::LayerPoint(glm::vec2 inBlocks) const {
    // A point of the blocks' holder in the layer that holds the score labels.
    glm::vec3 p(inBlocks, 0.0f);
    const engine::Transform* layer =
        chancesBar && chancesBar->transform().parent() ? chancesBar->transform().parent() : nullptr;
    // Climbs from the blocks' holder up to the layer, applying each parent's scale and then its
    // offset: x = 5 under a parent at 10 with scale 2 becomes 20. Rotation isn't taken into
    // account.
    for (const engine::Transform* t = blockGridParent ? &blockGridParent->transform() : nullptr;
         t && t != layer; t = t->parent())
        p = t->localPosition + t->localScale * p;
    return glm::vec2(p);
}

void BlockControl::SelectBlock(int32_t col, int32_t row) {
    if (destroyingRemainingBlocks) return;
    waiting_ = false;
    blocksToDestroy.clear();
    const collapse::TapResult tap = board.Tap(col, row);
    SyncHighlights();
    if (!tap.slashed.empty()) {
        // The colours have to be read now, while the slashed cells are still on the board;
        // SlashBlocks removes them later.
        const bool bomb = std::any_of(tap.slashed.begin(), tap.slashed.end(), [this](Cell c) {
            return board.colour(c.col, c.row) == collapse::Bomb;
        });
        if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound(bomb ? "Bomb" : "Slash");
        blocksToDestroy = tap.slashed;
        blockRemovedCount = tap.removedCount;
        StartRoutine(SlashBlocks(blocksToDestroy));
    }
    // Points grow with the square of the group: 3 blocks give 9, 6 give 36. They are added at
    // once, before the slash animation ends. A tap that slashes nothing leaves the count at 0 and
    // scores nothing.
    const int32_t points = blockRemovedCount * blockRemovedCount;
    currScore += points;
    ShowScore();
    if (points > 0 && chancesBar && chancesBar->transform().parent())
        ShowScoreLabel(chancesBar->transform().parent(), scoreLabel,
                       LayerPoint({collapse::CellX(col, colCount), collapse::CellY(row, rowCount)}),
                       1.0f, points, false);
    // Without this reset the next tap would score the same group again, even if it slashed
    // nothing.
    blockRemovedCount = 0;
}

// The cells are taken by value because the routine outlives its call: blocksToDestroy can be
// cleared or refilled during the wait, and a reference would follow those changes.
engine::Routine BlockControl::SlashBlocks(std::vector<Cell> cells) {
    const uint32_t serial = runSerial_;
    DisableUI();
    if (murkleAnim) murkleAnim->SetTrigger("Swipe");
    for (const Cell& c : cells)
        if (Block* block = BlockAt(c.col, c.row)) block->Slash();
    co_await engine::Wait(SlashSeconds);
    if (serial != runSerial_) co_return;  // a new run began meanwhile
    for (const Cell& c : cells) {
        if (Block* block = BlockAt(c.col, c.row)) world().Destroy(&block->gameObject());
        blocks[Slot(c.col, c.row)] = nullptr;
    }
    board.Remove(cells);
    // The collapse itself waits for Update, which runs FindGroupsAndCollapse and then checks for
    // the level's end.
    dropBlocks = true;
    EnableUI(true);
}

void BlockControl::FindGroupsAndCollapse() {
    int emptied = 0;
    const std::vector<collapse::Move> moves = board.Collapse(emptied);
    // The order of the moves matters. If blocks in rows 1 and 2 fall to rows 0 and 1, the lower
    // one must move first or it would be overwritten. A move from a cell to itself would lose its
    // block, as the source is cleared last.
    for (const collapse::Move& m : moves) {
        blocks[Slot(m.to.col, m.to.row)] = blocks[Slot(m.from.col, m.from.row)];
        blocks[Slot(m.from.col, m.from.row)] = nullptr;
        UpdateBlockPosition(m.to.col, m.to.row);
    }
    // The shift is set from this collapse's count, not added to the previous shift. LevelEnd and
    // ResetGame put it back to zero.
    if (shiftTrans)
        shiftTrans->transform().localPosition = {
            collapse::ShiftPerEmptyColumn * static_cast<float>(emptied), 0.0f, 0.0f};
    // Groups are worked out again after the moves, as neighbours have changed. Update relies on
    // the fresh currGroupIndex straight after this call.
    board.ConnectBlockGroups();
    SyncHighlights();
}

// ---- the frame ----

void BlockControl::Update() {
    if (eyeBehaviourUpdate) {
        eyeBehaviourUpdate = false;
        if (murkleGuide)
            if (auto* eyes = murkleGuide->GetComponentInChildren<EyeBehaviour>())
                eyes->ChangeDelegateFunction(&EyeBehaviour::LookAhead);
    }
    if (beginRound) {
        beginRound = false;
        SetupRound();
    }
    if (dropBlocks) {
        FindGroupsAndCollapse();
        dropBlocks = false;
        // No group left ends the level, whether the board is empty or single blocks remain;
        // LevelEnd tells the two apart. runningCleanUpAnim stays set until that routine clears it.
        if (board.currGroupIndex == 0) runningCleanUpAnim = levelComplete = true;
    }
    if (levelComplete) {
        // The first pass starts LevelEnd once; later frames wait here until it has cleared
        // runningCleanUpAnim, then build the next board. After a game over neither branch applies,
        // and the level stands still until ResetGame.
        if (!cleanUpAnimStarted) {
            cleanUpAnimStarted = true;
            blocksToDestroy = board.Blocks();
            StartRoutine(LevelEnd(static_cast<int32_t>(blocksToDestroy.size())));
        } else if (!runningCleanUpAnim && !gameOver) {
            SetupRound();
            cleanUpAnimStarted = levelComplete = false;
        }
    }
    MinigameComplete* results = MinigameComplete::Instance();
    if (gameOver && results && !results->shown()) {
        // Coins still in flight must be collected before the score is calculated, or their 10
        // points each would be missing from the results.
        CollectFlyingCoins();
        CalculateScore();
        results->gameObject().SetActive(true);
        KeepBestScore();
    }
}

// ---- the level end ----

void BlockControl::CollectFlyingCoins() {
    for (const auto& holder : coins_) {
        if (!holder) continue;
        Coin* coin = holder->GetComponentInChildren<Coin>();
        if (coin && !coin->collected) coin->CoinCollected();
    }
}

engine::GameObject* BlockControl::MakeCoin(glm::vec3 position, glm::vec2 flyDir) {
    engine::GameObject* holder = world().Instantiate(coinRef, &transform());
    if (!holder) return nullptr;
    // The position has to be set before FlyUpAndCollect, since the flight takes its start and
    // target from where the coin is.
    holder->transform().SetPosition(position);
    coins_.emplace_back(holder);
    Coin* coin = holder->transform().childCount() > 0
                     ? holder->transform().GetChild(0)->gameObject().GetComponent<Coin>()
                     : nullptr;
    if (!coin) coin = holder->GetComponentInChildren<Coin>();
    if (coin) {
        coin->canvasRef = coinCanvasRef;
        // Ties the coin's points to this controller and spares it the search in CoinCollected.
        coin->scriptRef = this;
        coin->FlyUpAndCollect(flyDir);
    }
    return holder;
}

engine::Routine BlockControl::LevelEnd(int32_t blocksLeft) {
    const uint32_t serial = runSerial_;
    if (blocksLeft == 0) {
        co_await engine::Wait(1.1f);
        if (serial != runSerial_) co_return;
        // soulsCollected hasn't been raised yet, hence the + 1: the first level pays 100, the
        // third 300. The three coins below add 10 points each.
        const int32_t bonus = 100 * (soulsCollected + 1);
        currScore += bonus;
        ShowScore();
        if (chancesBar && chancesBar->transform().parent())
            // Under the level's banner over the board's middle, not on it.
            ShowScoreLabel(chancesBar->transform().parent(), scoreLabel,
                           LayerPoint({0.0f, 0.0f}) + glm::vec2(0.0f, -190.0f), 2.0f, bonus, true);
        const glm::vec3 origin = transform().position();
        for (glm::vec2 dir : {glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f), glm::vec2(0.0f, 1.0f)})
            MakeCoin(origin, dir);
        co_await engine::Wait(2.5f);
        if (serial != runSerial_) co_return;
    } else {
        DisableUI();
        // SelectBlock ignores taps while this is set, so the board can't change under the loop
        // below.
        destroyingRemainingBlocks = true;
        std::vector<Cell> left = board.Blocks();
        // A shuffle: each place swaps with a random one from itself to the end. It relies on Range
        // leaving out its upper bound for whole numbers; otherwise the index could run past the
        // last cell.
        for (size_t i = 0; i < left.size(); ++i)
            std::swap(left[i], left[static_cast<size_t>(world().random.Range(
                                   static_cast<int32_t>(i), static_cast<int32_t>(left.size())))]);
        for (const Cell& c : left) {
            // Each leftover block costs one chance. With 2 chances, 2 blocks are survived with 0
            // left, while a third ends the game. Blocks past that point aren't slashed or waited
            // for, and the crash sounds only for the first.
            if (chancesLeft > 0) {
                --chancesLeft;
                UpdateChancesDisplay();
                if (Block* block = BlockAt(c.col, c.row)) block->Slash();
                if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("Slash");
                co_await engine::Wait(SlashSeconds);
                if (serial != runSerial_) co_return;
            } else {
                if (!gameOver)
                    if (AudioCenter* audio = AudioCenter::Instance()) audio->PlaySound("Crash");
                gameOver = true;
            }
        }
        destroyingRemainingBlocks = false;
        EnableUI(true);
    }
    if (gameOver) {
        Log::Warning("Animate Murkle being sad the game is over???");
        runningCleanUpAnim = false;
        co_return;
    }
    if (shiftTrans) shiftTrans->transform().localPosition = glm::vec3(0.0f);
    // Raised before the loop below, so the first completed level already gives one coin and the
    // third gives three.
    ++soulsCollected;
    RemoveAllBlocks();
    const glm::vec3 soul = soulObject ? soulObject->transform().position() : transform().position();
    for (int32_t i = 1; i <= soulsCollected; ++i) {
        MakeCoin(soul, {0.0f, 1.0f});
        co_await engine::Wait(CoinSeconds);
        if (serial != runSerial_ || gameOver) co_return;  // given up: no more coins after it
    }
    co_await engine::Wait(CoinSeconds);
    if (serial != runSerial_) co_return;
    Log::Warning("Animate soul ascending here");
    if (animationControl) animationControl->SetTrigger("Ascend");
    co_await engine::Wait(2.2f);
    if (serial != runSerial_) co_return;
    // Update is waiting for this to build the next level, so it comes only after the coins and the
    // ascent are done.
    runningCleanUpAnim = false;
}

// ---- chances ----

void BlockControl::MakeChanceIcons() {
    // Only forgets the old icons, it doesn't destroy them; ResetGame does that before calling
    // here.
    chancesObjects.clear();
    removingIcons_.clear();
    if (!chancesBar || chanceIcon.empty()) return;
    for (int32_t i = 0; i < Chances; ++i)
        if (engine::GameObject* icon = world().Instantiate(chanceIcon, &chancesBar->transform())) {
            icon->name = "Chance" + std::to_string(i + 1);
            chancesObjects.emplace_back(icon);
        }
}

void BlockControl::UpdateChancesDisplay() {
    if (chancesObjects.empty()) MakeChanceIcons();
    auto removing = [this](const engine::GameObject* icon) {
        for (const auto& r : removingIcons_)
            if (r.get() == icon) return true;
        return false;
    };
    int32_t shown = 0;
    engine::GameObject* first = nullptr;
    for (const auto& ref : chancesObjects) {
        engine::GameObject* icon = ref.get();
        // An icon stays active for half a second while its removal plays. Counting it as shown
        // would make the next lost chance pick the same icon again.
        if (!icon || !icon->activeSelf() || removing(icon)) continue;
        ++shown;
        if (!first) first = icon;
    }
    // At most one icon goes per call, so this must be called after each lost chance: with 3 shown
    // and 2 left, the first is removed.
    if (chancesLeft < shown && first) StartRoutine(RemoveChance(first));
}

engine::Routine BlockControl::RemoveChance(engine::ObjectRef<engine::GameObject> icon) {
    removingIcons_.push_back(icon);
    if (icon)
        if (auto* anim = icon->GetComponent<engine::anim::Animator>()) anim->SetTrigger("Remove");
    if (redOverlayAnim) redOverlayAnim->SetTrigger("Activate");
    co_await engine::Wait(0.5f);
    if (engine::GameObject* g = icon.get()) g->SetActive(false);
    // Entries whose icon was destroyed during the wait, as a retry does, are dropped too.
    std::erase_if(removingIcons_, [&icon](const auto& r) { return !r || r == icon; });
}

// ---- retry ----

void BlockControl::ResetGame() {
    MinigameScript::ResetGame();
    ++runSerial_;  // the sequences of the old run stop at their next step
    if (MinigameComplete* results = MinigameComplete::Instance()) results->ResetMenu();
    blockRemovedCount = 0;
    currScore = 0;
    ShowScore();
    soulsCollected = 0;
    levelComplete = gameOver = false;
    if (shiftTrans) shiftTrans->transform().localPosition = glm::vec3(0.0f);
    chancesLeft = Chances;
    for (const auto& icon : chancesObjects)
        if (icon) world().Destroy(icon.get());
    chancesObjects.clear();
    MakeChanceIcons();
    runningCleanUpAnim = cleanUpAnimStarted = false;
    destroyingRemainingBlocks = false;
    dropBlocks = false;
    blocksToDestroy.clear();
    for (const auto& coin : coins_)  // coins of the old run score nothing in the new one
        if (coin) world().Destroy(coin.get());
    coins_.clear();
    RemoveAllBlocks();
    // Routines stopped by the new serial leave without calling EnableUI, so their locks would
    // never be released. The count is forced to zero and input restored here instead.
    if (disableCount > 0) {
        disableCount = 0;
        UpdateState(true);
    }
    beginRound = true;
    waiting_ = true;
}

// ---- the input lock ----

void BlockControl::EnableUI(bool enable) {
    // Locks nest: after two disables, one enable leaves input off and the second restores it. Only
    // the steps between 0 and 1 touch the input modules.
    if (!enable) {
        if (++disableCount == 1) UpdateState(false);
        return;
    }
    // A surplus enable is ignored. If the count fell to -1, the next disable would bring it to 0,
    // not 1, and input would stay on.
    if (disableCount <= 0) return;
    if (--disableCount == 0) UpdateState(true);
}

void BlockControl::UpdateState(bool on) {
    // Modules switched off earlier are restored first in both directions, so the list never mixes
    // two rounds of locking.
    for (const auto& module : disabledInputModules)
        if (engine::Component* m = module.get()) m->SetEnabled(true);
    disabledInputModules.clear();
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (!events) {
        Log::Error(
            "GUIStateController error: no Event System is found inside 'UpdateState()' when "
            "doing a scene transition");
        return;
    }
    events->sendNavigationEvents = on;
    if (on) return;
    const std::vector<engine::ui::PointerInputModule*> modules = events->GetInputModules();
    if (modules.empty())
        Log::Error("GUIStateController error: no PointerInputModules found in Event System");
    // Only modules that are enabled now are switched off and remembered; one that was already off
    // stays off when the lock is released.
    for (engine::ui::PointerInputModule* module : modules)
        if (module->enabled()) {
            module->SetEnabled(false);
            Log::Info("InputModule disabled");
            disabledInputModules.emplace_back(module);
        }
    // Off and on again, so a press under way is dropped.
    events->SetEnabled(false);
    events->SetEnabled(true);
}

}  // namespace murkle
