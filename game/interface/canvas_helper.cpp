// Keeping each canvas's "SafeArea" child clear of notches and rounded corners. One shared list
// of helpers per world; the first one watches the screen for changes of size, orientation and
// safe area.
#include <algorithm>

#include "engine/input/input.h"
#include "game/interface/interface.h"

namespace murkle {

std::function<void()> CanvasHelper::onResolutionChange;
std::function<void()> CanvasHelper::onOrientationChange;
bool CanvasHelper::isLandscape = false;

namespace {

struct ScreenRect {
    glm::vec2 position{0.0f}, size{0.0f};
    bool operator==(const ScreenRect&) const = default;
};

// The screen and the part of it free of notches, as the host reports them (a desktop window
// has none, so its safe area is the whole window). Insets that leave no room are ignored.
ScreenRect SafeArea(engine::World& world) {
    const engine::Input& input = engine::Input::Of(world);
    const glm::vec2 screen = input.screenSize();
    const glm::vec4 in = input.safeInsets();  // left, top, right, bottom
    const glm::vec2 size(screen.x - in.x - in.z, screen.y - in.y - in.w);
    if (size.x < screen.x * 0.5f || size.y < screen.y * 0.5f) return {{0.0f, 0.0f}, screen};
    return {{in.x, in.w}, size};
}
bool Landscape(glm::vec2 size) {
    return size.x > size.y;
}

// The helpers of one world and the screen as last seen.
struct CanvasHelpers {
    std::vector<engine::ObjectRef<CanvasHelper>> list;
    bool recorded = false;
    glm::vec2 screen{0.0f};
    bool landscape = false;
    ScreenRect safeArea;
};

}  // namespace

void CanvasHelper::Awake() {
    CanvasHelpers& shared = world().Service<CanvasHelpers>();
    shared.list.emplace_back(this);
    canvas_ = gameObject().GetComponent<engine::ui::Canvas>();
    if (engine::Transform* child = transform().Find("SafeArea"))
        safeArea_ = child->gameObject().GetComponent<engine::ui::RectTransform>();
    if (!shared.recorded) {
        shared.recorded = true;
        shared.screen = engine::Input::Of(world()).screenSize();
        shared.landscape = Landscape(shared.screen);
        shared.safeArea = SafeArea(world());
    }
    ApplySafeArea();
}

void CanvasHelper::OnDestroy() {
    auto& list = world().Service<CanvasHelpers>().list;
    std::erase_if(list, [this](const auto& ref) { return !ref || ref.get() == this; });
}

void CanvasHelper::Update() {
    CanvasHelpers& shared = world().Service<CanvasHelpers>();
    std::erase_if(shared.list, [](const auto& ref) { return !ref; });
    if (shared.list.empty() || shared.list.front().get() != this) return;
    const glm::vec2 screen = engine::Input::Of(world()).screenSize();
    if (screen != shared.screen) {
        shared.screen = screen;
        isLandscape = Landscape(screen);
        if (onResolutionChange) onResolutionChange();
    }
    if (Landscape(screen) != shared.landscape) {
        shared.landscape = Landscape(screen);
        isLandscape = shared.landscape;
        if (onOrientationChange) onOrientationChange();
    }
    if (const ScreenRect safe = SafeArea(world()); !(safe == shared.safeArea)) {
        shared.safeArea = safe;
        for (const auto& helper : shared.list)
            if (helper) helper->ApplySafeArea();
    }
}

void CanvasHelper::ApplySafeArea() {
    if (!safeArea_ || !canvas_) return;
    const glm::vec2 pixels = canvas_->pixelSize();
    if (pixels.x <= 0.0f || pixels.y <= 0.0f) return;
    const ScreenRect safe = SafeArea(world());
    safeArea_->anchorMin = safe.position / pixels;
    safeArea_->anchorMax = (safe.position + safe.size) / pixels;
}

glm::vec2 CanvasHelper::GetCanvasSize() const {
    return canvas_ ? canvas_->size() : glm::vec2(0.0f);
}
glm::vec2 CanvasHelper::GetSafeAreaSize() const {
    return SafeArea(world()).size;
}

}  // namespace murkle
