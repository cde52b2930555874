// Without the interface font the game still runs: one clear error, and metrics from a
// fixed-width estimate so layout and wrapping go on working.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/render/draw2d.h"

namespace engine::render {
namespace {

TEST(TextFallback, AMissingFontIsReportedOnceAndMetricsEstimate) {
    ::setenv("MURKLE_FONT_DIR", "/nonexistent/fonts", 1);  // before the font is first used
    int errors = 0;
    std::string message;
    const int handle = Log::Subscribe([&](const LogMessage& m) {
        if (m.type == LogType::Error) {
            ++errors;
            message = std::string(m.message);
        }
    });
    Log::SetEcho(false);
    const float one = TextWidth("a", 20);
    EXPECT_GT(one, 0.0f);
    EXPECT_FLOAT_EQ(TextWidth("abcd", 20), 4 * one);
    EXPECT_FLOAT_EQ(TextWidth("AV", 20), TextWidth("A", 20) + TextWidth("V", 20));
    EXPECT_GT(LineHeight(20), 20.0f);
    EXPECT_EQ(WrapText("aa bb cc", 20, TextWidth("aa bb", 20)),
              (std::vector<std::string>{"aa bb", "cc"}));
    Log::Unsubscribe(handle);
    EXPECT_EQ(errors, 1);
    EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
}

}  // namespace
}  // namespace engine::render
