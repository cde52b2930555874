// Hooks of a canvas's layout pass, which runs after the game's LateUpdate calls and again as the
// canvas is drawn. Components implement them to size and place elements from their content and
// state.
#pragma once

namespace engine::ui {

// Runs children first: an element sizes itself from content that is already sized.
class LayoutFitter {
public:
    virtual ~LayoutFitter() = default;
    virtual void FitToContent() = 0;
};

// Runs parents first: an element places its children, or shows its state (fills, tints).
class CanvasRefresher {
public:
    virtual ~CanvasRefresher() = default;
    virtual void RefreshOnCanvas() = 0;
};

}  // namespace engine::ui
