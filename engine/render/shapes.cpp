// The procedural shape library. Round shapes are rings turned around the y axis; every shape
// ends with its triangles turned to face along their normals, so back ends can cull back faces.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/render/mesh.h"

namespace engine::render {
namespace {

// Builds triangle meshes for common solids from a few numbers or a 2D outline. Each builder
// appends positions, normals, texture coordinates and indices in step, mostly through Revolve for
// round shapes and Quad4 for flat faces, and returns through Finish. Builders needn't care about
// winding, because Finish flips triangles that disagree with their normals; the normals must
// therefore be right before it runs. Finish also fills in the colours and bounds, which depend on
// the final positions. Where two surfaces meet at a hard edge, vertices are repeated so that each
// side keeps its own normal.
constexpr float Tau = glm::two_pi<float>();

// One ring of a turned shape: radius, height, the outward normal in the (radius, height) plane
// and the texture row.
struct Ring {
    float r, y;
    glm::vec2 normal;
    float v;
};

// Appends to whatever the mesh already holds, so several calls can build one shape. Each ring gets
// segments + 1 vertices: with 4 segments, two rings make 10 vertices and 8 triangles. Segments
// must be at least 1, as the angle divides by it.
void Revolve(Mesh& mesh, const std::vector<Ring>& rings, int segments) {
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    const auto columns = static_cast<uint32_t>(segments + 1);  // the seam is doubled for uvs
    for (const Ring& ring : rings)
        for (int j = 0; j <= segments; ++j) {
            const float phi = Tau * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(phi), s = std::sin(phi);
            mesh.positions.push_back({ring.r * c, ring.y, ring.r * s});
            // The ring's flat normal is swung around y by the same angle as its position. It must
            // not be zero, or normalizing gives NaN.
            mesh.normals.push_back(
                glm::normalize(glm::vec3(ring.normal.x * c, ring.normal.y, ring.normal.x * s)));
            mesh.uvs.push_back({static_cast<float>(j) / static_cast<float>(segments), ring.v});
        }
    // Only neighbouring rings are joined, in list order, so the rings must run along the surface
    // without jumps.
    for (uint32_t i = 0; i + 1 < rings.size(); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // a and d lie on this ring, b and c on the next. Where a ring has radius 0 one
            // triangle of each pair has no area, which is harmless.
            const uint32_t a = base + i * columns + j, b = a + columns, c = b + 1, d = a + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
}

// Turns each triangle so that its face points the way its vertex normals do.
void FaceOutward(Mesh& mesh) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t* t = &mesh.indices[i];
        // The cross product's sign tells the winding. A triangle without area gives zero and is
        // left as it is.
        const glm::vec3 face = glm::cross(mesh.positions[t[1]] - mesh.positions[t[0]],
                                          mesh.positions[t[2]] - mesh.positions[t[0]]);
        const glm::vec3 n = mesh.normals[t[0]] + mesh.normals[t[1]] + mesh.normals[t[2]];
        if (glm::dot(face, n) < 0.0f) std::swap(t[1], t[2]);
    }
}

// Every builder returns through here, even with an empty mesh, so colours always match positions
// in number.
MeshPtr Finish(MeshPtr mesh) {
    FaceOutward(*mesh);
    mesh->colors.assign(mesh->positions.size(), glm::vec4(1.0f));
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

// Two rings, the centre with radius 0 and the rim, both with a straight up or down normal. One
// call to Revolve turns them into a flat cap.
std::vector<Ring> Disc(float r, float y, float ny) {
    return {{0.0f, y, {0.0f, ny}, ny < 0 ? 0.0f : 1.0f}, {r, y, {0.0f, ny}, ny < 0 ? 0.0f : 1.0f}};
}

// u and v are half edges from the centre c, so the quad measures twice each of them. Its vertices
// are its own, which keeps edges with neighbouring quads hard.
void Quad4(Mesh& m, const glm::vec3& c, const glm::vec3& u, const glm::vec3& v,
           const glm::vec3& n) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    const glm::vec3 corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(n);
        m.uvs.push_back(uv[i]);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Ear clipping of a simple polygon given counter-clockwise.
std::vector<uint32_t> Triangulate(const std::vector<glm::vec2>& poly) {
    // Works on indices, so the result refers to the caller's points and adds none. For a square
    // 0-3 the first ear is (3, 0, 1), and the remaining 1, 2, 3 become the last triangle.
    std::vector<uint32_t> left(poly.size()), out;
    for (uint32_t i = 0; i < left.size(); ++i)
        left[i] = i;
    auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    size_t guard = 0;
    while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            const uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                           ic = left[(i + 1) % left.size()];
            const glm::vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            // Cross is twice the signed area: positive for a left turn, zero for three points in
            // line. Points in line are therefore not clipped as ears either.
            if (cross(a, b, c) <= 0.0f) continue;  // a reflex corner is no ear
            bool inside = false;
            for (uint32_t k : left) {
                if (k == ia || k == ib || k == ic) continue;
                const glm::vec2 p = poly[k];
                // Points on the border count as inside, so no ear is cut through a vertex that
                // touches it.
                if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was clipped and fan the rest
    }
    // Usually three corners are left and this adds one triangle.
    for (size_t i = 1; i + 1 < left.size(); ++i)
        out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}

}  // namespace

namespace Shapes {

// Rings is the number of bands from pole to pole and must be at least 1. With 2, the heights are
// -radius, 0 and radius.
MeshPtr Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Ring> list;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float theta = glm::pi<float>() * (1.0f - t);  // from the bottom pole up
        // On a sphere the outward normal is the position divided by the radius, so one pair serves
        // for both.
        const glm::vec2 n{std::sin(theta), std::cos(theta)};
        list.push_back({radius * n.x, radius * n.y, n, t});
    }
    Revolve(*mesh, list, segments);
    return Finish(mesh);
}

