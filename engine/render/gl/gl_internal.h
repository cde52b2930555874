// GL headers and the shader texts of the GL back end.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif

namespace engine::render::gl {

// The version line in front of every shader body: desktop GL 3.3 core, or GLSL ES 3.00 for
// WebGL 2. The bodies are written in the language both accept.
#ifdef __EMSCRIPTEN__
inline constexpr const char* ShaderPrelude =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* ShaderPrelude = "#version 330 core\nprecision highp float;\n";
#endif

extern const char* const MeshVertex;
extern const char* const MeshFragment;
extern const char* const FlatVertex;
extern const char* const FlatFragment;
extern const char* const OverlayVertex;
extern const char* const OverlayFragment;
extern const char* const BackdropVertex;
extern const char* const BackdropFragment;
extern const char* const SmoothVertex;
extern const char* const SmoothFragment;
extern const char* const CopyFragment;

}  // namespace engine::render::gl
