// Writing a ReaperData straight from the record into one buffer sized for it: the same bytes as
// the engine's Writer walking the record (save_encode.cpp), with the order of objects known in
// advance instead of queued, class descriptions prepared once, and strings looked up in a table
// kept between writes. Ids are taken exactly as the Writer takes them: one counter for objects,
// strings, the library and (negated) records in place, a lookup taking a number found or not
// unless it is for the same string or shared array as the lookup just before.
#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>

#include "game/core/save_codec.h"
#include "game/core/save_layout_internal.h"

namespace murkle {
namespace {

using engine::serial::BinaryType;
using engine::serial::ClassDef;
using engine::serial::PrimitiveType;
using engine::serial::RecordType;
using layout::DefOf;
using layout::RecordClass;

// The library is the second number taken, after the root's.
constexpr int32_t LibraryId = 2;

void PutText(std::vector<uint8_t>& out, std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
        out.push_back(uint8_t(n | 0x80));
        n >>= 7;
    }
    out.push_back(uint8_t(n));
    out.insert(out.end(), s.begin(), s.end());
}

void PutI32(std::vector<uint8_t>& out, int32_t v) {
    uint8_t b[4];
    std::memcpy(b, &v, 4);
    out.insert(out.end(), b, b + 4);
}

// A class description after its record type and id: name, members, their types and the
// library, as the Writer writes it the first time a class appears.
std::vector<uint8_t> Description(const ClassDef& def) {
    std::vector<uint8_t> out;
    PutText(out, def.name);
    PutI32(out, static_cast<int32_t>(def.members.size()));
    for (const auto& m : def.members)
        PutText(out, m.name);
    for (const auto& m : def.members)
        out.push_back(uint8_t(m.type));
    for (const auto& m : def.members) {
        switch (m.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                out.push_back(uint8_t(m.primitive));
                break;
            case BinaryType::SystemClass:
                PutText(out, m.className);
                break;
            case BinaryType::Class:
                PutText(out, m.className);
                PutI32(out, LibraryId);
                break;
            default:
                break;
        }
    }
    if (!def.system) PutI32(out, LibraryId);
    return out;
}

const std::vector<uint8_t>& DescriptionOf(RecordClass k) {
    static const auto all = [] {
        std::array<std::vector<uint8_t>, size_t(RecordClass::Count)> d;
        for (size_t i = 0; i < d.size(); ++i)
            d[i] = Description(DefOf(static_cast<RecordClass>(i)));
        return d;
    }();
    return all[static_cast<size_t>(k)];
}

// Strings written so far, by content: open addressing over a power-of-two table whose slots
// are cleared by bumping a stamp, so it is kept between writes.
class StringTable {
public:
    void Reset(size_t strings) {
        size_t n = 64;
        while (n < 2 * strings + 2)
            n *= 2;
        if (slots_.size() < n) {
            slots_.assign(n, {});
            stamp_ = 0;
        }
        mask_ = n - 1;
        if (++stamp_ == 0) {
            std::fill(slots_.begin(), slots_.end(), Slot{});
            stamp_ = 1;
        }
        count_ = 0;
    }
    // The id of an equal string written before, or 0 after recording text under id.
    int32_t FindOrAdd(std::string_view text, int32_t id) {
        if (2 * (count_ + 1) > mask_ + 1) Rehash();
        const uint64_t h = Hash(text);
        for (size_t i = h & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.stamp != stamp_) {
                s = {text.data(), static_cast<uint32_t>(text.size()), id, stamp_,
                     static_cast<uint32_t>(h >> 32)};
                ++count_;
                return 0;
            }
            if (s.hash == static_cast<uint32_t>(h >> 32) && s.size == text.size() &&
                std::memcmp(s.data, text.data(), text.size()) == 0)
                return s.id;
        }
    }

private:
    struct Slot {
        const char* data = nullptr;
        uint32_t size = 0;
        int32_t id = 0;
        uint32_t stamp = 0;
        uint32_t hash = 0;
    };
    // Whole words only, the last one overlapping the one before: no copy of a run-time size,
    // whose result would wait on the store.
    static uint64_t Hash(std::string_view s) {
        constexpr uint64_t K = 0x9E3779B97F4A7C15ull;
        const char* c = s.data();
        const size_t n = s.size();
        uint64_t h = n * K;
        auto mix = [&](uint64_t w) {
            h = (h ^ w) * K;
            h ^= h >> 31;
        };
        if (n >= 8) {
            size_t i = 0;
            for (; i + 8 < n; i += 8)
                mix(Load<uint64_t>(c + i));
            mix(Load<uint64_t>(c + n - 8));
        } else if (n >= 4) {
            mix(uint64_t{Load<uint32_t>(c)} << 32 | Load<uint32_t>(c + n - 4));
        } else if (n > 0) {
            mix(uint64_t{uint8_t(c[0])} << 16 | uint64_t{uint8_t(c[n / 2])} << 8 |
                uint8_t(c[n - 1]));
        }
        return h ^ (h >> 29);
    }
    template <class T>
    static T Load(const char* at) {
        T v;
        std::memcpy(&v, at, sizeof v);
        return v;
    }
    void Rehash() {
        std::vector<Slot> old;
        old.swap(slots_);
        const uint32_t oldStamp = stamp_;
        slots_.assign(old.size() * 2, {});
        mask_ = slots_.size() - 1;
        stamp_ = 1;
        for (const Slot& s : old) {
            if (s.stamp != oldStamp) continue;
            size_t i = Hash({s.data, s.size}) & mask_;
            while (slots_[i].stamp == stamp_)
                i = (i + 1) & mask_;
            slots_[i] = s;
            slots_[i].stamp = stamp_;
        }
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
    uint32_t stamp_ = 0;
};

// Ids of objects referred to and written later, reused between writes.
struct Scratch {
    StringTable strings;
    std::vector<int32_t> itemArrays, quests, goalLists;
    std::vector<const List<QuestGoalData>*> goalArrays;  // nullptr: the shared empty array
    std::vector<int32_t> goalArrayIds;
};

// Empty backing arrays are shared, one per element type, as the platform's lists share theirs.
const char emptyGoalArray = 0;
const char emptyQuestArray = 0;

class DirectWriter {
public:
    DirectWriter(std::vector<uint8_t>& out, Scratch& s) : out_(out), s_(s) {}

