// What a host calls to draw a frame. A frame is every enabled camera's view of the active
// objects, in increasing camera depth, with the interface's flat draw lists over it. Interface
// canvases hand their lists in each frame through Overlays::Of(world).Submit; a list drawn between
// cameras (3D models over interface buttons) names the depth of the camera it comes after.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/render/draw2d.h"

namespace engine {
class World;
}

namespace engine::render {

struct OverlayLayer {
    const DrawList2D* list = nullptr;  // must live until the frame is drawn
    // Drawn after the cameras of this depth or less and before deeper ones.
    float afterCameraDepth = std::numeric_limits<float>::infinity();
    int sortOrder = 0;  // among layers at the same depth: higher draws later
    // Marked by its maker as unchanging (a backdrop): under the cameras, it can be kept in the
    // GL back end's stage picture with the still scenery.
    bool still = false;
};

// The lists submitted for this frame (a service of the world): submit them each frame, by the
// late update at the latest. The renderer draws them in order of depth, sort order and
// submission, and empties the queue; lists of an earlier frame that nothing drew are dropped.
class Overlays {
public:
    static Overlays& Of(World& world);
    void Submit(const DrawList2D* list,
                float afterCameraDepth = std::numeric_limits<float>::infinity(), int sortOrder = 0,
                bool still = false);
    void Submit(const OverlayLayer& layer);
    const std::vector<OverlayLayer>& layers() const { return layers_; }
    void Clear() { layers_.clear(); }

private:
    std::vector<OverlayLayer> layers_;
    uint64_t frame_ = 0;
};

// Counts of the last frame: what tests and benchmarks can see of the null and GL back ends alike.
struct FrameStats {
    int cameras = 0;
    int meshes = 0;  // mesh renderers drawn (summed over cameras)
    int triangles = 0;
    int sprites = 0;  // see-through quads: sprites and particles
    int ribbons = 0;  // lines and trails
    int overlayCommands = 0;
    int stageDraws = 0;       // 1 when the still stage's picture was drawn anew this frame
    int framesFromStage = 0;  // 1 when the frame started from that picture (GL back end)
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the world's cameras and the overlays queued in Overlays::Of(world) (then emptied),
    // with extra layers merged in.
    void Render(World& world, const std::vector<OverlayLayer>& extra = {});
    // The same with lists drawn over everything, in order.
    void Render(World& world, const std::vector<const DrawList2D*>& overlays);

    // The last frame as RGBA bytes, top row first, alpha opaque. False if this back end keeps
    // no pixels.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
        (void)rgba, (void)width, (void)height;
        return false;
    }
    const FrameStats& stats() const { return stats_; }

protected:
    virtual void Draw(World& world, const std::vector<OverlayLayer>& layers) = 0;
    FrameStats stats_;
};

// Draws nothing but walks the same scene as the GL back end (for the headless host and tests).
std::unique_ptr<Renderer> CreateNullRenderer();

}  // namespace engine::render
