// Cameras: what part of the world is drawn where on the screen, and the conversions between
// world, screen (pixels, origin bottom left) and viewport (0..1) points. A camera looks along its
// object's forward axis (+z), with +y up and +x to the right on screen. The screen is the game's
// drawing area, the world's engine::Input screenSize().
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine::render {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    enum class Projection { Perspective, Orthographic };
    enum class ClearFlags { SolidColor, DepthOnly, Nothing };

    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;      // vertical, degrees (perspective)
    float orthographicSize = 5.0f;  // half the view's height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = ~0u;  // bit n draws objects on layer n
    float depth = 0.0f;          // cameras draw in increasing depth; later ones draw on top
    glm::vec4 rect{0, 0, 1, 1};  // viewport x, y, width, height as fractions of the screen

    // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
    static Camera* main();

    glm::vec2 screenSize() const;  // the whole screen, pixels
    glm::vec4 pixelRect() const;   // x, y, width, height in pixels
    float aspect() const;          // width / height of the pixel rect

    // z in and out is the depth along the camera's forward axis, in world units.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    // From the near plane through the point; for an orthographic camera, along forward.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    // For drawing: world to camera space (looking down -z, as GL expects) and the projection.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    Camera();
    ~Camera() override;

private:
    glm::vec2 HalfExtentAt(float depth) const;  // half width and height of the view at a depth
};

}  // namespace engine::render
