// Model copies inside interface elements: finding the mesh that sizes them, fitting them to a
// button, their layer and masked look, and the camera that draws them over the interface.
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/layers.h"
#include "game/customisation/customisation.h"
#include "game/pet/pet.h"

namespace murkle {

namespace {

// The corners of bounds moved by m, boxed again.
engine::render::Bounds Moved(const engine::render::Bounds& b, const glm::mat4& m) {
    // Starting with the limits inside out lets the first corner set both of them.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the maximum or minimum on one axis: i = 5 takes max x, min y and max
        // z. All eight are needed, because a rotation can make any corner the outermost.
        const glm::vec3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                               i & 4 ? b.max().z : b.min().z);
        const glm::vec3 p(m * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Walks depth first, an object before its children, and keeps only renderers that have a mesh.
// FindMesh relies on this order for its first result.
void Collect(engine::GameObject& o, std::vector<engine::render::MeshRenderer*>& out) {
    for (const auto& c : o.components())
        if (auto* r = dynamic_cast<engine::render::MeshRenderer*>(c.get()); r && r->mesh)
            out.push_back(r);
    for (engine::Transform* child : o.transform().children())
        Collect(child->gameObject(), out);
}

}  // namespace

// Finds the layer by name, or names the first free one from 8 up so that later calls find it
// again. With none free it logs an error and falls back to the default layer.
int CustLayer() {
    using engine::physics::Layers;
    if (const int layer = Layers::NameToLayer(CustLayerName); layer >= 0) return layer;
    for (int layer = 8; layer < Layers::Count; ++layer)
        if (Layers::LayerToName(layer).empty() && Layers::SetLayerName(layer, CustLayerName))
            return layer;
    engine::Log::Error(std::string("No free layer for ") + CustLayerName);
    return Layers::Default;
}

engine::render::MeshRenderer* FindMesh(engine::GameObject& model) {
    std::vector<engine::render::MeshRenderer*> meshes;
    Collect(model, meshes);
    if (meshes.empty()) {
        engine::Log::Warning("Could not find a MeshRenderer in " + model.name);
        return nullptr;
    }
    return meshes.front();
}

// Scales the model evenly so its width and height fit a square of the given side; depth is
// ignored. Returns false, with the scale left at 1, when there is no mesh or no usable size.
bool FitModelToBox(engine::GameObject& model, float side, glm::vec3* centre) {
    model.transform().localScale = glm::vec3(1.0f);
    engine::render::MeshRenderer* first = FindMesh(model);
    if (!first) return false;
    // Measuring in the model's own space keeps the position, rotation and scale of its parents out
    // of the size.
    const glm::mat4 toModel = glm::inverse(model.transform().WorldMatrix());
    std::vector<engine::render::MeshRenderer*> meshes{first};
    // A body is many parts on a skeleton: all of them make its size.
    if (model.GetComponent<MurkleAnimationController>()) {
        meshes.clear();
        Collect(model, meshes);
    }
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (engine::render::MeshRenderer* r : meshes) {
        const engine::render::Bounds b =
            Moved(r->mesh->bounds, toModel * r->transform().WorldMatrix());
        lo = glm::min(lo, b.min());
        hi = glm::max(hi, b.max());
    }
    const glm::vec3 size = hi - lo;
    // The tighter axis decides: a model 2 wide and 4 high in a side of 100 gives min(50, 25) = 25.
    // A flat axis gets 1e6 so that it never decides, and two flat axes are refused below.
    const float k =
        std::min(size.x > 1e-6f ? side / size.x : 1e6f, size.y > 1e-6f ? side / size.y : 1e6f);
    if (k >= 1e6f) return false;
    model.transform().localScale = glm::vec3(k);
    // The scaled and rotated middle, relative to the model's origin; the caller subtracts it to
    // centre the model.
    if (centre) *centre = model.transform().localRotation * ((lo + hi) * 0.5f * k);
    return true;
}

void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.layer = layer;
    for (engine::Transform* child : object.transform().children())
        SetLayerRecursively(child->gameObject(), layer);
}

// Changes the material of every mesh in the copy, and takes only unlit from the mask material.
void UseMaskShader(engine::GameObject& copy, const engine::render::Material& mask) {
    std::vector<engine::render::MeshRenderer*> meshes;
    Collect(copy, meshes);
    for (engine::render::MeshRenderer* r : meshes) {
        r->material.interfaceMasked = true;
        r->material.unlit = mask.unlit;
    }
}

void MakeButtonCopy(engine::GameObject& copy) {
    if (auto* pet = copy.GetComponent<MurkleAnimationController>()) {
        pet->isCustomButtonObject = true;
        pet->bobMurkleHeight = false;
    }
    if (auto* eyes = copy.GetComponent<EyeBehaviour>()) {
        eyes->isCustomButtonObject = true;
        eyes->TurnOffEyes();
    }
    // CreateButton has already done this for list buttons, but the overlay's drag copy passes only
    // through here.
    if (auto* animator = copy.GetComponent<engine::anim::Animator>())
        animator->SetController(nullptr);
}

// Runs the camera only while at least one of its panels is visible, and refits it to the window
// each frame so that resizing is followed.
void InterfaceModelCamera::LateUpdate() {
    auto* camera = gameObject().GetComponent<engine::render::Camera>();
    if (!camera) return;
    bool shown = false;
    for (const auto& panel : panels)
        shown = shown || (panel && panel->activeInHierarchy());
    if (camera->enabled() != shown) camera->SetEnabled(shown);
    if (!shown) return;
    // Interface objects sit at window pixels: look at them square on, one unit to a pixel.
    const glm::vec2 screen = engine::Input::Of(world()).screenSize();
    camera->projection = engine::render::Camera::Projection::Orthographic;
    // Half the window height: at 1080 pixels the size is 540, so the view is 1080 units high. The
    // minimum of 1 covers a window with no height.
    camera->orthographicSize = std::max(1.0f, screen.y * 0.5f);
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 20000.0f;
    // Centred on the window and far enough back for the clip range to reach from -9999 to 10000 in
    // depth, which takes in models placed at -50.
    transform().localPosition = glm::vec3(screen * 0.5f, -10000.0f);
    transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace murkle
