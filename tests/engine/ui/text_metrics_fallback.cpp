// Stand-in text metrics for these tests while the renderer's own are not linked in: every
// glyph half an em wide, lines 1.2 em apart. Weak, so the renderer's definitions win when
// present; the tests measure through the same functions either way.
#include <sstream>

#include "engine/render/draw2d.h"

namespace engine::render {

__attribute__((weak)) float TextWidth(std::string_view text, float fontSize, bool) {
    return 0.5f * fontSize * static_cast<float>(text.size());
}

__attribute__((weak)) float LineHeight(float fontSize) {
    return 1.2f * fontSize;
}

__attribute__((weak)) std::vector<std::string> WrapText(std::string_view text, float fontSize,
                                                        float width, bool bold) {
    std::vector<std::string> lines;
    std::istringstream words{std::string(text)};
    std::string line;
    for (std::string word; words >> word;) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && TextWidth(longer, fontSize, bold) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace engine::render
