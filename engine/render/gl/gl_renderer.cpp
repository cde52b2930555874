// The GL back end. A frame: clear the multisampled (or plain) target, draw each camera's view
// (solid meshes, then see-through drawings far to near) with the overlay layers that fall
// between cameras; resolve (or smooth the edges) into a plain frame, draw the remaining
// overlays over it, and Present and ReadPixels use that frame. GL objects for meshes and pictures
// are made on first use and refreshed by version.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/gl_internal.h"
#include "engine/render/pictures.h"
#include "engine/render/scene_internal.h"
#include "engine/render/text_internal.h"

namespace engine::render {
namespace {

using text::GlyphAtlas;

constexpr int KeepUnusedFrames = 300;  // GL copies of meshes and pictures unused this long go

GLuint Compile(GLenum kind, const char* body, std::string& why) {
    const char* parts[] = {gl::ShaderPrelude, body};
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        why = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vertex, const char* fragment, std::string& why) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, why);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, why);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        why = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Uniform locations looked up once per program.
class Program {
public:
    GLuint id = 0;
    GLint operator[](const char* name) {
        auto it = locations_.find(name);
        if (it == locations_.end())
            it = locations_.emplace(name, glGetUniformLocation(id, name)).first;
        return it->second;
    }

private:
    std::unordered_map<std::string, GLint> locations_;
};

void SetVec3(GLint loc, const glm::vec3& v) {
    glUniform3fv(loc, 1, glm::value_ptr(v));
}

struct OverlayVertexData {
    glm::vec2 position, local, half, uv;
    glm::vec4 color, params, clip, extra;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
};

struct GpuPicture {
    GLuint texture = 0;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
    bool opaque = false;  // every pixel's alpha is full
    bool kept = false;    // the only copy of its pixels: kept while unused
};

class GLRendererImpl final : public GLRenderer {
public:
    explicit GLRendererImpl(const GLOptions& options) : options_(options) {}

    ~GLRendererImpl() override {
        for (auto& [id, m] : meshes_)
            FreeMesh(m);
        for (auto& [path, p] : pictures_)
            glDeleteTextures(1, &p.texture);
        glDeleteTextures(1, &white_);
        glDeleteTextures(1, &atlas_);
        glDeleteVertexArrays(1, &flatVao_);
        glDeleteBuffers(1, &flatVbo_);
        glDeleteVertexArrays(1, &overlayVao_);
        glDeleteBuffers(1, &overlayVbo_);
        FreeTargets();
        glDeleteVertexArrays(1, &smoothVao_);
        glDeleteSamplers(1, &flatSampler_);
        for (Program* p : {&mesh_, &flat_, &overlay_, &smooth_, &backdrop_, &copy_})
            glDeleteProgram(p->id);
    }

