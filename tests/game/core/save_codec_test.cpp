// The save file encoding: exact record layout, round trips, lists keeping their shape, and
// damaged or hostile files failing cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "engine/serial/serial.h"
#include "game/core/core.h"
#include "tests/support/records.h"

namespace murkle {
namespace {

using engine::serial::Graph;
using engine::serial::Object;
using engine::serial::RecordType;
using testing::MakeFullRecord;
using testing::ReadFixture;

ReaperData Decoded(const std::vector<uint8_t>& bytes) {
    ReaperData out;
    std::string error;
    EXPECT_TRUE(DecodeReaperData(bytes, out, error)) << error;
    return out;
}

// The canonical JSON names every field including date kinds, so equal dumps mean equal records.
void ExpectSameRecord(const ReaperData& a, const ReaperData& b) {
    EXPECT_EQ(ReaperDataToJson(a), ReaperDataToJson(b));
    EXPECT_TRUE(a == b);
}

size_t Count(const std::vector<uint8_t>& haystack, std::string_view needle) {
    size_t n = 0;
    for (auto it = haystack.begin();
         (it = std::search(it, haystack.end(), needle.begin(), needle.end())) != haystack.end();
         ++it)
        ++n;
    return n;
}

// Position just after the first occurrence of a length-prefixed name in the stream.
size_t After(const std::vector<uint8_t>& bytes, std::string_view name) {
    const auto it = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    EXPECT_NE(it, bytes.end()) << name;
    return static_cast<size_t>(it - bytes.begin()) + name.size();
}

TEST(SaveCodec, FullRecordRoundTripsExactly) {
    const ReaperData original = MakeFullRecord();
    const std::vector<uint8_t> bytes = EncodeReaperData(original);
    const ReaperData back = Decoded(bytes);
    ExpectSameRecord(original, back);
    // Encoding what was read gives the same bytes: capacities and versions survive.
    EXPECT_EQ(EncodeReaperData(back), bytes);
}

TEST(SaveCodec, PlatformWrittenFileLoadsAndReencodesByteForByte) {
    const std::vector<uint8_t> bytes = ReadFixture("saves/platform_full.sav");
    const ReaperData d = Decoded(bytes);
    EXPECT_EQ(d.murkleCust.size(), 11u);
    EXPECT_EQ(d.rankQuests->capacity, 32);  // 20 quests appended: 4, 8, 16, 32
    EXPECT_EQ(d.rankQuests->version, 20);
    EXPECT_EQ(d.prevDate.GetKind(), DateTime::Kind::Local);
    EXPECT_EQ(d.timeAtCollectMinigame.GetKind(), DateTime::Kind::Utc);
    EXPECT_FALSE(d.runTutorial.has_value());
    EXPECT_FALSE((*d.dailyQuests)[0].questGoalData[0].goalInformation.has_value());
    EXPECT_EQ(EncodeReaperData(d), bytes);
}

TEST(SaveCodec, StreamStartsWithHeaderLibraryAndRootClass) {
    const std::vector<uint8_t> bytes = EncodeReaperData(MakeFullRecord());
    // Header: type 0, root id 1, header id -1, version 1.0.
    const uint8_t header[] = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_GE(bytes.size(), sizeof header + 2);
    EXPECT_TRUE(std::equal(std::begin(header), std::end(header), bytes.begin()));
    EXPECT_EQ(bytes[17], uint8_t(RecordType::BinaryLibrary));
    EXPECT_EQ(bytes[18], 2);  // library id 2
    EXPECT_EQ(bytes.back(), uint8_t(RecordType::MessageEnd));

    Graph g;
    std::string error;
    ASSERT_TRUE(engine::serial::Decode(bytes, g, error)) << error;
    EXPECT_EQ(g.LibraryName(2), SaveLibraryName);
    const auto& root = g.ClassOf(g.Root());
    EXPECT_EQ(root.name, "ReaperData");
    ASSERT_EQ(root.members.size(), 32u);
    EXPECT_EQ(root.members.front().name, "emotionalState");
    EXPECT_EQ(root.members.back().name, "miniScoreCollapse");
}

TEST(SaveCodec, ListOfCapacityFourWithTwoQuestsEndsInOneNullRun) {
    ReaperData d = MakeFullRecord();
    d.dailyQuests.emplace();
    d.dailyQuests->Add(QuestData{});
    d.dailyQuests->Add(QuestData{});
    ASSERT_EQ(d.dailyQuests->capacity, 4);
    const std::vector<uint8_t> bytes = EncodeReaperData(d);

    Graph g;
    std::string error;
    ASSERT_TRUE(engine::serial::Decode(bytes, g, error)) << error;
    const Object* list = g.Resolve(g.Member(g.Root(), "dailyQuests"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(g.Int32(g.Member(*list, "_size")), 2);
    const Object* items = g.ClassArray(g.Member(*list, "_items"), "QuestData");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->length, 4u);
    const auto elements = g.Values(*items);
    ASSERT_EQ(elements.size(), 3u);  // two references and one run of two nulls
    EXPECT_EQ(elements[2].kind, engine::serial::ValueKind::NullRun);
    EXPECT_EQ(elements[2].index, 2u);
    // The run is written as ObjectNullMultiple256 with a one-byte count.
    const uint8_t run[] = {uint8_t(RecordType::ObjectNullMultiple256), 2};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), std::begin(run), std::end(run)), bytes.end());
}