MeshPtr Capsule(float radius, float height, int segments, int capRings) {
    auto mesh = std::make_shared<Mesh>();
    // Height counts the caps. Radius 0.5 and height 2 leave a straight part from -0.5 to 0.5; a
    // height below twice the radius leaves none, and the shape becomes a sphere of that radius.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const float total = 2.0f * (half + radius);
    std::vector<Ring> list;
    for (int cap = 0; cap < 2; ++cap)
        for (int i = 0; i <= capRings; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(capRings);
            // The lower cap runs from the bottom pole to the equator, the upper one from the
            // equator to the top pole. Both equators are listed, and Revolve's join between them
            // forms the straight wall.
            const float theta = glm::half_pi<float>() * (cap == 0 ? 2.0f - t : 1.0f - t);
            const glm::vec2 n{std::sin(theta), std::cos(theta)};
            const float y = radius * n.y + (cap == 0 ? -half : half);
            // The texture row follows height, so it isn't squeezed in the caps: with height 2, y =
            // -0.5 gives 0.25.
            list.push_back({radius * n.x, y, n, total > 0 ? (y + total * 0.5f) / total : 0.0f});
        }
    Revolve(*mesh, list, segments);
    return Finish(mesh);
}

MeshPtr Box(const glm::vec3& size) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    Quad4(*mesh, x * h.x, z * h.z, y * h.y, x);
    Quad4(*mesh, -x * h.x, -z * h.z, y * h.y, -x);
    Quad4(*mesh, y * h.y, x * h.x, z * h.z, y);
    Quad4(*mesh, -y * h.y, x * h.x, -z * h.z, -y);
    Quad4(*mesh, z * h.z, -x * h.x, y * h.y, z);
    Quad4(*mesh, -z * h.z, x * h.x, y * h.y, -z);
    return Finish(mesh);
}

