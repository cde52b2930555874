// Reading a ReaperData straight from the stream into the record, with no graph in between, for
// the shape the platform's serializer and ours write: the root first, then every referenced
// object once in the order it was first referred to, each class described once (its members
// matched against the layout's table as the description is read) and named by id afterwards.
// Anything outside that shape is declined, and DecodeReaperData hands the stream to the graph
// reader, which reads it or refuses it with its reason; so where this reader gives a record the
// graph reader gives the same one. Every read is bounded by the bytes left, and what the record
// will hold is paid for against ReadBudgetBytes before it is taken, as in the graph reader.
#include <algorithm>
#include <cstring>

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

struct Decline {};  // not the usual shape (or damaged): the graph reader decides

// The platform's list class names its element type with its library; match the element type
// alone (as the graph reader does).
bool IsListOf(std::string_view className, std::string_view element) {
    if (!className.starts_with(layout::ListPrefix)) return false;
    className.remove_prefix(layout::ListPrefix.size());
    return className.starts_with(element) && className.size() > element.size() &&
           (className[element.size()] == ',' || className[element.size()] == ']') &&
           className.ends_with("]]");
}

bool NameMatches(RecordClass k, std::string_view name) {
    if (k == RecordClass::QuestList) return IsListOf(name, layout::QuestDataName);
    if (k == RecordClass::GoalList) return IsListOf(name, layout::QuestGoalDataName);
    return name == DefOf(k).name;
}

// Object ids near zero (writers number densely from 1, and from -1 for records in place), in
// a table kept between reads and cleared by bumping its stamp.
class IdSlots {
public:
    void Reset(size_t streamBytes) {
        bound_ = static_cast<int32_t>(streamBytes / 4 + 64);
        const size_t n = 2 * static_cast<size_t>(bound_) + 1;
        if (slots_.size() < n) {
            slots_.assign(n, {});
            stamp_ = 0;
        }
        if (++stamp_ == 0) {
            std::fill(slots_.begin(), slots_.end(), Slot{});
            stamp_ = 1;
        }
    }
    size_t Bytes() const { return (2 * static_cast<size_t>(bound_) + 1) * sizeof(Slot); }
    // What an id stands for, nullptr when nothing yet; ids outside the table are declined.
    uint32_t* Find(int32_t id) {
        Slot& s = At(id);
        return s.stamp == stamp_ ? &s.value : nullptr;
    }
    void Set(int32_t id, uint32_t value) {
        if (id == 0) throw Decline{};
        Slot& s = At(id);
        if (s.stamp == stamp_) throw Decline{};  // an id used twice
        s = {stamp_, value};
    }
    void Replace(int32_t id, uint32_t value) { At(id).value = value; }

private:
    struct Slot {
        uint32_t stamp = 0;
        uint32_t value = 0;
    };
    Slot& At(int32_t id) {
        if (id < -bound_ || id > bound_) throw Decline{};
        return slots_[static_cast<size_t>(id + bound_)];
    }

    std::vector<Slot> slots_;
    uint32_t stamp_ = 0;
    int32_t bound_ = 0;
};

class DirectReader {
private:
    // What an object referred to from a field must be, and where it goes.
    enum class Expect : uint8_t {
        BoolArray,
        Int32Array,
        SingleArray,
        BoolVector,
        CustomisationArray,
        ItemArray,
        QuestList,
        QuestArray,
        QuestObject,
        GoalList,
        GoalArray
    };

    static constexpr uint32_t NoEntry = 0xFFFFFFFFu;

    struct Pending {
        Expect what;
        void* into;
        int32_t size = 0;           // lists: the entries in use of the array to come
        uint32_t shared = NoEntry;  // the next field referring to the same (empty) array
    };

