// Surface looks of meshes and the scene's lights. Models are lit by a warm key light, a cool
// fill light and a rim light behind them, over a sky-to-ground ambient, which gives the soft,
// toy-like look of the game. The lights belong to the world (Lighting::Of), the look to each
// renderer (its Material, by value).
#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {
class World;
}

namespace engine::render {

struct Material {
    glm::vec4 baseColor{1.0f};  // multiplies the vertex colours; alpha < 1 draws see-through
    glm::vec3 emission{0.0f};   // added, unlit
    float shininess = 24.0f;    // highlight tightness (0: no highlight)
    float specular = 0.25f;     // highlight strength
    float rim = 1.0f;           // scales the rim light
    std::string picture;        // optional resource path of a picture, by the mesh's uvs
    bool unlit = false;         // colour as given, no lights (backdrops, glows)
    // Drawn only inside its renderer's clip: models shown in scrolling interface lists.
    bool interfaceMasked = false;
};

struct Light {
    glm::vec3 direction;  // the way the light travels, world space
    glm::vec3 color;
};

struct Lighting {
    Light key{{0.45f, -0.65f, 0.6f}, {0.80f, 0.73f, 0.64f}};
    Light fill{{-0.7f, -0.25f, 0.45f}, {0.20f, 0.23f, 0.32f}};
    Light rim{{0.0f, -0.2f, -1.0f}, {0.42f, 0.45f, 0.58f}};  // from behind, towards the camera
    glm::vec3 skyAmbient{0.36f, 0.37f, 0.44f};
    glm::vec3 groundAmbient{0.24f, 0.20f, 0.22f};
    float rimPower = 2.6f;

    // The world's lights (a service of the world, made on first use).
    static Lighting& Of(World& world);
};

}  // namespace engine::render
