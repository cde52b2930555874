// The null back end: gathers every camera's view exactly as the GL back end does, counts it and
// draws nothing, so the headless host and the tests walk the same scene code without GL.
#include "engine/render/renderer.h"
#include "engine/render/scene_internal.h"

namespace engine::render {
namespace {

class NullRenderer final : public Renderer {
protected:
    void Draw(World& world, const std::vector<OverlayLayer>& layers) override {
        stats_ = {};
        FrameScene scene;
        for (const Camera* camera : CamerasByDepth(world)) {
            Gather(world, *camera, scene);
            ++stats_.cameras;
            for (const MeshDraw& d : scene.solidMeshes) {
                ++stats_.meshes;
                stats_.triangles += static_cast<int>(d.mesh->triangleCount());
            }
            for (const SeeThrough& s : scene.seeThrough) {
                if (s.kind == SeeThrough::Kind::Mesh) {
                    ++stats_.meshes;
                    continue;
                }
                stats_.triangles += static_cast<int>(s.vertexCount / 3);
                if (s.kind == SeeThrough::Kind::Quads)
                    stats_.sprites += static_cast<int>(s.vertexCount / 6);
                else
                    ++stats_.ribbons;
            }
        }
        for (const OverlayLayer& l : layers)
            stats_.overlayCommands += static_cast<int>(l.list->commands().size());
    }
};

}  // namespace

std::unique_ptr<Renderer> CreateNullRenderer() {
    return std::make_unique<NullRenderer>();
}

}  // namespace engine::render
