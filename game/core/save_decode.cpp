// Reading a ReaperData from a decoded stream: the reader of any conforming stream, for what the
// direct reader (save_read_direct.cpp) declines. Classes are matched by name whatever library the
// file names; members by name, with the types the record needs. The fixed arrays must have their
// lengths. What the record holds is counted in bytes against ReadBudgetBytes of the file, so a
// file whose references fan out to the same objects many times is refused before it costs more.
#include <cmath>

#include "game/core/save_codec.h"
#include "game/core/save_layout_internal.h"

namespace murkle {
namespace {

using engine::serial::FormatError;
using engine::serial::Graph;
using engine::serial::Object;
using engine::serial::PrimitiveType;
using engine::serial::Value;
using engine::serial::ValueKind;

// Members of one object read in declaration order: each lookup starts where the last one
// ended, so a stream in the usual order is read without searching.
class Members {
public:
    Members(const Graph& g, const Object& o) : g_(g), o_(o) {}
    const Value& operator()(std::string_view name) {
        const Value& v = g_.Member(o_, name, next_);
        next_ = static_cast<size_t>(&v - g_.Values(o_).data()) + 1;
        return v;
    }
    const Object& object() const { return o_; }

private:
    const Graph& g_;
    const Object& o_;
    size_t next_ = 0;
};

class RecordReader {
public:
    // The decoded stream counts against the same bound as the record built from it.
    RecordReader(const Graph& g, size_t fileSize) : g_(g), budget_(ReadBudgetBytes(fileSize)) {
        Spend(g.HeldBytes());
    }

    ReaperData Read() {
        const Object& root = g_.Root();
        if (g_.ClassOf(root).name != layout::ReaperDataName)
            throw FormatError("root object is a " + std::string(g_.ClassOf(root).name) +
                              ", not a ReaperData");
        ReaperData d;
        Members m(g_, root);
        layout::ForEachField(
            [&](const char* name, auto member) { ReadField(m(name), name, d.*member); });
        return d;
    }

private:
    // The memory bound: every element and string the record will hold is paid for here, in
    // bytes, before it is built.
    void Spend(size_t bytes) {
        if (bytes > budget_) throw FormatError("object graph far larger than the file");
        budget_ -= bytes;
    }
    void Spend(size_t count, size_t elementBytes) {
        if (elementBytes != 0 && count > budget_ / elementBytes) Spend(budget_ + 1);
        Spend(count * elementBytes);
    }

    int32_t Int(const Value& v) { return g_.Int32(v); }
    float Float(const Value& v) { return g_.Single(v); }
    bool Bool(const Value& v) { return g_.Boolean(v); }

    // One field of the record, by its type.
    void ReadField(const Value& v, std::string_view, int32_t& out) { out = Int(v); }
    void ReadField(const Value& v, std::string_view, float& out) { out = Float(v); }
    void ReadField(const Value& v, std::string_view, bool& out) { out = Bool(v); }
    void ReadField(const Value& v, std::string_view name, DateTime& out) { out = Date(v, name); }
    void ReadField(const Value& v, std::string_view, TimeSpan& out) {
        out = TimeSpan(g_.TimeSpanTicks(v));
    }
    void ReadField(const Value& v, std::string_view, std::optional<std::string>& out) {
        out = Text(v);
    }
    template <class T, size_t N>
    void ReadField(const Value& v, std::string_view name, std::array<T, N>& out) {
        using Raw = std::conditional_t<std::is_same_v<T, bool>, uint8_t, T>;
        const Object* a = g_.PrimitiveArray(v, PrimitiveTypeOf<T>());
        if (!a || a->length != N)
            throw FormatError(std::string(name) + " must hold " + std::to_string(N) + " values");
        for (uint32_t i = 0; i < a->length; ++i)
            out[i] = static_cast<T>(g_.PrimitiveElement<Raw>(*a, i));
    }
    void ReadField(const Value& v, std::string_view, std::optional<std::vector<bool>>& out) {
        out.reset();
        if (const Object* a = g_.PrimitiveArray(v, PrimitiveType::Boolean)) {
            Spend(a->length / 8 + 1);
            out.emplace(a->length);
            for (uint32_t i = 0; i < a->length; ++i)
                (*out)[i] = g_.PrimitiveElement<uint8_t>(*a, i) != 0;
        }
    }
    void ReadField(const Value& v, std::string_view, std::vector<CustomisationData>& out) {
        out = Customisation(v);
    }
    void ReadField(const Value& v, std::string_view, std::optional<List<QuestData>>& out) {
        out = QuestList(v);
    }