    // What an object id stands for so far: a tag in the top bits, an index or kind below.
    enum Tag : uint32_t {
        StringTag = 1u << 28,
        ClassTag = 2u << 28,
        WaitingTag = 3u << 28,
        ReadTag = 4u << 28
    };
    static constexpr uint32_t TagMask = 0xFu << 28;

public:
    // Tables reused from one read to the next, so a read allocates only what the record holds.
    struct Scratch {
        IdSlots ids;
        std::vector<Pending> pending;
        std::vector<std::string_view> strings;
        std::vector<int32_t> libraries, neededLibraries;
    };

    DirectReader(std::span<const uint8_t> bytes, Scratch& s)
        : p_(bytes.data()),
          end_(bytes.data() + bytes.size()),
          s_(s),
          budget_(ReadBudgetBytes(bytes.size())) {
        s_.ids.Reset(bytes.size());
        s_.pending.clear();
        s_.strings.clear();
        s_.libraries.clear();
        s_.neededLibraries.clear();
        Spend(s_.ids.Bytes());
    }

    void Read(ReaperData& d) {
        if (U8() != uint8_t(RecordType::SerializedStreamHeader)) throw Decline{};
        const int32_t rootId = I32();
        I32();  // header id
        if (I32() != 1 || I32() != 0) throw Decline{};
        bool rootRead = false;
        for (;;) {
            const auto type = static_cast<RecordType>(U8());
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                Library();
                continue;
            }
            const int32_t id = I32();
            if (!rootRead) {
                if (id != rootId || rootId <= 0) throw Decline{};
                ClassHeader(type, RecordClass::ReaperData);
                s_.ids.Set(id, ClassTag | static_cast<uint32_t>(RecordClass::ReaperData));
                Root(d);
                rootRead = true;
            } else {
                Referred(type, id);
            }
        }
        if (!rootRead || waiting_ != 0) throw Decline{};
        for (const int32_t lib : s_.neededLibraries)
            if (std::find(s_.libraries.begin(), s_.libraries.end(), lib) == s_.libraries.end())
                throw Decline{};
    }

