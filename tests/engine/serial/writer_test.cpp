// The stream writer's numbering and null encoding, which byte-for-byte agreement with the
// platform depends on.
#include <gtest/gtest.h>

#include "engine/serial/serial.h"

namespace engine::serial {
namespace {

constexpr MemberDef pairMembers[] = {{"a", BinaryType::String}, {"b", BinaryType::String}};
constexpr ClassDef pairClass{"Pair", false, pairMembers};
constexpr MemberDef holderMembers[] = {{"items", BinaryType::Class, PrimitiveType::None, "Pair[]"}};
constexpr ClassDef holderClass{"Holder", false, holderMembers};

// A Holder whose items array has the given element pattern: 'p' a Pair, '.' a null.
std::vector<uint8_t> WriteHolder(std::string_view pattern, std::string_view a, std::string_view b) {
    Writer w("Lib");
    return w.WriteRoot(holderClass, [&] {
        w.Reference(nullptr, [&] {
            w.ClassArray("Pair", false, static_cast<int32_t>(pattern.size()), [&] {
                for (char c : pattern) {
                    if (c == '.') {
                        w.Null();
                        continue;
                    }
                    w.Inline(pairClass, [&] {
                        w.String(a);
                        w.String(b);
                    });
                }
            });
        });
    });
}

TEST(Writer, NullRunsUseTheShortestRecord) {
    struct Case {
        std::string pattern;
        size_t records;  // element records in the array
        RecordType last;
    };
    const Case cases[] = {
        {"p.", 2, RecordType::ObjectNull},
        {"p..", 2, RecordType::ObjectNullMultiple256},
        {"p" + std::string(255, '.'), 2, RecordType::ObjectNullMultiple256},
        {"p" + std::string(256, '.'), 2, RecordType::ObjectNullMultiple},
        {".p.", 3, RecordType::ObjectNull},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = WriteHolder(c.pattern, "x", "y");
        Graph g;
        std::string error;
        ASSERT_TRUE(Decode(bytes, g, error)) << error;
        const Object* array = g.ClassArray(g.Member(g.Root(), "items"), "Pair");
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(array->length, c.pattern.size());
        EXPECT_EQ(array->valueCount, c.records) << c.pattern.size();
        // The last element record sits just before MessageEnd.
        const size_t tail = c.last == RecordType::ObjectNull              ? 2
                            : c.last == RecordType::ObjectNullMultiple256 ? 3
                                                                          : 6;
        EXPECT_EQ(bytes[bytes.size() - tail], uint8_t(c.last));
    }
}

TEST(Writer, EveryLookupTakesANumberUnlessItRepeatsTheLastOne) {
    // Pair 1: "x" and "y" are new. Pairs 2 and 3 find both again, but each of those lookups
    // still takes a number. Value records take negative numbers from the same counter.
    const std::vector<uint8_t> bytes = WriteHolder("ppp", "x", "y");
    Graph g;
    std::string error;
    ASSERT_TRUE(Decode(bytes, g, error)) << error;
    const Object* array = g.ClassArray(g.Member(g.Root(), "items"), "Pair");
    ASSERT_NE(array, nullptr);
    // root 1, library 2, array 3, pair -4, "x" 5, "y" 6, pair -7, (8, 9), pair -10.
    EXPECT_EQ(array->id, 3);
    EXPECT_EQ(g.Resolve(g.Values(*array)[0])->id, -4);
    EXPECT_EQ(g.Resolve(g.Values(*array)[1])->id, -7);
    EXPECT_EQ(g.Resolve(g.Values(*array)[2])->id, -10);
    EXPECT_EQ(g.Member(*g.Resolve(g.Values(*array)[2]), "a").id, 5);

    // A lookup of the object looked up just before takes no number: "x" 5, then pair -6.
    const std::vector<uint8_t> same = WriteHolder("pp", "x", "x");
    Graph g2;
    ASSERT_TRUE(Decode(same, g2, error)) << error;
    const Object* array2 = g2.ClassArray(g2.Member(g2.Root(), "items"), "Pair");
    EXPECT_EQ(g2.Resolve(g2.Values(*array2)[1])->id, -6);
}

}  // namespace
}  // namespace engine::serial
