// The JSON form of a ReaperData, as the save tool prints and reads it: the fields of the record's
// field list in file order; floats in their shortest round-trip form (non-finite ones as "NaN",
// "Infinity",
// "-Infinity"); a date-time as {"ticks", "kind"}, a time-span as {"ticks"}.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/core/save_codec.h"
#include "game/core/save_layout_internal.h"

namespace murkle {
namespace {

using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as exactly this float, as a double that prints so.
Json FloatJson(float f) {
    // NaN must leave before the digit loop: it compares unequal to itself, so no digit count would
    // ever stop the loop. JSON has no number for NaN or the infinities, hence the strings, which
    // FloatOf turns back.
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    char text[32];
    // Nine significant digits are enough for any finite float, so the loop ends with text that
    // reads back as f. For 0.1f one digit gives "0.1", strtof returns the same float, and the loop
    // stops there.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(text, nullptr) == f) break;
    }
    // Parsing the short text as a double is what keeps the output short. Widening 0.1f directly
    // would print 0.10000000149011612; the double read from "0.1" prints as 0.1.
    return std::strtod(text, nullptr);
}

// An unset string becomes null, which keeps it apart from a string that is present but empty.
// TextOf makes the same distinction on the way back.
Json TextJson(const std::optional<std::string>& s) {
    return s ? Json(*s) : Json(nullptr);
}

// The kind goes out by name, and DateOf accepts just "Unspecified", "Utc" and "Local", so the two
// must agree on the spelling.
Json DateJson(DateTime t) {
    return Json{{"ticks", t.Ticks()}, {"kind", engine::KindName(t.GetKind())}};
}

// The keys here are the ones GoalsOf asks for, and it refuses a goal that lacks one. The goal type
// is written as its number, so renumbering QGoal would change the meaning of JSON already printed.
Json GoalsJson(const List<QuestGoalData>& goals) {
    Json out = Json::array();
    for (const QuestGoalData& g : goals)
        out.push_back(Json{{"goalType", static_cast<int32_t>(g.goalType)},
                           {"goalInformation", TextJson(g.goalInformation)},
                           {"goalCurrentValue", FloatJson(g.goalCurrentValue)},
                           {"hasGoalBeenAchieved", g.hasGoalBeenAchieved}});
    return out;
}

// Null stands for no quest list and [] for a list with no quests; QuestsOf keeps the two apart.
Json QuestsJson(const std::optional<List<QuestData>>& quests) {
    if (!quests) return nullptr;
    Json out = Json::array();
    for (const QuestData& q : *quests)
        out.push_back(Json{{"questIndex", q.questIndex},
                           {"questID", q.questID},
                           {"questGoalData", GoalsJson(q.questGoalData)},
                           {"questUnlockData", GoalsJson(q.questUnlockData)},
                           {"questStatus", static_cast<int32_t>(q.questStatus)}});
    return out;
}

template <class Array, class F>
Json ArrayJson(const Array& values, F f) {
    // Starting from an explicit array makes an empty container print as []; a default Json would
    // stay null.
    Json out = Json::array();
    for (const auto& v : values)
        out.push_back(f(v));
    return out;
}

// ---- reading back ----

[[noreturn]] void Bad(const std::string& what) {
    // The exception ends the whole read: ReaperDataFromJson catches it and hands its text to the
    // caller as the error.
    throw std::invalid_argument(what);
}

// The result refers into the object passed in, so it is valid only while the parsed document
// lives. Testing for an object first gives a scalar or an array its own message instead of
// "missing field".
const Json& Field(const Json& object, const char* name) {
    if (!object.is_object()) Bad(std::string("expected an object holding \"") + name + "\"");
    const auto it = object.find(name);
    if (it == object.end()) Bad(std::string("missing field \"") + name + "\"");
    return *it;
}

// A number written with a fraction, such as 2.0, is parsed as floating point and refused here.
int32_t IntOf(const Json& j, const char* what) {
    if (!j.is_number_integer()) Bad(std::string(what) + " must be a whole number");
    const auto v = j.get<int64_t>();
    // The comparison is made in 64 bits, before narrowing. 2147483648, one above the int32
    // maximum, is therefore reported and not wrapped to a negative number.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        Bad(std::string(what) + " is out of range");
    return static_cast<int32_t>(v);
}

// The three strings are those FloatJson writes. Other text falls through to the number test and is
// refused, while a whole number such as 1 is accepted as a float.
float FloatOf(const Json& j, const char* what) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    if (!j.is_number()) Bad(std::string(what) + " must be a number");
    return static_cast<float>(j.get<double>());
}

