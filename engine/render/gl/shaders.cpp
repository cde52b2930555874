// Shader texts. Each is compiled with a version line in front (gl::ShaderPrelude): GL 3.3 core
// on the desktop, GLSL ES 3.00 in the browser; the bodies keep to what both accept.
#include "engine/render/gl/gl_internal.h"

namespace engine::render::gl {

// Soft, toy-like light: wrapped diffuse from a warm key and a cool fill, a sky-to-ground
// ambient, a gentle highlight and a rim that outlines the silhouette. The diffuse light varies
// slowly over a surface, so it is worked out per vertex (for both faces: see-through meshes show
// their backs); the highlight and the rim are per pixel. Light directions come in unit length,
// pointing from the surface to the light.
const char* const MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uToKey;
uniform vec3 uToFill;
uniform vec3 uKeyColor;
uniform vec3 uFillColor;
uniform vec3 uSky;
uniform vec3 uGround;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vLightFront;
out vec3 vLightBack;
vec3 Diffuse(vec3 n) {
    float key = max(0.0, (dot(n, uToKey) + 0.3) / 1.3);
    key = key * key * (3.0 - 2.0 * key) * 0.85 + key * 0.15;
    float fill = max(0.0, (dot(n, uToFill) + 0.5) / 1.5);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    return ambient + key * uKeyColor + fill * uFillColor;
}
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vec3 n = normalize(vNormal);
    vLightFront = Diffuse(n);
    vLightBack = Diffuse(-n);
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const char* const MeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vLightFront;
in vec3 vLightBack;
uniform sampler2D uPicture;
uniform vec4 uBase;
uniform vec3 uEmission;
uniform float uShininess;
uniform float uSpecular;
uniform float uRim;
uniform int uUnlit;
uniform vec3 uCamera;
uniform int uOrtho;
uniform vec3 uViewForward;
uniform vec3 uToKey;
uniform vec3 uKeyColor;
uniform vec3 uToRim;
uniform vec3 uRimColor;
uniform float uRimPower;
out vec4 fragColor;
void main() {
    vec4 albedo = uBase * vColor * texture(uPicture, vUv);
    if (uUnlit != 0) {
        fragColor = vec4(albedo.rgb + uEmission, albedo.a);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 v = uOrtho != 0 ? -uViewForward : normalize(uCamera - vWorld);
    vec3 light = vLightFront;
    if (!gl_FrontFacing) {
        n = -n;
        light = vLightBack;
    }
    vec3 color = albedo.rgb * light;
    if (uShininess > 0.0) {
        vec3 h = normalize(uToKey + v);
        float highlight = pow(max(dot(n, h), 0.0), uShininess) * uSpecular;
        color += highlight * uKeyColor;
    }
    float facing = 1.0 - max(dot(n, v), 0.0);
    float rim = pow(facing, uRimPower) * uRim;
    rim *= 0.55 + 0.45 * max(0.0, dot(n, uToRim) * 0.5 + 0.5);
    color += rim * uRimColor * mix(vec3(1.0), albedo.rgb, 0.4);
    color += uEmission;
    // A soft shoulder instead of a hard clip keeps bright parts coloured.
    const float knee = 0.8;
    if (max(color.r, max(color.g, color.b)) > knee) {
        vec3 over = max(color - knee, 0.0);
        color = min(color, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
    }
    fragColor = vec4(color, albedo.a);
}
)";

// For geometry whose corners are already in world space: there is no model matrix, so whoever
// fills the vertices must transform them first, as the ribbons do. There is no normal either,
// since FlatFragment applies no light. Location 1 is the uv and location 2 the colour, unlike the
// mesh layout, where 1 is the normal and 3 the uv, so a vertex layout set up for one program does
// not fit the other.
const char* const FlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Texture times vertex colour, with an optional round mask. With uRoundDots set, uvs must span
// 0..1 over each quad: they are remapped to -1..1 so r is 0 at the centre and 1 at the middle of a
// side. Alpha is whole up to r 0.35, half at 0.675 and gone from 1.0, so the corners (r about
// 1.41) vanish. Only alpha is scaled, the colour stays as it was. Nearly invisible pixels are
// discarded so that they write neither colour nor depth.
const char* const FlatFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uPicture;
uniform int uRoundDots;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uPicture, vUv);
    if (uRoundDots != 0) {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.35, 1.0, r);
    }
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// One shader for every interface command: mode 0 a rounded, filled, textured quad; 1 its soft
// shadow; 2 a glyph from the signed-distance atlas. Distances are in window pixels, which
// gives one-pixel anti-aliased edges at any scale.
const char* const OverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aParams;
layout(location = 6) in vec4 aClip;
layout(location = 7) in vec4 aExtra;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vHalf;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
out vec4 vClip;
out vec4 vExtra;
void main() {
    vLocal = aLocal;
    vHalf = aHalf;
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    vClip = aClip;
    vExtra = aExtra;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The clip is min x, min y, max x, max y in window pixels. vParams holds radius, mode, fill and
// amount; mode and fill arrive as floats, hence the rounding by 0.5. vExtra.x is the outline width
// for glyphs but the blur for shadows. RoundedBox is negative inside and 0 on the edge: half size
// (50, 20), radius 8, point (50, 0) gives q (8, -12) and 8 - 8 = 0, so coverage is 0.5. The radius
// is capped at the smaller half size so corners cannot overlap. A radial amount of 0.25 keeps the
// bottom-left quarter.
const char* const OverlayFragment = R"(
in vec2 vLocal;
in vec2 vHalf;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
in vec4 vClip;
in vec4 vExtra;
uniform sampler2D uPicture;
uniform sampler2D uAtlas;
uniform float uAtlasOnEdge;
uniform float uAtlasPerPixel;
out vec4 fragColor;

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    vec2 f = gl_FragCoord.xy;
    if (f.x < vClip.x || f.y < vClip.y || f.x > vClip.z || f.y > vClip.w) discard;
    int mode = int(vParams.y + 0.5);
    float radius = min(vParams.x, min(vHalf.x, vHalf.y));
    if (mode == 2) {
        float d = (texture(uAtlas, vUv).r * 255.0 - uAtlasOnEdge) / uAtlasPerPixel * vExtra.y;
        float body = clamp(d + 0.5, 0.0, 1.0);
        float outline = vExtra.x;
        if (outline > 0.0) {
            float edge = clamp(d + outline + 0.5, 0.0, 1.0);
            vec3 rgb = mix(vec3(0.06, 0.05, 0.09), vColor.rgb, body);
            fragColor = vec4(rgb, vColor.a * edge);
        } else {
            fragColor = vec4(vColor.rgb, vColor.a * body);
        }
        if (fragColor.a <= 0.002) discard;
        return;
    }
    float d = RoundedBox(vLocal, vHalf, radius);
    if (mode == 1) {
        float blur = max(vExtra.x, 1.0);
        float a = 1.0 - smoothstep(-blur * 0.6, blur, d);
        fragColor = vec4(vColor.rgb, vColor.a * a * a);
        if (fragColor.a <= 0.002) discard;
        return;
    }
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    // Fill: 1 horizontal from the left, 2 vertical from the bottom, 3 radial from the bottom,
    // clockwise.
    int fill = int(vParams.z + 0.5);
    float amount = vParams.w;
    vec2 n = vLocal / max(vHalf, vec2(1e-3)) * 0.5 + 0.5;
    if (fill == 1 && n.x > amount) discard;
    if (fill == 2 && n.y > amount) discard;
    if (fill == 3) {
        vec2 q = n * 2.0 - 1.0;
        float a = atan(-q.x, -q.y);
        if (a < 0.0) a += 6.28318530718;
        if (a > amount * 6.28318530718) discard;
    }
    vec4 c = vColor * texture(uPicture, vUv);
    c.a *= coverage;
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// A backdrop: an opaque picture over the whole frame, tinted, one filtered read a pixel (the
// interface shader's clipping, corners and fills have nothing to do there).
const char* const BackdropVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec3 vTint;
void main() {
    vUv = aUv;
    vTint = aColor.rgb;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const BackdropFragment = R"(
in vec2 vUv;
in vec3 vTint;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    fragColor = vec4(vTint * texture(uPicture, vUv).rgb, 1.0);
}
)";

