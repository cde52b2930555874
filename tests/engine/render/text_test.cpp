// Interface text metrics: kerning, line height and the wrap rules, measured with the font the
// back ends draw with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/draw2d.h"

namespace engine::render {
namespace {

// The metrics fall back to an estimate without DejaVu Sans; these tests need the real font.
bool FontThere() {
    return TextWidth("AV", 100) != TextWidth("A", 100) + TextWidth("V", 100);
}

TEST(TextMetrics, KerningPullsPairsTogetherAndWidthsScaleWithSize) {
    if (!FontThere()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    EXPECT_LT(TextWidth("AV", 50), TextWidth("A", 50) + TextWidth("V", 50));
    EXPECT_LT(TextWidth("To", 50), TextWidth("T", 50) + TextWidth("o", 50));
    EXPECT_FLOAT_EQ(TextWidth("Murkle", 80), 2.0f * TextWidth("Murkle", 40));
    EXPECT_GT(TextWidth("Murkle", 40, true), TextWidth("Murkle", 40));
    // The widest line of several.
    EXPECT_FLOAT_EQ(TextWidth("ab\nabcd\nabc", 30), TextWidth("abcd", 30));
    EXPECT_FLOAT_EQ(TextWidth("", 30), 0.0f);
    // DejaVu Sans: ascent + descent is 1.164 em.
    EXPECT_NEAR(LineHeight(50), 58.2f, 0.1f);
}

TEST(TextMetrics, WrapBreaksAtSpacesKeepsLongWordsAndParagraphs) {
    if (!FontThere()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    const float size = 40;
    const float twoWords = TextWidth("one two", size);
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three", twoWords, {"one two", "three"}},
        {"one two three", twoWords - 1, {"one", "two", "three"}},
        {"one two three", 1e6f, {"one two three"}},
        {"unbreakable one", 10, {"unbreakable", "one"}},  // wider than the width: kept whole
        {"  one   two  ", twoWords, {"one two"}},         // runs of spaces are one break
        {"one\n\ntwo", 1e6f, {"one", "", "two"}},         // line breaks kept, empty lines too
        {"", 100, {""}},
        {"köpfe über", TextWidth("köpfe", size), {"köpfe", "über"}},  // UTF-8 stays whole
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapText(c.text, size, c.width), c.lines) << "'" << c.text << "' in " << c.width;
}

}  // namespace
}  // namespace engine::render