    template <class T>
    static constexpr PrimitiveType PrimitiveTypeOf() {
        if constexpr (std::is_same_v<T, bool>) return PrimitiveType::Boolean;
        if constexpr (std::is_same_v<T, int32_t>) return PrimitiveType::Int32;
        if constexpr (std::is_same_v<T, float>) return PrimitiveType::Single;
    }

    DateTime Date(const Value& v, std::string_view name) {
        const DateTime t = DateTime::FromBinary(g_.DateTimeBits(v));
        if (!t.IsValid()) throw FormatError(std::string(name) + " is not a valid date");
        return t;
    }

    std::optional<std::string> Text(const Value& v) {
        const auto s = g_.String(v);
        if (!s) return std::nullopt;
        Spend(sizeof(std::string) + 1 + s->size());
        return std::string(*s);
    }

    // Calls f for each of the first count elements of an array, expanding runs of nulls.
    template <class F>
    void Elements(const Object& array, uint32_t count, F f) {
        static const Value null{};
        uint32_t index = 0;
        for (const Value& v : g_.Values(array)) {
            if (index >= count) return;
            if (v.kind == ValueKind::NullRun) {
                for (uint32_t n = 0; n < v.index && index < count; ++n, ++index)
                    f(null);
            } else {
                f(v);
                ++index;
            }
        }
    }

    // An array of value records: every element is a record, never a null.
    const Object* ValueArray(const Value& v, std::string_view elementClass, size_t elementBytes) {
        const Object* a = g_.ClassArray(v, elementClass);
        if (a && a->valueCount != a->length)
            throw FormatError("array of " + std::string(elementClass) + " holds nulls");
        if (a) Spend(a->length, elementBytes);
        return a;
    }

    const Object& Element(const Value& v, std::string_view className) {
        const Object* o = g_.ClassObject(v, className);
        if (!o) throw FormatError("null element in an array of " + std::string(className));
        return *o;
    }

    std::vector<CustomisationData> Customisation(const Value& v) {
        std::vector<CustomisationData> out;
        const Object* a = ValueArray(v, layout::CustomisationDataName, sizeof(CustomisationData));
        if (!a) return out;  // nothing saved: every item takes its defaults on load
        out.reserve(a->length);
        Elements(*a, a->length, [&](const Value& e) {
            const Object& c = Element(e, layout::CustomisationDataName);
            CustomisationData& data = out.emplace_back();
            const Object* items =
                ValueArray(Members(g_, c)("items"), layout::ItemStatusName, sizeof(ItemStatus));
            if (!items) return;
            data.items.reserve(items->length);
            Elements(*items, items->length, [&](const Value& ie) {
                Members im(g_, Element(ie, layout::ItemStatusName));
                ItemStatus& status = data.items.emplace_back();
                status.itemName = Text(im("itemName"));
                status.isAvailable = Bool(im("isAvailable"));
                status.isPurchased = Bool(im("isPurchased"));
            });
        });
        return out;
    }

    // The platform's list class names its element type with its library; match the element
    // type alone.
    static bool IsListOf(std::string_view className, std::string_view element) {
        if (!className.starts_with(layout::ListPrefix)) return false;
        className.remove_prefix(layout::ListPrefix.size());
        return className.starts_with(element) && className.size() > element.size() &&
               (className[element.size()] == ',' || className[element.size()] == ']') &&
               className.ends_with("]]");
    }

