// Class layouts of the save file, shared by its encoder and decoder.
#pragma once

#include <string_view>

#include "engine/serial/serial.h"

namespace murkle::layout {

using engine::serial::BinaryType;
using engine::serial::ClassDef;
using engine::serial::MemberDef;
using engine::serial::PrimitiveType;

inline constexpr std::string_view ReaperDataName = "ReaperData";
inline constexpr std::string_view CustomisationDataName = "CustomisationData";
inline constexpr std::string_view ItemStatusName = "ItemStatus";
inline constexpr std::string_view QuestDataName = "QuestData";
inline constexpr std::string_view QuestGoalDataName = "QuestData+QuestGoalData";
inline constexpr std::string_view QStatusName = "QStatus";
inline constexpr std::string_view QGoalName = "QGoal";
inline constexpr std::string_view ListPrefix = "System.Collections.Generic.List`1[[";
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
constexpr MemberDef StringMember(std::string_view name) {
    return {name, BinaryType::String};
}
constexpr MemberDef ArrayMember(std::string_view name, PrimitiveType element) {
    return {name, BinaryType::PrimitiveArray, element};
}
constexpr MemberDef ClassMember(std::string_view name, std::string_view className) {
    return {name, BinaryType::Class, PrimitiveType::None, className};
}
constexpr MemberDef SystemMember(std::string_view name, std::string_view className) {
    return {name, BinaryType::SystemClass, PrimitiveType::None, className};
}

inline constexpr MemberDef ReaperDataMembers[] = {
    Int32Member("emotionalState"),
    SingleMember("motivationAmount"),
    Int32Member("maxMotivation"),
    Int32Member("currencySouls"),
    Int32Member("currencyGems"),
    ArrayMember("g_equipped", PrimitiveType::Boolean),
    ArrayMember("g_itemID", PrimitiveType::Int32),
    ArrayMember("eyeColour", PrimitiveType::Single),
    StringMember("bg_main_set"),
    ClassMember("murkleCust", "CustomisationData[]"),
    DateTimeMember("currDate"),
    DateTimeMember("prevDate"),
    {"timeSinceLastIdlePremium", BinaryType::Primitive, PrimitiveType::TimeSpan},
    DateTimeMember("timeAtCollectMinigame"),
    Int32Member("collectMinigameCount"),
    Int32Member("patsMotivationSoFar"),
    DateTimeMember("timeAtLastPat"),
    BooleanMember("soundMuted"),
    BooleanMember("musicMuted"),
    BooleanMember("ambientMuted"),
    SingleMember("soundVolume"),
    SingleMember("musicVolume"),
    SingleMember("ambientVolume"),
    StringMember("currentMainTrack"),
    ArrayMember("runTutorial", PrimitiveType::Boolean),
    Int32Member("tutorialStage"),
    SystemMember("rankQuests", QuestListName),
    Int32Member("ActiveQuestIndex"),
    SystemMember("dailyQuests", QuestListName),
    Int32Member("miniScoreJump"),
    Int32Member("miniScoreDodge"),
    Int32Member("miniScoreCollapse"),
};
static_assert(std::size(ReaperDataMembers) == 32);

inline constexpr MemberDef CustomisationDataMembers[] = {ClassMember("items", "ItemStatus[]")};
inline constexpr MemberDef ItemStatusMembers[] = {
    StringMember("itemName"), BooleanMember("isAvailable"), BooleanMember("isPurchased")};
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
inline constexpr MemberDef EnumMembers[] = {Int32Member("value__")};
inline constexpr MemberDef QuestListMembers[] = {ClassMember("_items", "QuestData[]"),
                                                 Int32Member("_size"), Int32Member("_version")};
inline constexpr MemberDef GoalListMembers[] = {ClassMember("_items", "QuestData+QuestGoalData[]"),
                                                Int32Member("_size"), Int32Member("_version")};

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

}  // namespace murkle::layout