// Edge smoothing over the finished 3D frame, for a frame drawn without multisampling: where
// the brightness changes sharply, the pixel is blended along the edge's direction (a luma-based
// pass of the well-known fast approximate kind). One full-screen triangle from gl_VertexID.
const char* const SmoothVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The same frame copied as it is, where it has no hard edges.
const char* const CopyFragment = R"(
uniform sampler2D uFrame;
uniform float uAlpha;
out vec4 fragColor;
void main() {
    fragColor = vec4(texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0).rgb, uAlpha);
}
)";

const char* const SmoothFragment = R"(
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel;
uniform float uAlpha;    // written out: 0 into the stage picture, 1 into the frame
uniform int uMarkedOnly;  // only near pixels drawn over the stage picture (alpha above 0)
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    // The pixel and its corners read whole (no filtering), the blend along the edge filtered.
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uFrame, 0) - 1;
    vec4 c = texelFetch(uFrame, at, 0);
    vec3 m = c.rgb;
    vec4 nw = texelFetch(uFrame, clamp(at + ivec2(-1, -1), ivec2(0), last), 0);
    vec4 ne = texelFetch(uFrame, clamp(at + ivec2(1, -1), ivec2(0), last), 0);
    vec4 sw = texelFetch(uFrame, clamp(at + ivec2(-1, 1), ivec2(0), last), 0);
    vec4 se = texelFetch(uFrame, clamp(at + ivec2(1, 1), ivec2(0), last), 0);
    if (uMarkedOnly != 0 && max(max(c.a, nw.a), max(max(ne.a, sw.a), se.a)) == 0.0) {
        fragColor = vec4(m, uAlpha);
        return;
    }
    float lNW = Luma(nw.rgb);
    float lNE = Luma(ne.rgb);
    float lSW = Luma(sw.rgb);
    float lSE = Luma(se.rgb);
    float lM = Luma(m);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.03, lMax * 0.125)) {
        fragColor = vec4(m, uAlpha);
        return;
    }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uFrame, vUv - dir * (1.0 / 6.0)).rgb +
                    texture(uFrame, vUv + dir * (1.0 / 6.0)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uFrame, vUv - dir * 0.5).rgb +
                               texture(uFrame, vUv + dir * 0.5).rgb);
    float lB = Luma(b);
    fragColor = vec4(lB < lMin || lB > lMax ? a : b, uAlpha);
}
)";

}  // namespace engine::render::gl