TEST(SaveCodec, EachClassIsDescribedOnceThenReferencedById) {
    const std::vector<uint8_t> bytes = EncodeReaperData(MakeFullRecord());
    // 23 quests carry a status each, but "QStatus" is spelt out twice only: as the member type
    // of QuestData and in the first status record; every later status is a ClassWithId.
    EXPECT_EQ(Count(bytes, "\x07QStatus"), 2u);
    EXPECT_EQ(Count(bytes, "\x0AItemStatus\x03"), 1u);
    Graph g;
    std::string error;
    ASSERT_TRUE(engine::serial::Decode(bytes, g, error)) << error;
    size_t statuses = 0;
    const engine::serial::ClassInfo* statusClass = nullptr;
    for (size_t i = 0; i < g.ObjectCount(); ++i) {
        const Object& o = g.At(static_cast<uint32_t>(i));
        if (o.kind == engine::serial::ObjectKind::Class && g.ClassOf(o).name == "QStatus") {
            EXPECT_LT(o.id, 0) << "enumeration values are written in place";
            if (!statusClass) statusClass = &g.ClassOf(o);
            EXPECT_EQ(&g.ClassOf(o), statusClass) << "one class description shared by all";
            ++statuses;
        }
    }
    EXPECT_EQ(statuses, 23u);
}

TEST(SaveCodec, EmptyStringIsAStringRecordNotANull) {
    ReaperData d = MakeFullRecord();
    d.rankQuests.emplace();
    QuestData q;
    q.questGoalData.Add({QGoal::Souls, std::string(), 0.0f, false});
    d.rankQuests->Add(q);
    d.dailyQuests.reset();
    const std::vector<uint8_t> bytes = EncodeReaperData(d);
    const size_t at = After(bytes, "hasGoalBeenAchieved");
    // Inside the goal record: the enum value, then the string record (type 6, id, length 0).
    const auto it = std::find(bytes.begin() + static_cast<ptrdiff_t>(at), bytes.end(),
                              uint8_t(RecordType::BinaryObjectString));
    ASSERT_NE(it, bytes.end());
    EXPECT_EQ(*(it + 5), 0) << "a zero-length string";
    const ReaperData back = Decoded(bytes);
    ASSERT_TRUE((*back.rankQuests)[0].questGoalData[0].goalInformation.has_value());
    EXPECT_EQ(*(*back.rankQuests)[0].questGoalData[0].goalInformation, "");
}

TEST(SaveCodec, ListsKeepTheirCapacityAndVersionAndGrowLikeThePlatform) {
    List<int> grown;
    const int expected[] = {4, 4, 4, 4, 8, 8, 8, 8, 16};
    for (int c : expected) {
        grown.Add(1);
        EXPECT_EQ(grown.capacity, c);
    }
    EXPECT_EQ(grown.version, 9);

    ReaperData d = MakeFullRecord();
    (*d.rankQuests)[0].questGoalData.capacity = 7;  // as if read from a file
    (*d.rankQuests)[0].questGoalData.version = 41;
    d.dailyQuests->capacity = 300;  // a null run longer than 255
    const ReaperData back = Decoded(EncodeReaperData(d));
    EXPECT_EQ((*back.rankQuests)[0].questGoalData.capacity, 7);
    EXPECT_EQ((*back.rankQuests)[0].questGoalData.version, 41);
    EXPECT_EQ(back.dailyQuests->capacity, 300);
}

