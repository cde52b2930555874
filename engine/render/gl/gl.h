// The OpenGL back end: OpenGL 3.3 core kept to the GLES 3.0 subset (so the same calls map to
// WebGL 2 later). It draws into its own frame of the game's screen size (multisampled, or
// smoothed at its edges afterwards), which the host then shows in its window (Present) and
// screenshots read back (ReadPixels). Create it with the host's context current; it owns every
// GL object it makes.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace engine::render {

struct GLOptions {
    int msaaSamples = 4;  // 0 or 1: no multisampling (clamped to what the driver offers)
    // Without multisampling: smooth the 3D edges in one pass over the frame, before the
    // interface (whose shapes smooth their own edges) is drawn over it.
    bool smoothEdges = false;
};

class GLRenderer : public Renderer {
public:
    // nullptr, with the reason, when the context lacks what the back end needs.
    static std::unique_ptr<GLRenderer> Create(const GLOptions& options, std::string& why);

    // Copies the last frame into the current default framebuffer of drawable size, at viewport
    // (x, y, width, height; origin bottom left), with black around it.
    virtual void Present(glm::ivec2 drawableSize, glm::ivec4 viewport) = 0;
    // Waits for the graphics card to finish the frame (benchmarks).
    virtual void Finish() = 0;
    virtual std::string description() const = 0;  // renderer and version, for the log
    // Off: every frame is drawn whole, still renderers too (for comparing the two ways; the
    // picture goes after a while unused). On by default.
    virtual void KeepStage(bool keep) = 0;
};

}  // namespace engine::render
