// Reading a ReaperData from a decoded stream. Classes are matched by name whatever library the
// file names; members by name, with the types the record needs. The fixed arrays must have their
// lengths. Work is bounded by a budget proportional to the file, so a file whose references fan
// out to the same objects many times cannot make the record grow without bound.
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

class RecordReader {
public:
    RecordReader(const Graph& g, size_t fileSize) : g_(g), budget_(8 * fileSize + (1u << 20)) {}

    ReaperData Read() {
        const Object& root = g_.Root();
        if (g_.ClassOf(root).name != layout::ReaperDataName)
            throw FormatError("root object is a " + std::string(g_.ClassOf(root).name) +
                              ", not a ReaperData");
        ReaperData d;
        d.emotionalState = Int(root, "emotionalState");
        d.motivationAmount = Float(root, "motivationAmount");
        d.maxMotivation = Int(root, "maxMotivation");
        d.currencySouls = Int(root, "currencySouls");
        d.currencyGems = Int(root, "currencyGems");
        FixedArray(root, "g_equipped", PrimitiveType::Boolean, d.g_equipped,
                   [](uint8_t b) { return b != 0; });
        FixedArray(root, "g_itemID", PrimitiveType::Int32, d.g_itemID,
                   [](int32_t v) { return v; });
        FixedArray(root, "eyeColour", PrimitiveType::Single, d.eyeColour,
                   [](float v) { return v; });
        d.bg_main_set = Text(g_.Member(root, "bg_main_set"));
        d.murkleCust = Customisation(g_.Member(root, "murkleCust"));
        d.currDate = Date(root, "currDate");
        d.prevDate = Date(root, "prevDate");
        d.timeSinceLastIdlePremium =
            TimeSpan(g_.TimeSpanTicks(g_.Member(root, "timeSinceLastIdlePremium")));
        d.timeAtCollectMinigame = Date(root, "timeAtCollectMinigame");
        d.collectMinigameCount = Int(root, "collectMinigameCount");
        d.patsMotivationSoFar = Int(root, "patsMotivationSoFar");
        d.timeAtLastPat = Date(root, "timeAtLastPat");
        d.soundMuted = Bool(root, "soundMuted");
        d.musicMuted = Bool(root, "musicMuted");
        d.ambientMuted = Bool(root, "ambientMuted");
        d.soundVolume = Float(root, "soundVolume");
        d.musicVolume = Float(root, "musicVolume");
        d.ambientVolume = Float(root, "ambientVolume");
        d.currentMainTrack = Text(g_.Member(root, "currentMainTrack"));
        if (const Object* a = g_.PrimitiveArray(g_.Member(root, "runTutorial"), PrimitiveType::Boolean)) {
            Spend(a->length);
            d.runTutorial.emplace(a->length);
            for (uint32_t i = 0; i < a->length; ++i)
                (*d.runTutorial)[i] = g_.PrimitiveElement<uint8_t>(*a, i) != 0;
        }
        d.tutorialStage = Int(root, "tutorialStage");
        d.rankQuests = QuestList(g_.Member(root, "rankQuests"));
        d.ActiveQuestIndex = Int(root, "ActiveQuestIndex");
        d.dailyQuests = QuestList(g_.Member(root, "dailyQuests"));
        d.miniScoreJump = Int(root, "miniScoreJump");
        d.miniScoreDodge = Int(root, "miniScoreDodge");
        d.miniScoreCollapse = Int(root, "miniScoreCollapse");
        return d;
    }

private:
    void Spend(size_t units) {
        if (units > budget_) throw FormatError("object graph far larger than the file");
        budget_ -= units;
    }

    int32_t Int(const Object& o, std::string_view name) { return g_.Int32(g_.Member(o, name)); }
    float Float(const Object& o, std::string_view name) { return g_.Single(g_.Member(o, name)); }
    bool Bool(const Object& o, std::string_view name) { return g_.Boolean(g_.Member(o, name)); }

    DateTime Date(const Object& o, std::string_view name) {
        const DateTime t = DateTime::FromBinary(g_.DateTimeBits(g_.Member(o, name)));
        if (!t.IsValid()) throw FormatError(std::string(name) + " is not a valid date");
        return t;
    }

    std::optional<std::string> Text(const Value& v) {
        const auto s = g_.String(v);
        if (!s) return std::nullopt;
        Spend(1 + s->size());
        return std::string(*s);
    }

    template <class Out, class Convert>
    void FixedArray(const Object& o, std::string_view name, PrimitiveType type, Out& out,
                    Convert convert) {
        const Object* a = g_.PrimitiveArray(g_.Member(o, name), type);
        if (!a || a->length != out.size())
            throw FormatError(std::string(name) + " must hold " + std::to_string(out.size()) +
                              " values");
        using Raw = std::conditional_t<std::is_same_v<typename Out::value_type, bool>, uint8_t,
                                       typename Out::value_type>;
        for (uint32_t i = 0; i < a->length; ++i) out[i] = convert(g_.PrimitiveElement<Raw>(*a, i));
    }