    // The list object's backing array, size and version; the array length is the capacity.
    const Object* ListParts(const Object& list, std::string_view element, size_t elementBytes,
                            bool valueElements, int32_t& size, int32_t& version) {
        if (!IsListOf(g_.ClassOf(list).name, element))
            throw FormatError("expected a list of " + std::string(element));
        Members m(g_, list);
        const Value& items = m("_items");
        const Object* a = valueElements ? ValueArray(items, element, elementBytes)
                                        : g_.ClassArray(items, element);
        if (!a) throw FormatError("list without a backing array");
        size = Int(m("_size"));
        version = Int(m("_version"));
        if (size < 0 || static_cast<uint32_t>(size) > a->length)
            throw FormatError("list size outside its backing array");
        return a;
    }

    // An enumeration value: a class record holding the number as "value__".
    int32_t EnumValue(const Value& v, std::string_view enumName) {
        const Object* e = g_.ClassObject(v, enumName);
        if (!e) throw FormatError("missing " + std::string(enumName) + " value");
        return Int(g_.Member(*e, "value__"));
    }

    QuestGoalData Goal(const Object& o) {
        QuestGoalData g;
        Members m(g_, o);
        g.goalType = static_cast<QGoal>(EnumValue(m("goalType"), layout::QGoalName));
        g.goalInformation = Text(m("goalInformation"));
        g.goalCurrentValue = Float(m("goalCurrentValue"));
        g.hasGoalBeenAchieved = Bool(m("hasGoalBeenAchieved"));
        return g;
    }

    // A missing goal list reads as an empty one: the quest then simply has no saved progress.
    List<QuestGoalData> GoalList(const Value& v) {
        List<QuestGoalData> out;
        const Object* list = g_.Resolve(v);
        if (!list) return out;
        int32_t size = 0;
        const Object* a = ListParts(*list, layout::QuestGoalDataName, sizeof(QuestGoalData), true,
                                    size, out.version);
        out.capacity = static_cast<int32_t>(a->length);
        out.items.reserve(static_cast<size_t>(size));
        Elements(*a, static_cast<uint32_t>(size), [&](const Value& e) {
            out.items.push_back(Goal(Element(e, layout::QuestGoalDataName)));
        });
        return out;
    }

    QuestData Quest(const Object& o) {
        QuestData q;
        Members m(g_, o);
        q.questIndex = Int(m("questIndex"));
        q.questID = Int(m("questID"));
        q.questGoalData = GoalList(m("questGoalData"));
        q.questUnlockData = GoalList(m("questUnlockData"));
        q.questStatus = static_cast<QStatus>(EnumValue(m("questStatus"), layout::QStatusName));
        return q;
    }

    std::optional<List<QuestData>> QuestList(const Value& v) {
        const Object* list = g_.Resolve(v);
        if (!list) return std::nullopt;
        List<QuestData> out;
        int32_t size = 0;
        const Object* a =
            ListParts(*list, layout::QuestDataName, sizeof(QuestData), false, size, out.version);
        out.capacity = static_cast<int32_t>(a->length);
        Spend(static_cast<uint32_t>(size), sizeof(QuestData));
        out.items.reserve(static_cast<size_t>(size));
        Elements(*a, static_cast<uint32_t>(size), [&](const Value& e) {
            out.items.push_back(Quest(Element(e, layout::QuestDataName)));
        });
        return out;
    }

    const Graph& g_;
    size_t budget_;
};

}  // namespace

bool DecodeReaperData(std::span<const uint8_t> bytes, ReaperData& out, std::string& error) {
    return DecodeReaperDataDirect(bytes, out) || DecodeReaperDataFromGraph(bytes, out, error);
}

bool DecodeReaperDataFromGraph(std::span<const uint8_t> bytes, ReaperData& out,
                               std::string& error) {
    // Kept between reads: its tables keep their room, so a read allocates (and the allocator
    // returns to the system) a few hundred kilobytes less each time.
    static thread_local Graph graph;
    // Room kept from an earlier, larger stream would count against this one's bound.
    if (graph.HeldBytes() > ReadBudgetBytes(bytes.size()) / 2) graph = Graph();
    if (!engine::serial::Decode(bytes, graph, error)) return false;
    try {
        out = RecordReader(graph, bytes.size()).Read();
        return true;
    } catch (const FormatError& e) {
        error = e.what();
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    } catch (const std::length_error&) {
        error = "record too large";
    }
    return false;
}

}  // namespace murkle
