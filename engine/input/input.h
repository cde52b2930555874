// Touches, the mouse and keys, as the game reads them each frame. A host fills this from its
// events (the desktop's event queue, a headless script); the game only reads it. With
// multi-touch off only the first touch is reported.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // pixels, origin bottom left
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape };

class World;

class Input {
public:
    // The input of a world (each world has its own, made on first use): a component reads
    // `Input::Of(world())`, a host writes the input of the world it runs.
    static Input& Of(World& world);

    // ---- read by the game ----
    int touchCount() const;
    const Touch& GetTouch(int index) const;
    bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    glm::vec2 mousePosition() const { return mouse_; }
    bool GetKeyDown(Key key) const { return key == Key::Escape && escapeDown_; }
    glm::vec2 screenSize() const { return screen_; }
    // Screen pixels per point (a phone's CSS pixel, a desktop's unscaled pixel): 1 unless the
    // host reports a high-density screen.
    float pixelsPerPoint() const { return pixelsPerPoint_; }
    // How far notches, rounded corners and the home bar reach into the screen from each edge,
    // in pixels: left, top, right, bottom (all 0 on a desktop window).
    glm::vec4 safeInsets() const { return insets_; }
    bool multiTouchEnabled = true;

    // ---- written by hosts ----
    void SetScreenSize(glm::vec2 size) { screen_ = size; }
    void SetPixelsPerPoint(float scale) { pixelsPerPoint_ = scale > 0.0f ? scale : 1.0f; }
    void SetSafeInsets(glm::vec4 insets) { insets_ = glm::max(insets, glm::vec4(0.0f)); }
    // The first finger, which the mouse doubles: down, moved, up.
    void FingerDown(int fingerId, glm::vec2 position);
    void FingerMove(int fingerId, glm::vec2 position);
    void FingerUp(int fingerId);
    void KeyDown(Key key);
    // Call once per frame after the game ran: Began becomes Stationary, Ended touches go away,
    // one-frame flags clear.
    void EndFrame();
    void Reset();

private:
    std::vector<Touch> touches_;
    glm::vec2 screen_{1080.0f, 1920.0f};
    float pixelsPerPoint_ = 1.0f;
    glm::vec4 insets_{0.0f};
    glm::vec2 mouse_{0.0f};
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    bool escapeDown_ = false;
};

// Where the first finger is (the held primary mouse button stands in for it), in screen pixels;
// nothing when neither is down.
std::optional<glm::vec2> FirstFinger(const Input& input);

// The world point depth units in front of camera under the first finger (see FirstFinger);
// nothing with no finger down or no camera. Camera is the renderer's camera, left a template
// parameter so input needs nothing of the renderer, which reads it.
template <class Camera>
std::optional<glm::vec3> FirstFingerInWorld(const Input& input, const Camera* camera, float depth) {
    const std::optional<glm::vec2> screen = FirstFinger(input);
    if (!screen || !camera) return std::nullopt;
    return camera->ScreenToWorldPoint(glm::vec3(*screen, depth));
}

}  // namespace engine
