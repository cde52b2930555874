// Canvases: screen-space overlays of interface elements, laid out in reference pixels of a
// 1080 x 1920 portrait screen and scaled to the window. A canvas draws its objects in sibling
// order (later siblings on top, children over their parent); canvases draw by sort order
// (higher on top), then creation order. A canvas inside another canvas is an ordinary element.
// Each outermost canvas owns its draw list and hands it to the renderer every frame (through
// render::Overlays), filled after the animation pass; hosts need no call of their own. An
// outermost canvas covers the window wherever it sits in the hierarchy; its Transform is set to
// match, so world positions of interface objects are window pixels when it is at the top.
#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/draw2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class World;
}

namespace engine::ui {

class Canvas final : public Component {
public:
    // Its LateUpdate lays the canvas out after the game's own LateUpdate calls (so headless runs
    // have layouts too); drawing lays it out once more, after the animation pass.
    static constexpr int ExecutionOrder = 1000;

    // How the reference resolution maps to the window. Expand (the default) scales by the
    // smaller of width / 1080 and height / 1920, so the whole reference area is always visible:
    // a phone taller than 9:16 matches width and gains canvas height, a wide desktop window
    // matches height and gains width.
    enum class ScaleMode { Expand, MatchWidth, MatchHeight };

    int sortOrder = 0;
    // Drawn after the cameras of this depth or less (a canvas under 3D models shown over it).
    float afterCameraDepth = std::numeric_limits<float>::infinity();
    // Set on a canvas whose drawing does not change from frame to frame (a backdrop under the
    // cameras): the renderer may keep it in its picture of the still stage.
    bool still = false;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScaleMode scaleMode = ScaleMode::Expand;

    bool isRootCanvas() const;    // not inside another canvas
    glm::vec2 pixelSize() const;  // the window, in pixels
    float scaleFactor() const;    // window pixels per canvas unit
    glm::vec2 size() const;       // the canvas in canvas units

    // Runs the layout pass (fitters, layout groups, widget states) over the canvas.
    void UpdateLayout();
    // Lays the canvas out, then appends its commands in drawing order (window pixels).
    void BuildDrawList(render::DrawList2D& list);
    // What this canvas handed the renderer this frame.
    const render::DrawList2D& drawList() const { return list_; }

protected:
    void LateUpdate() override;  // lays out and submits the list, which is filled later

private:
    friend struct CanvasListFiller;
    render::DrawList2D list_;
};

// The active outermost canvases, in drawing order (bottom first).
std::vector<Canvas*> RootCanvases(World& world);
// Every canvas in one list, in drawing order: for tests and tools (the renderer already gets
// each canvas's own list).
void BuildCanvasDrawList(World& world, render::DrawList2D& list);
void UpdateCanvasLayouts(World& world);
// Runs the layout pass over one element's subtree now (a game that sized content this frame
// and needs the result before the next pass).
void ForceLayout(GameObject& element);

// Touch catchers (graphics with raycastTarget) under a window pixel, topmost first, respecting
// masks; the objects that carry them. Sizes and layouts are as of the last layout pass.
std::vector<GameObject*> RaycastAll(World& world, glm::vec2 pixel);
GameObject* RaycastTop(World& world, glm::vec2 pixel);

// A control on screen as a finger meets it: its object's name, its rectangle in screen
// fractions (origin top left; the whole rectangle, though masks or the window may clip it) and
// whether it takes presses now: it is enabled for them and a touch on the middle of what shows
// of it reaches it (nothing above catches that touch first).
struct ControlOnScreen {
    std::string name;
    Rect rect;
    bool interactable = true;
};
// Every control at least partly visible (not clipped away by a mask or the window), in drawing
// order: the uppermost last.
std::vector<ControlOnScreen> VisibleControls(World& world);

}  // namespace engine::ui
