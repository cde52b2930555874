// Pictures and effects drawn by code: the eye sprite sheet, the five particle templates, the
// pictures of the asset table (backgrounds, panel overlays, button icons) and the backgrounds'
// decoration models.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace murkle::content {

inline constexpr const char* ArtShowcaseSceneName = "ArtShowcase";

// Registers the pictures, the eye sheet and the templates; safe to call more than once.
void RegisterArt();

// The game's icon (a phone's home screen), size x size opaque RGBA, rows from the top.
std::vector<uint8_t> PaintAppIcon(int size);

// The decoration model paths RegisterArt covers.
std::vector<std::string> DecorationModelPaths();

// `murkle --scene ArtShowcase`: each background with its decoration model, a stand-in pet, the
// particles playing and the eye sheet, page by page; then the other pictures.
void RegisterArtShowcase(engine::World& world);

// The showcase's timing and camera, for its screenshots.
namespace art_showcase {
inline constexpr float PageSeconds = 4.0f;
inline constexpr int BackgroundPages = 6;  // grave, moon, forest, cliff, beach, temple
inline constexpr int PageCount = BackgroundPages + 1;
inline constexpr float FirstEffects = 0.3f;   // hearts, splash and pulse, into each page
inline constexpr float SecondEffects = 2.0f;  // souls and the equip shower
inline constexpr glm::vec3 CameraPosition{0.0f, 0.4f, -12.0f};
inline constexpr float FieldOfView = 50.0f;
}  // namespace art_showcase

}  // namespace murkle::content
