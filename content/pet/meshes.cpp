// The cloth meshes of the bodies: drapes turned around the y axis with a shaped lower edge (the
// cloak, the shoulder cape, the collar) and the hood, a lined shell open at the front. Each is
// built from ring grids: an outer surface, a lining and a rim between them, every triangle turned
// to face out of its surface, normals smoothed over each surface.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <tuple>

#include "content/pet/pet_internal.h"

namespace murkle::content::pet {
namespace {

using engine::render::Mesh;
using engine::render::MeshPtr;

constexpr float Tau = glm::two_pi<float>();

// Rings of points (all the same length, closed around) and a colour per ring.
struct Grid {
    std::vector<std::vector<glm::vec3>> rings;
    std::vector<glm::vec4> colors;
};

// Room for `more` elements, still growing by doubling when a mesh is built in several parts.
template <class T>
void Grow(std::vector<T>& v, size_t more) {
    if (v.size() + more > v.capacity()) v.reserve(std::max(v.size() + more, 2 * v.capacity()));
}

// Appends a grid's quads, each triangle turned to face along `facing` (the way a triangle at a
// point should face: a call per triangle, so a plain callable, not a std::function); returns the
// first vertex.
template <class Facing>
size_t AddGrid(Mesh& mesh, const Grid& grid, const Facing& facing) {
    const size_t first = mesh.positions.size();
    if (grid.rings.size() < 2) return first;
    const size_t columns = grid.rings[0].size();
    Grow(mesh.positions, grid.rings.size() * columns);
    Grow(mesh.colors, grid.rings.size() * columns);
    Grow(mesh.indices, (grid.rings.size() - 1) * columns * 6);
    for (size_t r = 0; r < grid.rings.size(); ++r)
        for (const glm::vec3& p : grid.rings[r]) {
            mesh.positions.push_back(p);
            mesh.colors.push_back(grid.colors[r]);
        }
    auto index = [&](size_t r, size_t c) { return static_cast<uint32_t>(first + r * columns + c); };
    auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 pa = mesh.positions[a], pb = mesh.positions[b], pc = mesh.positions[c];
        const glm::vec3 n = glm::cross(pb - pa, pc - pa);
        if (glm::dot(n, n) < 1e-14f) return;  // a collapsed corner (a pole) draws nothing
        if (glm::dot(n, facing((pa + pb + pc) / 3.0f)) < 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    };
    for (size_t r = 0; r + 1 < grid.rings.size(); ++r)
        for (size_t c = 0; c < columns; ++c) {
            const size_t next = (c + 1) % columns;
            triangle(index(r, c), index(r + 1, c), index(r + 1, next));
            triangle(index(r, c), index(r + 1, next), index(r, next));
        }
    return first;
}

// A fan closing a ring at a centre point.
void AddCap(Mesh& mesh, const std::vector<glm::vec3>& ring, glm::vec3 centre, glm::vec4 color,
            glm::vec3 facing) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    mesh.positions.push_back(centre);
    mesh.colors.push_back(color);
    for (const glm::vec3& p : ring) {
        mesh.positions.push_back(p);
        mesh.colors.push_back(color);
    }
    const auto n = static_cast<uint32_t>(ring.size());
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t a = first, b = first + 1 + i, c = first + 1 + (i + 1) % n;
        const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a],
                                          mesh.positions[c] - mesh.positions[a]);
        if (glm::dot(face, facing) < 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
}

// std::round to the nearest int, halves away from zero, without a library call per component
// (exact for the mesh's scaled coordinates, far below 2^23).
int RoundToInt(float x) {
    const int whole = static_cast<int>(x);
    const float rest = x - static_cast<float>(whole);
    return rest >= 0.5f ? whole + 1 : rest <= -0.5f ? whole - 1 : whole;
}

// Shares normals between vertices at the same place within [from, to): sections of one surface
// meet without a shading seam.
void WeldNormals(Mesh& mesh, size_t from, size_t to) {
    // The vertices sorted by place (then by index, so each sum adds up in vertex order), and
    // each run at one place shares its sum.
    using Key = std::tuple<int, int, int>;
    std::vector<std::pair<Key, size_t>> places;
    places.reserve(to - from);
    for (size_t i = from; i < to; ++i) {
        const glm::vec3 q = mesh.positions[i] * 2000.0f;
        places.push_back({{RoundToInt(q.x), RoundToInt(q.y), RoundToInt(q.z)}, i});
    }
    std::sort(places.begin(), places.end());
    for (size_t run = 0; run < places.size();) {
        size_t end = run;
        glm::vec3 sum(0.0f);
        for (; end < places.size() && places[end].first == places[run].first; ++end)
            sum += mesh.normals[places[end].second];
        if (glm::dot(sum, sum) > 1e-12f)
            for (size_t k = run; k < end; ++k)
                mesh.normals[places[k].second] = glm::normalize(sum);
        run = end;
    }
}