    // Calls f for each of the first count elements of an array, expanding runs of nulls.
    template <class F>
    void Elements(const Object& array, uint32_t count, F f) {
        static const Value null{};
        uint32_t index = 0;
        for (const Value& v : g_.Values(array)) {
            if (index >= count) return;
            if (v.kind == ValueKind::NullRun) {
                for (uint32_t n = 0; n < v.index && index < count; ++n, ++index) f(null);
            } else {
                f(v);
                ++index;
            }
        }
    }

    // An array of value records: every element is a record, never a null.
    const Object* ValueArray(const Value& v, std::string_view elementClass) {
        const Object* a = g_.ClassArray(v, elementClass);
        if (a && a->valueCount != a->length)
            throw FormatError("array of " + std::string(elementClass) + " holds nulls");
        if (a) Spend(a->length);
        return a;
    }

    const Object& Element(const Value& v, std::string_view className) {
        const Object* o = g_.ClassObject(v, className);
        if (!o) throw FormatError("null element in an array of " + std::string(className));
        return *o;
    }

    std::vector<CustomisationData> Customisation(const Value& v) {
        std::vector<CustomisationData> out;
        const Object* a = ValueArray(v, layout::CustomisationDataName);
        if (!a) return out;  // nothing saved: every item takes its defaults on load
        out.reserve(a->length);
        Elements(*a, a->length, [&](const Value& e) {
            const Object& c = Element(e, layout::CustomisationDataName);
            CustomisationData& data = out.emplace_back();
            const Object* items = ValueArray(g_.Member(c, "items"), layout::ItemStatusName);
            if (!items) return;
            data.items.reserve(items->length);
            Elements(*items, items->length, [&](const Value& ie) {
                const Object& item = Element(ie, layout::ItemStatusName);
                ItemStatus& status = data.items.emplace_back();
                status.itemName = Text(g_.Member(item, "itemName"));
                status.isAvailable = Bool(item, "isAvailable");
                status.isPurchased = Bool(item, "isPurchased");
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
    const Object* ListParts(const Object& list, std::string_view element, bool valueElements,
                            int32_t& size, int32_t& version) {
        if (!IsListOf(g_.ClassOf(list).name, element))
            throw FormatError("expected a list of " + std::string(element));
        const Value& items = g_.Member(list, "_items");
        const Object* a = valueElements ? ValueArray(items, element) : g_.ClassArray(items, element);
        if (!a) throw FormatError("list without a backing array");
        size = Int(list, "_size");
        version = Int(list, "_version");
        if (size < 0 || static_cast<uint32_t>(size) > a->length)
            throw FormatError("list size outside its backing array");
        return a;
    }

    QuestGoalData Goal(const Object& o) {
        QuestGoalData g;
        const Object* type = g_.ClassObject(g_.Member(o, "goalType"), layout::QGoalName);
        if (!type) throw FormatError("goal without a goal type");
        g.goalType = static_cast<QGoal>(Int(*type, "value__"));
        g.goalInformation = Text(g_.Member(o, "goalInformation"));
        g.goalCurrentValue = Float(o, "goalCurrentValue");
        g.hasGoalBeenAchieved = Bool(o, "hasGoalBeenAchieved");
        return g;
    }

    // A missing goal list reads as an empty one: the quest then simply has no saved progress.
    List<QuestGoalData> GoalList(const Value& v) {
        List<QuestGoalData> out;
        const Object* list = g_.Resolve(v);
        if (!list) return out;
        int32_t size = 0;
        const Object* a = ListParts(*list, layout::QuestGoalDataName, true, size, out.version);
        out.capacity = static_cast<int32_t>(a->length);
        out.items.reserve(static_cast<size_t>(size));
        Elements(*a, static_cast<uint32_t>(size),
                 [&](const Value& e) { out.items.push_back(Goal(Element(e, layout::QuestGoalDataName))); });
        return out;
    }

    QuestData Quest(const Object& o) {
        QuestData q;
        q.questIndex = Int(o, "questIndex");
        q.questID = Int(o, "questID");
        q.questGoalData = GoalList(g_.Member(o, "questGoalData"));
        q.questUnlockData = GoalList(g_.Member(o, "questUnlockData"));
        const Object* status = g_.ClassObject(g_.Member(o, "questStatus"), layout::QStatusName);
        if (!status) throw FormatError("quest without a status");
        q.questStatus = static_cast<QStatus>(Int(*status, "value__"));
        return q;
    }

    std::optional<List<QuestData>> QuestList(const Value& v) {
        const Object* list = g_.Resolve(v);
        if (!list) return std::nullopt;
        List<QuestData> out;
        int32_t size = 0;
        const Object* a = ListParts(*list, layout::QuestDataName, false, size, out.version);
        out.capacity = static_cast<int32_t>(a->length);
        Spend(static_cast<uint32_t>(size));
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
    Graph graph;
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