MeshPtr RoundedBox(const glm::vec3& size, float radius, int cornerSegments) {
    const glm::vec3 h = size * 0.5f;
    // A radius beyond half the shortest side would turn the inner box inside out.
    radius = std::min({radius, h.x, h.y, h.z});
    if (radius <= 1e-5f || cornerSegments < 1) return Box(size);
    // Each face is a grid, finer near its edges; every grid point is pulled onto the rounded
    // surface: the nearest point of the inner box plus the radius along the way out.
    auto steps = [&](float half) {
        // Grid lines along one side: half 1, radius 0.25 and one corner segment give -1, -0.75,
        // 0.75, 1. The flat middle needs no lines of its own.
        std::vector<float> t;
        const float inner = half - radius;
        for (int i = 0; i <= cornerSegments; ++i)
            t.push_back(-half +
                        radius * static_cast<float>(i) / static_cast<float>(cornerSegments));
        for (int i = cornerSegments; i >= 0; --i)
            t.push_back(half - radius * static_cast<float>(i) / static_cast<float>(cornerSegments));
        if (inner <= 1e-6f) t.erase(t.begin() + cornerSegments);  // the two middles coincide
        return t;
    };
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 inner = h - radius;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const std::vector<float> us = steps(h[ua]), vs = steps(h[va]);
            const auto base = static_cast<uint32_t>(mesh->positions.size());
            for (float v : vs)
                for (float u : us) {
                    glm::vec3 p;
                    p[axis] = side * h[axis];
                    p[ua] = u;
                    p[va] = v;
                    // On the flat middle only the face's own axis is clamped, so the normal points
                    // straight out. Near an edge two or three axes are, and the normal fans around
                    // it. Since p lies a full radius beyond the inner box along that axis, the
                    // difference is never zero. Neighbouring faces compute the same points along
                    // their common edge, so no gap opens.
                    const glm::vec3 core = glm::clamp(p, -inner, inner);
                    const glm::vec3 n = glm::normalize(p - core);
                    mesh->positions.push_back(core + n * radius);
                    mesh->normals.push_back(n);
                    mesh->uvs.push_back({(u + h[ua]) / size[ua], (v + h[va]) / size[va]});
                }
            const auto cols = static_cast<uint32_t>(us.size());
            for (uint32_t j = 0; j + 1 < vs.size(); ++j)
                for (uint32_t i = 0; i + 1 < cols; ++i) {
                    const uint32_t a = base + j * cols + i, b = a + 1, c = a + cols + 1,
                                   d = a + cols;
                    mesh->indices.insert(mesh->indices.end(), {a, b, c, a, c, d});
                }
        }
    return Finish(mesh);
}

MeshPtr Cylinder(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    const float h = height * 0.5f;
    // Caps and wall are turned separately, so each rim exists twice, once with the cap's normal
    // and once with the wall's.
    Revolve(*mesh, Disc(radius, -h, -1.0f), segments);
    Revolve(*mesh, {{radius, -h, {1, 0}, 0.0f}, {radius, h, {1, 0}, 1.0f}}, segments);
    Revolve(*mesh, Disc(radius, h, 1.0f), segments);
    return Finish(mesh);
}

MeshPtr Cone(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    const float h = height * 0.5f;
    // This is perpendicular to the side, which runs by (-radius, height): radius 3 and height 4
    // give (0.8, 0.6). The tip repeats it in every column, since a single tip normal could not
    // suit all directions.
    const glm::vec2 slope = glm::normalize(glm::vec2(height, radius));
    Revolve(*mesh, Disc(radius, -h, -1.0f), segments);
    Revolve(*mesh, {{radius, -h, slope, 0.0f}, {0.0f, h, slope, 1.0f}}, segments);
    return Finish(mesh);
}

MeshPtr Torus(float majorRadius, float minorRadius, int segments, int sides) {
    auto mesh = std::make_shared<Mesh>();
    // The seam is doubled both around the ring and around the tube, so texture coordinates reach 1
    // instead of wrapping back to 0.
    const auto cols = static_cast<uint32_t>(sides + 1);
    for (int i = 0; i <= segments; ++i) {
        const float u = Tau * static_cast<float>(i) / static_cast<float>(segments);
        for (int j = 0; j <= sides; ++j) {
            const float v = Tau * static_cast<float>(j) / static_cast<float>(sides);
            const glm::vec3 n{std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)};
            const glm::vec3 centre{majorRadius * std::cos(u), 0.0f, majorRadius * std::sin(u)};
            mesh->positions.push_back(centre + n * minorRadius);
            mesh->normals.push_back(n);
            mesh->uvs.push_back({static_cast<float>(i) / static_cast<float>(segments),
                                 static_cast<float>(j) / static_cast<float>(sides)});
        }
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
            const uint32_t a = i * cols + j, b = a + cols, c = b + 1, d = a + 1;
            mesh->indices.insert(mesh->indices.end(), {a, b, c, a, c, d});
        }
    return Finish(mesh);
}