    void Write(const ReaperData& d) {
        p_ = out_.data();
        end_ = p_ + out_.size();
        Root(d);
        Arrays(d);
        for (size_t c = 0; c < d.murkleCust.size(); ++c)
            Items(s_.itemArrays[c], d.murkleCust[c].items);
        // A list without entries whose shared empty array was already written has no quests.
        s_.quests.clear();
        if (rankArray_) QuestArray(rankArray_, *d.rankQuests);
        if (dailyArray_) QuestArray(dailyArray_, *d.dailyQuests);
        s_.goalLists.clear();
        size_t q = 0;
        for (const auto* quests : {&d.rankQuests, &d.dailyQuests})
            if (*quests)
                for (const QuestData& quest : **quests)
                    Quest(s_.quests[q++], quest);
        GoalLists(d);
        for (size_t i = 0; i < s_.goalArrays.size(); ++i)
            GoalArray(s_.goalArrayIds[i], s_.goalArrays[i]);
        Room(1);
        Put8(uint8_t(RecordType::MessageEnd));
        out_.resize(Used());
    }

private:
    // ---- output ----
    size_t Used() const { return static_cast<size_t>(p_ - out_.data()); }
    void Room(size_t n) {
        if (static_cast<size_t>(end_ - p_) >= n) return;
        const size_t used = Used();
        out_.resize(std::max(out_.size() * 2, used + n));
        p_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }
    void Put8(uint8_t v) { *p_++ = v; }
    void Put32(int32_t v) {
        std::memcpy(p_, &v, 4);
        p_ += 4;
    }
    void Put64(uint64_t v) {
        std::memcpy(p_, &v, 8);
        p_ += 8;
    }
    void PutBytes(const void* data, size_t n) {
        if (n) std::memcpy(p_, data, n);
        p_ += n;
    }
    void Text(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            Put8(uint8_t(n | 0x80));
            n >>= 7;
        }
        Put8(uint8_t(n));
        PutBytes(s.data(), s.size());
    }

    // ---- ids ----
    int32_t Next() { return next_++; }
    // A reference to an object nothing else shares.
    int32_t Fresh() {
        previous_ = Previous::None;
        return Next();
    }
    // A reference to a shared empty array: its id, and whether it is new.
    std::pair<int32_t, bool> Shared(const void* identity, int32_t& known) {
        if (previous_ == Previous::Object && previousObject_ == identity) return {known, false};
        const int32_t counter = Next();
        const bool fresh = known == 0;
        if (fresh) known = counter;
        previous_ = Previous::Object;
        previousObject_ = identity;
        return {known, fresh};
    }

