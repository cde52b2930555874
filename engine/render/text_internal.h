// The interface font behind draw2d.h's metrics, and what the back ends need to draw text: glyph
// placement for a text command and a glyph atlas of signed distances (one channel), filled as
// glyphs are first used. Without the font files every metric falls back to a fixed-width estimate.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/draw2d.h"

namespace engine::render::text {

std::u32string DecodeUtf8(std::string_view text);

class Font {
public:
    static Font& Get(bool bold);
    bool loaded() const { return loaded_; }
    // All in em units (multiply by the font size in pixels).
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // below the baseline, negative
    float lineGap() const { return lineGap_; }
    float Advance(char32_t c);
    float Kern(char32_t left, char32_t right);
    int GlyphIndex(char32_t c);
    const void* info() const { return info_; }  // stbtt_fontinfo, for the atlas

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

private:
    explicit Font(bool bold);
    bool loaded_ = false;
    void* info_ = nullptr;
    std::vector<uint8_t> data_;
    float unitsToEm_ = 0.0f;
    float ascent_ = 0.93f, descent_ = -0.24f, lineGap_ = 0.0f;
    std::map<char32_t, std::pair<int, float>> glyphs_;  // glyph index, advance
    std::map<uint64_t, float> kerning_;
};

struct PlacedGlyph {
    char32_t codepoint;
    glm::vec2 origin;  // the pen on the baseline, pixels
};

// Where each glyph of a text command goes (lines wrapped and aligned in its rectangle).
std::vector<PlacedGlyph> Layout(const TextCommand& command);

// Signed-distance glyphs at a base size, packed in rows into one square single-channel image.
class GlyphAtlas {
public:
    static constexpr int Size = 1024;
    static constexpr float BaseEm = 40.0f;    // glyph pixels per em in the atlas
    static constexpr float Padding = 6.0f;    // distance range, atlas pixels each side
    static constexpr float OnEdge = 128.0f;   // value on the outline
    static constexpr float PerPixel = 20.0f;  // value change per atlas pixel of distance

    struct Entry {
        bool valid = false;      // false for blanks (space) and glyphs that did not fit
        glm::vec4 uv{0.0f};      // u0 v0 u1 v1 (v grows downwards, rows as stored)
        glm::vec2 offset{0.0f};  // top-left corner from the pen, em units, y up
        glm::vec2 size{0.0f};    // em units
    };

    static GlyphAtlas& Shared();
    const Entry& Get(char32_t codepoint, bool bold);
    const std::vector<uint8_t>& pixels() const { return pixels_; }  // Size * Size, row 0 first
    // Rows changed since the last call (empty range when none): for partial uploads.
    std::pair<int, int> TakeDirtyRows();

private:
    GlyphAtlas();
    std::vector<uint8_t> pixels_;
    std::map<std::pair<char32_t, bool>, Entry> entries_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    int dirtyLo_ = Size, dirtyHi_ = 0;
    bool fullLogged_ = false;
};

}  // namespace engine::render::text
