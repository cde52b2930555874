// Reading a save holds memory in proportion to the file: a hostile file whose categories all
// share one item array (a few bytes of file standing for a whole array each time) is refused
// before what it stands for is built. The program counts every allocation to see the peak.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_set>

#include "engine/serial/serial.h"
#include "game/core/core.h"
#include "tests/support/records.h"

namespace {

std::atomic<size_t> held{0}, peak{0};

void* Counted(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    const size_t now = held += malloc_usable_size(p);
    for (size_t top = peak; now > top && !peak.compare_exchange_weak(top, now);) {
    }
    return p;
}

void Uncounted(void* p) {
    if (!p) return;
    held -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

void* operator new(size_t size) {
    return Counted(size);
}
void* operator new[](size_t size) {
    return Counted(size);
}
void operator delete(void* p) noexcept {
    Uncounted(p);
}
void operator delete[](void* p) noexcept {
    Uncounted(p);
}
void operator delete(void* p, size_t) noexcept {
    Uncounted(p);
}
void operator delete[](void* p, size_t) noexcept {
    Uncounted(p);
}

namespace murkle {
namespace {

using engine::serial::Graph;
using engine::serial::RecordType;

// count categories whose item lists all refer to the first one's array of items entries.
std::vector<uint8_t> FanOut(int count, int items) {
    ReaperData d = testing::MakeFullRecord();
    d.murkleCust.assign(static_cast<size_t>(count), CustomisationData{});
    for (int i = 0; i < items; ++i)
        d.murkleCust[0].items.push_back({"000_skull_" + std::to_string(i), true, true});
    std::vector<uint8_t> bytes = EncodeReaperData(d);
    Graph g;
    std::string error;
    EXPECT_TRUE(engine::serial::Decode(bytes, g, error)) << error;
    const engine::serial::Object* cust = g.Resolve(g.Member(g.Root(), "murkleCust"));
    std::unordered_set<int32_t> others;
    int32_t first = 0;
    for (const auto& v : g.Values(*cust)) {
        const int32_t id = g.Member(*g.Resolve(v), "items").id;
        if (first == 0)
            first = id;
        else
            others.insert(id);
    }
    size_t patched = 0;
    for (size_t i = 0; i + 5 <= bytes.size(); ++i) {
        if (bytes[i] != uint8_t(RecordType::MemberReference)) continue;
        int32_t id = 0;
        std::memcpy(&id, &bytes[i + 1], 4);
        if (!others.count(id)) continue;
        std::memcpy(&bytes[i + 1], &first, 4);
        others.erase(id);
        ++patched;
        i += 4;
    }
    EXPECT_EQ(patched, static_cast<size_t>(count - 1));
    return bytes;
}

TEST(ReadMemory, AFanOutFileIsRefusedWithinABoundOfItsSize) {
    const struct {
        int categories, items;
    } cases[] = {{300'000, 40}, {30'000, 2'000}, {2'000, 60'000}, {60, 400'000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.categories) + " x " + std::to_string(c.items));
        const std::vector<uint8_t> bytes = FanOut(c.categories, c.items);
        ReaperData out;
        std::string error;
        const size_t before = held;
        peak = before;
        EXPECT_FALSE(DecodeReaperData(bytes, out, error));
        const size_t most = peak - before;
        EXPECT_NE(error.find("larger than the file"), std::string::npos) << error;
        EXPECT_LE(most, 16 * bytes.size() + (size_t{16} << 20))
            << "file " << bytes.size() << " bytes, peak " << most << " bytes";
    }
}

}  // namespace
}  // namespace murkle