    bool Init(std::string& why) {
        if (!(mesh_.id = Link(gl::MeshVertex, gl::MeshFragment, why))) return false;
        if (!(flat_.id = Link(gl::FlatVertex, gl::FlatFragment, why))) return false;
        if (!(overlay_.id = Link(gl::OverlayVertex, gl::OverlayFragment, why))) return false;
        if (!(smooth_.id = Link(gl::SmoothVertex, gl::SmoothFragment, why))) return false;
        if (!(backdrop_.id = Link(gl::BackdropVertex, gl::BackdropFragment, why))) return false;
        if (!(copy_.id = Link(gl::SmoothVertex, gl::CopyFragment, why))) return false;
        glGenVertexArrays(1, &smoothVao_);  // the pass's triangle needs no vertex data
        // A backdrop is drawn at about its picture's size: one bilinear read, no mipmaps.
        glGenSamplers(1, &flatSampler_);
        glSamplerParameteri(flatSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(flatSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(flatSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(flatSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

        const uint8_t whitePixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glGenTextures(1, &atlas_);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::Size, GlyphAtlas::Size, 0, GL_RED,
                     GL_UNSIGNED_BYTE, GlyphAtlas::Shared().pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        GlyphAtlas::Shared().TakeDirtyRows();

        glGenVertexArrays(1, &flatVao_);
        glGenBuffers(1, &flatVbo_);
        glBindVertexArray(flatVao_);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
        const auto stride = static_cast<GLsizei>(sizeof(FlatVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              (void*)offsetof(FlatVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(FlatVertex, uv));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(FlatVertex, color));

        glGenVertexArrays(1, &overlayVao_);
        glGenBuffers(1, &overlayVbo_);
        glBindVertexArray(overlayVao_);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
        const auto ostride = static_cast<GLsizei>(sizeof(OverlayVertexData));
        const size_t offsets[8] = {
            offsetof(OverlayVertexData, position), offsetof(OverlayVertexData, local),
            offsetof(OverlayVertexData, half),     offsetof(OverlayVertexData, uv),
            offsetof(OverlayVertexData, color),    offsetof(OverlayVertexData, params),
            offsetof(OverlayVertexData, clip),     offsetof(OverlayVertexData, extra)};
        for (GLuint i = 0; i < 8; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, i < 4 ? 2 : 4, GL_FLOAT, GL_FALSE, ostride, (void*)offsets[i]);
        }
        glBindVertexArray(0);

        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples_ = std::clamp(options_.msaaSamples, 0, static_cast<int>(maxSamples));
        if (samples_ == 1) samples_ = 0;
        description_ = std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + ", " +
                       reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", MSAA " +
                       std::to_string(samples_) +
                       (samples_ == 0 && options_.smoothEdges ? ", smoothed edges" : "");
        return CheckError("set-up", why);
    }

    std::string description() const override { return description_; }

    void Present(glm::ivec2 drawable, glm::ivec4 viewport) override {
        if (!resolveFbo_) return;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glViewport(0, 0, drawable.x, drawable.y);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        const bool same = viewport.z == size_.x && viewport.w == size_.y;
        glBlitFramebuffer(0, 0, size_.x, size_.y, viewport.x, viewport.y, viewport.x + viewport.z,
                          viewport.y + viewport.w, GL_COLOR_BUFFER_BIT,
                          same ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void Finish() override { glFinish(); }

    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
        if (!resolveFbo_) return false;
        width = size_.x;
        height = size_.y;
        std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        rgba.resize(rows.size());
        const size_t stride = static_cast<size_t>(width) * 4;
        for (int y = 0; y < height; ++y)  // GL's rows run bottom up
            std::memcpy(&rgba[static_cast<size_t>(y) * stride],
                        &rows[static_cast<size_t>(height - 1 - y) * stride], stride);
        for (size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 255;
        return true;
    }

protected:
    void Draw(World& world, const std::vector<OverlayLayer>& layers) override {
        stats_ = {};
        ++frame_;
        const glm::vec2 screen = Input::Of(world).screenSize();
        const glm::ivec2 size{std::max(1, static_cast<int>(screen.x + 0.5f)),
                              std::max(1, static_cast<int>(screen.y + 0.5f))};
        if (size != size_) MakeTargets(size);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glViewport(0, 0, size_.x, size_.y);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0.02f, 0.02f, 0.03f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        edgesMin_ = glm::ivec2(std::numeric_limits<int>::max());
        edgesMax_ = glm::ivec2(std::numeric_limits<int>::min());

        size_t nextLayer = 0;
        for (const Camera* camera : CamerasByDepth(world)) {
            for (; nextLayer < layers.size() && layers[nextLayer].afterCameraDepth < camera->depth;
                 ++nextLayer)
                DrawOverlay(*layers[nextLayer].list);
            Gather(world, *camera, scene_);
            DrawCamera(world, *camera);
        }
        if (sceneFbo_) {
            SmoothEdges();
        } else if (drawFbo_ != resolveFbo_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
            glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
        // The interface over the last camera: its shapes and text smooth their own edges, so
        // it is drawn after the resolve, one sample a pixel, at a quarter of the cost.
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        for (; nextLayer < layers.size(); ++nextLayer)
            DrawOverlay(*layers[nextLayer].list);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (frame_ % 60 == 0) CollectUnused();
            // WebGL's error query waits for the GPU process: the browser asks once a second.
#ifdef __EMSCRIPTEN__
        const bool askErrors = frame_ % 60 == 0;
#else
        const bool askErrors = true;
#endif
        std::string why;
        if (askErrors && !CheckError("frame", why) && !errorLogged_) {
            Log::Error("GL renderer: " + why);
            errorLogged_ = true;
        }
    }

private:
    static bool CheckError(const char* where, std::string& why) {
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) return true;
        why = std::string("GL error ") + std::to_string(e) + " in " + where;
        return false;
    }

    // The plain frame's 3D, edges smoothed, into the frame Present shows. Only the meshes make
    // hard edges (pictures and the interface smooth their own): the smoothing pass runs over the
    // meshes' area, and the rest of the frame is copied as it is, band by band around it.
    void SmoothEdges() {
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glViewport(0, 0, size_.x, size_.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneColor_);
        glBindVertexArray(smoothVao_);
        glEnable(GL_SCISSOR_TEST);
        constexpr int Margin = 2;  // the pixels just outside a silhouette blend too
        glm::ivec2 lo = glm::clamp(edgesMin_ - Margin, glm::ivec2(0), size_);
        glm::ivec2 hi = glm::clamp(edgesMax_ + Margin, glm::ivec2(0), size_);
        if (hi.x <= lo.x || hi.y <= lo.y) lo = hi = glm::ivec2(0);
        glUseProgram(copy_.id);
        glUniform1i(copy_["uFrame"], 0);
        const glm::ivec4 bands[4] = {{0, 0, size_.x, lo.y},
                                     {0, hi.y, size_.x, size_.y - hi.y},
                                     {0, lo.y, lo.x, hi.y - lo.y},
                                     {hi.x, lo.y, size_.x - hi.x, hi.y - lo.y}};
        for (const glm::ivec4& b : bands)
            if (b.z > 0 && b.w > 0) {
                glScissor(b.x, b.y, b.z, b.w);
                glDrawArrays(GL_TRIANGLES, 0, 3);
            }
        if (hi.x > lo.x && hi.y > lo.y) {
            glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
            glUseProgram(smooth_.id);
            glUniform1i(smooth_["uFrame"], 0);
            glUniform2f(smooth_["uTexel"], 1.0f / static_cast<float>(size_.x),
                        1.0f / static_cast<float>(size_.y));
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        glBindVertexArray(0);
        glDisable(GL_SCISSOR_TEST);
    }

    // Widens the frame's mesh area (window pixels) by a mesh's bounds as the camera sees them.
    void AddEdges(const MeshDraw& d, const glm::mat4& viewProjection) {
        const glm::mat4 toClip = viewProjection * d.model;
        const glm::vec3 c = d.mesh->bounds.center, e = d.mesh->bounds.extents;
        const glm::ivec4& view = cameraScissor_;
        glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner =
                c + e * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            const glm::vec4 p = toClip * glm::vec4(corner, 1.0f);
            if (p.w <= 1e-4f) {  // reaches behind the camera: its whole view
                lo = glm::vec2(-1.0f);
                hi = glm::vec2(1.0f);
                break;
            }
            const glm::vec2 ndc = glm::vec2(p) / p.w;
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
        lo = glm::clamp(lo, -1.0f, 1.0f);
        hi = glm::clamp(hi, -1.0f, 1.0f);
        const glm::vec2 origin(view.x, view.y), extent(view.z, view.w);
        edgesMin_ =
            glm::min(edgesMin_, glm::ivec2(glm::floor(origin + (lo * 0.5f + 0.5f) * extent)));
        edgesMax_ =
            glm::max(edgesMax_, glm::ivec2(glm::ceil(origin + (hi * 0.5f + 0.5f) * extent)));
    }

    // ---- targets ----

    void FreeTargets() {
        glDeleteFramebuffers(1, &msaaFbo_);
        glDeleteFramebuffers(1, &resolveFbo_);
        glDeleteRenderbuffers(1, &msaaColor_);
        glDeleteRenderbuffers(1, &msaaDepth_);
        glDeleteTextures(1, &resolveColor_);
        glDeleteRenderbuffers(1, &resolveDepth_);
        glDeleteFramebuffers(1, &sceneFbo_);
        glDeleteTextures(1, &sceneColor_);
        msaaFbo_ = resolveFbo_ = msaaColor_ = msaaDepth_ = resolveColor_ = resolveDepth_ = 0;
        sceneFbo_ = sceneColor_ = 0;
    }

    void MakeTargets(glm::ivec2 size) {
        FreeTargets();
        size_ = size;
        glGenTextures(1, &resolveColor_);
        glBindTexture(GL_TEXTURE_2D, resolveColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor_,
                               0);
        if (samples_ > 0) {
            glGenRenderbuffers(1, &msaaColor_);
            glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
            glGenRenderbuffers(1, &msaaDepth_);
            glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24,
                                             size.x, size.y);
            glGenFramebuffers(1, &msaaFbo_);
            glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      msaaColor_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      msaaDepth_);
            drawFbo_ = msaaFbo_;
        } else {
            glGenRenderbuffers(1, &resolveDepth_);
            glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
            drawFbo_ = resolveFbo_;
            if (options_.smoothEdges) {  // the 3D goes to a frame of its own, smoothed from it
                glGenTextures(1, &sceneColor_);
                glBindTexture(GL_TEXTURE_2D, sceneColor_);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, nullptr);
                for (GLenum p : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
                    glTexParameteri(GL_TEXTURE_2D, p, GL_LINEAR);
                for (GLenum p : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
                    glTexParameteri(GL_TEXTURE_2D, p, GL_CLAMP_TO_EDGE);
                glGenFramebuffers(1, &sceneFbo_);
                glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                       sceneColor_, 0);
                drawFbo_ = sceneFbo_;
            }
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      resolveDepth_);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("GL renderer: the frame target is incomplete");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // ---- GL copies of meshes and pictures ----

    static void FreeMesh(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }

    GpuMesh& Upload(const Mesh& mesh) {
        GpuMesh& g = meshes_[mesh.id()];
        g.lastUsed = frame_;
        if (g.vao && g.version == mesh.version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        std::vector<float> data;
        data.reserve(mesh.positions.size() * 12);
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            const glm::vec3 p = mesh.positions[i];
            const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
            const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
            const glm::vec2 t = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, t.x, t.y});
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                     data.data(), GL_STATIC_DRAW);
        const GLsizei stride = 12 * sizeof(float);
        const int sizes[4] = {3, 3, 4, 2}, offsets[4] = {0, 3, 6, 10};
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                  (void*)(static_cast<size_t>(offsets[a]) * sizeof(float)));
        }
        // Indices past the vertex arrays would read out of bounds; such a mesh draws nothing.
        const bool sound = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                       [&](uint32_t i) { return i < mesh.positions.size(); });
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>((sound ? mesh.indices.size() : 0) * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        g.indexCount = sound ? static_cast<GLsizei>(mesh.indices.size()) : 0;
        g.version = mesh.version();
        if (!sound) Log::Error("A mesh has indices past its vertices; it is not drawn");
        return g;
    }

    GLuint Texture(const std::string& path) {
        if (path.empty()) return white_;
        const Picture* picture = Pictures::Shared().Painted(path);
        if (!picture) {
            if (missing_.insert(path).second)
                Log::Warning("No picture registered at " + path + "; drawn flat");
            return white_;
        }
        GpuPicture& g = pictures_[path];
        g.lastUsed = frame_;
        if (g.texture && g.version == picture->version) return g.texture;
        // Pixels handed back after an earlier upload (by another renderer) are painted again.
        if (picture->rgba.empty()) picture = Pictures::Shared().Find(path);
        if (!g.texture) glGenTextures(1, &g.texture);
        glBindTexture(GL_TEXTURE_2D, g.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, picture->rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        g.opaque = true;
        for (size_t i = 3; g.opaque && i < picture->rgba.size(); i += 4)
            g.opaque = picture->rgba[i] == 255;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        g.version = picture->version;
        // The card's copy is the one drawn from; a painted picture's own pixels can go (they
        // are painted again if ever needed), and its copy here stays while it is unused.
        Pictures::Shared().ReleasePixels(path);
        g.kept = picture->rgba.empty();
        return g.texture;
    }

    void CollectUnused() {
        for (auto it = meshes_.begin(); it != meshes_.end();)
            if (frame_ - it->second.lastUsed > KeepUnusedFrames) {
                FreeMesh(it->second);
                it = meshes_.erase(it);
            } else {
                ++it;
            }
        for (auto it = pictures_.begin(); it != pictures_.end();)
            if (frame_ - it->second.lastUsed > KeepUnusedFrames && !it->second.kept) {
                glDeleteTextures(1, &it->second.texture);
                it = pictures_.erase(it);
            } else {
                ++it;
            }
    }

    // ---- one camera ----

    void DrawCamera(World& world, const Camera& camera) {
        ++stats_.cameras;
        const glm::vec4 r = camera.pixelRect();
        const GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
        const GLsizei w = std::max(1, static_cast<GLsizei>(r.z)),
                      h = std::max(1, static_cast<GLsizei>(r.w));
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        cameraScissor_ = {x, y, w, h};
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
            const glm::vec4 c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (camera.clearFlags == Camera::ClearFlags::DepthOnly) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        UseMeshProgram(world, camera, viewProjection);
        for (const MeshDraw& d : scene_.solidMeshes)
            DrawMesh(d);
        if (sceneFbo_) {
            for (const MeshDraw& d : scene_.solidMeshes)
                AddEdges(d, viewProjection);
            for (const MeshDraw& d : scene_.seeThroughMeshes)
                AddEdges(d, viewProjection);
        }

        // See-through drawings: blended, tested against the depth but not writing it.
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(scene_.flatVertices.size() * sizeof(FlatVertex)),
                     scene_.flatVertices.data(), GL_STREAM_DRAW);
        int bound = 0;  // 1 mesh program, 2 flat program
        for (const SeeThrough& s : scene_.seeThrough) {
            if (s.kind == SeeThrough::Kind::Mesh) {
                if (bound != 1) UseMeshProgram(world, camera, viewProjection);
                bound = 1;
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
                DrawMesh(scene_.seeThroughMeshes[static_cast<size_t>(s.meshIndex)]);
                continue;
            }
            if (bound != 2) {
                glUseProgram(flat_.id);
                glUniformMatrix4fv(flat_["uViewProjection"], 1, GL_FALSE,
                                   glm::value_ptr(viewProjection));
                glUniform1i(flat_["uPicture"], 0);
                glBindVertexArray(flatVao_);
            }
            bound = 2;
            if (s.additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, Texture(s.picture));
            glUniform1i(flat_["uRoundDots"], s.roundDots ? 1 : 0);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(s.firstVertex),
                         static_cast<GLsizei>(s.vertexCount));
            stats_.triangles += static_cast<int>(s.vertexCount / 3);
            if (s.kind == SeeThrough::Kind::Quads)
                stats_.sprites += static_cast<int>(s.vertexCount / 6);
            else
                ++stats_.ribbons;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
        glViewport(0, 0, size_.x, size_.y);
    }

    void UseMeshProgram(World& world, const Camera& camera, const glm::mat4& viewProjection) {
        const Lighting& l = Lighting::Of(world);
        glUseProgram(mesh_.id);
        glUniformMatrix4fv(mesh_["uViewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
        SetVec3(mesh_["uCamera"], scene_.cameraPosition);
        SetVec3(mesh_["uViewForward"], scene_.forward);
        glUniform1i(mesh_["uOrtho"], camera.projection == Camera::Projection::Orthographic);
        SetVec3(mesh_["uToKey"], -glm::normalize(l.key.direction));
        SetVec3(mesh_["uKeyColor"], l.key.color);
        SetVec3(mesh_["uToFill"], -glm::normalize(l.fill.direction));
        SetVec3(mesh_["uFillColor"], l.fill.color);
        SetVec3(mesh_["uToRim"], -glm::normalize(l.rim.direction));
        SetVec3(mesh_["uRimColor"], l.rim.color);
        SetVec3(mesh_["uSky"], l.skyAmbient);
        SetVec3(mesh_["uGround"], l.groundAmbient);
        glUniform1f(mesh_["uRimPower"], l.rimPower);
        glUniform1i(mesh_["uPicture"], 0);
    }

    void DrawMesh(const MeshDraw& d) {
        GpuMesh& g = Upload(*d.mesh);
        if (g.indexCount == 0) return;
        const Material& m = *d.material;
        glUniformMatrix4fv(mesh_["uModel"], 1, GL_FALSE, glm::value_ptr(d.model));
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(d.model));
        glUniformMatrix3fv(mesh_["uNormalMatrix"], 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(mesh_["uBase"], 1, glm::value_ptr(m.baseColor));
        SetVec3(mesh_["uEmission"], m.emission);
        glUniform1f(mesh_["uShininess"], m.shininess);
        glUniform1f(mesh_["uSpecular"], m.specular);
        glUniform1f(mesh_["uRim"], m.rim);
        glUniform1i(mesh_["uUnlit"], m.unlit ? 1 : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Texture(m.picture));
        // The world is left-handed, so outward faces wind clockwise on screen; a mirroring
        // model matrix turns them around again.
        glFrontFace(glm::determinant(glm::mat3(d.model)) < 0.0f ? GL_CCW : GL_CW);
        if (m.interfaceMasked) MaskScissor(d.clip);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        if (m.interfaceMasked)
            glScissor(cameraScissor_.x, cameraScissor_.y, cameraScissor_.z, cameraScissor_.w);
        ++stats_.meshes;
        stats_.triangles += g.indexCount / 3;
    }

    // The camera's area cut down to an interface mask (window pixels, origin bottom left).
    void MaskScissor(const ClipRect& clip) {
        const glm::ivec4& c = cameraScissor_;
        const int x0 = std::max(c.x, static_cast<int>(std::floor(clip.min.x)));
        const int y0 = std::max(c.y, static_cast<int>(std::floor(clip.min.y)));
        const int x1 = std::min(c.x + c.z, static_cast<int>(std::ceil(clip.max.x)));
        const int y1 = std::min(c.y + c.w, static_cast<int>(std::ceil(clip.max.y)));
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    }

    // ---- interface lists ----

    void DrawOverlay(const DrawList2D& list) {
        overlayVertices_.clear();
        batches_.clear();
        for (const DrawList2D::Command& c : list.commands()) {
            ++stats_.overlayCommands;
            if (c.isText)
                AddText(c.text);
            else
                AddQuad(c.quad);
        }
        if (overlayVertices_.empty()) return;
        const auto [lo, hi] = GlyphAtlas::Shared().TakeDirtyRows();
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        if (hi > lo) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(
                GL_TEXTURE_2D, 0, 0, lo, GlyphAtlas::Size, hi - lo, GL_RED, GL_UNSIGNED_BYTE,
                GlyphAtlas::Shared().pixels().data() + static_cast<size_t>(lo) * GlyphAtlas::Size);
        }
        glViewport(0, 0, size_.x, size_.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(overlay_.id);
        glUniform2f(overlay_["uScreen"], static_cast<float>(size_.x), static_cast<float>(size_.y));
        glUniform1i(overlay_["uPicture"], 0);
        glUniform1i(overlay_["uAtlas"], 1);
        glUniform1f(overlay_["uAtlasOnEdge"], GlyphAtlas::OnEdge);
        glUniform1f(overlay_["uAtlasPerPixel"], GlyphAtlas::PerPixel);
        glBindVertexArray(overlayVao_);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(overlayVertices_.size() * sizeof(OverlayVertexData)),
                     overlayVertices_.data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        for (const Batch& b : batches_) {
            glBindTexture(GL_TEXTURE_2D, b.texture);
            if (b.opaque) {  // a backdrop: the plainest fill
                glDisable(GL_BLEND);
                glUseProgram(backdrop_.id);
                glUniform2f(backdrop_["uScreen"], static_cast<float>(size_.x),
                            static_cast<float>(size_.y));
                glUniform1i(backdrop_["uPicture"], 0);
                glBindSampler(0, flatSampler_);
            }
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
            if (b.opaque) {
                glBindSampler(0, 0);
                glUseProgram(overlay_.id);
                glEnable(GL_BLEND);
            }
        }
        glBindVertexArray(0);
        glDisable(GL_BLEND);
    }

    struct Batch {
        GLuint texture;
        size_t first, count;
        bool opaque;  // covers what is under it whole: drawn without blending
    };

    void Emit(GLuint texture, const OverlayVertexData corners[4], bool opaque = false) {
        if (batches_.empty() || batches_.back().texture != texture ||
            batches_.back().opaque != opaque)
            batches_.push_back({texture, overlayVertices_.size(), 0, opaque});
        for (int i : {0, 1, 2, 0, 2, 3})
            overlayVertices_.push_back(corners[i]);
        batches_.back().count += 6;
    }

    static glm::vec4 Clip(const ClipRect& c) {
        return {c.min.x, c.min.y, c.max.x, c.max.y};
    }

    // A rectangle of local extent [-outer, outer] around centre (+ offset), rotated.
    void EmitRect(GLuint texture, glm::vec2 centre, glm::vec2 half, glm::vec2 outer, float degrees,
                  glm::vec4 uv, const glm::vec4& color, const glm::vec4& params,
                  const glm::vec4& clip, const glm::vec4& extra, bool opaque = false) {
        const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
        const glm::vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        OverlayVertexData v[4];
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 local = signs[i] * outer;
            const glm::vec2 rotated{local.x * c - local.y * s, local.x * s + local.y * c};
            const glm::vec2 t = (local / glm::max(half, glm::vec2(1e-4f))) * 0.5f + 0.5f;
            v[i] = {centre + rotated,
                    local,
                    half,
                    {glm::mix(uv.x, uv.z, t.x), glm::mix(uv.y, uv.w, t.y)},
                    color,
                    params,
                    clip,
                    extra};
        }
        Emit(texture, v, opaque);
    }

    // A backdrop: an opaque picture over the whole frame, square and unclipped, hides all that
    // is under it, so it needs no blending (the most costly overlay a frame has, otherwise).
    bool IsOpaqueBackdrop(const QuadCommand& q, const glm::vec4& clip) {
        if (q.picture.empty() || q.color.a < 1.0f || q.cornerRadius > 0.0f ||
            q.rotationDegrees != 0.0f || q.fill != FillMethod::None ||
            (q.shadow > 0.0f && q.shadowColor.a > 0.0f))
            return false;
        const glm::vec2 size(size_);
        if (q.min.x > 0.0f || q.min.y > 0.0f || q.max.x < size.x || q.max.y < size.y) return false;
        if (clip.x > 0.0f || clip.y > 0.0f || clip.z < size.x || clip.w < size.y) return false;
        Texture(q.picture);
        const auto it = pictures_.find(q.picture);
        return it != pictures_.end() && it->second.opaque;
    }

    void AddQuad(const QuadCommand& q) {
        const glm::vec2 half = (q.max - q.min) * 0.5f;
        if (half.x <= 0.0f || half.y <= 0.0f) return;
        const glm::vec2 centre = (q.min + q.max) * 0.5f;
        const glm::vec4 clip = Clip(q.clip);
        if (q.shadow > 0.0f && q.shadowColor.a > 0.0f) {
            glm::vec4 shade = q.shadowColor;
            shade.a *= q.color.a;
            EmitRect(white_, centre + glm::vec2(0.0f, -q.shadow * 0.35f), half,
                     half + q.shadow * 1.2f, q.rotationDegrees, {0, 0, 1, 1}, shade,
                     {q.cornerRadius, 1.0f, 0.0f, 1.0f}, clip, {q.shadow, 0, 0, 0});
        }
        const float fill = q.fill == FillMethod::Horizontal  ? 1.0f
                           : q.fill == FillMethod::Vertical  ? 2.0f
                           : q.fill == FillMethod::Radial360 ? 3.0f
                                                             : 0.0f;
        if (fill > 0.0f && q.fillAmount <= 0.0f) return;
        EmitRect(Texture(q.picture), centre, half, half + 1.0f, q.rotationDegrees, q.uv, q.color,
                 {q.cornerRadius, 0.0f, fill, std::clamp(q.fillAmount, 0.0f, 1.0f)}, clip,
                 glm::vec4(0.0f), IsOpaqueBackdrop(q, clip));
    }

    void AddText(const TextCommand& t) {
        if (t.text.empty() || t.color.a <= 0.0f || !text::Font::Get(t.bold).loaded()) return;
        const glm::vec4 clip = Clip(t.clip);
        const float scale = t.fontSize / GlyphAtlas::BaseEm;  // window pixels per atlas pixel
        for (const text::PlacedGlyph& g : text::Layout(t)) {
            const GlyphAtlas::Entry& e = GlyphAtlas::Shared().Get(g.codepoint, t.bold);
            if (!e.valid) continue;
            const glm::vec2 topLeft = g.origin + e.offset * t.fontSize;
            const glm::vec2 size = e.size * t.fontSize;
            const glm::vec2 corners[4] = {{topLeft.x, topLeft.y - size.y},
                                          {topLeft.x + size.x, topLeft.y - size.y},
                                          {topLeft.x + size.x, topLeft.y},
                                          {topLeft.x, topLeft.y}};
            const glm::vec2 uvs[4] = {
                {e.uv.x, e.uv.w}, {e.uv.z, e.uv.w}, {e.uv.z, e.uv.y}, {e.uv.x, e.uv.y}};
            OverlayVertexData v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = {corners[i],
                        glm::vec2(0.0f),
                        glm::vec2(1.0f),
                        uvs[i],
                        t.color,
                        {0.0f, 2.0f, 0.0f, 0.0f},
                        clip,
                        {t.outline, scale, 0.0f, 0.0f}};
            // Glyphs use the atlas, not the picture: they join whatever batch is open.
            if (batches_.empty()) batches_.push_back({white_, overlayVertices_.size(), 0, false});
            for (int i : {0, 1, 2, 0, 2, 3})
                overlayVertices_.push_back(v[i]);
            batches_.back().count += 6;
        }
    }

    GLOptions options_;
    std::string description_;
    int samples_ = 0;
    uint64_t frame_ = 0;
    bool errorLogged_ = false;
    Program mesh_, flat_, overlay_, smooth_, backdrop_, copy_;
    GLuint flatSampler_ = 0;
    glm::ivec2 edgesMin_{0}, edgesMax_{0};  // this frame's mesh area, window pixels
    GLuint white_ = 0, atlas_ = 0;
    GLuint flatVao_ = 0, flatVbo_ = 0, overlayVao_ = 0, overlayVbo_ = 0;
    glm::ivec2 size_{0, 0};
    glm::ivec4 cameraScissor_{0, 0, 1, 1};  // x, y, width, height of the camera being drawn
    GLuint msaaFbo_ = 0, resolveFbo_ = 0, drawFbo_ = 0, sceneFbo_ = 0, sceneColor_ = 0;
    GLuint smoothVao_ = 0;
    GLuint msaaColor_ = 0, msaaDepth_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::string, GpuPicture> pictures_;
    std::set<std::string> missing_;
    FrameScene scene_;
    std::vector<OverlayVertexData> overlayVertices_;
    std::vector<Batch> batches_;
};

}  // namespace

std::unique_ptr<GLRenderer> GLRenderer::Create(const GLOptions& options, std::string& why) {
    auto renderer = std::make_unique<GLRendererImpl>(options);
    if (!renderer->Init(why)) return nullptr;
    return renderer;
}

}  // namespace engine::render
