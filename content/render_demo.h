// A test scene for drawing (until the gallery arrives): lit shapes on a stage, a sprite, sparkles
// and an interface panel with text, as seen by one perspective camera. Reachable with
// `murkle --scene RenderDemo`; the screenshot test and the frame benchmark use it.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace murkle::content {

inline constexpr const char* RenderDemoSceneName = "RenderDemo";

// Where the demo puts things and in what colours, for the tests that look at its pixels.
namespace render_demo {
inline constexpr glm::vec3 CameraPosition{0.0f, 0.6f, -10.0f};
inline constexpr float CameraPitch = 3.0f;  // degrees, looking slightly down
inline constexpr float FieldOfView = 40.0f;
inline constexpr glm::vec3 SpherePosition{-0.9f, -0.75f, 0.0f};
inline constexpr float SphereRadius = 0.8f;
inline constexpr glm::vec4 SphereColor{0.97f, 0.45f, 0.45f, 1.0f};
inline constexpr glm::vec3 CapsulePosition{1.0f, -0.6f, 0.3f};
inline constexpr glm::vec4 CapsuleColor{0.38f, 0.80f, 0.68f, 1.0f};
inline constexpr glm::vec3 TorusPosition{0.0f, 0.95f, 0.2f};
inline constexpr glm::vec4 TorusColor{1.0f, 0.77f, 0.30f, 1.0f};
inline constexpr glm::vec3 SpritePosition{0.0f, 2.3f, 0.0f};
inline constexpr glm::vec4 PanelColor{0.16f, 0.13f, 0.27f, 0.92f};
}  // namespace render_demo

void RegisterRenderDemo(engine::World& world);

}  // namespace murkle::content
