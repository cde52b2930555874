// Shared pieces of the item models: palettes, the part builder, cached meshes and the swept
// tube most curved shapes are made of. Each family file builds one slot's shapes.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/render.h"

namespace murkle::content::items {

using engine::render::MeshPtr;

// The colours of one variant: main surface, second surface, small accents, and glow.
struct Palette {
    glm::vec4 main;
    glm::vec4 second;
    glm::vec4 accent;
    glm::vec3 glow{0.0f};  // emission for glowing variants
    bool extra = false;    // Fancy / Extra variants add a detail
};

// Adds child MeshRenderers under an item's root.
class Parts {
public:
    explicit Parts(engine::GameObject& root) : root_(root) {}
    engine::render::MeshRenderer* Add(const char* name, MeshPtr mesh, glm::vec4 color,
                                      glm::vec3 position = {}, glm::vec3 euler = {},
                                      glm::vec3 scale = glm::vec3(1.0f), glm::vec3 glow = {});

private:
    engine::GameObject& root_;
};

// A mesh shared by every item of a family: made once, on first use.
MeshPtr Cached(const std::string& key, const std::function<MeshPtr()>& make);

// A tube along points with a radius at each point (a cone to a tip when the last is 0).
MeshPtr Tube(const std::vector<glm::vec3>& points, const std::vector<float>& radii, int sides = 8);
// Points on a planar curve: start, then each step turns by bend degrees (about z) and moves
// step units; the curve starts heading along dir in the xy plane.
std::vector<glm::vec3> Bend(glm::vec3 start, glm::vec2 dir, int steps, float step, float bend);
// Radii tapering linearly from base to tip over count points.
std::vector<float> Taper(size_t count, float base, float tip);
// Mirror of an outline across x (keeps it counter-clockwise).
std::vector<glm::vec2> MirrorX(const std::vector<glm::vec2>& outline);
// A flat band around a 2D spine with a full width at each point, counter-clockwise.
std::vector<glm::vec2> Ribbon(const std::vector<glm::vec2>& spine,
                              const std::vector<float>& widths);
// An ellipse outline centred at c, tilted by degrees.
std::vector<glm::vec2> Ellipse(glm::vec2 c, glm::vec2 radii, float tilt = 0.0f, int points = 16);
std::vector<glm::vec2> Flat(const std::vector<glm::vec3>& points);  // drops z
// Reverses a clockwise outline.
std::vector<glm::vec2> Ccw(std::vector<glm::vec2> outline);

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