TEST(SaveCodec, NullsAndEmptiesSurvive) {
    ReaperData d;  // a record nobody filled: nulls and empty lists everywhere
    d.runTutorial = std::vector<bool>{true, false, true};
    const ReaperData back = Decoded(EncodeReaperData(d));
    ExpectSameRecord(d, back);
    EXPECT_FALSE(back.bg_main_set.has_value());
    EXPECT_FALSE(back.rankQuests.has_value());
    EXPECT_TRUE(back.murkleCust.empty());
}

// ---- damaged and hostile files ----

bool Fails(const std::vector<uint8_t>& bytes, std::string* why = nullptr) {
    ReaperData out;
    out.currencySouls = 777;
    std::string error;
    const bool ok = DecodeReaperData(bytes, out, error);
    if (!ok) {
        EXPECT_EQ(out.currencySouls, 777) << "a failed decode leaves the record alone";
    }
    if (why) *why = error;
    return !ok;
}

TEST(SaveCodec, EveryTruncationFails) {
    const std::vector<uint8_t> bytes = EncodeReaperData(MakeFullRecord());
    // Every offset through the header and root, then a prime stride through the rest.
    for (size_t n = 0; n < bytes.size(); n += n < 1200 ? 1 : 17) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(n));
        ASSERT_TRUE(Fails(cut)) << "truncated to " << n << " bytes";
    }
}

TEST(SaveCodec, RandomDamageNeverCrashes) {
    const std::vector<uint8_t> original = EncodeReaperData(MakeFullRecord());
    std::mt19937 rng(1234);
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<uint8_t> bytes = original;
        const int flips = 1 + trial % 8;
        for (int f = 0; f < flips; ++f)
            bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        ReaperData out;
        std::string error;
        if (DecodeReaperData(bytes, out, error)) {
            // Whatever loads must write and load again to the same record.
            ReaperData again;
            ASSERT_TRUE(DecodeReaperData(EncodeReaperData(out), again, error)) << error;
        }
    }
}

void PutI32(std::vector<uint8_t>& b, size_t at, int32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}

struct Damage {
    const char* name;
    void (*apply)(std::vector<uint8_t>&);
    const char* reason;  // part of the expected error text
};

// Offsets are found from the stream itself, so the cases survive changes to the sample record.
const Damage damages[] = {
    {"not a stream",
     [](std::vector<uint8_t>& b) {
         b = {'h', 'e', 'l', 'l', 'o'};
     },
     "header"},
    {"wrong record type after the header", [](std::vector<uint8_t>& b) { b[17] = 99; },
     "unexpected record type"},
    {"root id names nothing", [](std::vector<uint8_t>& b) { PutI32(b, 1, 12345); }, "root"},
    {"dangling member reference",
     [](std::vector<uint8_t>& b) {
         // g_equipped is object 3, the first reference the root makes.
         for (size_t i = 0; i + 5 < b.size(); ++i)
             if (b[i] == uint8_t(RecordType::MemberReference) && b[i + 1] == 3 && b[i + 2] == 0) {
                 PutI32(b, i + 1, 999999);
                 return;
             }
     },
     "missing object"},
    {"duplicate object id",
     [](std::vector<uint8_t>& b) {
         // Give the bg_main_set string the id of g_equipped (3).
         const size_t at = After(b,
                                 "\x0C"
                                 "03_bg_forest") -
                           13 - 4 - 1;
         ASSERT_EQ(b[at], uint8_t(RecordType::BinaryObjectString));
         PutI32(b, at + 1, 3);
     },
     "used twice"},
    {"string longer than the file",
     [](std::vector<uint8_t>& b) {
         const size_t at = After(b, "ReaperData") - 11;  // the class name's length byte
         b[at] = 0xFF;
         b[at + 1] = 0xFF;
         b[at + 2] = 0xFF;
         b[at + 3] = 0x7F;
     },
     "ends early"},
    {"member count larger than the file",
     [](std::vector<uint8_t>& b) { PutI32(b, After(b, "ReaperData"), 0x7FFFFFF0); },
     "larger than the stream"},
    {"primitive array longer than the file",
     [](std::vector<uint8_t>& b) {
         for (size_t i = 0; i + 10 < b.size(); ++i)
             if (b[i] == uint8_t(RecordType::ArraySinglePrimitive)) {
                 PutI32(b, i + 5, 0x40000000);
                 return;
             }
     },
     "larger than the stream"},
    {"g_itemID of the wrong type",
     [](std::vector<uint8_t>& b) {
         for (size_t i = 0; i + 10 < b.size(); ++i)
             if (b[i] == uint8_t(RecordType::ArraySinglePrimitive) && b[i + 9] == 8) {
                 b[i + 9] = 15;  // Int32 -> UInt32
                 return;
             }
     },
     "primitive array"},
    {"member of the wrong primitive type",
     [](std::vector<uint8_t>& b) {
         // The 32 member type bytes follow the names; emotionalState's primitive info is the
         // first additional-info byte after them.
         const size_t types = After(b, "miniScoreCollapse");
         ASSERT_EQ(b[types + 32], 8);  // Int32
         b[types + 32] = 11;           // Single
     },
     "Int32"},
    {"root is not a ReaperData",
     [](std::vector<uint8_t>& b) {
         const size_t at = After(b, "ReaperData") - 10;
         std::memcpy(b.data() + at, "ReaperDatb", 10);
     },
     "not a ReaperData"},
    {"bad format version", [](std::vector<uint8_t>& b) { PutI32(b, 9, 2); }, "version"},
    {"no message end", [](std::vector<uint8_t>& b) { b.pop_back(); }, "ends early"},
};

