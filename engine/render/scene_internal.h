// One camera's view of the frame, gathered from the drawable components for a back end: solid
// meshes, and see-through drawings (sprites, particles, ribbons, see-through meshes) in the
// order they must be drawn. See-through geometry is built here in world space so every back end
// draws the same triangles.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {
class World;
}

namespace engine::render {

struct MeshDraw {
    const Mesh* mesh;
    const Material* material;
    glm::mat4 model;
    float depth = 0.0f;  // of the bounds' centre along the camera's forward axis
    ClipRect clip;       // window pixels, for interface-masked materials
    bool still = false;  // its renderer is marked still: part of the stage picture
};

struct FlatVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// A run of see-through triangles sharing a picture and blending, or one see-through mesh.
struct SeeThrough {
    enum class Kind { Mesh, Quads, Ribbon };
    Kind kind = Kind::Quads;
    int sortingOrder = 0;
    float depth = 0.0f;  // along the camera's forward axis, farther first
    int meshIndex = -1;  // into FrameScene::seeThroughMeshes, or -1 for flat triangles
    std::string picture;
    bool additive = false;
    bool roundDots = false;  // no picture: soft round dots (particles)
    uint32_t firstVertex = 0, vertexCount = 0;
    bool still = false;
};

struct FrameScene {
    const Camera* camera = nullptr;
    glm::vec3 cameraPosition{0.0f}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    std::vector<MeshDraw> solidMeshes;  // near to far, so hidden pixels are skipped early
    std::vector<MeshDraw> seeThroughMeshes;
    std::vector<FlatVertex> flatVertices;
    std::vector<SeeThrough> seeThrough;   // sorted by Gather
    int stillCount = 0, movingCount = 0;  // drawings of still and of other renderers

    float DepthOf(const glm::vec3& world) const {
        return glm::dot(world - cameraPosition, forward);
    }
    // Starts a run of flat triangles; vertices added after it belong to it.
    void BeginFlat(SeeThrough::Kind kind, int sortingOrder, float depth, const std::string& picture,
                   bool additive, bool roundDots = false);
    void AddQuad(const glm::vec3 corners[4], const glm::vec4 uv, const glm::vec4& color);
    void AddVertex(const FlatVertex& v);
};

// The enabled cameras of the world, by depth (then creation order).
std::vector<const Camera*> CamerasByDepth(World& world);
// Everything camera sees (by its culling mask), see-through parts sorted.
void Gather(World& world, const Camera& camera, FrameScene& scene);
// Overlay layers ordered for drawing.
std::vector<OverlayLayer> SortLayers(std::vector<OverlayLayer> layers);

}  // namespace engine::render
