/*
 * Turns host finger and key events into state the game can poll. Events edit a shared touch list
 * and one-frame flags, with finger 0 also driving the mouse; EndFrame then ages both, so it must
 * run after the game has read them.
 */
#include "engine/input/input.h"

#include "engine/core/world.h"

#include <algorithm>

namespace engine {

Input& Input::Of(World& world) {
    return world.Service<Input>();
}

int Input::touchCount() const {
    const int n = static_cast<int>(touches_.size());
    return multiTouchEnabled ? n : std::min(n, 1);
}

const Touch& Input::GetTouch(int index) const {
    // A negative index wraps to a huge size_t, so at() throws for it as for one past the end.
    return touches_.at(static_cast<size_t>(index));
}

void Input::FingerDown(int fingerId, glm::vec2 position) {
    // A repeated down replaces the finger's old entry, keeping ids unique.
    std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == fingerId; });
    touches_.push_back({fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
    if (fingerId == 0) {
        mouse_ = position;
        mouseHeld_ = mouseDown_ = true;
    }
}

void Input::FingerMove(int fingerId, glm::vec2 position) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) {
            t.deltaPosition = position - t.position;
            t.position = position;
            // Began survives moves until EndFrame, so a press and drag within one frame still
            // reads as a press.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        }
    if (fingerId == 0) mouse_ = position;
}

void Input::FingerUp(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) t.phase = TouchPhase::Ended;
    // An up without a held press raises no flag.
    if (fingerId == 0 && mouseHeld_) {
        mouseHeld_ = false;
        mouseUp_ = true;
    }
}

void Input::KeyDown(Key key) {
    if (key == Key::Escape) escapeDown_ = true;
}

void Input::EndFrame() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    mouseDown_ = mouseUp_ = escapeDown_ = false;
}

void Input::Reset() {
    *this = Input();
}

std::optional<glm::vec2> FirstFinger(const Input& input) {
    if (input.touchCount() > 0) return input.GetTouch(0).position;
    if (input.GetMouseButton(0)) return input.mousePosition();
    return std::nullopt;
}

}  // namespace engine