    void Reference(int32_t id) {
        Room(5);
        Put8(uint8_t(RecordType::MemberReference));
        Put32(id);
    }
    void Null() {
        Room(1);
        Put8(uint8_t(RecordType::ObjectNull));
    }

    void String(const std::optional<std::string>& value) {
        if (!value) return Null();
        const std::string_view text = *value;
        // Recorded under the number the lookup takes when it is new. An equal string found is
        // the same as the lookup just before exactly when its id is that lookup's, as the table
        // holds one id per content; then no number is taken.
        const int32_t known = s_.strings.FindOrAdd(text, next_);
        const bool fresh = known == 0;
        const bool again = !fresh && previous_ == Previous::String && previousId_ == known;
        const int32_t counter = again ? 0 : Next();
        const int32_t id = fresh ? counter : known;
        previous_ = Previous::String;
        previousId_ = id;
        Room(10 + text.size());
        if (!fresh) {
            Put8(uint8_t(RecordType::MemberReference));
            Put32(id);
            return;
        }
        Put8(uint8_t(RecordType::BinaryObjectString));
        Put32(id);
        Text(text);
    }

    // A class record: described in full the first time its class appears, by id after.
    void ClassRecord(RecordClass k, int32_t id) {
        int32_t& first = classIds_[static_cast<size_t>(k)];
        if (first != 0) {
            Room(9);
            Put8(uint8_t(RecordType::ClassWithId));
            Put32(id);
            Put32(first);
            return;
        }
        first = id;
        const std::vector<uint8_t>& description = DescriptionOf(k);
        Room(5 + description.size());
        Put8(uint8_t(DefOf(k).system ? RecordType::SystemClassWithMembersAndTypes
                                     : RecordType::ClassWithMembersAndTypes));
        Put32(id);
        PutBytes(description.data(), description.size());
    }
    void InPlace(RecordClass k) { ClassRecord(k, -Next()); }

    void ClassArray(int32_t id, std::string_view elementClass, int32_t length) {
        Room(24 + elementClass.size());
        Put8(uint8_t(RecordType::BinaryArray));
        Put32(id);
        Put8(0);   // single dimension
        Put32(1);  // rank
        Put32(length);
        Put8(uint8_t(BinaryType::Class));
        Text(elementClass);
        Put32(LibraryId);
    }
    void PrimitiveArray(int32_t id, PrimitiveType type, size_t count) {
        Room(10 + count * 4);
        Put8(uint8_t(RecordType::ArraySinglePrimitive));
        Put32(id);
        Put32(static_cast<int32_t>(count));
        Put8(uint8_t(type));
    }
    void Nulls(uint32_t n) {
        if (n == 0) return;
        Room(5);
        if (n == 1) {
            Put8(uint8_t(RecordType::ObjectNull));
        } else if (n < 256) {
            Put8(uint8_t(RecordType::ObjectNullMultiple256));
            Put8(uint8_t(n));
        } else {
            Put8(uint8_t(RecordType::ObjectNullMultiple));
            Put32(static_cast<int32_t>(n));
        }
    }

    // ---- the root and its fields ----
    void Field(int32_t v) {
        Room(4);
        Put32(v);
    }
    void Field(float v) {
        int32_t bits;
        std::memcpy(&bits, &v, 4);
        Field(bits);
    }
    void Field(bool v) {
        Room(1);
        Put8(v ? 1 : 0);
    }
    void Field(DateTime v) {
        Room(8);
        Put64(v.ToBinary());
    }
    void Field(TimeSpan v) {
        Room(8);
        Put64(static_cast<uint64_t>(v.Ticks()));
    }
    void Field(const std::optional<std::string>& v) { String(v); }
    void Field(const std::array<bool, WearableSlotCount>&) { Reference(equipped_ = Fresh()); }
    void Field(const std::array<int32_t, WearableSlotCount>&) { Reference(itemIds_ = Fresh()); }
    void Field(const std::array<float, EyeColourChannels>&) { Reference(eyes_ = Fresh()); }
    void Field(const std::optional<std::vector<bool>>& v) {
        if (v)
            Reference(tutorial_ = Fresh());
        else
            Null();
    }
    void Field(const std::vector<CustomisationData>&) { Reference(customisation_ = Fresh()); }
    void Field(const std::optional<List<QuestData>>& v) {
        if (!v) return Null();
        Reference(&v == rankField_ ? (rankList_ = Fresh()) : (dailyList_ = Fresh()));
    }

