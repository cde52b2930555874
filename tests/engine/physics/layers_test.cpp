// Layer names and masks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics.h"

namespace engine::physics {
namespace {

// Checks that layer names and numbers map both ways, that masks are built from them, and that a
// refused rename changes nothing. A failed lookup answers with -1 or an empty string.
TEST(Layers, NamesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
    EXPECT_EQ(Layers::LayerToName(5), "UI");
    EXPECT_EQ(Layers::LayerToName(31), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");

    ASSERT_TRUE(Layers::SetLayerName(8, "UIMurkleCustom"));
    EXPECT_EQ(Layers::NameToLayer("UIMurkleCustom"), 8);
    EXPECT_EQ(Layers::LayerToName(8), "UIMurkleCustom");
    // The unknown name adds no bit, so the mask is 1 + 256 = 257.
    EXPECT_EQ(Layers::GetMask({"Default", "UIMurkleCustom", "NoSuchLayer"}), (1u << 0) | (1u << 8));
    EXPECT_TRUE(Layers::Contains(Layers::MaskOf(31), 31));
    // Layers end at 31, so even the full mask must not contain 32.
    EXPECT_FALSE(Layers::Contains(Layers::AllMask, 32));
    EXPECT_EQ(Layers::MaskOf(-1), Layers::NoneMask);
}

TEST(Layers, RefusesBadNumbersAndTakenNames) {
    std::vector<std::string> errors;
    const int handle = Log::Subscribe([&](const LogMessage& m) {
        if (m.type == LogType::Error) errors.emplace_back(m.message);
    });
    // 32 is past the last layer, and "UI" already belongs to layer 5.
    EXPECT_FALSE(Layers::SetLayerName(32, "Beyond"));
    EXPECT_FALSE(Layers::SetLayerName(9, "UI"));
    // The handler writes to the local vector, so it must go before that does.
    Log::Unsubscribe(handle);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::LayerToName(9), "");
}

}  // namespace
}  // namespace engine::physics
