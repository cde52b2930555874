// The toolkit's own showcase and visual test (`murkle --scene Gallery`): every interface widget
// laid out as a phone game's screen, over a lit stage of every procedural shape with floating
// hearts and souls, a trail, a line, and a banner that opens and closes by itself. The
// screenshot test and the frame benchmark use it; the constants say where things are.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace murkle::content {

inline constexpr const char* GallerySceneName = "Gallery";

namespace gallery {
// The stage camera: looking along +z, pitched a little down onto the shelves.
inline constexpr glm::vec3 CameraPosition{0.0f, 2.4f, -10.0f};
inline constexpr float CameraPitch = 6.0f;  // degrees
inline constexpr float FieldOfView = 40.0f;
inline constexpr glm::vec4 SkyTop{0.16f, 0.12f, 0.32f, 1.0f};
inline constexpr glm::vec4 SkyBottom{0.52f, 0.34f, 0.55f, 1.0f};
inline constexpr glm::vec4 ShelfColor{0.56f, 0.47f, 0.78f, 1.0f};
inline constexpr glm::vec3 SpherePosition{-1.5f, 3.35f, 0.6f};
inline constexpr float SphereRadius = 0.34f;
inline constexpr glm::vec4 SphereColor{0.97f, 0.42f, 0.45f, 1.0f};

// Interface, in canvas units of the 1080 x 1920 reference (origin bottom left).
inline constexpr glm::vec4 CardColor{0.17f, 0.13f, 0.25f, 0.97f};
inline constexpr glm::vec2 WelcomeCardMin{40.0f, 760.0f}, WelcomeCardMax{1040.0f, 1110.0f};
inline constexpr glm::vec2 FeedButtonCentre{220.0f, 849.0f};  // the first of the button row
inline constexpr float BannerOpenSeconds = 2.0f;              // each half of the banner's loop
}  // namespace gallery

void RegisterGallery(engine::World& world);

}  // namespace murkle::content