    void Root(const ReaperData& d) {
        rankField_ = &d.rankQuests;
        Room(64 + SaveLibraryName.size());
        Put8(uint8_t(RecordType::SerializedStreamHeader));
        Put32(1);   // root id
        Put32(-1);  // header id
        Put32(1);   // major version
        Put32(0);   // minor version
        const int32_t root = Fresh();
        Put8(uint8_t(RecordType::BinaryLibrary));
        Put32(Fresh());
        Text(SaveLibraryName);
        ClassRecord(RecordClass::ReaperData, root);
        layout::ForEachField([&](const char*, auto member) { Field(d.*member); });
    }

    // The objects the root refers to, in the order it referred to them.
    void Arrays(const ReaperData& d) {
        PrimitiveArray(equipped_, PrimitiveType::Boolean, d.g_equipped.size());
        for (bool b : d.g_equipped)
            Put8(b ? 1 : 0);
        PrimitiveArray(itemIds_, PrimitiveType::Int32, d.g_itemID.size());
        PutBytes(d.g_itemID.data(), sizeof d.g_itemID);
        PrimitiveArray(eyes_, PrimitiveType::Single, d.eyeColour.size());
        PutBytes(d.eyeColour.data(), sizeof d.eyeColour);

        ClassArray(customisation_, layout::CustomisationDataName,
                   static_cast<int32_t>(d.murkleCust.size()));
        s_.itemArrays.clear();
        for (size_t c = 0; c < d.murkleCust.size(); ++c) {
            InPlace(RecordClass::CustomisationData);
            s_.itemArrays.push_back(Fresh());
            Reference(s_.itemArrays.back());
        }
        if (d.runTutorial) {
            PrimitiveArray(tutorial_, PrimitiveType::Boolean, d.runTutorial->size());
            for (bool b : *d.runTutorial)
                Put8(b ? 1 : 0);
        }
        if (d.rankQuests)
            rankArray_ = ListObject(RecordClass::QuestList, rankList_, *d.rankQuests,
                                    &emptyQuestArray, emptyQuestId_);
        if (d.dailyQuests)
            dailyArray_ = ListObject(RecordClass::QuestList, dailyList_, *d.dailyQuests,
                                     &emptyQuestArray, emptyQuestId_);
    }

    // A list object: class record, reference to its backing array, size, version. Returns the
    // backing array's id when it is to be written next, 0 when it is already on its way.
    template <class T>
    int32_t ListObject(RecordClass k, int32_t id, const List<T>& list, const void* emptyIdentity,
                       int32_t& emptyId) {
        ClassRecord(k, id);
        int32_t array;
        bool fresh = true;
        if (list.capacity == 0) {
            std::tie(array, fresh) = Shared(emptyIdentity, emptyId);
        } else {
            array = Fresh();
        }
        Reference(array);
        Room(8);
        Put32(static_cast<int32_t>(list.size()));
        Put32(list.version);
        return fresh ? array : 0;
    }

    void Items(int32_t id, const std::vector<ItemStatus>& items) {
        ClassArray(id, layout::ItemStatusName, static_cast<int32_t>(items.size()));
        for (const ItemStatus& item : items) {
            InPlace(RecordClass::ItemStatus);
            String(item.itemName);
            Room(2);
            Put8(item.isAvailable ? 1 : 0);
            Put8(item.isPurchased ? 1 : 0);
        }
    }

    void QuestArray(int32_t id, const List<QuestData>& list) {
        ClassArray(id, layout::QuestDataName, list.capacity);
        for (size_t i = 0; i < list.size(); ++i) {
            s_.quests.push_back(Fresh());
            Reference(s_.quests.back());
        }
        Nulls(static_cast<uint32_t>(list.capacity - static_cast<int32_t>(list.size())));
    }

    void Quest(int32_t id, const QuestData& q) {
        ClassRecord(RecordClass::QuestData, id);
        Room(8);
        Put32(q.questIndex);
        Put32(q.questID);
        s_.goalLists.push_back(Fresh());
        Reference(s_.goalLists.back());
        s_.goalLists.push_back(Fresh());
        Reference(s_.goalLists.back());
        InPlace(RecordClass::QStatus);
        Room(4);
        Put32(static_cast<int32_t>(q.questStatus));
    }

