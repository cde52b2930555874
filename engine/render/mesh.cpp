/*
 * Keeps a triangle mesh's vertex arrays, bounds and change stamp in step while shapes are copied,
 * merged and recoloured. The id tells meshes apart and the version tells states of one mesh apart,
 * so a back end can compare the pair to find stale uploads. Assignment, SetColor and Append raise
 * the version themselves; the two Recalculate methods do not, so a caller follows them with
 * MarkChanged.
 */
#include "engine/render/mesh.h"

#include <atomic>
#include <glm/gtc/matrix_inverse.hpp>
#include <limits>

namespace engine::render {
namespace {
// Atomic, so meshes made on different threads still get different ids.
std::atomic<uint64_t> nextMeshId{1};
}

Mesh::Mesh() : id_(nextMeshId++) {}

// A copy takes a fresh id and starts again at version 1, since it can be edited apart from its
// source.
Mesh::Mesh(const Mesh& other)
    : positions(other.positions),
      normals(other.normals),
      colors(other.colors),
      uvs(other.uvs),
      indices(other.indices),
      bounds(other.bounds),
      id_(nextMeshId++) {}

// The target keeps its own id and raises its version: it is still the same mesh to a back end,
// with new contents.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        positions = other.positions;
        normals = other.normals;
        colors = other.colors;
        uvs = other.uvs;
        indices = other.indices;
        bounds = other.bounds;
        MarkChanged();
    }
    return *this;
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    glm::vec3 lo = positions[0], hi = positions[0];
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
}

// The cross product's length is twice the triangle's area, so adding it unnormalised weights each
// face by size: legs of 2 and 1 add a vector of length 2. Vertices whose sum is nearly zero, such
// as unused ones, get +y instead of a division by zero.
void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
}

void Mesh::SetColor(const glm::vec4& rgba) {
    colors.assign(positions.size(), rgba);
    MarkChanged();
}

// Existing bounds must be current when the mesh already has vertices, because they are extended,
// not recomputed.
void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    const auto base = static_cast<uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling, but not unit length,
    // hence the division below.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    // Keep the optional arrays parallel to the positions once either side has them.
    const bool withColors = !colors.empty() || !other.colors.empty();
    const bool withUvs = !uvs.empty() || !other.uvs.empty();
    if (withColors) colors.resize(positions.size(), glm::vec4(1.0f));
    if (withUvs) uvs.resize(positions.size(), glm::vec2(0.0f));
    // Evens out the normals first, so those pushed below land at the same index as their
    // positions.
    normals.resize(positions.size(), glm::vec3(0, 1, 0));
    // The bounds grow by the appended part alone (a mesh built of many parts would otherwise
    // be walked whole on every append).
    glm::vec3 lo = base > 0 ? bounds.min() : glm::vec3(std::numeric_limits<float>::max());
    // An empty mesh starts from inverted extremes, so the first point replaces both.
    glm::vec3 hi = base > 0 ? bounds.max() : glm::vec3(std::numeric_limits<float>::lowest());
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        lo = glm::min(lo, positions.back());
        hi = glm::max(hi, positions.back());
        const glm::vec3 n = i < other.normals.size() ? other.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec3 moved = normalMatrix * n;
        const float len = glm::length(moved);
        normals.push_back(len > 1e-12f ? moved / len : n);
        if (withColors)
            colors.push_back(i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f));
        if (withUvs) uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
    }
    // A mirroring transform turns triangles inside out; swap their order to keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        // With base 10, triangle 0 1 2 becomes 10 11 12, or 10 12 11 when mirrored.
        indices.push_back(base + other.indices[i + (mirrored ? 2 : 1)]);
        indices.push_back(base + other.indices[i + (mirrored ? 1 : 2)]);
    }
    if (!positions.empty()) bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    MarkChanged();
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& color) {
    const size_t from = positions.size();
    Append(other, transform);
    // Needed when neither mesh had colours: the older vertices turn white and only those from
    // `from` on take the colour.
    colors.resize(positions.size(), glm::vec4(1.0f));
    for (size_t i = from; i < positions.size(); ++i)
        colors[i] = color;
}

void Mesh::MarkChanged() {
    ++version_;
}

}  // namespace engine::render