// The outline must be simple and counter-clockwise, as both Triangulate and the wall normals count
// on it. It lies in the xy plane, and depth is centred on z = 0.
MeshPtr Extrude(const std::vector<glm::vec2>& outline, float depth) {
    auto mesh = std::make_shared<Mesh>();
    if (outline.size() < 3) return Finish(mesh);
    glm::vec2 lo = outline[0], hi = outline[0];
    for (glm::vec2 p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The lower bound keeps the texture division finite when all points share an x or a y.
    const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
    const std::vector<uint32_t> caps = Triangulate(outline);
    const float h = depth * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        for (glm::vec2 p : outline) {
            mesh->positions.push_back({p.x, p.y, side * h});
            mesh->normals.push_back({0, 0, side});
            mesh->uvs.push_back((p - lo) / span);
        }
        // Both caps use the same triangles; Finish turns those of one side over.
        for (uint32_t i : caps)
            mesh->indices.push_back(base + i);
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const glm::vec2 d = b - a;
        // A repeated point, such as a closing copy of the first, gives an edge without a
        // direction, so no wall is built for it.
        if (glm::length(d) < 1e-7f) continue;
        // Turning the edge a quarter turn clockwise points out of a counter-clockwise outline: the
        // bottom edge (1, 0) gives (0, -1).
        const glm::vec3 n = glm::normalize(glm::vec3(d.y, -d.x, 0.0f));
        const glm::vec3 mid{(a + b) * 0.5f, 0.0f};
        Quad4(*mesh, mid, glm::vec3(d * 0.5f, 0.0f), {0, 0, h}, n);
    }
    return Finish(mesh);
}

// Profile points are (radius, height). Listed from bottom to top they give outward normals; listed
// downward, the surface faces inward.
MeshPtr Lathe(const std::vector<glm::vec2>& profile, int segments) {
    auto mesh = std::make_shared<Mesh>();
    if (profile.size() < 2) return Finish(mesh);
    float length = 0.0f, along = 0.0f;
    for (size_t i = 1; i < profile.size(); ++i)
        length += glm::length(profile[i] - profile[i - 1]);
    std::vector<Ring> rings;
    for (size_t i = 0; i < profile.size(); ++i) {
        if (i > 0) along += glm::length(profile[i] - profile[i - 1]);
        // The direction is taken from the point before to the point after, which smooths the
        // normal across corners. The first and last points use their single neighbour.
        const glm::vec2 t =
            profile[std::min(i + 1, profile.size() - 1)] - profile[i > 0 ? i - 1 : 0];
        glm::vec2 n{t.y, -t.x};
        // When those neighbours coincide there is no direction, so the normal falls back to
        // straight out from the axis.
        n = glm::length(n) > 1e-7f ? glm::normalize(n) : glm::vec2(1, 0);
        // The texture row follows distance along the profile, so uneven spacing of the points
        // doesn't stretch the picture.
        rings.push_back({profile[i].x, profile[i].y, n, length > 0 ? along / length : 0.0f});
    }
    Revolve(*mesh, rings, segments);
    return Finish(mesh);
}

MeshPtr Quad(const glm::vec2& size) {
    auto mesh = std::make_shared<Mesh>();
    // Faces -z, so Finish reverses the winding that Quad4 writes.
    Quad4(*mesh, glm::vec3(0.0f), {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0}, {0, 0, -1});
    return Finish(mesh);
}

}  // namespace Shapes
}  // namespace engine::render