private:
    // ---- bytes ----
    size_t Left() const { return static_cast<size_t>(end_ - p_); }
    void Need(size_t n) {
        if (n > Left()) throw Decline{};
    }
    uint8_t U8() {
        Need(1);
        return *p_++;
    }
    int32_t I32() {
        Need(4);
        int32_t v;
        std::memcpy(&v, p_, 4);
        p_ += 4;
        return v;
    }
    uint64_t U64() {
        Need(8);
        uint64_t v;
        std::memcpy(&v, p_, 8);
        p_ += 8;
        return v;
    }
    std::string_view Text() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) throw Decline{};
            const uint8_t b = U8();
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > 0x7FFFFFFFu) throw Decline{};
        Need(length);
        std::string_view s(reinterpret_cast<const char*>(p_), length);
        p_ += length;
        return s;
    }

    // ---- the memory bound, as the graph reader counts it ----
    void Spend(size_t bytes) {
        if (bytes > budget_) throw Decline{};
        budget_ -= bytes;
    }
    void Spend(size_t count, size_t elementBytes) {
        if (elementBytes != 0 && count > budget_ / elementBytes) throw Decline{};
        Spend(count * elementBytes);
    }

    void Library() {
        const int32_t id = I32();
        Text();
        if (std::find(s_.libraries.begin(), s_.libraries.end(), id) != s_.libraries.end())
            throw Decline{};
        s_.libraries.push_back(id);
    }

    // ---- classes ----
    // The class part of a class record of the given kind whose type and id are read: either a
    // description, matched member by member against the layout's table, or the id of an earlier
    // object of the same class.
    void ClassHeader(RecordType type, RecordClass kind) {
        if (type == RecordType::ClassWithId) {
            const uint32_t* meta = s_.ids.Find(I32());
            if (!meta || *meta != (ClassTag | static_cast<uint32_t>(kind))) throw Decline{};
            return;
        }
        if (type != RecordType::ClassWithMembersAndTypes &&
            type != RecordType::SystemClassWithMembersAndTypes)
            throw Decline{};
        if (!NameMatches(kind, Text())) throw Decline{};
        const ClassDef& def = DefOf(kind);
        if (I32() != static_cast<int32_t>(def.members.size())) throw Decline{};
        for (const auto& m : def.members)
            if (Text() != m.name) throw Decline{};
        for (const auto& m : def.members)
            if (U8() != uint8_t(m.type)) throw Decline{};
        for (const auto& m : def.members) {
            switch (m.type) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    if (U8() != uint8_t(m.primitive)) throw Decline{};
                    break;
                case BinaryType::SystemClass:
                    Text();
                    break;
                case BinaryType::Class:
                    Text();
                    I32();  // library id: classes are matched by name alone
                    break;
                default:
                    break;
            }
        }
        if (type == RecordType::ClassWithMembersAndTypes) {
            const int32_t library = I32();
            if (library == 0) throw Decline{};
            if (s_.neededLibraries.empty() || s_.neededLibraries.back() != library)
                s_.neededLibraries.push_back(library);
        }
    }

    // A class record written in place (an array element or an enumeration value).
    void InPlace(RecordClass kind) {
        const auto type = static_cast<RecordType>(U8());
        const int32_t id = I32();
        ClassHeader(type, kind);
        s_.ids.Set(id, ClassTag | static_cast<uint32_t>(kind));
    }

    int32_t EnumValue(RecordClass kind) {
        InPlace(kind);
        return I32();
    }

    // ---- values of members ----
    // A string member: false for a null. Strings are written in place the first time and
    // referred to after.
    bool StringValue(std::string_view& out) {
        const auto type = static_cast<RecordType>(U8());
        if (type == RecordType::ObjectNull) return false;
        if (type == RecordType::BinaryObjectString) {
            const int32_t id = I32();
            out = Text();
            if (s_.strings.size() >= (1u << 28)) throw Decline{};
            s_.ids.Set(id, StringTag | static_cast<uint32_t>(s_.strings.size()));
            s_.strings.push_back(out);
            return true;
        }
        if (type != RecordType::MemberReference) throw Decline{};
        const uint32_t* slot = s_.ids.Find(I32());
        if (!slot || (*slot & TagMask) != StringTag) throw Decline{};
        out = s_.strings[*slot & ~TagMask];
        return true;
    }
    void Copy(std::string_view s, std::optional<std::string>& out) {
        Spend(sizeof(std::string) + 1 + s.size());
        out.emplace(s);
    }
    void TextField(std::optional<std::string>& out) {
        std::string_view s;
        if (StringValue(s)) Copy(s, out);
    }

    // A member referring to an object read later: false for a null. Only the shared empty
    // backing arrays of lists may be referred to twice.
    bool Refer(Expect what, void* into, uint32_t* entry = nullptr) {
        const auto type = static_cast<RecordType>(U8());
        if (type == RecordType::ObjectNull) return false;
        if (type != RecordType::MemberReference) throw Decline{};
        const int32_t id = I32();
        const auto index = static_cast<uint32_t>(s_.pending.size());
        if (index >= (1u << 28)) throw Decline{};
        uint32_t* slot = s_.ids.Find(id);
        if (!slot) {
            s_.ids.Set(id, WaitingTag | index);
            ++waiting_;
        } else {
            if ((*slot & TagMask) != WaitingTag ||
                (what != Expect::QuestArray && what != Expect::GoalArray))
                throw Decline{};
            Pending& first = s_.pending[*slot & ~TagMask];
            if (first.what != what) throw Decline{};
            s_.pending.push_back({what, into, 0, first.shared});
            s_.pending[*slot & ~TagMask].shared = index;
            if (entry) *entry = index;
            Spend(sizeof(Pending));
            return true;
        }
        s_.pending.push_back({what, into});
        Spend(sizeof(Pending));
        if (entry) *entry = index;
        return true;
    }
    void Required(Expect what, void* into) {
        if (!Refer(what, into)) throw Decline{};
    }

    // ---- the root ----
    void Field(int32_t& out) { out = I32(); }
    void Field(float& out) {
        const int32_t bits = I32();
        std::memcpy(&out, &bits, 4);
    }
    void Field(bool& out) { out = U8() != 0; }
    void Field(DateTime& out) {
        out = DateTime::FromBinary(U64());
        if (!out.IsValid()) throw Decline{};
    }
    void Field(TimeSpan& out) { out = TimeSpan(static_cast<int64_t>(U64())); }
    void Field(std::optional<std::string>& out) { TextField(out); }
    void Field(std::array<bool, WearableSlotCount>& out) { Required(Expect::BoolArray, &out); }
    void Field(std::array<int32_t, WearableSlotCount>& out) { Required(Expect::Int32Array, &out); }
    void Field(std::array<float, EyeColourChannels>& out) { Required(Expect::SingleArray, &out); }
    void Field(std::optional<std::vector<bool>>& out) { Refer(Expect::BoolVector, &out); }
    void Field(std::vector<CustomisationData>& out) { Refer(Expect::CustomisationArray, &out); }
    void Field(std::optional<List<QuestData>>& out) { Refer(Expect::QuestList, &out); }

    void Root(ReaperData& d) {
        layout::ForEachField([&](const char*, auto member) { Field(d.*member); });
    }

    // ---- objects referred to ----
    void Referred(RecordType type, int32_t id) {
        uint32_t* slot = s_.ids.Find(id);
        if (!slot || (*slot & TagMask) != WaitingTag) throw Decline{};  // unreferenced or twice
        const uint32_t index = *slot & ~TagMask;
        --waiting_;
        const Pending p = s_.pending[index];
        switch (p.what) {
            case Expect::BoolArray:
                FixedArray(type, PrimitiveType::Boolean,
                           *static_cast<std::array<bool, WearableSlotCount>*>(p.into));
                break;
            case Expect::Int32Array:
                FixedArray(type, PrimitiveType::Int32,
                           *static_cast<std::array<int32_t, WearableSlotCount>*>(p.into));
                break;
            case Expect::SingleArray:
                FixedArray(type, PrimitiveType::Single,
                           *static_cast<std::array<float, EyeColourChannels>*>(p.into));
                break;
            case Expect::BoolVector:
                BoolVector(type, *static_cast<std::optional<std::vector<bool>>*>(p.into));
                break;
            case Expect::CustomisationArray:
                Customisation(type, *static_cast<std::vector<CustomisationData>*>(p.into));
                break;
            case Expect::ItemArray:
                Items(type, *static_cast<std::vector<ItemStatus>*>(p.into));
                break;
            case Expect::QuestList:
                QuestList(type, id, *static_cast<std::optional<List<QuestData>>*>(p.into));
                break;
            case Expect::QuestArray:
                QuestArray(type, index);
                break;
            case Expect::QuestObject:
                Quest(type, id, *static_cast<QuestData*>(p.into));
                break;
            case Expect::GoalList:
                GoalList(type, id, *static_cast<List<QuestGoalData>*>(p.into));
                break;
            case Expect::GoalArray:
                GoalArray(type, index);
                break;
        }
        if (p.what != Expect::QuestList && p.what != Expect::QuestObject &&
            p.what != Expect::GoalList)
            s_.ids.Replace(id, ReadTag);
    }

    template <class T, size_t N>
    void FixedArray(RecordType type, PrimitiveType element, std::array<T, N>& out) {
        if (type != RecordType::ArraySinglePrimitive) throw Decline{};
        const int32_t length = I32();
        if (U8() != uint8_t(element) || length != static_cast<int32_t>(N)) throw Decline{};
        if constexpr (std::is_same_v<T, bool>) {
            Need(N);
            for (size_t i = 0; i < N; ++i)
                out[i] = p_[i] != 0;
            p_ += N;
        } else {
            Need(N * sizeof(T));
            std::memcpy(out.data(), p_, N * sizeof(T));
            p_ += N * sizeof(T);
        }
    }

    void BoolVector(RecordType type, std::optional<std::vector<bool>>& out) {
        if (type != RecordType::ArraySinglePrimitive) throw Decline{};
        const int32_t length = I32();
        if (length < 0 || U8() != uint8_t(PrimitiveType::Boolean)) throw Decline{};
        const auto n = static_cast<size_t>(length);
        Need(n);
        Spend(n / 8 + 1);
        out.emplace(n);
        for (size_t i = 0; i < n; ++i)
            (*out)[i] = p_[i] != 0;
        p_ += n;
    }

    // A single-dimension array of class instances: its length.
    uint32_t ClassArrayHeader(RecordType type, std::string_view elementClass) {
        if (type != RecordType::BinaryArray) throw Decline{};
        if (U8() != 0 || I32() != 1) throw Decline{};  // single shape, rank 1
        const int32_t length = I32();
        if (length < 0) throw Decline{};
        const uint8_t elementType = U8();
        if (elementType == uint8_t(BinaryType::Class)) {
            if (Text() != elementClass) throw Decline{};
            I32();  // library id: classes are matched by name alone
        } else if (elementType == uint8_t(BinaryType::SystemClass)) {
            if (Text() != elementClass) throw Decline{};
        } else {
            throw Decline{};
        }
        return static_cast<uint32_t>(length);
    }

    // An array of records written in place (never null): its length, paid for. Each element
    // takes at least 9 bytes, which bounds what is reserved for it.
    uint32_t ValueArrayHeader(RecordType type, std::string_view elementClass, size_t elementBytes) {
        const uint32_t length = ClassArrayHeader(type, elementClass);
        if (length > Left() / 9) throw Decline{};
        Spend(length, elementBytes);
        return length;
    }

    void Customisation(RecordType type, std::vector<CustomisationData>& out) {
        const uint32_t length =
            ValueArrayHeader(type, layout::CustomisationDataName, sizeof(CustomisationData));
        out.reserve(length);
        for (uint32_t i = 0; i < length; ++i) {
            InPlace(RecordClass::CustomisationData);
            CustomisationData& data = out.emplace_back();
            Refer(Expect::ItemArray, &data.items);
        }
    }

    void Items(RecordType type, std::vector<ItemStatus>& out) {
        const uint32_t length = ValueArrayHeader(type, layout::ItemStatusName, sizeof(ItemStatus));
        out.reserve(length);
        for (uint32_t i = 0; i < length; ++i) {
            InPlace(RecordClass::ItemStatus);
            ItemStatus& item = out.emplace_back();
            TextField(item.itemName);
            Need(2);
            item.isAvailable = p_[0] != 0;
            item.isPurchased = p_[1] != 0;
            p_ += 2;
        }
    }

    // A list object: its backing array (read later into the list), size and version.
    template <class T>
    void ListObject(RecordType type, int32_t id, RecordClass kind, Expect array, List<T>& list) {
        ClassHeader(type, kind);
        s_.ids.Replace(id, ClassTag | static_cast<uint32_t>(kind));
        uint32_t entry = NoEntry;
        if (!Refer(array, &list, &entry)) throw Decline{};  // a list without a backing array
        const int32_t size = I32();
        list.version = I32();
        if (size < 0) throw Decline{};
        s_.pending[entry].size = size;
    }

    void QuestList(RecordType type, int32_t id, std::optional<List<QuestData>>& out) {
        ListObject(type, id, RecordClass::QuestList, Expect::QuestArray, out.emplace());
    }
    void GoalList(RecordType type, int32_t id, List<QuestGoalData>& out) {
        ListObject(type, id, RecordClass::GoalList, Expect::GoalArray, out);
    }

    // The other lists that share an array just read: only an empty array may be shared.
    template <class T>
    void Sharers(uint32_t index, uint32_t length) {
        for (uint32_t next = s_.pending[index].shared; next != NoEntry;
             next = s_.pending[next].shared) {
            if (length != 0 || s_.pending[next].size != 0) throw Decline{};
            static_cast<List<T>*>(s_.pending[next].into)->capacity = 0;
        }
    }

    // A list's array of references to quests: the first size entries refer to quests, the
    // rest are nulls.
    void QuestArray(RecordType type, uint32_t index) {
        const Pending p = s_.pending[index];
        auto& list = *static_cast<List<QuestData>*>(p.into);
        const uint32_t length = ClassArrayHeader(type, layout::QuestDataName);
        const auto size = static_cast<uint32_t>(p.size);
        if (size > length || size > Left() / 5) throw Decline{};
        Sharers<QuestData>(index, length);
        list.capacity = static_cast<int32_t>(length);
        Spend(size, sizeof(QuestData));
        list.items.resize(size);
        for (uint32_t i = 0; i < size; ++i)
            Required(Expect::QuestObject, &list.items[i]);
        uint64_t filled = size;
        while (filled < length) {
            const auto t = static_cast<RecordType>(U8());
            uint32_t run = 1;
            if (t == RecordType::ObjectNullMultiple256)
                run = U8();
            else if (t == RecordType::ObjectNullMultiple)
                run = static_cast<uint32_t>(I32());
            else if (t != RecordType::ObjectNull)
                throw Decline{};
            if (run == 0 || run > 0x7FFFFFFFu) throw Decline{};
            filled += run;
        }
        if (filled != length) throw Decline{};
    }

    void Quest(RecordType type, int32_t id, QuestData& q) {
        ClassHeader(type, RecordClass::QuestData);
        s_.ids.Replace(id, ClassTag | static_cast<uint32_t>(RecordClass::QuestData));
        q.questIndex = I32();
        q.questID = I32();
        Refer(Expect::GoalList, &q.questGoalData);
        Refer(Expect::GoalList, &q.questUnlockData);
        q.questStatus = static_cast<QStatus>(EnumValue(RecordClass::QStatus));
    }

    // A goal list's array of goals written in place; slots past the list's size hold goals
    // that are read and dropped.
    void GoalArray(RecordType type, uint32_t index) {
        const Pending p = s_.pending[index];
        auto& list = *static_cast<List<QuestGoalData>*>(p.into);
        const uint32_t length =
            ValueArrayHeader(type, layout::QuestGoalDataName, sizeof(QuestGoalData));
        const auto size = static_cast<uint32_t>(p.size);
        if (size > length) throw Decline{};
        Sharers<QuestGoalData>(index, length);
        list.capacity = static_cast<int32_t>(length);
        list.items.reserve(size);
        for (uint32_t i = 0; i < length; ++i) {
            InPlace(RecordClass::QuestGoalData);
            const auto goalType = static_cast<QGoal>(EnumValue(RecordClass::QGoal));
            std::string_view info;
            const bool hasInfo = StringValue(info);
            Need(5);
            if (i >= size) {
                p_ += 5;
                continue;
            }
            QuestGoalData& g = list.items.emplace_back();
            g.goalType = goalType;
            if (hasInfo) Copy(info, g.goalInformation);
            std::memcpy(&g.goalCurrentValue, p_, 4);
            g.hasGoalBeenAchieved = p_[4] != 0;
            p_ += 5;
        }
    }

    const uint8_t* p_;
    const uint8_t* end_;
    Scratch& s_;
    size_t budget_;
    size_t waiting_ = 0;
};

}  // namespace

bool DecodeReaperDataDirect(std::span<const uint8_t> bytes, ReaperData& out) {
    static thread_local DirectReader::Scratch scratch;
    bool read = false;
    try {
        ReaperData d;
        DirectReader(bytes, scratch).Read(d);
        out = std::move(d);
        read = true;
    } catch (const Decline&) {
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    // The tables are kept for the next read of a usual save; after a large or declined stream
    // their room goes back, so it does not add to what the graph reader then takes.
    if (!read || scratch.ids.Bytes() > (size_t{1} << 20)) scratch = DirectReader::Scratch();
    return read;
}

}  // namespace murkle
