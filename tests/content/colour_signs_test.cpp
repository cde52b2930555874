// Colour is never the only sign on the collapse board: each block colour carries its own white
// symbol, the symbols differ in shape from each other, and each stands out from its block's
// face for players with each of the three common colour-vision deficiencies.
#include <gtest/gtest.h>

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/minigames.h"
#include "engine/render/pictures.h"

namespace {

const std::array<const char*, 5> Blocks = {"ArtAssets/Sprites/Minigames/Collapse/Block_Red",
                                           "ArtAssets/Sprites/Minigames/Collapse/Block_Yellow",
                                           "ArtAssets/Sprites/Minigames/Collapse/Block_Blue",
                                           "ArtAssets/Sprites/Minigames/Collapse/Block_Green",
                                           "ArtAssets/Sprites/Minigames/Collapse/Block_Violet"};

// Full-severity simulations in linear light (Machado, Oliveira and Fernandes, 2009), by row;
// the identity stands for typical colour vision.
const std::array<std::pair<const char*, glm::mat3>, 4> Visions = {{
    {"typical", glm::mat3(1.0f)},
    {"protan", glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f,
                                        0.099216f, -0.003882f, -0.048116f, 1.051998f))},
    {"deutan", glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f,
                                        0.047413f, -0.011820f, 0.042940f, 0.968881f))},
    {"tritan", glm::transpose(glm::mat3(1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f,
                                        0.147602f, 0.004733f, 0.691367f, 0.303900f))},
}};

glm::vec3 Linear(glm::vec3 srgb) {
    return glm::pow(srgb, glm::vec3(2.2f));
}
float Luminance(glm::vec3 linear) {
    return glm::dot(glm::clamp(linear, 0.0f, 1.0f), glm::vec3(0.2126f, 0.7152f, 0.0722f));
}

struct Block {
    std::vector<bool> symbol;  // the near-white pixels
    glm::vec3 face{0.0f};      // the mean colour of the rest of the tile, sRGB
};

Block Read(const engine::render::Picture& picture) {
    Block b;
    glm::vec3 sum(0.0f);
    int faces = 0;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        const glm::vec3 c =
            glm::vec3(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]) / 255.0f;
        const bool opaque = picture.rgba[i + 3] > 200;
        const bool white = opaque && glm::min(c.r, glm::min(c.g, c.b)) > 0.9f;
        b.symbol.push_back(white);
        if (opaque && !white) {
            sum += c;
            ++faces;
        }
    }
    b.face = faces > 0 ? sum / static_cast<float>(faces) : glm::vec3(0.0f);
    return b;
}

TEST(ColourSigns, EveryCollapseColourHasASymbolOfItsOwnThatStandsOutForEveryVision) {
    murkle::content::RegisterMinigameContent();
    std::vector<Block> blocks;
    for (const char* path : Blocks) {
        const engine::render::Picture* picture = engine::render::Pictures::Shared().Find(path);
        ASSERT_NE(picture, nullptr) << path;
        blocks.push_back(Read(*picture));
        int shown = 0;
        for (bool on : blocks.back().symbol)
            shown += on;
        EXPECT_GT(shown, static_cast<int>(blocks.back().symbol.size()) / 30) << path;
    }
    // Shapes: no two symbols are the same (a circle and a diamond of one size share 3/4).
    for (size_t a = 0; a < blocks.size(); ++a)
        for (size_t b = a + 1; b < blocks.size(); ++b) {
            int both = 0, either = 0;
            for (size_t i = 0; i < blocks[a].symbol.size(); ++i) {
                both += blocks[a].symbol[i] && blocks[b].symbol[i];
                either += blocks[a].symbol[i] || blocks[b].symbol[i];
            }
            EXPECT_LT(static_cast<float>(both) / static_cast<float>(either), 0.85f)
                << Blocks[a] << " and " << Blocks[b] << " have nearly the same symbol";
        }
    // Contrast: the white symbol against its face, for each kind of vision.
    for (const auto& [vision, m] : Visions)
        for (size_t k = 0; k < blocks.size(); ++k) {
            const float face = Luminance(m * Linear(blocks[k].face));
            const float symbol = Luminance(m * glm::vec3(1.0f));
            EXPECT_GT((symbol + 0.05f) / (face + 0.05f), 1.5f) << vision << " " << Blocks[k];
        }
}

}  // namespace
