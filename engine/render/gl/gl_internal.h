// GL headers and the shader texts of the GL back end.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace engine::render::gl {

extern const char* const MeshVertex;
extern const char* const MeshFragment;
extern const char* const FlatVertex;
extern const char* const FlatFragment;
extern const char* const OverlayVertex;
extern const char* const OverlayFragment;
extern const char* const SmoothVertex;
extern const char* const SmoothFragment;

}  // namespace engine::render::gl
