// The direct reader and writer against the graph reader and the engine's Writer: the same bytes
// for every record, the same record (or, once declined, the graph reader's own error) for every
// stream, whole or damaged. Damaged streams are read from buffers of their exact size, so the
// address sanitizer catches any read past the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include "engine/serial/serial.h"
#include "game/core/save_codec.h"
#include "tests/support/records.h"

namespace murkle {
namespace {

using testing::MakeFullRecord;
using testing::ReadFixture;

struct Outcome {
    bool ok = false;
    ReaperData record;
    std::string error;
};

// Records compared by their bytes (written the Writer's way), which tell NaNs apart by their bits
// where == would call a record with a NaN unequal to itself.
bool Same(const ReaperData& a, const ReaperData& b) {
    return EncodeReaperDataWithWriter(a) == EncodeReaperDataWithWriter(b);
}

// Both readers on a copy of bytes in a buffer of exactly its size. Checks that the direct
// reader gives the graph reader's record whenever it takes a stream, and that the public call
// gives the graph reader's outcome. Returns whether the direct reader took it.
bool ReadBothWays(const std::vector<uint8_t>& bytes) {
    const auto exact = std::make_unique<uint8_t[]>(bytes.size() + (bytes.empty() ? 1 : 0));
    std::copy(bytes.begin(), bytes.end(), exact.get());
    const std::span<const uint8_t> in(exact.get(), bytes.size());

    Outcome direct, graph, both;
    direct.record.currencySouls = graph.record.currencySouls = both.record.currencySouls = 777;
    direct.ok = DecodeReaperDataDirect(in, direct.record);
    graph.ok = DecodeReaperDataFromGraph(in, graph.record, graph.error);
    both.ok = DecodeReaperData(in, both.record, both.error);

    EXPECT_EQ(both.ok, graph.ok);
    EXPECT_EQ(both.error, graph.error);
    if (direct.ok) {
        EXPECT_TRUE(graph.ok) << "the direct reader took a stream the graph reader refuses: "
                              << graph.error;
        EXPECT_TRUE(Same(direct.record, graph.record));
        EXPECT_EQ(ReaperDataToJson(direct.record), ReaperDataToJson(graph.record));
    } else {
        EXPECT_EQ(direct.record.currencySouls, 777) << "a declined read leaves the record alone";
    }
    if (graph.ok) {
        EXPECT_TRUE(Same(both.record, graph.record));
    } else {
        EXPECT_FALSE(graph.error.empty());
        EXPECT_EQ(both.record.currencySouls, 777);
    }
    return direct.ok;
}

// Records of odd shapes the writers must agree on, byte for byte.
std::vector<ReaperData> OddRecords() {
    std::vector<ReaperData> out;
    out.push_back(MakeFullRecord());
    out.push_back(ReaperData{});  // nulls and empty lists everywhere

    ReaperData d = MakeFullRecord();
    d.runTutorial = std::vector<bool>{true, false, true};
    d.bg_main_set = d.currentMainTrack = d.murkleCust[0].items[0].itemName;  // strings repeat
    d.murkleCust[1].items[1].itemName = d.murkleCust[1].items[0].itemName;   // back to back
    d.murkleCust[2].items[0].itemName.reset();
    d.murkleCust[3].items.clear();
    (*d.rankQuests)[0].questGoalData.Add({QGoal::Souls, std::string(300, 'x'), 2.5f, true});
    (*d.rankQuests)[1].questGoalData.capacity = 7;  // unused slots hold default goals
    d.dailyQuests->capacity = 300;                  // a null run longer than 255
    out.push_back(d);

    d = MakeFullRecord();  // both quest lists empty: they share one empty array
    d.rankQuests.emplace();
    d.dailyQuests.emplace();
    d.dailyQuests->version = 5;
    out.push_back(d);

    d = MakeFullRecord();  // every goal list empty: one shared empty array, taken in turn
    for (auto* quests : {&d.rankQuests, &d.dailyQuests})
        for (QuestData& q : **quests)
            q.questGoalData = q.questUnlockData = {};
    d.rankQuests.reset();
    out.push_back(d);

    d = MakeFullRecord();  // more entries than capacity: the Writer's way is kept
    (*d.rankQuests)[0].questGoalData.items.push_back({});
    (*d.rankQuests)[0].questGoalData.capacity = 0;
    out.push_back(d);
    return out;
}

std::optional<std::string> RandomText(std::mt19937& rng) {
    static const char* const pool[] = {
        "", "a", "03_bg_forest", "PlatformJumpMinigame", "\xC3\xA9t\xC3\xA9", "Neutral Rank 17"};
    const size_t pick = rng() % 8;
    if (pick == 6) return std::nullopt;
    if (pick == 7) return std::string(130 + rng() % 200, 'q');  // a two-byte length
    return std::string(pool[pick]);
}

template <class T, class Make>
List<T> RandomList(std::mt19937& rng, Make make) {
    List<T> list;
    const size_t n = rng() % 4;
    for (size_t i = 0; i < n; ++i)
        list.Add(make());
    if (rng() % 3 == 0) list.capacity += static_cast<int32_t>(rng() % 3);
    list.version = static_cast<int32_t>(rng() % 9);
    return list;
}

ReaperData RandomRecord(std::mt19937& rng) {
    ReaperData d = MakeFullRecord();
    d.bg_main_set = RandomText(rng);
    d.currentMainTrack = RandomText(rng);
    d.runTutorial.reset();
    if (rng() % 2) d.runTutorial.emplace(rng() % 12, rng() % 2 == 0);
    d.murkleCust.resize(rng() % 4);
    for (CustomisationData& c : d.murkleCust) {
        c.items.resize(rng() % 5);
        for (ItemStatus& item : c.items)
            item = {RandomText(rng), rng() % 2 == 0, rng() % 3 == 0};
    }
    auto goal = [&] {
        return QuestGoalData{static_cast<QGoal>(rng() % 13), RandomText(rng),
                             static_cast<float>(rng() % 100) / 4, rng() % 2 == 0};
    };
    auto quest = [&] {
        QuestData q;
        q.questIndex = static_cast<int32_t>(rng() % 20);
        q.questID = static_cast<int32_t>(rng() % 40);
        q.questGoalData = RandomList<QuestGoalData>(rng, goal);
        q.questUnlockData = RandomList<QuestGoalData>(rng, goal);
        q.questStatus = static_cast<QStatus>(rng() % 5);
        return q;
    };
    for (auto* quests : {&d.rankQuests, &d.dailyQuests}) {
        quests->reset();
        if (rng() % 4) *quests = RandomList<QuestData>(rng, quest);
    }
    return d;
}

TEST(SaveDirect, WritersGiveTheSameBytesAndReadersTheSameRecord) {
    std::vector<ReaperData> records = OddRecords();
    std::mt19937 rng(26);
    const size_t pastCapacity = records.size() - 1;  // a list holding more than its capacity
    for (int i = 0; i < 300; ++i)
        records.push_back(RandomRecord(rng));
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        const std::vector<uint8_t> bytes = EncodeReaperDataWithWriter(records[i]);
        ASSERT_EQ(EncodeReaperData(records[i]), bytes);
        if (i != pastCapacity) {
            EXPECT_TRUE(ReadBothWays(bytes)) << "the direct reader takes what we write";
            ReaperData back;
            ASSERT_TRUE(DecodeReaperDataDirect(bytes, back));
            EXPECT_TRUE(back == records[i]);
        }
    }
}

TEST(SaveDirect, ThePlatformWrittenFileIsReadDirectly) {
    const std::vector<uint8_t> bytes = ReadFixture("saves/platform_full.sav");
    EXPECT_TRUE(ReadBothWays(bytes));
    ReaperData d;
    ASSERT_TRUE(DecodeReaperDataDirect(bytes, d));
    EXPECT_EQ(EncodeReaperData(d), bytes);
}

// The id a member of an object refers to, from the decoded stream.
int32_t RefId(const engine::serial::Graph& g, const engine::serial::Object& o,
              std::string_view member) {
    return g.Member(o, member).id;
}

// The first reference to id in the stream made to refer to another, or to nothing (a null).
void Repoint(std::vector<uint8_t>& b, int32_t from, std::optional<int32_t> to) {
    uint8_t pattern[5] = {uint8_t(engine::serial::RecordType::MemberReference)};
    std::memcpy(pattern + 1, &from, 4);
    const auto it = std::search(b.begin(), b.end(), std::begin(pattern), std::end(pattern));
    ASSERT_NE(it, b.end());
    if (to) {
        std::memcpy(&*(it + 1), &*to, 4);
    } else {
        *it = uint8_t(engine::serial::RecordType::ObjectNull);
        b.erase(it + 1, it + 5);
    }
}

TEST(SaveDirect, StreamsOfOtherShapesAreLeftToTheGraphReader) {
    const ReaperData full = MakeFullRecord();
    const std::vector<uint8_t> original = EncodeReaperData(full);
    engine::serial::Graph g;
    std::string error;
    ASSERT_TRUE(engine::serial::Decode(original, g, error)) << error;
    const auto& root = g.Root();
    const auto* cust = g.Resolve(g.Member(root, "murkleCust"));
    const int32_t items0 = RefId(g, *g.Resolve(g.Values(*cust)[0]), "items");
    const int32_t items1 = RefId(g, *g.Resolve(g.Values(*cust)[1]), "items");
    const int32_t rank = RefId(g, root, "rankQuests"), daily = RefId(g, root, "dailyQuests");
    const auto* firstQuest = g.Resolve(
        g.Values(*g.Resolve(g.Member(*g.Resolve(g.Member(root, "rankQuests")), "_items")))[0]);
    const int32_t goals = RefId(g, *firstQuest, "questGoalData");

    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> edit;
        bool direct;                                // the direct reader takes it
        std::function<void(ReaperData&)> expected;  // the record it stands for, from full
    };
    const Case cases[] = {
        {"another library name",
         [](std::vector<uint8_t>& b) {
             const std::string_view from = "Murkle, Version=1.0.0.0",
                                    to = "Reaper, Version=2.7.1.0";
             for (auto it = b.begin();
                  (it = std::search(it, b.end(), from.begin(), from.end())) != b.end();)
                 it = std::copy(to.begin(), to.end(), it);
         },
         true, [](ReaperData&) {}},
        {"two categories share one item array",
         [&](std::vector<uint8_t>& b) { Repoint(b, items1, items0); }, false,
         [](ReaperData& d) { d.murkleCust[1] = d.murkleCust[0]; }},
        {"both quest lists are one list", [&](std::vector<uint8_t>& b) { Repoint(b, daily, rank); },
         false, [](ReaperData& d) { d.dailyQuests = d.rankQuests; }},
        {"a null goal list, its object left unreferenced",
         [&](std::vector<uint8_t>& b) { Repoint(b, goals, std::nullopt); }, false,
         [](ReaperData& d) { (*d.rankQuests)[0].questGoalData = {}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = original;
        c.edit(bytes);
        EXPECT_EQ(ReadBothWays(bytes), c.direct);
        ReaperData expected = full, read;
        c.expected(expected);
        ASSERT_TRUE(DecodeReaperData(bytes, read, error)) << error;
        EXPECT_TRUE(Same(read, expected));
    }
}

TEST(SaveDirect, DamagedStreamsGiveTheSameRecordOrTheGraphReadersError) {
    std::mt19937 rng(1234);
    size_t taken = 0, tried = 0;
    for (const std::vector<uint8_t>& original :
         {ReadFixture("saves/platform_full.sav"), EncodeReaperData(OddRecords()[2])}) {
        // Every cut through the header and root, then a prime stride through the rest.
        for (size_t n = 0; n < original.size(); n += n < 1500 ? 1 : 13) {
            SCOPED_TRACE("cut to " + std::to_string(n));
            ASSERT_FALSE(ReadBothWays({original.begin(), original.begin() + ptrdiff_t(n)}));
        }
        // Bytes overwritten at random: some still load (a changed number), most do not.
        for (int trial = 0; trial < 4000; ++trial) {
            std::vector<uint8_t> bytes = original;
            for (int f = 0; f <= trial % 6; ++f)
                bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
            SCOPED_TRACE("trial " + std::to_string(trial));
            taken += ReadBothWays(bytes);
            ++tried;
            if (::testing::Test::HasFailure()) return;
        }
        // A byte added or dropped shifts everything after it.
        for (size_t at = 17; at < original.size(); at += 97) {
            std::vector<uint8_t> bytes = original;
            bytes.erase(bytes.begin() + ptrdiff_t(at));
            ReadBothWays(bytes);
            bytes = original;
            bytes.insert(bytes.begin() + ptrdiff_t(at), uint8_t(rng()));
            ReadBothWays(bytes);
        }
    }
    EXPECT_GT(taken, 0u) << "some damaged streams that still load are read directly";
    EXPECT_LT(taken, tried);
}

}  // namespace
}  // namespace murkle
