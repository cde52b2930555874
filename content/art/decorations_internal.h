// The backgrounds' decoration models: a ground under the pet and props framing it, built in
// world space around the pet (floor point (0, -3, 0), camera at (0, 0.4, -12) looking +z). The
// area in front of and around the pet (|x| < 2.5, z < 2) stays clear. Props are small trees of
// lit meshes; their shapes are made here and shared between copies.
#pragma once

#include "content/art/art_internal.h"

namespace murkle::content::art {

using engine::render::MeshPtr;
using engine::render::MeshRenderer;

inline constexpr float GroundTop = -3.2f;

// Surfaces the props share, before the scene's light.
inline constexpr glm::vec4 Stone{0.46f, 0.46f, 0.52f, 1};
inline constexpr glm::vec4 Wood{0.36f, 0.26f, 0.22f, 1};
inline constexpr glm::vec4 Bark{0.30f, 0.22f, 0.19f, 1};
inline constexpr glm::vec4 Moss{0.16f, 0.26f, 0.17f, 1};
inline constexpr glm::vec3 WarmGlow{1.0f, 0.62f, 0.28f};

// One prop: an object at its place in the world holding its parts.
class Prop {
public:
    Prop(engine::GameObject& root, const char* name, glm::vec3 at, float yaw = 0.0f,
         float scale = 1.0f, glm::vec3 tilt = {});
    MeshRenderer* Part(const char* name, MeshPtr mesh, glm::vec4 color, glm::vec3 at = {},
                       glm::vec3 euler = {}, glm::vec3 scale = glm::vec3(1.0f),
                       glm::vec3 glow = {});
    // A soft additive halo facing the camera, for lights.
    void Halo(glm::vec3 at, float size, glm::vec4 color);
    engine::GameObject& object() { return *object_; }

private:
    engine::GameObject* object_;
};

// ---- meshes (meshes.cpp) ----

// Unit shapes every prop scales: a ball of radius 1, a cube, a rod and a cone of size 1.
MeshPtr Ball();
MeshPtr Cube();
MeshPtr Rod();
MeshPtr Spike();

// The ground between x0..x1 and z0..z1: height and colour by position; alpha fades where the
// colour's alpha does. Triangles where keep(x, z) is false are left out (a cliff's edge).
struct GroundShape {
    glm::vec2 x{-9.0f, 9.0f}, z{-7.0f, 12.5f};
    int columns = 36, rows = 40;
    glm::vec2 uvFrom{-9.0f, -7.0f}, uvTo{9.0f, 12.5f};  // the x z rectangle its picture spans
    std::function<float(float, float)> height;
    std::function<glm::vec4(float, float)> color;
    std::function<bool(float, float)> keep;  // empty: everything
};
MeshPtr Ground(const GroundShape& shape);
// A lumpy rock: a sphere pushed in and out by a seeded noise.
MeshPtr Rock(uint32_t seed, float roughness = 0.22f);
// A flat strip along points, width at each point, lying across `side`; both faces drawn.
MeshPtr Strip(const std::vector<glm::vec3>& points, const std::vector<float>& widths,
              glm::vec3 side);

// ---- grounds (ground.cpp) ----

struct GroundLook {
    Setting setting;
    float relief;  // how far the ground rises away from the pet
    bool fades;    // false: the ground ends at an edge instead of fading into the picture
    std::function<bool(float, float)> keep;  // where there is ground (x, z); empty: everywhere
};
// The ground's height at x z: flat where the pet floats, in soft mounds further out.
float GroundHeight(const GroundLook& look, float x, float z);
// Paints the setting's ground surface picture and gives its path.
std::string PaintGroundSurface(Setting setting);
// Adds the ground under root: a solid part, then a strip fading out at the back.
void BuildGround(engine::GameObject& root, const GroundLook& look, const std::string& surface);

// ---- props: built_props.cpp for the made things, props.cpp for the grown and found ----

void Gravestone(engine::GameObject& root, glm::vec3 at, float yaw, float height, int kind,
                uint32_t seed);
void Fence(engine::GameObject& root, glm::vec3 from, glm::vec3 to, uint32_t seed);
void DeadTree(engine::GameObject& root, glm::vec3 at, float height, uint32_t seed);
void Boulder(engine::GameObject& root, glm::vec3 at, glm::vec3 size, glm::vec4 color,
             uint32_t seed);
void MoonPool(engine::GameObject& root, glm::vec3 at, float radius);
void Crystal(engine::GameObject& root, glm::vec3 at, float height, float yaw);
void Pine(engine::GameObject& root, glm::vec3 at, float height, uint32_t seed);
void Mushroom(engine::GameObject& root, glm::vec3 at, float height, glm::vec4 cap, bool glows);
void Grass(engine::GameObject& root, glm::vec3 at, float height, glm::vec4 color, uint32_t seed);
void Flowers(engine::GameObject& root, glm::vec3 at, uint32_t seed);
void WindTree(engine::GameObject& root, glm::vec3 at, float height);
void Signpost(engine::GameObject& root, glm::vec3 at, float yaw);
void PalmTree(engine::GameObject& root, glm::vec3 at, float height, float lean, uint32_t seed);
void Shell(engine::GameObject& root, glm::vec3 at, float yaw, float size, glm::vec4 color);
void Starfish(engine::GameObject& root, glm::vec3 at, float yaw, float size);
void Steps(engine::GameObject& root, glm::vec3 at, float width, int count);
void Pillar(engine::GameObject& root, glm::vec3 at, float height);
void StoneLantern(engine::GameObject& root, glm::vec3 at, float yaw);
void PaperLantern(engine::GameObject& root, glm::vec3 at, float size);
void Pumpkin(engine::GameObject& root, glm::vec3 at, float yaw);

}  // namespace murkle::content::art