    void GoalLists(const ReaperData& d) {
        s_.goalArrays.clear();
        s_.goalArrayIds.clear();
        size_t next = 0;
        for (const auto* quests : {&d.rankQuests, &d.dailyQuests}) {
            if (!*quests) continue;
            for (const QuestData& q : **quests)
                for (const List<QuestGoalData>* list : {&q.questGoalData, &q.questUnlockData}) {
                    const int32_t array = ListObject(RecordClass::GoalList, s_.goalLists[next++],
                                                     *list, &emptyGoalArray, emptyGoalId_);
                    if (array != 0) {
                        s_.goalArrays.push_back(list->capacity == 0 ? nullptr : list);
                        s_.goalArrayIds.push_back(array);
                    }
                }
        }
    }

    void Goal(const QuestGoalData& g) {
        InPlace(RecordClass::QuestGoalData);
        InPlace(RecordClass::QGoal);
        Room(4);
        Put32(static_cast<int32_t>(g.goalType));
        String(g.goalInformation);
        int32_t bits;
        std::memcpy(&bits, &g.goalCurrentValue, 4);
        Room(5);
        Put32(bits);
        Put8(g.hasGoalBeenAchieved ? 1 : 0);
    }

    void GoalArray(int32_t id, const List<QuestGoalData>* list) {
        if (!list) {
            ClassArray(id, layout::QuestGoalDataName, 0);
            return;
        }
        ClassArray(id, layout::QuestGoalDataName, list->capacity);
        for (const QuestGoalData& g : *list)
            Goal(g);
        static const QuestGoalData unused;  // unused slots of a value array hold default values
        for (int32_t i = static_cast<int32_t>(list->size()); i < list->capacity; ++i)
            Goal(unused);
    }

    std::vector<uint8_t>& out_;
    Scratch& s_;
    uint8_t* p_ = nullptr;
    uint8_t* end_ = nullptr;
    int32_t next_ = 1;
    enum class Previous : uint8_t { None, String, Object } previous_ = Previous::None;
    const void* previousObject_ = nullptr;
    int32_t previousId_ = 0;
    std::array<int32_t, size_t(RecordClass::Count)> classIds_{};
    int32_t emptyGoalId_ = 0, emptyQuestId_ = 0;
    const std::optional<List<QuestData>>* rankField_ = nullptr;
    int32_t equipped_ = 0, itemIds_ = 0, eyes_ = 0, customisation_ = 0, tutorial_ = 0;
    int32_t rankList_ = 0, dailyList_ = 0, rankArray_ = 0, dailyArray_ = 0;
};

// Lists hold at most their capacity; a record that breaks this (built without List::Add) is
// left to the Writer, which writes it as it always has.
template <class T>
bool Fits(const List<T>& list) {
    return list.capacity >= static_cast<int32_t>(list.size());
}

}  // namespace

std::vector<uint8_t> EncodeReaperData(const ReaperData& d) {
    // The buffer's size from the record: what every item, quest and goal takes at most, with
    // the class descriptions and fixed fields in the constant.
    size_t bytes = 4096, strings = 2;
    for (const CustomisationData& c : d.murkleCust) {
        strings += c.items.size();
        for (const ItemStatus& item : c.items)
            bytes += 21 + (item.itemName ? item.itemName->size() : 0);
    }
    for (const auto* quests : {&d.rankQuests, &d.dailyQuests}) {
        if (!*quests) continue;
        if (!Fits(**quests)) return EncodeReaperDataWithWriter(d);
        bytes += 5 * static_cast<size_t>((*quests)->capacity);
        for (const QuestData& q : **quests) {
            bytes += 80;
            for (const List<QuestGoalData>* list : {&q.questGoalData, &q.questUnlockData}) {
                if (!Fits(*list)) return EncodeReaperDataWithWriter(d);
                strings += list->size();
                bytes += 37 * static_cast<size_t>(list->capacity);
                for (const QuestGoalData& g : *list)
                    bytes += g.goalInformation ? g.goalInformation->size() : 0;
            }
        }
    }
    if (d.runTutorial) bytes += d.runTutorial->size();
    for (const auto* s : {&d.bg_main_set, &d.currentMainTrack})
        if (*s) bytes += (*s)->size();

    static thread_local Scratch scratch;
    scratch.strings.Reset(strings);
    std::vector<uint8_t> out(std::min(bytes, size_t{1} << 24));  // grows past that if needed
    DirectWriter(out, scratch).Write(d);
    return out;
}

}  // namespace murkle
