// Text metrics and layout with stb_truetype over DejaVu Sans, found at run time; without the
// font the game still runs (headless above all), measuring with a fixed-width estimate.
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/text_internal.h"

namespace engine::render {
namespace text {
namespace {

// Measures text, breaks it into lines, places glyphs and keeps their distance-field pictures in
// one shared atlas. Text arrives as UTF-8 and is decoded to code points first; Font then supplies
// advances and kerning in em, which callers scale by the font size. Wrap, Layout and TextWidth all
// measure through LineWidthEm, so they agree on how wide a line is. Fonts and atlas are built on
// first use and remember what they have looked up, including failures.
constexpr float FallbackAdvance = 0.6f;  // em, close to DejaVu Sans's average

std::string FontPath(bool bold) {
    // An environment variable that is set but empty counts as not set.
    const char* dir = std::getenv("MURKLE_FONT_DIR");
    const std::string folder = dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
    return folder + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

stbtt_fontinfo* Info(void* p) {
    return static_cast<stbtt_fontinfo*>(p);
}

}  // namespace

// The lead byte's high bits give the number of bytes to follow, and each adds six bits: C3 A9
// starts with 3 and becomes (3 << 6) | 0x29 = 0xE9.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0   ? b
                     : extra == 1 ? (b & 0x1F)
                     : extra == 2 ? (b & 0x0F)
                                  : (b & 0x07);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= s.size()) {
                ok = false;
                break;
            }
            const auto cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cont >> 6) != 2) ok = false;
            c = (c << 6) | (cont & 0x3F);
        }
        if (!ok) {  // a broken sequence shows as one replacement character
            out.push_back(U'\uFFFD');
            // Skipping just one byte lets decoding pick up again at the next good character: C3 41
            // yields the replacement character and then 'A'.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

Font& Font::Get(bool bold) {
    if (bold) {
        static Font heavy(true);
        return heavy;
    }
    static Font regular(false);
    return regular;
}

Font::Font(bool bold) {
    const std::string path = FontPath(bold);
    std::string error;
    if (!ReadWholeFile(path, data_, error, size_t{32} << 20)) {
        Log::Error("The interface font " + path + " is missing (" + error +
                   "); text is measured with a fixed-width estimate and not drawn. Install "
                   "fonts-dejavu-core.");
        return;
    }
    auto* info = new stbtt_fontinfo{};
    // stb_truetype keeps a pointer to these bytes instead of copying them, so data_ must stay
    // unchanged for as long as info_ is used.
    if (!stbtt_InitFont(info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
        Log::Error("The interface font " + path +
                   " could not be read; text is measured with a "
                   "fixed-width estimate and not drawn.");
        delete info;
        return;
    }
    // The font owns the info from here on. loaded_ is set only now, so the methods that test it
    // don't touch stb_truetype after a failure.
    info_ = info;
    loaded_ = true;
    unitsToEm_ = stbtt_ScaleForMappingEmToPixels(info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * unitsToEm_;
    descent_ = static_cast<float>(descent) * unitsToEm_;
    lineGap_ = static_cast<float>(gap) * unitsToEm_;
}

Font::~Font() {
    delete Info(info_);
}

int Font::GlyphIndex(char32_t c) {
    if (!loaded_) return 0;
    // Called for its side effect: it puts the glyph in the cache that the next line reads.
    Advance(c);
    return glyphs_[c].first;
}

// A character the font lacks maps to glyph 0 and takes that glyph's width; the answer is cached
// like any other.
float Font::Advance(char32_t c) {
    if (!loaded_) return FallbackAdvance;
    auto it = glyphs_.find(c);
    if (it == glyphs_.end()) {
        const int glyph = stbtt_FindGlyphIndex(Info(info_), static_cast<int>(c));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(Info(info_), glyph, &advance, &bearing);
        it = glyphs_.emplace(c, std::make_pair(glyph, static_cast<float>(advance) * unitsToEm_))
                 .first;
    }
    return it->second.second;
}

float Font::Kern(char32_t left, char32_t right) {
    if (!loaded_) return 0.0f;
    // The left character fills the high 32 bits, because kerning depends on order: "AV" and "VA"
    // are different keys.
    const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = kerning_.find(key);
    if (it == kerning_.end()) {
        const int k = stbtt_GetGlyphKernAdvance(Info(info_), GlyphIndex(left), GlyphIndex(right));
        it = kerning_.emplace(key, static_cast<float>(k) * unitsToEm_).first;
    }
    return it->second;
}

namespace {

// Width in em of one line (no line breaks inside).
float LineWidthEm(Font& font, std::u32string_view line) {
    float w = 0.0f;
    for (size_t i = 0; i < line.size(); ++i) {
        w += font.Advance(line[i]);
        // Kerning belongs to a pair, so the last character adds none. Layout steps in the same
        // way, and centred text relies on that.
        if (i + 1 < line.size()) w += font.Kern(line[i], line[i + 1]);
    }
    return w;
}

std::vector<std::u32string> SplitLines(const std::u32string& s) {
    // Starts with one line, so empty text is one empty line and "a\n" is two. Carriage returns are
    // dropped, which makes Windows line ends work.
    std::vector<std::u32string> lines(1);
    for (char32_t c : s) {
        if (c == U'\n')
            lines.emplace_back();
        else if (c != U'\r')
            lines.back().push_back(c);
    }
    return lines;
}

std::vector<std::u32string> Wrap(const std::u32string& s, float fontSize, float width, bool bold) {
    Font& font = Font::Get(bold);
    // The limit is in em, to compare with LineWidthEm; the lower bound avoids dividing by zero. At
    // 0.6 em a character, width 60 and size 10 allow 6 em: "hello you" (5.4) fits, "hello world"
    // (6.6) breaks.
    const float limit = width / std::max(fontSize, 1e-6f);
    std::vector<std::u32string> out;
    for (const std::u32string& paragraph : SplitLines(s)) {
        std::u32string line;
        bool any = false;
        size_t i = 0;
        while (i < paragraph.size()) {
            // Runs of spaces shrink to one, and those at either end of a paragraph vanish. Only
            // the plain space allows a break.
            while (i < paragraph.size() && paragraph[i] == U' ')
                ++i;
            if (i == paragraph.size()) break;
            size_t end = i;
            while (end < paragraph.size() && paragraph[end] != U' ')
                ++end;
            const std::u32string word = paragraph.substr(i, end - i);
            i = end;
            if (!any) {
                line = word;
                any = true;
                continue;
            }
            const std::u32string candidate = line + U' ' + word;
            // The small tolerance keeps text from wrapping in a box exactly as wide as TextWidth
            // reported.
            if (LineWidthEm(font, candidate) <= limit + 1e-4f) {
                line = candidate;
            } else {
                out.push_back(line);
                line = word;  // a word wider than the width alone keeps its own line
            }
        }
        // Also runs for an empty paragraph, so blank lines in the text survive.
        out.push_back(line);
    }
    return out;
}

// Broken input does not come back byte for byte, since decoding has already replaced it with
// U+FFFD.
std::string EncodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace

std::vector<PlacedGlyph> Layout(const TextCommand& t) {
    Font& font = Font::Get(t.bold);
    const std::u32string all = DecodeUtf8(t.text);
    const std::vector<std::u32string> lines =
        t.wrap ? Wrap(all, t.fontSize, t.max.x - t.min.x, t.bold) : SplitLines(all);
    const float lineHeight = LineHeight(t.fontSize);
    const float block = lineHeight * static_cast<float>(lines.size());
    float top = t.max.y;
    // y grows upward, so top is the block's upper edge. In a box from 0 to 100, a block of 40
    // starts at 70 and ends at 30. A block taller than the box sticks out equally at both ends.
    if (t.vAlign == VAlign::Middle) top = (t.min.y + t.max.y + block) * 0.5f;
    if (t.vAlign == VAlign::Bottom) top = t.min.y + block;
    std::vector<PlacedGlyph> out;
    for (size_t l = 0; l < lines.size(); ++l) {
        const std::u32string& line = lines[l];
        const float width = LineWidthEm(font, line) * t.fontSize;
        float x = t.min.x;
        if (t.hAlign == HAlign::Center) x = (t.min.x + t.max.x - width) * 0.5f;
        if (t.hAlign == HAlign::Right) x = t.max.x - width;
        // Whole pixels for the start and the baseline keep small text crisp.
        x = std::round(x);
        // The ascent takes the pen from the top of the line down to its baseline. Later glyphs in
        // the line keep fractional x positions, so rounding errors don't add up.
        const float baseline =
            std::round(top - lineHeight * static_cast<float>(l) - font.ascent() * t.fontSize);
        for (size_t i = 0; i < line.size(); ++i) {
            out.push_back({line[i], {x, baseline}});
            x += font.Advance(line[i]) * t.fontSize;
            if (i + 1 < line.size()) x += font.Kern(line[i], line[i + 1]) * t.fontSize;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() : pixels_(static_cast<size_t>(Size) * Size, 0) {}

const GlyphAtlas::Entry& GlyphAtlas::Get(char32_t codepoint, bool bold) {
    const auto key = std::make_pair(codepoint, bold);
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    // The entry is stored before anything can fail, so a blank glyph, a missing font or a full
    // atlas is remembered as not valid and not tried again.
    Entry& entry = entries_[key];
    Font& font = Font::Get(bold);
    if (!font.loaded()) return entry;
    const auto* info = static_cast<const stbtt_fontinfo*>(font.info());
    const float scale = stbtt_ScaleForMappingEmToPixels(info, BaseEm);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(info, scale, font.GlyphIndex(codepoint), static_cast<int>(Padding),
                          static_cast<unsigned char>(OnEdge), PerPixel, &w, &h, &xoff, &yoff);
    if (!sdf) return entry;  // a blank glyph
    // Glyphs fill rows from left to right, and a new row starts below the tallest glyph of the
    // last. The one-pixel gap keeps filtering from picking up a neighbour's edge.
    if (penX_ + w + 1 > Size) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    // Nothing is evicted to make room. The picture is still freed here, because stb_truetype
    // allocated it.
    if (penY_ + h + 1 > Size) {
        if (!fullLogged_) Log::Warning("The glyph atlas is full; further glyphs are not drawn");
        fullLogged_ = true;
        stbtt_FreeSDF(sdf, nullptr);
        return entry;
    }
    for (int y = 0; y < h; ++y)
        std::copy_n(sdf + static_cast<ptrdiff_t>(y) * w, w,
                    pixels_.begin() + static_cast<ptrdiff_t>(penY_ + y) * Size + penX_);
    stbtt_FreeSDF(sdf, nullptr);
    const float inv = 1.0f / static_cast<float>(Size);
    entry.valid = true;
    entry.uv = {static_cast<float>(penX_) * inv, static_cast<float>(penY_) * inv,
                static_cast<float>(penX_ + w) * inv, static_cast<float>(penY_ + h) * inv};
    // Sizes are divided back to em, so one picture serves every font size. stb_truetype counts y
    // downward from the baseline, hence the minus; the offset is the picture's top left corner.
    entry.offset = {static_cast<float>(xoff) / BaseEm, -static_cast<float>(yoff) / BaseEm};
    entry.size = {static_cast<float>(w) / BaseEm, static_cast<float>(h) / BaseEm};
    // Widens the band of changed rows to cover this glyph, for TakeDirtyRows to report.
    dirtyLo_ = std::min(dirtyLo_, penY_);
    dirtyHi_ = std::max(dirtyHi_, penY_ + h);
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return entry;
}

// Returns the changed rows as first and one past last, or (0, 0) for none, and forgets them. The
// caller must use the answer, as the next call won't repeat it.
std::pair<int, int> GlyphAtlas::TakeDirtyRows() {
    const auto rows =
        dirtyLo_ < dirtyHi_ ? std::make_pair(dirtyLo_, dirtyHi_) : std::make_pair(0, 0);
    dirtyLo_ = Size;
    dirtyHi_ = 0;
    return rows;
}

}  // namespace text

// ---- the metrics of draw2d.h ----

float TextWidth(std::string_view s, float fontSize, bool bold) {
    text::Font& font = text::Font::Get(bold);
    float widest = 0.0f;
    for (const std::u32string& line : text::SplitLines(text::DecodeUtf8(s)))
        widest = std::max(widest, text::LineWidthEm(font, line));
    // Only line breaks in the text count here, nothing is wrapped; empty text gives 0.
    return widest * fontSize;
}

float LineHeight(float fontSize) {
    const text::Font& font = text::Font::Get(false);
    // The descent is negative in stb_truetype, so subtracting it adds height. The regular font
    // serves for bold text too, which keeps line spacing the same for both weights.
    return (font.ascent() - font.descent() + font.lineGap()) * fontSize;
}

std::vector<std::string> WrapText(std::string_view s, float fontSize, float width, bool bold) {
    std::vector<std::string> out;
    for (const std::u32string& line : text::Wrap(text::DecodeUtf8(s), fontSize, width, bold))
        out.push_back(text::EncodeUtf8(line));
    return out;
}

}  // namespace engine::render
