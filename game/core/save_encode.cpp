// Writing a ReaperData through the engine's Writer: each field of the record's field list by its
// type, in the order the platform's serializer visits the members. The direct writer
// (save_write_direct.cpp) is held to these bytes.
#include "game/core/save_codec.h"
#include "game/core/save_layout_internal.h"

namespace murkle {
namespace {

using engine::serial::Writer;

// Goals are value records, so this writes in place with no reference of its own. The member order
// is the one the reader's Goal asks for, and the goal type goes out as a nested record holding a
// single number.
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
// Only the address matters; the value is never read. Separate variables keep the two element types
// from sharing one array.
const char emptyQuestArray = 0;

// Capacity survives only as the backing array's length. With capacity 4 and two goals, the array
// holds two goals and two default ones, followed by size 2 and the version.
void WriteGoalList(Writer& w, const List<QuestGoalData>& list) {
    w.Reference(nullptr, [&w, &list] {
        w.ClassObject(layout::GoalListClass, [&] {
            // Capacity decides, not size: a list emptied after use, with capacity 4 and no goals,
            // still writes its own array of four default goals.
            w.Reference(list.capacity == 0 ? &emptyGoalArray : nullptr, [&w, &list] {
                w.ClassArray(layout::QuestGoalDataName, false, list.capacity, [&] {
                    for (const QuestGoalData& g : list)
                        WriteGoal(w, g);
                    // Unused slots of a value array hold default values.
                    static const QuestGoalData unused;
                    // The padding must be whole records, because the reader refuses an array of
                    // goals that holds nulls.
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

// An absent list is written as null and reads back as nullopt, so it stays distinct from a list
// with no quests.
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
                    // Quests are held by reference, so spare slots are nulls rather than default
                    // records: capacity 8 with five quests leaves three. The reader stops after
                    // size elements and never builds a quest from them.
                    w.Nulls(
                        static_cast<uint32_t>(list.capacity - static_cast<int32_t>(list.size())));
                });
            });
            w.Int32(static_cast<int32_t>(list.size()));
            w.Int32(list.version);
        });
    });
}

// A plain vector has no capacity to keep, so the array length is the item count. No items gives an
// array of length zero, not a null.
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

// One field of the record, by its type.
void WriteField(Writer& w, int32_t v) {
    w.Int32(v);
}
void WriteField(Writer& w, float v) {
    w.Single(v);
}
void WriteField(Writer& w, bool v) {
    w.Boolean(v);
}
// The reader passes these bits to DateTime::FromBinary and refuses the record if the result is not
// valid.
void WriteField(Writer& w, DateTime v) {
    w.DateTimeBits(v.ToBinary());
}
void WriteField(Writer& w, TimeSpan v) {
    w.TimeSpanTicks(v.Ticks());
}
void WriteField(Writer& w, const std::optional<std::string>& v) {
    w.String(v);
}
void WriteField(Writer& w, const std::array<bool, WearableSlotCount>& v) {
    w.Reference(nullptr, [&w, &v] { w.BooleanArray(v); });
}
void WriteField(Writer& w, const std::array<int32_t, WearableSlotCount>& v) {
    w.Reference(nullptr, [&w, &v] { w.Int32Array(v); });
}
void WriteField(Writer& w, const std::array<float, EyeColourChannels>& v) {
    w.Reference(nullptr, [&w, &v] { w.SingleArray(v); });
}
// Null and an empty array are different states here: the reader turns the first into nullopt and
// the second into an empty vector.
void WriteField(Writer& w, const std::optional<std::vector<bool>>& v) {
    if (v)
        w.Reference(nullptr, [&w, &v] { w.BooleanArray(*v); });
    else
        w.Null();
}
void WriteField(Writer& w, const std::vector<CustomisationData>& v) {
    WriteCustomisation(w, v);
}
void WriteField(Writer& w, const std::optional<List<QuestData>>& v) {
    WriteQuestList(w, v);
}

}  // namespace

// Each member's type picks its WriteField overload, so a field of a new type needs one here and a
// matching ReadField in the reader. Both sides walk the same field list.
std::vector<uint8_t> EncodeReaperDataWithWriter(const ReaperData& d) {
    Writer w{std::string(SaveLibraryName)};
    return w.WriteRoot(layout::ReaperDataClass, [&] {
        layout::ForEachField([&](const char*, auto member) { WriteField(w, d.*member); });
    });
}

}  // namespace murkle
