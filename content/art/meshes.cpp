// The decorations' own mesh shapes: the shared unit shapes, grounds from a height field, lumpy
// rocks and flat strips (leaves, fronds), and the Prop holder their parts hang from.
#include <algorithm>
#include <cmath>

#include "content/art/decorations_internal.h"
#include "content/common.h"
#include "engine/core/world.h"

namespace murkle::content::art {

using namespace engine::render;

namespace {

// Adds triangle a b c wound so that its outward side faces along `normal`.
void Triangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, glm::vec3 normal) {
    // The cross product points to the side from which a, b, c run counter-clockwise, so all three
    // vertices must already be in positions when this is called.
    const glm::vec3 cr =
        glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // A negative dot means the winding faces away from the wanted side, and swapping two corners
    // reverses it. A triangle without area gives 0 and keeps its order.
    if (glm::dot(cr, normal) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Last step of the builders here. Colours or uvs that don't match the vertex count are replaced
// whole, with white and with zero; Strip relies on this because it sets neither. Positions must be
// final by now, since the bounds are taken from them.
MeshPtr Done(MeshPtr mesh) {
    if (mesh->colors.size() != mesh->positions.size())
        mesh->colors.assign(mesh->positions.size(), glm::vec4(1.0f));
    if (mesh->uvs.size() != mesh->positions.size())
        mesh->uvs.assign(mesh->positions.size(), glm::vec2(0.0f));
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

// The weights 0.5, 0.3 and 0.2 add up to 1 and Wave stays within -1..1, so the result does too.
// Each term mixes two axes, so the bumps don't line up with a single axis.
float Noise3(glm::vec3 p, float seed) {
    return Wave(p.x * 2.1f + p.z * 0.7f, seed) * 0.5f +
           Wave(p.y * 2.6f - p.x * 0.9f, seed + 3.0f) * 0.3f +
           Wave(p.z * 3.3f + p.y * 1.2f, seed + 7.0f) * 0.2f;
}

}  // namespace

Prop::Prop(engine::GameObject& root, const char* name, glm::vec3 at, float yaw, float scale,
           glm::vec3 tilt) {
    // Parented to the root, so `at` is relative to it. The uniform scale lets callers lay out
    // parts for a prop one unit high and pass the real height as `scale`.
    object_ = root.world().CreateObject(name, &root.transform());
    object_->transform().localPosition = at;
    object_->transform().SetLocalEulerAngles(tilt + glm::vec3(0, yaw, 0));
    object_->transform().localScale = glm::vec3(scale);
}

MeshRenderer* Prop::Part(const char* name, MeshPtr mesh, glm::vec4 color, glm::vec3 at,
                         glm::vec3 euler, glm::vec3 scale, glm::vec3 glow) {
    // The renderer is handed back so that a caller can adjust one part's material afterwards, as
    // MoonPool does for its water.
    return Parts(*object_, PropFinish()).Add(name, std::move(mesh), color, at, euler, scale, glow);
}

void Prop::Halo(glm::vec3 at, float size, glm::vec4 color) {
    engine::GameObject* o = object_->world().CreateObject("Halo", &object_->transform());
    o->transform().localPosition = at;
    auto* s = o->AddComponent<SpriteRenderer>();
    // RegisterParticles sets up the painter behind this picture, so halos depend on it having run.
    s->picture = GlowPicture;
    s->size = glm::vec2(size);
    s->color = color;
    s->additive = true;
}

MeshPtr Ball() {
    // One mesh under one key serves each caller, so size it through the part's scale and don't
    // edit its vertices.
    return content::Cached("art/ball", [] { return Shapes::Sphere(1.0f, 20, 14); });
}
MeshPtr Cube() {
    return content::Cached("art/cube", [] { return Shapes::Box(glm::vec3(1.0f)); });
}
MeshPtr Rod() {
    return content::Cached("art/rod", [] { return Shapes::Cylinder(1.0f, 1.0f, 16); });
}
MeshPtr Spike() {
    return content::Cached("art/spike", [] { return Shapes::Cone(1.0f, 1.0f, 16); });
}

MeshPtr Ground(const GroundShape& shape) {
    auto mesh = std::make_shared<Mesh>();
    // At least one cell each way, which also keeps the divisions in `at` from dividing by zero.
    const int nx = std::max(1, shape.columns), nz = std::max(1, shape.rows);
    auto at = [&](int i, int j) {
        return glm::vec2(glm::mix(shape.x.x, shape.x.y, F(i) / F(nx)),
                         glm::mix(shape.z.x, shape.z.y, F(j) / F(nz)));
    };
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i) {
            const glm::vec2 p = at(i, j);
            // The slopes come from samples 0.05 to either side, so the height function is also
            // asked for points slightly outside the ground's edges.
            const float h = shape.height(p.x, p.y), e = 0.05f;
            const float dx = (shape.height(p.x + e, p.y) - shape.height(p.x - e, p.y)) / (2 * e);
            const float dz = (shape.height(p.x, p.y + e) - shape.height(p.x, p.y - e)) / (2 * e);
            mesh->positions.push_back({p.x, h, p.y});
            // For a surface y = h(x, z) the upward normal is (-dh/dx, 1, -dh/dz): a slope of 1
            // along x gives about (-0.71, 0.71, 0).
            mesh->normals.push_back(glm::normalize(glm::vec3(-dx, 1.0f, -dz)));
            mesh->colors.push_back(shape.color(p.x, p.y));
            // uvFrom maps to 0 and uvTo to 1, so the two must differ on both axes.
            mesh->uvs.push_back((p - shape.uvFrom) / (shape.uvTo - shape.uvFrom));
        }
    // A row holds nx + 1 vertices, one more than its cells: with nx = 2, vertex (1, 1) has index
    // 4.
    auto index = [nx](int i, int j) { return static_cast<uint32_t>(j * (nx + 1) + i); };
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            const glm::vec2 centre = (at(i, j) + at(i + 1, j + 1)) * 0.5f;
            // A cell is kept or dropped whole by its centre. Its vertices stay in the mesh either
            // way, so the index arithmetic holds for the neighbours.
            if (shape.keep && !shape.keep(centre.x, centre.y)) continue;
            Triangle(*mesh, index(i, j), index(i + 1, j), index(i + 1, j + 1), {0, 1, 0});
            Triangle(*mesh, index(i, j), index(i + 1, j + 1), index(i, j + 1), {0, 1, 0});
        }
    return Done(mesh);
}

MeshPtr Rock(uint32_t seed, float roughness) {
    // Copied, so the bumps go into this rock's own vertices.
    auto mesh = std::make_shared<Mesh>(*Shapes::Sphere(1.0f, 18, 12));
    // Seeds 97 apart give the same rock: 3 and 100 both end up at 1.11.
    const float s = F(static_cast<int>(seed % 97u)) * 0.37f;
    for (glm::vec3& p : mesh->positions) {
        // Noise3 stays within -1..1, so a roughness below 1 keeps the factor positive and no
        // vertex passes through the centre.
        const float bump = 1.0f + roughness * Noise3(p, s);
        p *= bump;
        if (p.y < -0.35f) p.y = -0.35f - (p.y + 0.35f) * 0.3f;  // a flatter underside
    }
    // Normals again from the new shape, turned outward.
    mesh->RecalculateNormals();
    // One vote for the whole mesh: the rock surrounds the origin, so positions point outward, and
    // a negative sum means the normals as a whole point in.
    float outward = 0.0f;
    for (size_t i = 0; i < mesh->positions.size(); ++i)
        outward += glm::dot(mesh->normals[i], mesh->positions[i]);
    if (outward < 0.0f)
        for (glm::vec3& n : mesh->normals)
            n = -n;
    return Done(mesh);
}

MeshPtr Strip(const std::vector<glm::vec3>& points, const std::vector<float>& widths,
              glm::vec3 side) {
    auto mesh = std::make_shared<Mesh>();
    // Extra points or widths in the longer list are ignored, and fewer than two pairs give an
    // empty mesh.
    const size_t n = std::min(points.size(), widths.size());
    if (n < 2) return Done(mesh);
    side = glm::normalize(side);
    // Each side gets its own vertices because the normals are opposite, so n points make 4n
    // vertices.
    for (int face = 0; face < 2; ++face) {
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        for (size_t i = 0; i < n; ++i) {
            // The direction runs from the previous point to the next, or to the only neighbour at
            // an end. Those two points must differ, and the direction must not be parallel to
            // `side`, or normalizing breaks down.
            const glm::vec3 t =
                glm::normalize(points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0]);
            glm::vec3 normal = glm::normalize(glm::cross(t, side));
            // The first face is turned upward whichever way the points run, and the second takes
            // its reverse.
            if (normal.y < 0.0f) normal = -normal;
            if (face == 1) normal = -normal;
            for (float s : {-0.5f, 0.5f}) {
                mesh->positions.push_back(points[i] + side * widths[i] * s);
                mesh->normals.push_back(normal);
            }
        }
        for (uint32_t i = 0; i + 1 < n; ++i) {
            // Each point added a pair of vertices, so with base 0 and i = 1 the quad is 2, 3, 4,
            // 5.
            const uint32_t a = base + i * 2, b = a + 1, c = a + 2, d = a + 3;
            const glm::vec3 normal = mesh->normals[a];
            Triangle(*mesh, a, b, d, normal);
            Triangle(*mesh, a, d, c, normal);
        }
    }
    return Done(mesh);
}

}  // namespace murkle::content::art