// Numbers are not taken for flags: 0 and 1 are refused.
bool BoolOf(const Json& j, const char* what) {
    if (!j.is_boolean()) Bad(std::string(what) + " must be true or false");
    return j.get<bool>();
}

std::optional<std::string> TextOf(const Json& j, const char* what) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) Bad(std::string(what) + " must be a string or null");
    return j.get<std::string>();
}

// Returns its own argument so that callers can loop over it directly. Without the check a loop
// over a scalar would visit the scalar itself once, and a loop over an object would visit its
// values.
const Json& ArrayOf(const Json& j, const char* what) {
    if (!j.is_array()) Bad(std::string(what) + " must be an array");
    return j;
}

DateTime DateOf(const Json& j, const char* what) {
    const Json& ticks = Field(j, "ticks");
    if (!ticks.is_number_integer()) Bad(std::string(what) + ".ticks must be a whole number");
    const auto t = ticks.get<int64_t>();
    const std::string kind =
        Field(j, "kind").is_string() ? Field(j, "kind").get<std::string>() : "";
    // It can stay unset here because Bad never returns: the constructor below is reached only
    // through a branch that set it.
    DateTime::Kind k;
    if (kind == "Unspecified")
        k = DateTime::Kind::Unspecified;
    else if (kind == "Utc")
        k = DateTime::Kind::Utc;
    else if (kind == "Local")
        k = DateTime::Kind::Local;
    else
        Bad(std::string(what) + ".kind must be \"Unspecified\", \"Utc\" or \"Local\"");
    // The ticks are judged only once the date is built, so a whole number outside the valid dates
    // is reported under the field's name.
    const DateTime out(t, k);
    if (!out.IsValid()) Bad(std::string(what) + " is not a valid date");
    return out;
}

// Goals keep the order of the array. One bad goal throws and abandons the whole list, so no partly
// read list comes back.
List<QuestGoalData> GoalsOf(const Json& j, const char* what) {
    List<QuestGoalData> out;
    for (const Json& g : ArrayOf(j, what)) {
        QuestGoalData goal;
        goal.goalType = static_cast<QGoal>(IntOf(Field(g, "goalType"), "goalType"));
        goal.goalInformation = TextOf(Field(g, "goalInformation"), "goalInformation");
        goal.goalCurrentValue = FloatOf(Field(g, "goalCurrentValue"), "goalCurrentValue");
        goal.hasGoalBeenAchieved = BoolOf(Field(g, "hasGoalBeenAchieved"), "hasGoalBeenAchieved");
        out.Add(std::move(goal));
    }
    return out;
}

// Null gives no list and [] gives a list that is present but empty, the reverse of QuestsJson.
std::optional<List<QuestData>> QuestsOf(const Json& j, const char* what) {
    if (j.is_null()) return std::nullopt;
    List<QuestData> out;
    for (const Json& q : ArrayOf(j, what)) {
        QuestData quest;
        quest.questIndex = IntOf(Field(q, "questIndex"), "questIndex");
        quest.questID = IntOf(Field(q, "questID"), "questID");
        quest.questGoalData = GoalsOf(Field(q, "questGoalData"), "questGoalData");
        quest.questUnlockData = GoalsOf(Field(q, "questUnlockData"), "questUnlockData");
        quest.questStatus = static_cast<QStatus>(IntOf(Field(q, "questStatus"), "questStatus"));
        out.Add(std::move(quest));
    }
    return out;
}

// ---- one field of the record, by its type ----

Json FieldJson(int32_t v) {
    // ForEachField passes members of many types, and the compiler picks the FieldJson overload
    // from each member's declared type. Each overload here needs a FieldOf that reads the same
    // shape.
    return v;
}
Json FieldJson(float v) {
    return FloatJson(v);
}
Json FieldJson(bool v) {
    return v;
}
Json FieldJson(DateTime v) {
    return DateJson(v);
}
Json FieldJson(TimeSpan v) {
    return Json{{"ticks", v.Ticks()}};
}
Json FieldJson(const std::optional<std::string>& v) {
    return TextJson(v);
}
// Each element goes back through the overloads, so a float array gets the short decimals and the
// non-finite strings of a single float.
template <class T, size_t N>
Json FieldJson(const std::array<T, N>& v) {
    return ArrayJson(v, [](T x) { return FieldJson(x); });
}
Json FieldJson(const std::optional<std::vector<bool>>& v) {
    return v ? ArrayJson(*v, [](bool b) { return Json(b); }) : Json(nullptr);
}
// One object per slot, in slot order. The slot number is not written, so the position in the array
// is the only thing that tells the slots apart.
Json FieldJson(const std::vector<CustomisationData>& v) {
    Json cust = Json::array();
    for (const CustomisationData& c : v)
        cust.push_back(Json{{"items", ArrayJson(c.items, [](const ItemStatus& s) {
                                 return Json{{"itemName", TextJson(s.itemName)},
                                             {"isAvailable", s.isAvailable},
                                             {"isPurchased", s.isPurchased}};
                             })}});
    return cust;
}
Json FieldJson(const std::optional<List<QuestData>>& v) {
    return QuestsJson(v);
}

