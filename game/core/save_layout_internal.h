// Class layouts of the save file and the record's one list of fields, shared by its binary and
// JSON codecs.
#pragma once

#include <array>
#include <string_view>
#include <type_traits>

#include "engine/serial/serial.h"
#include "game/core/reaper_data.h"

namespace murkle::layout {

using engine::serial::BinaryType;
using engine::serial::ClassDef;
using engine::serial::MemberDef;
using engine::serial::PrimitiveType;

// These names are matched against and written to the file, so they are part of its format:
// renaming a C++ type must not change them.
inline constexpr std::string_view ReaperDataName = "ReaperData";
inline constexpr std::string_view CustomisationDataName = "CustomisationData";
inline constexpr std::string_view ItemStatusName = "ItemStatus";
inline constexpr std::string_view QuestDataName = "QuestData";
// The plus sign is how .NET writes the name of a type nested in another one.
inline constexpr std::string_view QuestGoalDataName = "QuestData+QuestGoalData";
inline constexpr std::string_view QStatusName = "QStatus";
inline constexpr std::string_view QGoalName = "QGoal";
// The part that generic list names share, up to the element type. In .NET names the digit after
// the backtick is the number of type parameters.
inline constexpr std::string_view ListPrefix = "System.Collections.Generic.List`1[[";
// The two literals join into one name, and the space at the end of the first belongs to it. The
// element type is named together with its assembly, version included, so both list names carry
// that text.
inline constexpr std::string_view QuestListName =
    "System.Collections.Generic.List`1[[QuestData, Murkle, Version=1.0.0.0, Culture=neutral, "
    "PublicKeyToken=null]]";
inline constexpr std::string_view GoalListName =
    "System.Collections.Generic.List`1[[QuestData+QuestGoalData, Murkle, Version=1.0.0.0, "
    "Culture=neutral, PublicKeyToken=null]]";

constexpr MemberDef Int32Member(std::string_view name) {
    return {name, BinaryType::Primitive, PrimitiveType::Int32};
}
constexpr MemberDef SingleMember(std::string_view name) {
    return {name, BinaryType::Primitive, PrimitiveType::Single};
}
constexpr MemberDef BooleanMember(std::string_view name) {
    return {name, BinaryType::Primitive, PrimitiveType::Boolean};
}
constexpr MemberDef DateTimeMember(std::string_view name) {
    return {name, BinaryType::Primitive, PrimitiveType::DateTime};
}
// Needs no primitive type: the binary type alone says that the member is a string.
constexpr MemberDef StringMember(std::string_view name) {
    return {name, BinaryType::String};
}
// The second argument is the type of one element; the length is not part of the layout.
constexpr MemberDef ArrayMember(std::string_view name, PrimitiveType element) {
    return {name, BinaryType::PrimitiveArray, element};
}
// Also used for arrays of the program's own classes, whose names end in [], and for enums, which
// the file stores as small classes. The None only fills the place before the class name.
constexpr MemberDef ClassMember(std::string_view name, std::string_view className) {
    return {name, BinaryType::Class, PrimitiveType::None, className};
}
// For classes of the .NET library, here the generic lists. The program's own classes go through
// ClassMember, which has a different binary type.
constexpr MemberDef SystemMember(std::string_view name, std::string_view className) {
    return {name, BinaryType::SystemClass, PrimitiveType::None, className};
}

// The record's fields in file order, the one list every codec walks: the class layout here, the
// binary reader and writer, and the JSON form both ways. f(name, member) for each field; a new
// field added here reaches them all (or fails to build where a codec lacks its type).
template <class F>
constexpr void ForEachField(F&& f) {
    // The strings go into the file layout and the JSON as they stand, so renaming a C++ member
    // must leave its string alone. Moving a line moves the field in both forms.
    f("emotionalState", &ReaperData::emotionalState);
    f("motivationAmount", &ReaperData::motivationAmount);
    f("maxMotivation", &ReaperData::maxMotivation);
    f("currencySouls", &ReaperData::currencySouls);
    f("currencyGems", &ReaperData::currencyGems);
    f("g_equipped", &ReaperData::g_equipped);
    f("g_itemID", &ReaperData::g_itemID);
    f("eyeColour", &ReaperData::eyeColour);
    f("bg_main_set", &ReaperData::bg_main_set);
    // The tenth field, so index 9 in ReaperDataMembers. An assertion below fails the build if a
    // field is added or removed above it.
    f("murkleCust", &ReaperData::murkleCust);
    f("currDate", &ReaperData::currDate);
    f("prevDate", &ReaperData::prevDate);
    f("timeSinceLastIdlePremium", &ReaperData::timeSinceLastIdlePremium);
    f("timeAtCollectMinigame", &ReaperData::timeAtCollectMinigame);
    f("collectMinigameCount", &ReaperData::collectMinigameCount);
    f("patsMotivationSoFar", &ReaperData::patsMotivationSoFar);
    f("timeAtLastPat", &ReaperData::timeAtLastPat);
    f("soundMuted", &ReaperData::soundMuted);
    f("musicMuted", &ReaperData::musicMuted);
    f("ambientMuted", &ReaperData::ambientMuted);
    f("soundVolume", &ReaperData::soundVolume);
    f("musicVolume", &ReaperData::musicVolume);
    f("ambientVolume", &ReaperData::ambientVolume);
    f("currentMainTrack", &ReaperData::currentMainTrack);
    f("runTutorial", &ReaperData::runTutorial);
    f("tutorialStage", &ReaperData::tutorialStage);
    f("rankQuests", &ReaperData::rankQuests);
    f("ActiveQuestIndex", &ReaperData::ActiveQuestIndex);
    f("dailyQuests", &ReaperData::dailyQuests);
    f("miniScoreJump", &ReaperData::miniScoreJump);
    f("miniScoreDodge", &ReaperData::miniScoreDodge);
    // The thirty-second field. Adding another also means raising the count in the assertion below.
    f("miniScoreCollapse", &ReaperData::miniScoreCollapse);
}

// How a field of each type is laid out in the file.
template <class T>
constexpr MemberDef MemberOf(std::string_view name, T ReaperData::*) {
    // The member pointer is there only so that T can be deduced. A type that matches none of the
    // tests runs off the end of the function, which constant evaluation does not allow, so
    // ReaperDataMembers then fails to compile.
    if constexpr (std::is_same_v<T, int32_t>) return Int32Member(name);
    if constexpr (std::is_same_v<T, float>) return SingleMember(name);
    if constexpr (std::is_same_v<T, bool>) return BooleanMember(name);
    if constexpr (std::is_same_v<T, DateTime>) return DateTimeMember(name);
    if constexpr (std::is_same_v<T, TimeSpan>)
        return {name, BinaryType::Primitive, PrimitiveType::TimeSpan};
    if constexpr (std::is_same_v<T, std::optional<std::string>>) return StringMember(name);
    // A fixed array and an optional vector of flags share one layout: the file's member table
    // tells neither the length nor whether the array may be absent.
    if constexpr (std::is_same_v<T, std::array<bool, WearableSlotCount>> ||
                  std::is_same_v<T, std::optional<std::vector<bool>>>)
        return ArrayMember(name, PrimitiveType::Boolean);
    if constexpr (std::is_same_v<T, std::array<int32_t, WearableSlotCount>>)
        return ArrayMember(name, PrimitiveType::Int32);
    if constexpr (std::is_same_v<T, std::array<float, EyeColourChannels>>)
        return ArrayMember(name, PrimitiveType::Single);
    // A plain array of a class in the file, unlike the quests below, which are stored as a .NET
    // list object.
    if constexpr (std::is_same_v<T, std::vector<CustomisationData>>)
        return ClassMember(name, "CustomisationData[]");
    if constexpr (std::is_same_v<T, std::optional<List<QuestData>>>)
        return SystemMember(name, QuestListName);
}

// Counts by walking the list with a callback that ignores its arguments, so the array size below
// follows the list without a number kept by hand.
constexpr size_t FieldCount() {
    size_t n = 0;
    ForEachField([&n](const char*, auto) { ++n; });
    return n;
}

// Each layout lands at the position its field has in ForEachField, so index and file order agree.
constexpr std::array<MemberDef, FieldCount()> MakeReaperDataMembers() {
    std::array<MemberDef, FieldCount()> members{};
    size_t i = 0;
    ForEachField([&](const char* name, auto member) { members[i++] = MemberOf(name, member); });
    return members;
}

// Being constexpr, the table is built by the compiler, which is what turns an unsupported field
// type into a build error.
inline constexpr std::array<MemberDef, FieldCount()> ReaperDataMembers = MakeReaperDataMembers();
// A guard against a field added or dropped by accident, since that changes the file's class
// layout.
static_assert(ReaperDataMembers.size() == 32);
static_assert(ReaperDataMembers[9].className == "CustomisationData[]");

inline constexpr MemberDef CustomisationDataMembers[] = {ClassMember("items", "ItemStatus[]")};
inline constexpr MemberDef ItemStatusMembers[] = {
    StringMember("itemName"), BooleanMember("isAvailable"), BooleanMember("isPurchased")};
// The status is a class member and not an int32, because the file stores an enum as an object of
// its own.
inline constexpr MemberDef QuestDataMembers[] = {
    Int32Member("questIndex"),
    Int32Member("questID"),
    SystemMember("questGoalData", GoalListName),
    SystemMember("questUnlockData", GoalListName),
    ClassMember("questStatus", QStatusName),
};
inline constexpr MemberDef QuestGoalDataMembers[] = {
    ClassMember("goalType", QGoalName),
    StringMember("goalInformation"),
    SingleMember("goalCurrentValue"),
    BooleanMember("hasGoalBeenAchieved"),
};
// A .NET enum has one instance field, value__, holding its number. Both enum classes below share
// this table.
inline constexpr MemberDef EnumMembers[] = {Int32Member("value__")};
// In .NET, _items is the list's backing array and may be longer than the list, and _size says how
// many entries count. A list of three quests can have an array of four, with the last one unused.
inline constexpr MemberDef QuestListMembers[] = {ClassMember("_items", "QuestData[]"),
                                                 Int32Member("_size"), Int32Member("_version")};
inline constexpr MemberDef GoalListMembers[] = {ClassMember("_items", "QuestData+QuestGoalData[]"),
                                                Int32Member("_size"), Int32Member("_version")};

// The flag is false for the program's own classes and true for the two .NET lists below, in step
// with the choice between ClassMember and SystemMember.
inline constexpr ClassDef ReaperDataClass{ReaperDataName, false, ReaperDataMembers};
inline constexpr ClassDef CustomisationDataClass{CustomisationDataName, false,
                                                 CustomisationDataMembers};
inline constexpr ClassDef ItemStatusClass{ItemStatusName, false, ItemStatusMembers};
inline constexpr ClassDef QuestDataClass{QuestDataName, false, QuestDataMembers};
inline constexpr ClassDef QuestGoalDataClass{QuestGoalDataName, false, QuestGoalDataMembers};
inline constexpr ClassDef QStatusClass{QStatusName, false, EnumMembers};
inline constexpr ClassDef QGoalClass{QGoalName, false, EnumMembers};
inline constexpr ClassDef QuestListClass{QuestListName, true, QuestListMembers};
inline constexpr ClassDef GoalListClass{GoalListName, true, GoalListMembers};

// The record's classes by number, for the direct reader and writer to keep a fact per class.
enum class RecordClass : uint8_t {
    // The order must be that of RecordClasses below, because DefOf uses the number as an index.
    ReaperData,
    CustomisationData,
    ItemStatus,
    QuestData,
    QuestGoalData,
    QStatus,
    QGoal,
    QuestList,
    GoalList,
    Count
};
inline constexpr const ClassDef* RecordClasses[] = {
    &ReaperDataClass, &CustomisationDataClass, &ItemStatusClass,
    &QuestDataClass,  &QuestGoalDataClass,     &QStatusClass,
    &QGoalClass,      &QuestListClass,         &GoalListClass};
// This checks the number of entries but not their order: two swapped pointers would still compile
// and give each class the other's layout.
static_assert(std::size(RecordClasses) == size_t(RecordClass::Count));
// Takes the nine real classes, 0 to 8. Count is not a class, and passing it would index past the
// end of the table.
constexpr const ClassDef& DefOf(RecordClass c) {
    return *RecordClasses[static_cast<size_t>(c)];
}

}  // namespace murkle::layout
