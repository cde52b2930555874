// Gathering a camera's view of the frame: the registry of drawables, each drawable's share of
// the frame, and the order of see-through drawings and overlays.
#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/registry_internal.h"
#include "engine/render/renderers.h"
#include "engine/render/scene_internal.h"

namespace engine::render {

// Function statics are built on first use, so a component created during static initialisation
// already finds its list.
std::vector<Camera*>& Registry::Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

std::vector<Renderable*>& Registry::Renderables() {
    static std::vector<Renderable*> renderables;
    return renderables;
}

Renderable::Renderable() {
    // Appending keeps creation order, which decides ties in the stable sorts of Gather.
    Registry::Renderables().push_back(this);
}
Renderable::~Renderable() {
    // Erasing keeps the order of the rest. Gather walks this same vector, so a Collect must not
    // create or free a Renderable.
    std::erase(Registry::Renderables(), this);
}

Lighting& Lighting::Of(World& world) {
    return world.Service<Lighting>();
}
Overlays& Overlays::Of(World& world) {
    return world.Service<Overlays>();
}

void Overlays::Submit(const DrawList2D* list, float afterCameraDepth, int sortOrder, bool still) {
    Submit(OverlayLayer{list, afterCameraDepth, sortOrder, still});
}

void Overlays::Submit(const OverlayLayer& layer) {
    const uint64_t frame = World::Current().frameCount();
    // The first submission of a new frame clears what an earlier frame left undrawn, whose list
    // pointers may no longer be valid.
    if (frame != frame_) {
        layers_.clear();
        frame_ = frame;
    }
    layers_.push_back(layer);
}

void Renderer::Render(World& world, const std::vector<OverlayLayer>& extra) {
    Overlays& queue = Overlays::Of(world);
    // A copy, since the queue is emptied before drawing. Extra layers go after the queued ones, so
    // at equal depth and sort order they draw on top.
    std::vector<OverlayLayer> layers = queue.layers();
    layers.insert(layers.end(), extra.begin(), extra.end());
    queue.Clear();
    Draw(world, SortLayers(std::move(layers)));
}

void Renderer::Render(World& world, const std::vector<const DrawList2D*>& overlays) {
    std::vector<OverlayLayer> layers;
    // The other fields keep their defaults: infinite depth puts the lists after every camera, and
    // equal sort orders leave them in the order given.
    for (const DrawList2D* list : overlays)
        layers.push_back({list});
    Render(world, layers);
}

// ---- the frame scene ----

void FrameScene::BeginFlat(SeeThrough::Kind kind, int sortingOrder, float depth,
                           const std::string& picture, bool additive, bool roundDots) {
    // Opens a run of vertices. AddVertex counts into the last see-through entry, so a run must be
    // opened first and filled before another entry is added. Runs refer to flatVertices by
    // position, so sorting them later leaves their vertices where they are.
    SeeThrough run;
    run.kind = kind;
    run.sortingOrder = sortingOrder;
    run.depth = depth;
    run.picture = picture;
    run.additive = additive;
    run.roundDots = roundDots;
    run.firstVertex = static_cast<uint32_t>(flatVertices.size());
    seeThrough.push_back(std::move(run));
}

void FrameScene::AddVertex(const FlatVertex& v) {
    flatVertices.push_back(v);
    ++seeThrough.back().vertexCount;
}

void FrameScene::AddQuad(const glm::vec3 c[4], const glm::vec4 uv, const glm::vec4& color) {
    // Texture corners in the same order as c: lower left, lower right, upper right, upper left.
    // The six vertices below form two triangles that share the diagonal from corner 0 to corner 2.
    const glm::vec2 t[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (int i : {0, 1, 2, 0, 2, 3})
        AddVertex({c[i], t[i], color});
}

std::vector<const Camera*> CamerasByDepth(World& world) {
    std::vector<const Camera*> out;
    for (const Camera* c : Registry::Cameras())
        if (&c->world() == &world && c->isActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep their creation order from frame to frame.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

// Rebuilds scene from nothing for one camera. The result points at the camera and at the meshes
// and materials of the components, so these must stay alive and in place until it is drawn.
void Gather(World& world, const Camera& camera, FrameScene& scene) {
    scene = FrameScene{};
    scene.camera = &camera;
    const glm::quat rot = camera.transform().rotation();
    scene.cameraPosition = camera.transform().position();
    scene.right = rot * glm::vec3(1, 0, 0);
    scene.up = rot * glm::vec3(0, 1, 0);
    scene.forward = rot * glm::vec3(0, 0, 1);
    for (const Renderable* r : Registry::Renderables()) {
        if (&r->world() != &world || !r->isActiveAndEnabled()) continue;
        const int layer = r->gameObject().layer;
        // The range check comes first because shifting by a negative count or by 32 and more is
        // undefined. Layer 3 tests bit value 8.
        if (layer < 0 || layer > 31 || !(camera.cullingMask & (1u << layer))) continue;
        // Sizes before Collect mark where this drawable's entries begin. If the solid list grows
        // from 5 to 7, entries 5 and 6 are its own. This only works while the lists are unsorted,
        // so both sorts wait until after the loop.
        const size_t solid = scene.solidMeshes.size(), clear = scene.seeThrough.size();
        r->Collect(scene, camera);
        const size_t added = scene.solidMeshes.size() - solid + (scene.seeThrough.size() - clear);
        (r->still ? scene.stillCount : scene.movingCount) += static_cast<int>(added);
        if (!r->still) continue;
        for (size_t i = solid; i < scene.solidMeshes.size(); ++i)
            scene.solidMeshes[i].still = true;
        for (size_t i = clear; i < scene.seeThrough.size(); ++i) {
            scene.seeThrough[i].still = true;
            // A see-through mesh is held twice, as an entry to sort and as the draw it points to,
            // and both need the mark. seeThroughMeshes itself is never sorted, which keeps
            // meshIndex valid.
            if (scene.seeThrough[i].kind == SeeThrough::Kind::Mesh)
                scene.seeThroughMeshes[static_cast<size_t>(scene.seeThrough[i].meshIndex)].still =
                    true;
        }
    }
    // Solid meshes go in rising depth, so nearer ones can hide later ones from the depth test.
    std::stable_sort(scene.solidMeshes.begin(), scene.solidMeshes.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.depth < b.depth; });
    std::stable_sort(scene.seeThrough.begin(), scene.seeThrough.end(),
                     [](const SeeThrough& a, const SeeThrough& b) {
                         // Sorting order outranks depth. Within one order the larger depth comes
                         // first, because blending needs what lies behind to be there already.
                         if (a.sortingOrder != b.sortingOrder)
                             return a.sortingOrder < b.sortingOrder;
                         return a.depth > b.depth;
                     });
}

std::vector<OverlayLayer> SortLayers(std::vector<OverlayLayer> layers) {
    // Layers without a list go here, so Draw can use each list pointer unchecked.
    std::erase_if(layers, [](const OverlayLayer& l) { return !l.list; });
    std::stable_sort(layers.begin(), layers.end(),
                     [](const OverlayLayer& a, const OverlayLayer& b) {
                         // Infinite depths compare equal, so those layers fall through to the sort
                         // order. Depth and order pairs (inf, 0), (1, 5), (inf, -1) come out as
                         // (1, 5), (inf, -1), (inf, 0).
                         if (a.afterCameraDepth != b.afterCameraDepth)
                             return a.afterCameraDepth < b.afterCameraDepth;
                         return a.sortOrder < b.sortOrder;
                     });
    return layers;
}

// ---- what each drawable adds ----

void MarkStill(GameObject& root, bool still) {
    // Marks what is there now, then descends into the children. Renderers added afterwards keep
    // their default and need another call.
    for (const auto& c : root.components())
        if (auto* r = dynamic_cast<Renderable*>(c.get())) r->still = still;
    for (Transform* child : root.transform().children())
        MarkStill(child->gameObject(), still);
}

MeshRenderer* AddMeshPart(GameObject& parent, std::string name, MeshPtr mesh,
                          const Material& material, glm::vec3 position, glm::vec3 euler,
                          glm::vec3 scale) {
    GameObject* o = parent.world().CreateObject(std::move(name), &parent.transform());
    o->transform().localPosition = position;
    o->transform().SetLocalEulerAngles(euler);
    o->transform().localScale = scale;
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    // The part gets its own copy of the material, so tinting it leaves the caller's material and
    // other parts unchanged.
    r->material = material;
    return r;
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {};
    const glm::mat4 m = transform().WorldMatrix();
    const glm::vec3 c = glm::vec3(m * glm::vec4(mesh->bounds.center, 1.0f));
    glm::vec3 e{0.0f};
    // m[j][i] is column j, row i. Absolute values add up how far each box axis reaches along world
    // axis i: extents (1, 1) turned 45 degrees about z reach 0.71 + 0.71 = 1.41 in x.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            e[i] += std::abs(m[j][i]) * mesh->bounds.extents[j];
    return {c, e};
}

void MeshRenderer::Collect(FrameScene& scene, const Camera&) const {
    if (!mesh || mesh->indices.empty()) return;
    if (material.interfaceMasked && (clip.min.x >= clip.max.x || clip.min.y >= clip.max.y))
        return;  // scrolled out of its list
    MeshDraw draw{mesh.get(), &material, transform().WorldMatrix(), 0.0f, clip};
    // Depth is taken at the middle of the bounds, so a long mesh sorts by its centre and not by
    // its nearest point.
    draw.depth = scene.DepthOf(glm::vec3(draw.model * glm::vec4(mesh->bounds.center, 1.0f)));
    // Alpha picks the path: from 0.999 up the mesh is solid, at 0 or below it is skipped, and
    // between them, such as 0.5, it is sorted with the see-through drawings.
    if (material.baseColor.a >= 0.999f) {
        scene.solidMeshes.push_back(draw);
        return;
    }
    if (material.baseColor.a <= 0.0f) return;
    SeeThrough entry;
    entry.kind = SeeThrough::Kind::Mesh;
    entry.sortingOrder = sortingOrder;
    entry.depth = draw.depth;
    // Read before the push, so it is the index the draw is about to take.
    entry.meshIndex = static_cast<int>(scene.seeThroughMeshes.size());
    scene.seeThroughMeshes.push_back(draw);
    scene.seeThrough.push_back(entry);
}

void SpriteRenderer::Collect(FrameScene& scene, const Camera&) const {
    if (color.a <= 0.0f) return;
    const glm::mat4 m = transform().WorldMatrix();
    // Places the pivot at the object's origin: size (2, 1) with pivot (0.5, 0) spans x from -1 to
    // 1 and y from 0 to 1.
    const glm::vec2 lo = -pivot * size, hi = (1.0f - pivot) * size;
    const glm::vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    glm::vec3 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
    glm::vec4 t = uv;
    // Flipping swaps texture coordinates only, so the corners keep their place and winding.
    if (flipX) std::swap(t.x, t.z);
    if (flipY) std::swap(t.y, t.w);
    // Depth comes from the object's position, which is the pivot point and not the middle of the
    // rectangle.
    scene.BeginFlat(SeeThrough::Kind::Quads, sortingOrder, scene.DepthOf(transform().position()),
                    picture, additive);
    scene.AddQuad(corners, t, color);
}

}  // namespace engine::render