TEST(SaveCodec, DamagedFilesFailWithAReason) {
    const std::vector<uint8_t> original = EncodeReaperData(MakeFullRecord());
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::vector<uint8_t> bytes = original;
        d.apply(bytes);
        std::string why;
        ASSERT_TRUE(Fails(bytes, &why));
        EXPECT_NE(why.find(d.reason), std::string::npos) << why;
    }
}

// Hand-made streams for the shapes a writer of ours never produces.
struct StreamBuilder {
    std::vector<uint8_t> b;
    StreamBuilder& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    StreamBuilder& I32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    StreamBuilder& Str(std::string_view s) {
        U8(uint8_t(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    StreamBuilder& Header() { return U8(0).I32(1).I32(-1).I32(1).I32(0); }
};

TEST(SaveCodec, FanOutThroughSharedReferencesIsRefused) {
    // 4000 categories whose item lists all refer to one array of 20000 items: a few hundred KB
    // of file standing for 80 million items. Refused rather than built.
    ReaperData d = MakeFullRecord();
    d.murkleCust.assign(4000, CustomisationData{});
    for (int i = 0; i < 20000; ++i)
        d.murkleCust[0].items.push_back({"x", true, true});
    std::vector<uint8_t> bytes = EncodeReaperData(d);
    Graph g;
    std::string error;
    ASSERT_TRUE(engine::serial::Decode(bytes, g, error)) << error;
    const Object* cust = g.Resolve(g.Member(g.Root(), "murkleCust"));
    ASSERT_NE(cust, nullptr);
    std::vector<int32_t> refs;
    for (const auto& v : g.Values(*cust))
        refs.push_back(g.Member(*g.Resolve(v), "items").id);
    for (size_t c = 1; c < refs.size(); ++c) {
        uint8_t pattern[5] = {uint8_t(RecordType::MemberReference)};
        std::memcpy(pattern + 1, &refs[c], 4);
        const auto it =
            std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
        ASSERT_NE(it, bytes.end());
        std::memcpy(&*(it + 1), &refs[0], 4);
    }
    std::string why;
    ASSERT_TRUE(Fails(bytes, &why));
    EXPECT_NE(why.find("larger than the file"), std::string::npos) << why;
}

TEST(SaveCodec, ForwardReferencesAndUntypedClassesAreAccepted) {
    // A stream another writer could produce: the root's string member refers forward to a
    // string record written after the root, and the enumeration-free root class is written
    // without member types.
    StreamBuilder s;
    s.Header().U8(12).I32(2).Str("SomeOtherLibrary");
    s.U8(3).I32(1).Str("Tiny").I32(2).Str("n").Str("name").I32(2);  // ClassWithMembers
    s.U8(8).U8(8).I32(42);                                          // MemberPrimitiveTyped Int32
    s.U8(9).I32(5);                                                 // forward reference
    s.U8(6).I32(5).Str("later");
    s.U8(11);
    Graph g;
    std::string error;
    ASSERT_TRUE(engine::serial::Decode(s.b, g, error)) << error;
    EXPECT_EQ(g.Int32(g.Member(g.Root(), "n")), 42);
    EXPECT_EQ(g.String(g.Member(g.Root(), "name")), "later");
    EXPECT_EQ(g.LibraryName(2), "SomeOtherLibrary");
}

TEST(SaveCodec, OtherLibraryNamesLoad) {
    const ReaperData original = MakeFullRecord();
    std::vector<uint8_t> bytes = EncodeReaperData(original);
    // Same-length replacement keeps every length prefix valid.
    std::string_view from = "Murkle, Version=1.0.0.0";
    std::string_view to = "Reaper, Version=2.7.1.0";
    for (auto it = bytes.begin();
         (it = std::search(it, bytes.end(), from.begin(), from.end())) != bytes.end();)
        it = std::copy(to.begin(), to.end(), it);
    ExpectSameRecord(original, Decoded(bytes));
}

TEST(SaveCodec, HugeDeclaredCountsFailWithoutAllocating) {
    // An object array claiming two billion elements covered by one null run: legal shape, but
    // the quest list's size would exceed what the file holds.
    StreamBuilder s;
    s.Header().U8(12).I32(2).Str("L");
    s.U8(16).I32(1).I32(0x7FFFFFF0).U8(14).I32(0x7FFFFFF0);  // ArraySingleObject of nulls
    s.U8(11);
    Graph g;
    std::string error;
    EXPECT_FALSE(engine::serial::Decode(s.b, g, error));  // the root must be a class instance
    EXPECT_NE(error.find("root"), std::string::npos) << error;

    // Deep nesting is bounded.
    StreamBuilder deep;
    deep.Header().U8(12).I32(2).Str("L");
    for (int i = 0; i < 200; ++i)
        deep.U8(16).I32(i + 1).I32(1);
    Graph g2;
    EXPECT_FALSE(engine::serial::Decode(deep.b, g2, error));
    EXPECT_NE(error.find("deeply"), std::string::npos) << error;
}

// ---- the JSON form ----

TEST(SaveJson, RoundTripsEveryField) {
    ReaperData d = MakeFullRecord();
    d.motivationAmount = 0.1f;  // needs its shortest form to survive
    d.soundVolume = std::numeric_limits<float>::infinity();
    d.musicVolume = std::numeric_limits<float>::quiet_NaN();
    d.currencyGems = std::numeric_limits<int32_t>::min();
    (*d.rankQuests)[0].questGoalData[0].goalInformation.reset();
    const std::string json = ReaperDataToJson(d);
    EXPECT_NE(json.find("\"motivationAmount\": 0.1,"), std::string::npos);
    EXPECT_NE(json.find("\"musicVolume\": \"NaN\""), std::string::npos);
    EXPECT_NE(json.find("\"prevDate\": {\n    \"ticks\": "), std::string::npos);
    ReaperData back;
    std::string error;
    ASSERT_TRUE(ReaperDataFromJson(json, back, error)) << error;
    EXPECT_EQ(ReaperDataToJson(back), json);
}

TEST(SaveJson, BadInputIsRefusedWithTheFieldNamed) {
    const std::string good = ReaperDataToJson(MakeFullRecord(), -1);
    struct Case {
        std::string from, to, reason;
    };
    const Case cases[] = {
        {"\"currencySouls\":12345", "\"currencySouls\":\"many\"", "currencySouls"},
        {"\"currencySouls\":12345", "\"currencySouls\":99999999999", "currencySouls"},
        {"\"currencySouls\":12345,", "", "currencySouls"},
        {"\"g_equipped\":[true,", "\"g_equipped\":[", "g_equipped"},
        {"\"kind\":\"Local\"", "\"kind\":\"Mars\"", "kind"},
        {"\"maxMotivation\":420", "\"maxMotivation\":420.5", "maxMotivation"},
    };
    for (const Case& c : cases) {
        std::string json = good;
        const size_t at = json.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        json.replace(at, c.from.size(), c.to);
        ReaperData out;
        std::string error;
        EXPECT_FALSE(ReaperDataFromJson(json, out, error)) << c.to;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    ReaperData out;
    std::string error;
    EXPECT_FALSE(ReaperDataFromJson("{not json", out, error));
}

}  // namespace
}  // namespace murkle
