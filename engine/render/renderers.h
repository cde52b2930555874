// Components that put something on screen: meshes with a material, flat sprites. Each drawable
// component derives from Renderable, which the back ends find without searching the scene; a
// renderer draws while it is enabled and its object active, for cameras whose culling mask
// holds its object's layer.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/object.h"
#include "engine/core/tint.h"
#include "engine/render/draw2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::render {

struct FrameScene;
class Camera;

class Renderable : public Component {
public:
    Renderable();
    ~Renderable() override;
    int sortingOrder = 0;  // among see-through drawings: higher draws later (on top)
    // Window pixels this object may draw in when its material is interfaceMasked: the canvas
    // writes it each frame for objects placed inside interface elements (their masks' area).
    ClipRect clip;
    // Set by the scene's maker on what stays put (the scenery): the GL back end draws such
    // parts once into a picture of the stage and redraws it only when one of them, the camera,
    // the lights or the screen changes. Everything else is drawn over that picture each frame.
    bool still = false;

    // Adds what this component draws, as seen by camera, to the frame (back ends call this).
    virtual void Collect(FrameScene& scene, const Camera& camera) const = 0;
};

class MeshRenderer : public Renderable, public Tintable {
public:
    MeshPtr mesh;
    Material material;

    glm::vec4 GetTint() const override { return material.baseColor; }
    void SetTint(const glm::vec4& rgba) override { material.baseColor = rgba; }
    // The mesh's bounds moved into the world (a box around the moved box); empty without mesh.
    Bounds worldBounds() const;

    void Collect(FrameScene& scene, const Camera& camera) const override;
};

// Marks every renderer under root (itself included) as still, or not.
void MarkStill(GameObject& root, bool still = true);

// A new child of parent at a local pose (euler angles in degrees) that draws mesh with
// material: the building block of the procedural models.
MeshRenderer* AddMeshPart(GameObject& parent, std::string name, MeshPtr mesh,
                          const Material& material, glm::vec3 position = glm::vec3(0.0f),
                          glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));

// A picture on a rectangle in the object's xy plane, facing -z (towards a camera looking +z).
class SpriteRenderer : public Renderable, public Tintable {
public:
    std::string picture;       // resource path in Pictures; empty draws the tint flat
    glm::vec4 color{1.0f};     // multiplies the picture
    glm::vec2 size{1.0f};      // world units, before the object's scale
    glm::vec2 pivot{0.5f};     // the object's position within the rectangle, 0..1
    glm::vec4 uv{0, 0, 1, 1};  // u0 v0 u1 v1: a cell of a sheet
    bool flipX = false, flipY = false;
    bool additive = false;  // glows add light instead of covering

    glm::vec4 GetTint() const override { return color; }
    void SetTint(const glm::vec4& rgba) override { color = rgba; }

    void Collect(FrameScene& scene, const Camera& camera) const override;
};

}  // namespace engine::render