// The FieldOf overloads fill a reference because C++ cannot choose an overload by return type. The
// name in what serves only the error messages.
void FieldOf(const Json& j, const char* what, int32_t& out) {
    out = IntOf(j, what);
}
void FieldOf(const Json& j, const char* what, float& out) {
    out = FloatOf(j, what);
}
void FieldOf(const Json& j, const char* what, bool& out) {
    out = BoolOf(j, what);
}
void FieldOf(const Json& j, const char* what, DateTime& out) {
    out = DateOf(j, what);
}
void FieldOf(const Json& j, const char* what, TimeSpan& out) {
    const Json& ticks = Field(j, "ticks");
    if (!ticks.is_number_integer()) Bad(std::string(what) + ".ticks must be a whole number");
    out = TimeSpan(ticks.get<int64_t>());
}
void FieldOf(const Json& j, const char* what, std::optional<std::string>& out) {
    out = TextOf(j, what);
}
template <class T, size_t N>
void FieldOf(const Json& j, const char* what, std::array<T, N>& out) {
    // The type is tested before the size because a JSON scalar reports size 1 and an object its
    // number of keys. The length must be exactly N: a short array is refused, not padded.
    if (!j.is_array() || j.size() != N)
        Bad(std::string(what) + " must be an array of " + std::to_string(N));
    for (size_t i = 0; i < N; ++i)
        FieldOf(j[i], what, out[i]);
}
void FieldOf(const Json& j, const char* what, std::optional<std::vector<bool>>& out) {
    out.reset();
    if (j.is_null()) return;
    out.emplace();
    for (const Json& b : ArrayOf(j, what))
        out->push_back(BoolOf(b, what));
}
// Null is read as no slots, the same as []. FieldJson writes [] for an empty vector.
void FieldOf(const Json& j, const char* what, std::vector<CustomisationData>& out) {
    out.clear();
    if (j.is_null()) return;
    for (const Json& c : ArrayOf(j, what)) {
        CustomisationData& data = out.emplace_back();
        // The braces fill ItemStatus by position, so the values must follow the order of its
        // members; swapping the two flags would still compile.
        for (const Json& item : ArrayOf(Field(c, "items"), "items"))
            data.items.push_back({TextOf(Field(item, "itemName"), "itemName"),
                                  BoolOf(Field(item, "isAvailable"), "isAvailable"),
                                  BoolOf(Field(item, "isPurchased"), "isPurchased")});
    }
}
void FieldOf(const Json& j, const char* what, std::optional<List<QuestData>>& out) {
    out = QuestsOf(j, what);
}

}  // namespace

std::string ReaperDataToJson(const ReaperData& d, int indent) {
    Json j = Json::object();
    // The ordered Json type keeps keys as they are inserted, so the text follows the order of
    // ForEachField.
    layout::ForEachField([&](const char* name, auto member) { j[name] = FieldJson(d.*member); });
    // Names in a damaged file need not be valid UTF-8; show such bytes as replacement characters.
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Fields are read into a local record that is moved to out only after the last one succeeds. On
// failure out is untouched and error holds the reason. Each listed field must be present, while
// keys that are not in the list are ignored.
bool ReaperDataFromJson(std::string_view text, ReaperData& out, std::string& error) {
    try {
        const Json j = Json::parse(text);
        ReaperData d;
        layout::ForEachField(
            [&](const char* name, auto member) { FieldOf(Field(j, name), name, d.*member); });
        out = std::move(d);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// Returns a pointer into data, valid as long as the record is, or null when no int32 field has
// that name. A field of another type gives null even if its name matches.
int32_t* Int32Field(ReaperData& data, std::string_view name) {
    int32_t* found = nullptr;
    layout::ForEachField([&](std::string_view field, auto member) {
        // The test must be made at compile time: for a float member the assignment to an int32_t
        // pointer would not compile, so that branch has to be discarded.
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(data.*member)>, int32_t>)
            if (field == name) found = &(data.*member);
    });
    return found;
}

// Casting const away is harmless because the other overload only takes an address and writes
// nothing, and the result is const again.
const int32_t* Int32Field(const ReaperData& data, std::string_view name) {
    return Int32Field(const_cast<ReaperData&>(data), name);
}

}  // namespace murkle
