// The item models' palettes and family builders; the part builder and shapes they use are
// content/common.h's. Each family file builds one slot's shapes.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/common.h"
#include "engine/core/object.h"
#include "engine/render/render.h"

namespace murkle::content::items {

// The colours of one variant: main surface, second surface, small accents, and glow.
struct Palette {
    glm::vec4 main;
    glm::vec4 second;
    glm::vec4 accent;
    glm::vec3 glow{0.0f};  // emission for glowing variants
    bool extra = false;    // Fancy / Extra variants add a detail
};

void BuildSkull(Parts& parts, std::string_view family, const Palette& palette);
void BuildHat(Parts& parts, std::string_view family);
void BuildHorns(Parts& parts, std::string_view family, const Palette& palette);
void BuildGlasses(Parts& parts, std::string_view family);
void BuildNeck(Parts& parts, std::string_view family);
void BuildWings(Parts& parts, std::string_view family, const Palette& palette);
void BuildScythe(Parts& parts, std::string_view family, const Palette& palette);

// Variant palettes of the slots that have variants; nullptr for an unknown variant.
const Palette* FindPalette(std::string_view slot, std::string_view variant);

}  // namespace murkle::content::items
