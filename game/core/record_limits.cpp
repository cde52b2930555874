/*
 * Guards the saved record on both sides of the file. ClampRecord pulls each numeric or date field
 * it checks into its range through a Clamper, which logs a RangeFix for each change, while
 * EncodeReadable refuses to hand over bytes that the decoder would reject. Overlong strings are
 * reported by path and never shortened. The order inside ClampRecord matters, because the energy
 * limit depends on the mood and two timestamps depend on prevDate.
 */
#include "game/core/record_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/save_codec.h"
#include "game/core/wallet.h"

namespace murkle {
namespace {

constexpr int32_t MaxMood = 4;
constexpr int32_t MaxCollections = 5;  // minigame collections used up at most

std::string Text(int32_t v) {
    return std::to_string(v);
}
std::string Text(float v) {
    char text[32];
    // Six significant digits at most, so a value a hair above 1 is logged as "1" on both sides of
    // its fix.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Collects the fixes of one record.
class Clamper {
public:
    std::vector<RangeFix> fixes;

    // Needs lo <= hi, as std::clamp does; passing the same value for both forces the field to it.
    void Int(const std::string& field, int32_t& v, int32_t lo, int32_t hi) {
        const int32_t fixed = std::clamp(v, lo, hi);
        if (fixed != v) fixes.push_back({field, Text(v), Text(fixed)});
        v = fixed;
    }
    // A float in lo..hi; one that is not a number becomes fallback.
    void Float(const std::string& field, float& v, float lo, float hi, float fallback) {
        // NaN is tested first because it compares false with both bounds and would pass through
        // std::clamp unchanged. Infinities are cut to lo or hi.
        const float fixed = std::isnan(v) ? fallback : std::clamp(v, lo, hi);
        if (!(fixed == v)) fixes.push_back({field, Text(v), Text(fixed)});
        v = fixed;
    }
    void Date(const std::string& field, DateTime& v) {
        const DateTime fixed = v.InRange();
        if (!fixed.Identical(v)) fixes.push_back({field, v.ToString(), fixed.ToString()});
        v = fixed;
    }
    void NotAfter(const std::string& field, DateTime& v, DateTime limit) {
        if (v <= limit) return;
        fixes.push_back({field, v.ToString(), limit.ToString() + " (the time of saving)"});
        // Takes the limit's ticks but keeps the field's own kind.
        v = DateTime(limit.Ticks(), v.GetKind());
    }
    void Span(const std::string& field, TimeSpan& v, TimeSpan lo, TimeSpan hi) {
        const TimeSpan fixed = std::clamp(v, lo, hi);
        if (fixed != v) fixes.push_back({field, v.ToString(), fixed.ToString()});
        v = fixed;
    }
};

// The upper bound lies just below the largest float, so an infinite count becomes finite; a
// negative count or NaN becomes 0.
void ClampGoals(Clamper& c, const std::string& prefix, List<QuestGoalData>& goals) {
    for (size_t g = 0; g < goals.size(); ++g)
        c.Float(prefix + "[" + std::to_string(g) + "].goalCurrentValue", goals[g].goalCurrentValue,
                0.0f, 3.0e38f, 0.0f);
}

void ClampQuests(Clamper& c, const char* name, std::optional<List<QuestData>>& quests) {
    if (!quests) return;
    for (size_t q = 0; q < quests->size(); ++q) {
        QuestData& quest = (*quests)[q];
        const std::string prefix = std::string(name) + "[" + std::to_string(q) + "]";
        ClampGoals(c, prefix + ".questGoalData", quest.questGoalData);
        ClampGoals(c, prefix + ".questUnlockData", quest.questUnlockData);
    }
}

// Counts bytes, not characters. An absent string passes, and so does one of exactly the maximum
// length.
bool Overlong(const std::optional<std::string>& s) {
    return s && s->size() > MaxRecordStringLength;
}

}  // namespace

// The amount is first held to 2^40 either way, so the 64-bit sum cannot overflow; that is far
// beyond the int32 range, so the result is unaffected. 50 plus -80 gives 0, and 2147483000 plus
// 1000 gives 2147483647.
int32_t SaturatingAdd(int32_t a, int64_t amount) {
    const int64_t sum = static_cast<int64_t>(a) +
                        std::clamp<int64_t>(amount, -(int64_t{1} << 40), int64_t{1} << 40);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

std::string RangeFix::Describe() const {
    return field + " was " + was + ", now " + now;
}

// Repairs the record in place and returns the changes in the order made; an empty list means
// nothing was altered. Mood comes first: a mood of 7 becomes 4, the maximum then becomes 240 + 60
// * 4 = 480, and an energy of 600 is cut to 480.
std::vector<RangeFix> ClampRecord(ReaperData& d, std::span<const int> slotItemCounts) {
    Clamper c;
    c.Int("emotionalState", d.emotionalState, 0, MaxMood);
    // The maximum follows the mood; anything else is a damaged value.
    const int32_t max = MaxMotivationFor(d.emotionalState);
    c.Int("maxMotivation", d.maxMotivation, max, max);
    c.Float("motivationAmount", d.motivationAmount, 0.0f, static_cast<float>(d.maxMotivation),
            0.0f);
    c.Int("currencySouls", d.currencySouls, 0, INT32_MAX);
    c.Int("currencyGems", d.currencyGems, 0, INT32_MAX);
    // A slot with 12 items allows ids 0 to 11. A slot with no items is skipped, since its upper
    // bound would be -1, below the lower one.
    for (size_t s = 0; s < d.g_itemID.size() && s < slotItemCounts.size(); ++s)
        if (slotItemCounts[s] > 0)
            c.Int("g_itemID[" + std::to_string(s) + "]", d.g_itemID[s], 0, slotItemCounts[s] - 1);
    for (size_t i = 0; i < d.eyeColour.size(); ++i)
        c.Float("eyeColour[" + std::to_string(i) + "]", d.eyeColour[i], 0.0f, 1.0f, 1.0f);
    c.Date("currDate", d.currDate);
    // Must be in range before the NotAfter calls below use it as their limit.
    c.Date("prevDate", d.prevDate);
    c.Span("timeSinceLastIdlePremium", d.timeSinceLastIdlePremium, TimeSpan(0),
           TimeSpan::FromDays(4));
    c.Date("timeAtCollectMinigame", d.timeAtCollectMinigame);
    c.Int("collectMinigameCount", d.collectMinigameCount, 0, MaxCollections);
    c.Int("patsMotivationSoFar", d.patsMotivationSoFar, 0, INT32_MAX);
    c.Date("timeAtLastPat", d.timeAtLastPat);
    // Nothing in a file happened after the file was written.
    c.NotAfter("timeAtCollectMinigame", d.timeAtCollectMinigame, d.prevDate);
    c.NotAfter("timeAtLastPat", d.timeAtLastPat, d.prevDate);
    c.Float("soundVolume", d.soundVolume, 0.0f, 1.0f, 1.0f);
    c.Float("musicVolume", d.musicVolume, 0.0f, 1.0f, 0.8f);
    c.Float("ambientVolume", d.ambientVolume, 0.0f, 1.0f, 0.7f);
    c.Int("tutorialStage", d.tutorialStage, 0, INT32_MAX);
    // An absent list counts as empty, which leaves -1 as the one index allowed; with 5 quests the
    // range is -1 to 4.
    const auto rankCount = static_cast<int32_t>(d.rankQuests ? d.rankQuests->size() : 0);
    c.Int("ActiveQuestIndex", d.ActiveQuestIndex, -1, rankCount - 1);
    ClampQuests(c, "rankQuests", d.rankQuests);
    ClampQuests(c, "dailyQuests", d.dailyQuests);
    c.Int("miniScoreJump", d.miniScoreJump, 0, INT32_MAX);
    c.Int("miniScoreDodge", d.miniScoreDodge, 0, INT32_MAX);
    c.Int("miniScoreCollapse", d.miniScoreCollapse, 0, INT32_MAX);
    // A member of a local is not moved implicitly on return, so without std::move the list would
    // be copied.
    return std::move(c.fixes);
}

// Stops at the first string that is too long and returns its path, or nullopt when all fit.
std::optional<std::string> OverlongString(const ReaperData& d) {
    if (Overlong(d.bg_main_set)) return "bg_main_set";
    if (Overlong(d.currentMainTrack)) return "currentMainTrack";
    for (size_t s = 0; s < d.murkleCust.size(); ++s)
        for (size_t i = 0; i < d.murkleCust[s].items.size(); ++i)
            if (Overlong(d.murkleCust[s].items[i].itemName))
                return "murkleCust[" + std::to_string(s) + "].items[" + std::to_string(i) +
                       "].itemName";
    // The pairs hold pointers, so neither quest list is copied.
    for (const auto& [name, quests] :
         {std::pair{"rankQuests", &d.rankQuests}, std::pair{"dailyQuests", &d.dailyQuests}}) {
        if (!*quests) continue;
        for (size_t q = 0; q < (*quests)->size(); ++q) {
            const QuestData& quest = (**quests)[q];
            for (const List<QuestGoalData>* goals : {&quest.questGoalData, &quest.questUnlockData})
                for (const QuestGoalData& goal : *goals)
                    if (Overlong(goal.goalInformation))
                        return std::string(name) + "[" + std::to_string(q) + "].goalInformation";
        }
    }
    return std::nullopt;
}

// Finds the deepest nesting in one pass without recursion, so the input's depth costs no stack.
// Brackets inside strings are ignored: {"a":[1,"]"]} gives 2. It does not check that brackets
// match.
int JsonNestingDepth(std::string_view json) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char ch : json) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return deepest;
}

// On failure error says why, and bytes may already hold the rejected encoding, so use them only
// when this returns true.
bool EncodeReadable(const ReaperData& data, std::vector<uint8_t>& bytes, std::string& error) {
    if (const auto field = OverlongString(data)) {
        error = "the string " + *field + " is too long to be read back";
        return false;
    }
    bytes = EncodeReaperData(data);
    if (bytes.size() > MaxSaveFileBytes) {
        error = "the record is too large to be read back";
        return false;
    }
    // A trial decode whose result is dropped; it shows that the bytes can be read, without
    // comparing the values with data.
    ReaperData back;
    std::string why;
    if (!DecodeReaperData(bytes, back, why)) {
        error = "the record would not read back (" + why + ")";
        return false;
    }
    return true;
}

}  // namespace murkle
