// Triangle meshes for the game's models, and the procedural shapes content builds them from.
// A mesh is shared by the renderers that draw it (std::shared_ptr); the back ends keep their own
// copy on the graphics card and refresh it when the mesh's version changes.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine::render {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size
    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
};

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    // Per vertex; colours and uvs may be empty (white, zero).
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;  // three per triangle
    Bounds bounds;                  // local bounding box, kept by RecalculateBounds

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }

    void RecalculateBounds();
    void RecalculateNormals();             // smooth, area weighted
    void SetColor(const glm::vec4& rgba);  // every vertex
    // Appends other's triangles, moved by transform (normals follow), in colour (if given).
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
    void Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& color);

    // Call after editing the arrays so the back ends upload the new data (bounds included).
    void MarkChanged();
    uint64_t id() const { return id_; }  // unique for the life of the program
    uint32_t version() const { return version_; }

private:
    uint64_t id_;
    uint32_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Procedural shapes, centred on the origin with their axis along +y unless noted; outward normals,
// white vertex colours, and texture coordinates wrapping around the axis.
namespace Shapes {
MeshPtr Sphere(float radius, int segments = 32, int rings = 20);
// height is end to end, caps included (as a capsule collider measures it).
MeshPtr Capsule(float radius, float height, int segments = 32, int capRings = 10);
MeshPtr Box(const glm::vec3& size);
MeshPtr RoundedBox(const glm::vec3& size, float radius, int cornerSegments = 6);
MeshPtr Cylinder(float radius, float height, int segments = 32);
MeshPtr Cone(float radius, float height, int segments = 32);  // base at -height/2
// In the xz plane around +y.
MeshPtr Torus(float majorRadius, float minorRadius, int segments = 40, int sides = 20);
// A flat outline (counter-clockwise, x y, no repeated end point) made a prism of the given depth
// along z, front face towards -z (towards a camera looking along +z).
MeshPtr Extrude(const std::vector<glm::vec2>& outline, float depth);
// A profile of (radius, height) points, bottom to top, turned around the y axis.
MeshPtr Lathe(const std::vector<glm::vec2>& profile, int segments = 32);
// A flat rectangle in the xy plane facing -z.
MeshPtr Quad(const glm::vec2& size);
}  // namespace Shapes

}  // namespace engine::render
