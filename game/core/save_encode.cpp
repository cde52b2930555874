// Writing a ReaperData: the class layouts of the file and the order in which the platform's
// serializer visits the record's members.
#include "game/core/save_codec.h"
#include "game/core/save_layout_internal.h"

namespace murkle {
namespace {

using engine::serial::Writer;

void WriteGoal(Writer& w, const QuestGoalData& g) {
    w.Inline(layout::QuestGoalDataClass, [&] {
        w.Inline(layout::QGoalClass, [&] { w.Int32(static_cast<int32_t>(g.goalType)); });
        w.String(g.goalInformation);
        w.Single(g.goalCurrentValue);
        w.Boolean(g.hasGoalBeenAchieved);
    });
}

// Lists that have never held anything share one empty backing array per element type, as the
// platform's lists do.
const char emptyGoalArray = 0;
const char emptyQuestArray = 0;

void WriteGoalList(Writer& w, const List<QuestGoalData>& list) {
    w.Reference(nullptr, [&w, &list] {
        w.ClassObject(layout::GoalListClass, [&] {
            w.Reference(list.capacity == 0 ? &emptyGoalArray : nullptr, [&w, &list] {
                w.ClassArray(layout::QuestGoalDataName, false, list.capacity, [&] {
                    for (const QuestGoalData& g : list)
                        WriteGoal(w, g);
                    // Unused slots of a value array hold default values.
                    static const QuestGoalData unused;
                    for (int32_t i = static_cast<int32_t>(list.size()); i < list.capacity; ++i)
                        WriteGoal(w, unused);
                });
            });
            w.Int32(static_cast<int32_t>(list.size()));
            w.Int32(list.version);
        });
    });
}

void WriteQuest(Writer& w, const QuestData& q) {
    w.ClassObject(layout::QuestDataClass, [&] {
        w.Int32(q.questIndex);
        w.Int32(q.questID);
        WriteGoalList(w, q.questGoalData);
        WriteGoalList(w, q.questUnlockData);
        w.Inline(layout::QStatusClass, [&] { w.Int32(static_cast<int32_t>(q.questStatus)); });
    });
}

void WriteQuestList(Writer& w, const std::optional<List<QuestData>>& maybe) {
    if (!maybe) {
        w.Null();
        return;
    }
    const List<QuestData>& list = *maybe;
    w.Reference(nullptr, [&w, &list] {
        w.ClassObject(layout::QuestListClass, [&] {
            w.Reference(list.capacity == 0 ? &emptyQuestArray : nullptr, [&w, &list] {
                w.ClassArray(layout::QuestDataName, false, list.capacity, [&] {
                    for (const QuestData& q : list)
                        w.Reference(nullptr, [&w, &q] { WriteQuest(w, q); });
                    w.Nulls(
                        static_cast<uint32_t>(list.capacity - static_cast<int32_t>(list.size())));
                });
            });
            w.Int32(static_cast<int32_t>(list.size()));
            w.Int32(list.version);
        });
    });
}

void WriteItems(Writer& w, const std::vector<ItemStatus>& items) {
    w.Reference(nullptr, [&w, &items] {
        w.ClassArray(layout::ItemStatusName, false, static_cast<int32_t>(items.size()), [&] {
            for (const ItemStatus& item : items) {
                w.Inline(layout::ItemStatusClass, [&] {
                    w.String(item.itemName);
                    w.Boolean(item.isAvailable);
                    w.Boolean(item.isPurchased);
                });
            }
        });
    });
}

void WriteCustomisation(Writer& w, const std::vector<CustomisationData>& categories) {
    w.Reference(nullptr, [&w, &categories] {
        w.ClassArray(
            layout::CustomisationDataName, false, static_cast<int32_t>(categories.size()), [&] {
                for (const CustomisationData& c : categories)
                    w.Inline(layout::CustomisationDataClass, [&] { WriteItems(w, c.items); });
            });
    });
}

}  // namespace

std::vector<uint8_t> EncodeReaperData(const ReaperData& d) {
    Writer w{std::string(SaveLibraryName)};
    return w.WriteRoot(layout::ReaperDataClass, [&] {
        w.Int32(d.emotionalState);
        w.Single(d.motivationAmount);
        w.Int32(d.maxMotivation);
        w.Int32(d.currencySouls);
        w.Int32(d.currencyGems);
        w.Reference(nullptr, [&w, &d] { w.BooleanArray(d.g_equipped); });
        w.Reference(nullptr, [&w, &d] { w.Int32Array(d.g_itemID); });
        w.Reference(nullptr, [&w, &d] { w.SingleArray(d.eyeColour); });
        w.String(d.bg_main_set);
        WriteCustomisation(w, d.murkleCust);
        w.DateTimeBits(d.currDate.ToBinary());
        w.DateTimeBits(d.prevDate.ToBinary());
        w.TimeSpanTicks(d.timeSinceLastIdlePremium.Ticks());
        w.DateTimeBits(d.timeAtCollectMinigame.ToBinary());
        w.Int32(d.collectMinigameCount);
        w.Int32(d.patsMotivationSoFar);
        w.DateTimeBits(d.timeAtLastPat.ToBinary());
        w.Boolean(d.soundMuted);
        w.Boolean(d.musicMuted);
        w.Boolean(d.ambientMuted);
        w.Single(d.soundVolume);
        w.Single(d.musicVolume);
        w.Single(d.ambientVolume);
        w.String(d.currentMainTrack);
        if (d.runTutorial)
            w.Reference(nullptr, [&w, &d] { w.BooleanArray(*d.runTutorial); });
        else
            w.Null();
        w.Int32(d.tutorialStage);
        WriteQuestList(w, d.rankQuests);
        w.Int32(d.ActiveQuestIndex);
        WriteQuestList(w, d.dailyQuests);
        w.Int32(d.miniScoreJump);
        w.Int32(d.miniScoreDodge);
        w.Int32(d.miniScoreCollapse);
    });
}

}  // namespace murkle
