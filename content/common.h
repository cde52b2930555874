// What the content folders share for making models by code: the part builder (child meshes
// under a model's root, with a surface finish), the mesh cache and the copies kept on disk, swept
// tubes and the outline helpers the shapes are drawn from.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/render.h"

namespace murkle::content {

using engine::render::MeshPtr;

// The surface of the worn items: glossy.
engine::render::Material ItemFinish();
// The surface of the scenery's props: duller, with a rim light.
engine::render::Material PropFinish();

// Adds child MeshRenderers under a model's root, each with the given finish in its own colour.
class Parts {
public:
    explicit Parts(engine::GameObject& root, engine::render::Material finish = ItemFinish())
        : root_(root), finish_(finish) {}
    engine::render::MeshRenderer* Add(const char* name, MeshPtr mesh, glm::vec4 color,
                                      glm::vec3 position = {}, glm::vec3 euler = {},
                                      glm::vec3 scale = glm::vec3(1.0f), glm::vec3 glow = {});
    engine::GameObject& root() { return root_; }

private:
    engine::GameObject& root_;
    engine::render::Material finish_;
};

// A mesh shared by every item of a family: made once, on first use.
MeshPtr Cached(const std::string& key, const std::function<MeshPtr()>& make);

// ---- copies kept on disk (kept.cpp) ----

// A digest of what something is made from: equal digests make equal things.
struct Digest {
    uint64_t value = 1469598103934665603ull;
    uint64_t Add(const void* data, size_t n);
};

// Copies of things made at start, in one file of the data folder as written by one build, by
// digest. A file from another build, damaged or cut short holds nothing; Put adds (or replaces)
// one, and the file is rewritten once, when the object goes (at the latest as the program ends).
class KeptFile {
public:
    KeptFile(std::string path, uint64_t build);
    ~KeptFile();
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;
    std::optional<std::span<const uint8_t>> Find(uint64_t digest);
    // Says the copy Find gave was read back; once all are, the file's bytes are let go.
    void Used(uint64_t digest);
    void Put(uint64_t digest, std::vector<uint8_t> bytes);
    const std::string& path() const { return path_; }

private:
    struct Entry {
        uint64_t digest = 0;
        std::span<const uint8_t> bytes;  // in file_, or in own for one put since
        std::vector<uint8_t> own;
        bool used = false;
    };
    void Load();
    void Reload();
    void Write() const;
    std::string path_;
    uint64_t build_;
    std::vector<uint8_t> file_;  // the file as read
    std::vector<Entry> entries_;
    bool changed_ = false;
    bool released_ = false;  // the file's bytes let go after every copy was read
};
// The current data folder's file of that name for this build (held in file); nullptr where
// nothing is kept (no data folder, the browser).
KeptFile* KeptFileIn(std::unique_ptr<KeptFile>& file, const char* name);

// As Cached, and across starts: a mesh with every array filled per vertex is read back from the
// data folder's copy made by this build from the same digest, else made and kept there.
MeshPtr Kept(const std::string& key, uint64_t digest, const std::function<MeshPtr()>& make);

// A tube along points with a radius at each point (a cone to a tip when the last is 0).
MeshPtr Tube(const std::vector<glm::vec3>& points, const std::vector<float>& radii, int sides = 8);
// Points on a planar curve: start, then each step turns by bend degrees (about z) and moves
// step units; the curve starts heading along dir in the xy plane.
std::vector<glm::vec3> Bend(glm::vec3 start, glm::vec2 dir, int steps, float step, float bend);
// Radii tapering linearly from base to tip over count points.
std::vector<float> Taper(size_t count, float base, float tip);
// Mirror of an outline across x (keeps it counter-clockwise).
std::vector<glm::vec2> MirrorX(const std::vector<glm::vec2>& outline);
// A flat band around a 2D spine with a full width at each point, counter-clockwise.
std::vector<glm::vec2> Ribbon(const std::vector<glm::vec2>& spine,
                              const std::vector<float>& widths);
// An ellipse outline centred at c, tilted by degrees.
std::vector<glm::vec2> Ellipse(glm::vec2 c, glm::vec2 radii, float tilt = 0.0f, int points = 16);
std::vector<glm::vec2> Flat(const std::vector<glm::vec3>& points);  // drops z
// Reverses a clockwise outline.
std::vector<glm::vec2> Ccw(std::vector<glm::vec2> outline);

}  // namespace murkle::content