MeshPtr Finish(std::shared_ptr<Mesh> mesh, const std::vector<std::pair<size_t, size_t>>& welds) {
    mesh->RecalculateNormals();
    for (auto [from, to] : welds)
        WeldNormals(*mesh, from, to);
    mesh->uvs.assign(mesh->positions.size(), glm::vec2(0.0f));
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

// ---- drapes ----

// A Catmull-Rom walk through the profile, sampled densely, read back by height.
class Profile {
public:
    explicit Profile(const std::vector<glm::vec2>& points) {
        const size_t n = points.size();
        for (size_t i = 0; i + 1 < n; ++i) {
            const glm::vec2 p0 = points[i > 0 ? i - 1 : 0], p1 = points[i], p2 = points[i + 1],
                            p3 = points[std::min(i + 2, n - 1)];
            for (int s = 0; s < 16; ++s) {
                const float t = static_cast<float>(s) / 16.0f, t2 = t * t, t3 = t2 * t;
                samples_.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t +
                                           (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                           (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
            }
        }
        samples_.push_back(points.back());
        rising_ = std::is_sorted(samples_.begin(), samples_.end(),
                                 [](const glm::vec2& a, const glm::vec2& b) { return a.y < b.y; });
    }
    float bottom() const { return samples_.front().y; }
    float top() const { return samples_.back().y; }
    float RadiusAt(float y) const {
        if (y <= samples_.front().y) return samples_.front().x;
        // The first sample at or above y: found by halving when the heights only rise.
        size_t i = 1;
        if (rising_)
            i = static_cast<size_t>(
                std::lower_bound(samples_.begin() + 1, samples_.end(), y,
                                 [](const glm::vec2& a, float h) { return a.y < h; }) -
                samples_.begin());
        for (; i < samples_.size(); ++i)
            if (y <= samples_[i].y) {
                const glm::vec2 a = samples_[i - 1], b = samples_[i];
                const float span = b.y - a.y;
                return span > 1e-6f ? a.x + (b.x - a.x) * (y - a.y) / span : b.x;
            }
        return samples_.back().x;
    }

private:
    std::vector<glm::vec2> samples_;
    bool rising_ = false;
};

// A number in 0..1 fixed for each hem point, so tatters are uneven but the same every build.
float Hash(int k) {
    const float s = std::sin(static_cast<float>(k) * 12.9898f + 4.1f) * 43758.5453f;
    return s - std::floor(s);
}

struct Edge {
    float rise;   // the edge's height above the profile's bottom at this angle
    float flick;  // 1 at a point's tip, 0 between points
};

Edge EdgeAt(const DrapeShape& s, float phi) {
    Edge e{0.0f, 0.0f};
    if (s.points > 0 && s.lift > 0.0f) {
        // A point hangs straight in front (phi = 3/4 turn).
        const float turns =
            static_cast<float>(s.points) * phi / Tau + 0.5f - 0.75f * static_cast<float>(s.points);
        const float u = turns - std::floor(turns);
        const int k = static_cast<int>(std::floor(turns)) % s.points;
        float shape = s.sharp ? std::pow(std::abs(2.0f * u - 1.0f), 0.8f)
                              : 1.0f - std::sin(glm::pi<float>() * u);
        shape += s.tatter * (0.55f * Hash(k) * (1.0f - shape) +
                             0.18f * std::max(0.0f, std::sin(3.0f * Tau * u)));
        e.rise = s.lift * shape;
        e.flick = 1.0f - std::min(shape, 1.0f);
    }
    const float back = std::max(0.0f, std::sin(phi));
    e.rise -= s.backDrop * back * back;
    return e;
}

}  // namespace

glm::vec3 DrapeEdgePoint(const DrapeShape& s, float phi) {
    if (s.profile.empty()) return glm::vec3(0.0f);
    const Profile profile(s.profile);
    const Edge e = EdgeAt(s, phi);
    const float y = profile.bottom() + e.rise;
    const float r = profile.RadiusAt(y) * (1.0f + 0.07f * e.flick);
    return {r * std::cos(phi), y, s.depth * r * std::sin(phi)};
}

MeshPtr Drape(const DrapeShape& s) {
    auto mesh = std::make_shared<Mesh>();
    if (s.profile.size() < 2) return Finish(mesh, {});
    const Profile profile(s.profile);
    constexpr int Columns = 72, Rows = 20;
    const float top = profile.top(), bottom = profile.bottom();
    const float height = std::max(top - bottom, 1e-3f);

    // Shares of each column's height above its edge: a band of trim colour along the edge, then
    // the main cloth, rows closer near the edge; the band's top row is doubled so the colour
    // changes crisply.
    const float band = std::clamp(s.bandHeight / height, 0.0f, 0.6f);
    std::vector<float> mainShares, bandShares;
    for (int i = 0; i <= Rows; ++i)
        mainShares.push_back(band + (1.0f - band) * std::pow(static_cast<float>(i) / Rows, 1.35f));
    for (int i = 0; i <= 3 && band > 0.0f; ++i)
        bandShares.push_back(band * static_cast<float>(i) / 3.0f);

    std::vector<float> edgeY(Columns), flick(Columns), phis(Columns), cosines(Columns),
        sines(Columns);
    for (int c = 0; c < Columns; ++c) {
        phis[c] = Tau * static_cast<float>(c) / Columns;
        cosines[c] = std::cos(phis[c]);
        sines[c] = std::sin(phis[c]);
        const Edge e = EdgeAt(s, phis[c]);
        edgeY[c] = bottom + e.rise;
        flick[c] = e.flick;
    }
    auto ring = [&](float share, float radiusScale) {
        std::vector<glm::vec3> points(Columns);
        const float tip = std::pow(1.0f - share, 4.0f);
        for (int c = 0; c < Columns; ++c) {
            const float y = edgeY[c] + (top - edgeY[c]) * share;
            // Points flick out a little at their tips.
            const float out = 1.0f + 0.07f * flick[c] * tip;
            const float r = profile.RadiusAt(y) * radiusScale * out;
            points[c] = {r * cosines[c], y, s.depth * r * sines[c]};
        }
        return points;
    };
    auto section = [&](const std::vector<float>& shares, glm::vec4 color, float radiusScale) {
        Grid g;
        for (float t : shares) {
            g.rings.push_back(ring(t, radiusScale));
            g.colors.push_back(color);
        }
        return g;
    };
    const auto outward = [](const glm::vec3& p) { return glm::vec3(p.x, 0.0f, p.z); };
    const auto inward = [](const glm::vec3& p) { return glm::vec3(-p.x, 0.0f, -p.z); };

    const glm::vec4 edgeColor = band > 0.0f ? s.band : s.outer;
    const size_t outerFrom = mesh->positions.size();
    AddGrid(*mesh, section(mainShares, s.outer, 1.0f), outward);
    if (band > 0.0f) AddGrid(*mesh, section(bandShares, s.band, 1.0f), outward);
    const size_t outerTo = mesh->positions.size();

    if (s.lining > 0.0f) {
        std::vector<float> shares;
        const float liningTop = std::clamp(s.liningTop, 0.05f, 1.0f);
        for (int i = 0; i <= 8; ++i)
            shares.push_back(liningTop * static_cast<float>(i) / 8.0f);
        const Grid inner = section(shares, s.inner, s.lining);
        AddGrid(*mesh, inner, inward);
        // The rim at the lower edge, rolled a little downwards.
        Grid rim;
        rim.rings = {ring(0.0f, 1.0f), ring(0.0f, (1.0f + s.lining) * 0.5f), ring(0.0f, s.lining)};
        for (glm::vec3& p : rim.rings[1])
            p.y -= 0.02f;
        rim.colors = {edgeColor, edgeColor, s.inner};
        AddGrid(*mesh, rim, [](const glm::vec3&) { return glm::vec3(0, -1, 0); });
        if (liningTop < 1.0f) {
            // A dark ceiling inside, so nothing shows through from below.
            const std::vector<glm::vec3>& last = inner.rings.back();
            float y = 0.0f;
            for (const glm::vec3& p : last)
                y += p.y;
            AddCap(*mesh, last, {0, y / static_cast<float>(last.size()), 0}, s.inner, {0, -1, 0});
        } else {
            Grid lip;
            lip.rings = {ring(1.0f, 1.0f), ring(1.0f, s.lining)};
            lip.colors = {s.outer, s.inner};
            AddGrid(*mesh, lip, [](const glm::vec3&) { return glm::vec3(0, 1, 0); });
        }
    }
    return Finish(mesh, {{outerFrom, outerTo}});
}

// ---- the hood ----

MeshPtr Hood(const HoodShape& s) {
    auto mesh = std::make_shared<Mesh>();
    constexpr int Columns = 56, Rows = 22;
    const float pi = glm::pi<float>();
    const float lean = glm::radians(s.lean);
    const glm::vec3 peakDir = glm::normalize(glm::vec3(0.0f, std::cos(lean), std::sin(lean)));

    std::vector<float> psis(Columns), opening(Columns);
    for (int c = 0; c < Columns; ++c) {
        psis[c] = Tau * static_cast<float>(c) / Columns;
        const float cx = std::cos(psis[c]) / s.opening.x, cy = std::sin(psis[c]) / s.opening.y;
        opening[c] = std::asin(std::min(1.0f, 1.0f / std::sqrt(cx * cx + cy * cy)));
    }
    auto direction = [&](float theta, float psi) {
        return glm::vec3(std::sin(theta) * std::cos(psi), std::sin(theta) * std::sin(psi),
                         -std::cos(theta));
    };
    // The cloth: round, a soft tip up and back that curls further back, the lower back tucked in.
    auto shell = [&](float theta, float psi, float scale, float tip) {
        const glm::vec3 d = direction(theta, psi);
        const float bump = s.peak * std::pow(std::max(0.0f, glm::dot(d, peakDir)), 7.0f) * tip;
        glm::vec3 p = d * s.radius * scale * (1.0f + bump);
        p.z += bump * 0.45f * s.radius;
        if (p.y < 0.0f) p.z *= 1.0f - 0.12f * std::min(1.0f, -p.y / s.radius);
        return p;
    };
    // Row shares from the opening (0) to the back pole (1); a band's edge row is doubled.
    const float bandShare = s.rimBand ? 0.12f : 0.0f;
    auto rows = [&](float from, float to, int count) {
        std::vector<float> r;
        for (int i = 0; i <= count; ++i)
            r.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(count));
        return r;
    };
    auto grid = [&](const std::vector<float>& shares, float scale, float tip, glm::vec4 color) {
        Grid g;
        for (float t : shares) {
            std::vector<glm::vec3> ring(Columns);
            for (int c = 0; c < Columns; ++c)
                ring[c] = shell(opening[c] + (pi - opening[c]) * t, psis[c], scale, tip);
            g.rings.push_back(ring);
            g.colors.push_back(color);
        }
        return g;
    };
    const auto outward = [](const glm::vec3& p) { return p; };
    const auto inward = [](const glm::vec3& p) { return -p; };

    const size_t outerFrom = mesh->positions.size();
    if (bandShare > 0.0f)
        AddGrid(*mesh, grid(rows(0.0f, bandShare, 3), 1.0f, 1.0f, s.rim), outward);
    AddGrid(*mesh, grid(rows(bandShare, 1.0f, Rows), 1.0f, 1.0f, s.outer), outward);
    const size_t outerTo = mesh->positions.size();
    const float inner = 1.0f - s.thickness;
    AddGrid(*mesh, grid(rows(0.0f, 1.0f, Rows / 2), inner, 0.4f, s.inner), inward);

    // A rolled lip round the opening: out, over the front, back in.
    Grid lip;
    auto ringAt = [&](float scale, float forward, float tip) {
        std::vector<glm::vec3> ring(Columns);
        for (int c = 0; c < Columns; ++c)
            ring[c] = shell(opening[c], psis[c], scale, tip) +
                      glm::vec3(0, 0, -forward * s.thickness * s.radius);
        return ring;
    };
    lip.rings = {ringAt(1.0f, 0.0f, 1.0f), ringAt(1.0f - 0.1f * s.thickness, 0.6f, 1.0f),
                 ringAt(1.0f - 0.9f * s.thickness, 0.6f, 0.4f), ringAt(inner, 0.0f, 0.4f)};
    lip.colors = {s.rim, s.rim, s.rim, s.inner};
    AddGrid(*mesh, lip, [&](const glm::vec3& p) {
        // Away from the lip's core: a line inside the cloth, just behind the opening's edge.
        const float psi = std::atan2(p.y, p.x);
        const float cx = std::cos(psi) / s.opening.x, cy = std::sin(psi) / s.opening.y;
        const float theta = std::asin(std::min(1.0f, 1.0f / std::sqrt(cx * cx + cy * cy)));
        const glm::vec3 core = shell(theta, psi, 1.0f - 0.5f * s.thickness, 0.7f) +
                               glm::vec3(0, 0, 0.3f * s.thickness * s.radius);
        return p - core;
    });
    return Finish(mesh, {{outerFrom, outerTo}});
}

}  // namespace murkle::content::pet
