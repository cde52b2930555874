// The GL back end. A frame: clear the multisampled (or plain) target, draw each camera's view
// (solid meshes, then see-through drawings far to near) with the overlay layers that fall
// between cameras; resolve (or smooth the edges) into a plain frame, draw the remaining
// overlays over it, and Present and ReadPixels use that frame. GL objects for meshes and pictures
// are made on first use and refreshed by version.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <set>
#include <type_traits>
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

// CollectUnused looks once in 60 frames, so the real limit is a little longer. A mesh last used in
// frame 10 is 290 frames old at frame 300 and stays; at frame 360 it is 350 frames old and goes.
// The stage picture's targets follow the same limit.
constexpr int KeepUnusedFrames = 300;  // GL copies of meshes and pictures unused this long go

// Returns a shader the caller must delete, or 0 with the driver's log in why. The prelude goes in
// as the first of two strings because GLSL wants the version line ahead of the code; null lengths
// mean both strings are read up to their terminator.
GLuint Compile(GLenum kind, const char* body, std::string& why) {
    const char* parts[] = {gl::ShaderPrelude, body};
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    // A failed compile still leaves a shader object behind, so it is deleted here, after its log
    // has been read.
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        why = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds a program and hands its id to the caller, or returns 0 with why filled in by the step
// that failed. Each failing path deletes what was made before it, so a failed Link leaves no GL
// object behind.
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
    // Attached shaders are merely marked for deletion here; GL frees them together with the
    // program, so their ids need not be kept.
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
    // Asks GL just when the cache has no entry. A name the linked program lacks gives -1, which is
    // cached too; glUniform calls ignore location -1 silently. The cached numbers belong to one
    // program, so id must be set before the first lookup and not change afterwards.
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

// One corner of an overlay triangle. local is the corner's offset from the rectangle's centre
// before rotation, half the rectangle's half size; glyphs put fixed values in both. params holds
// corner radius, kind (0 quad, 1 shadow, 2 glyph), fill method and fill amount. extra holds the
// size for shadows, and outline and scale for glyphs. Init describes this layout to GL field by
// field, so a changed field needs its attribute changed too.
struct OverlayVertexData {
    glm::vec2 position, local, half, uv;
    glm::vec4 color, params, clip, extra;
};

// The card's copy of one Mesh, kept in meshes_ by the mesh's id. version is the Mesh version last
// uploaded and lastUsed the frame of the last Upload call; an indexCount of 0 makes DrawMesh skip
// it.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
};

// The card's copy of one picture, kept in pictures_ by path. opaque is worked out while the pixels
// are at hand during the upload, because they may be released right after it; IsOpaqueBackdrop
// reads it later.
struct GpuPicture {
    GLuint texture = 0;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
    bool opaque = false;  // every pixel's alpha is full
    bool kept = false;    // the only copy of its pixels: kept while unused
};

// Draw renders the 3D into drawFbo_, which is the multisampled target, the scene target
// (smoothEdges) or resolveFbo_ itself, and leaves the finished frame in resolveFbo_. Init has to
// succeed before the first Draw. Methods that switch the scissor test on switch it off again at
// their end, because clears and blits obey it.
class GLRendererImpl final : public GLRenderer {
public:
    explicit GLRendererImpl(const GLOptions& options) : options_(options) {}

    // Needs the GL context that made the objects to be current. After an Init that stopped halfway
    // many ids are still 0, which the glDelete calls ignore.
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

    // Makes what does not depend on the screen size; Draw has MakeTargets do the rest. It stops at
    // the first program that fails, with why set, and leaves the clean-up to the destructor. The
    // copy and smoothing programs share a vertex shader, as both cover the frame with one
    // triangle.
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
        // While bound to a texture unit, a sampler object's settings replace those of the texture
        // there. DrawOverlay can so read a picture without mipmaps although the texture itself is
        // set up to use them.
        glSamplerParameteri(flatSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(flatSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(flatSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(flatSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

        // Used where there is no picture: white times a colour is that colour, so flat and
        // pictured drawings can share a shader.
        const uint8_t whitePixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glGenTextures(1, &atlas_);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        // Atlas rows are one byte a pixel, so GL must not take them as padded to its default
        // multiple of four bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::Size, GlyphAtlas::Size, 0, GL_RED,
                     GL_UNSIGNED_BYTE, GlyphAtlas::Shared().pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The whole atlas has just been uploaded, so the rows noted as changed up to now are
        // dropped; otherwise the first DrawOverlay would send them again.
        GlyphAtlas::Shared().TakeDirtyRows();

        glGenVertexArrays(1, &flatVao_);
        glGenBuffers(1, &flatVbo_);
        // The vertex array remembers which buffer was bound at each glVertexAttribPointer call, so
        // flatVbo_ must be bound before them. DrawCamera can then refill the buffer without
        // describing its layout again.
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
        // Attributes 0 to 3 are the two-float fields and 4 to 7 the four-float ones, in the order
        // of offsets: 4 * 2 + 4 * 4 = 24 floats a vertex.
        for (GLuint i = 0; i < 8; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, i < 4 ? 2 : 4, GL_FLOAT, GL_FALSE, ostride, (void*)offsets[i]);
        }
        glBindVertexArray(0);

        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // The request is held to the driver's limit: asking for 8 where 4 are offered gives 4, and
        // a negative number gives 0. One sample is the same as none and takes the plain path. From
        // here on samples_ above 0 means multisampling, and smoothEdges then has no effect.
        samples_ = std::clamp(options_.msaaSamples, 0, static_cast<int>(maxSamples));
        if (samples_ == 1) samples_ = 0;
        description_ = std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + ", " +
                       reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", MSAA " +
                       std::to_string(samples_) +
                       (samples_ == 0 && options_.smoothEdges ? ", smoothed edges" : "");
        return CheckError("set-up", why);
    }

    std::string description() const override { return description_; }

    // Does nothing until the first Draw has made the targets. The scissor test is turned off
    // because both the clear and the blit obey it. Framebuffer 0 is left bound for the host.
    void Present(glm::ivec2 drawable, glm::ivec4 viewport) override {
        if (!resolveFbo_) return;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glViewport(0, 0, drawable.x, drawable.y);
        glDisable(GL_SCISSOR_TEST);
        // Black bars where the frame leaves room; a frame over all of it needs no clear.
        if (viewport.x > 0 || viewport.y > 0 || viewport.x + viewport.z < drawable.x ||
            viewport.y + viewport.w < drawable.y) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        // At equal size the pixels are copied one to one; otherwise they are stretched with linear
        // filtering, as when an 800 by 600 frame fills a 1600 by 1200 viewport.
        const bool same = viewport.z == size_.x && viewport.w == size_.y;
        glBlitFramebuffer(0, 0, size_.x, size_.y, viewport.x, viewport.y, viewport.x + viewport.z,
                          viewport.y + viewport.w, GL_COLOR_BUFFER_BIT,
                          same ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void Finish() override { glFinish(); }

    // Turned off, it makes StageCamera answer -1 from the next frame on; the picture's targets
    // stay until CollectUnused finds them old enough.
    void KeepStage(bool keep) override { keepStage_ = keep; }

    // Hands back the last finished frame as packed RGBA rows, top row first; before the first Draw
    // it returns false and leaves the outputs untouched. With height 3, output row 0 comes from
    // GL's row 2.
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
        // The frame's alpha is a mark for the smoothing, not transparency; parts copied straight
        // from the stage picture can carry alpha 0. The image handed out is therefore made fully
        // opaque.
        for (size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 255;
        return true;
    }

protected:
    // Collects what each camera sees, starts the frame from the stage picture or from a clear,
    // draws the remaining cameras with the lists that fall before them, brings the 3D into
    // resolveFbo_ and puts the last lists on top. Cameras and layers are both walked forward once,
    // so layers must come in increasing afterCameraDepth.
    void Draw(World& world, const std::vector<OverlayLayer>& layers) override {
        stats_ = {};
        ++frame_;
        const glm::vec2 screen = Input::Of(world).screenSize();
        // Rounds to whole pixels, so 1279.6 becomes 1280, and keeps at least 1 by 1, because a
        // framebuffer with an empty attachment is not complete.
        const glm::ivec2 size{std::max(1, static_cast<int>(screen.x + 0.5f)),
                              std::max(1, static_cast<int>(screen.y + 0.5f))};
        if (size != size_) MakeTargets(size);
        const std::vector<const Camera*> cameras = CamerasByDepth(world);
        stats_.cameras = static_cast<int>(cameras.size());
        // The vector grows but does not shrink, so the scenes' storage can be used again in later
        // frames. Entries past cameras.size() may hold an older frame's data and must not be read.
        scenes_.resize(std::max(scenes_.size(), cameras.size()));
        for (size_t i = 0; i < cameras.size(); ++i)
            Gather(world, *cameras[i], scenes_[i]);

        // nextLayer and nextCamera mark how far the frame has been drawn. The stage branch moves
        // them past what it has put down, so the loop after it draws just the rest.
        size_t nextLayer = 0, nextCamera = 0;
        bool areaOnly = false;
        const int stage = StageCamera(cameras, layers);
        if (stage >= 0) {
            // The still part of the frame (everything up to the stage camera's still drawings)
            // comes from the stage picture, drawn again only when what it shows has changed.
            const float stageDepth = cameras[static_cast<size_t>(stage)]->depth;
            // Counts the lists under the stage camera. The comparison is strict: a list with
            // afterCameraDepth 0 comes after a camera at depth 0 and before one at depth 1.
            // StageCamera, DrawStage and the camera loop compare the same way and must go on
            // agreeing.
            size_t stageLayers = 0;
            while (stageLayers < layers.size() && layers[stageLayers].afterCameraDepth < stageDepth)
                ++stageLayers;
            const uint64_t signature = StageSignature(world, cameras, stage, layers, stageLayers);
            // The signature alone is not enough: after the targets were freed an equal one would
            // say nothing about the new, still empty picture, so stageValid_ is asked first.
            if (!stageValid_ || signature != stageSignature_) {
                DrawStage(world, cameras, stage, layers, stageLayers);
                stageSignature_ = signature;
                stageValid_ = true;
                ++stats_.stageDraws;
            }
            stageUsed_ = frame_;
            ++stats_.framesFromStage;
            // DrawStage gathers mesh areas of its own. They are dropped here so that the area
            // describes just what is drawn over the picture.
            ResetEdges();
            // When nothing is drawn after the stage camera's moving parts, only their area of the
            // frame needs the picture's depth and goes through the smoothing; the rest is the
            // picture as it is.
            areaOnly = NothingDrawnAfter(cameras, stage, layers, stageLayers);
            const FrameScene& scene = scenes_[static_cast<size_t>(stage)];
            // Has to come before PutStage, which reads the area to decide what to copy where.
            if (areaOnly) MovingArea(*cameras[static_cast<size_t>(stage)], scene);
            PutStage(areaOnly);
            DrawCamera(world, *cameras[static_cast<size_t>(stage)], scene, Pass::Moving);
            nextLayer = stageLayers;
            nextCamera = static_cast<size_t>(stage) + 1;
        } else {
            ClearFrame(drawFbo_);
            ResetEdges();
        }
        for (; nextCamera < cameras.size(); ++nextCamera) {
            const Camera* camera = cameras[nextCamera];
            for (; nextLayer < layers.size() && layers[nextLayer].afterCameraDepth < camera->depth;
                 ++nextLayer)
                DrawOverlay(*layers[nextLayer].list);
            DrawCamera(world, *camera, scenes_[nextCamera], Pass::All);
        }
        // The 3D reaches resolveFbo_ in one of three ways: through the smoothing pass, by a blit
        // that resolves the samples, or with no step at all when it was drawn there directly. A
        // resolving blit needs rectangles of equal size, so both targets are made at size_.
        if (sceneFbo_) {
            SmoothEdges(resolveFbo_, /*overStage=*/stage >= 0, /*bandsDone=*/areaOnly);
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
        // Just the first failing frame is logged, so an error repeated each frame does not flood
        // the log. CheckError stands before errorLogged_ in the test and so goes on clearing GL's
        // error flag.
        if (askErrors && !CheckError("frame", why) && !errorLogged_) {
            Log::Error("GL renderer: " + why);
            errorLogged_ = true;
        }
    }

private:
    // glGetError hands out a recorded error and clears it. GL keeps an error until somebody asks,
    // so the call at fault may lie well before the place that where names.
    static bool CheckError(const char* where, std::string& why) {
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) return true;
        why = std::string("GL error ") + std::to_string(e) + " in " + where;
        return false;
    }

    // Makes the area empty by turning it inside out, with the minimum at the largest int and the
    // maximum at the smallest. The first AddViewArea then replaces both through min and max.
    void ResetEdges() {
        edgesMin_ = glm::ivec2(std::numeric_limits<int>::max());
        edgesMax_ = glm::ivec2(std::numeric_limits<int>::min());
    }

    // Leaves fbo bound for the drawing that follows. glClear obeys the depth mask and the scissor
    // test, so left-over settings could keep the old depth or clear just a part.
    void ClearFrame(GLuint fbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, size_.x, size_.y);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0.02f, 0.02f, 0.03f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // ---- the stage picture ----

    // The camera whose still drawings close the stage, or -1 when the frame has no stage. The
    // stage is what is drawn up to there: cameras that see nothing that moves, the interface
    // lists between them (each marked still) and the stage camera's still drawings; it must
    // hold something marked still. Multisampled frames keep no stage.
    int StageCamera(const std::vector<const Camera*>& cameras,
                    const std::vector<OverlayLayer>& layers) const {
        if (samples_ > 0 || !keepStage_) return -1;
        // With camera A (still drawings), B (still and moving) and C, stage becomes 0, then 1, and
        // B's moving drawings end the walk: the answer is 1. A list not marked still between A and
        // B ends it at 0. A camera that sees nothing, with no still list before it, neither
        // becomes the stage nor ends the walk.
        int stage = -1;
        bool stillLayers = false;
        size_t nextLayer = 0;
        for (size_t i = 0; i < cameras.size(); ++i) {
            for (; nextLayer < layers.size() &&
                   layers[nextLayer].afterCameraDepth < cameras[i]->depth;
                 ++nextLayer) {
                if (!layers[nextLayer].still) return stage;
                stillLayers = true;
            }
            if (stillLayers || scenes_[i].stillCount > 0) stage = static_cast<int>(i);
            // Tested after stage is set: a camera with moving drawings can close the stage with
            // its still ones, but what comes after it would lie over something that moves.
            if (scenes_[i].movingCount > 0) break;
        }
        return stage;
    }

    // Sums values up byte by byte, in the order they are added. Types passed to Add should have no
    // padding, as its content is not defined and would change the sum for nothing. Values that are
    // equal but differ in bits, such as 0.0 and -0.0, merely cost one more drawing of the stage.
    struct Hasher {
        uint64_t value = 1469598103934665603ull;  // 64-bit FNV-1a
        void Bytes(const void* data, size_t n) {
            const auto* b = static_cast<const unsigned char*>(data);
            for (size_t i = 0; i < n; ++i)
                value = (value ^ b[i]) * 1099511628211ull;
        }
        template <class T>
        void Add(const T& v) {
            static_assert(std::is_trivially_copyable_v<T>);
            Bytes(&v, sizeof v);
        }
        // The length goes in first to keep neighbouring texts apart: "ab" then "c" would otherwise
        // add the same bytes as "a" then "bc".
        void Add(const std::string& text) {
            Add(text.size());
            Bytes(text.data(), text.size());
        }
        void Add(const ClipRect& c) {
            Add(c.min);
            Add(c.max);
        }
    };

    static void AddPicture(Hasher& h, const std::string& path) {
        h.Add(path);
        // Its version only: a picture whose pixels the card holds is not painted again for this.
        const Picture* picture = path.empty() ? nullptr : Pictures::Shared().Painted(path);
        // A path with no picture counts as version 0, so the sum changes once a picture with
        // another version turns up there.
        h.Add(picture ? picture->version : 0u);
    }

    // Covers what DrawMesh reads from the draw, its mesh and its material. A new material value
    // that changes the look must be added here as well, or the stage would go on showing the old
    // one. The clip counts just for masked materials, since DrawMesh does not use it otherwise.
    static void AddMeshDraw(Hasher& h, const MeshDraw& d) {
        h.Add(d.mesh->id());
        h.Add(d.mesh->version());
        h.Add(d.model);
        const Material& m = *d.material;
        h.Add(m.baseColor);
        h.Add(m.emission);
        h.Add(m.shininess);
        h.Add(m.specular);
        h.Add(m.rim);
        h.Add(m.unlit);
        h.Add(m.interfaceMasked);
        AddPicture(h, m.picture);
        if (m.interfaceMasked) h.Add(d.clip);
    }

    // Everything the stage picture shows, summed up: the screen, the lights, the cameras up to
    // the stage camera, the interface lists under it and every still drawing. A change in any
    // of them (a moved camera or prop, a new picture) draws the stage again.
    uint64_t StageSignature(World& world, const std::vector<const Camera*>& cameras, int stage,
                            const std::vector<OverlayLayer>& layers, size_t stageLayers) const {
        // Draw takes equal sums as equal content and then skips DrawStage, so whatever DrawStage's
        // result depends on has to be added below.
        Hasher h;
        h.Add(size_);
        const Lighting& l = Lighting::Of(world);
        for (const Light* light : {&l.key, &l.fill, &l.rim}) {
            h.Add(light->direction);
            h.Add(light->color);
        }
        h.Add(l.skyAmbient);
        h.Add(l.groundAmbient);
        h.Add(l.rimPower);
        for (int i = 0; i <= stage; ++i) {
            const Camera& c = *cameras[static_cast<size_t>(i)];
            const FrameScene& scene = scenes_[static_cast<size_t>(i)];
            // The product of the two matrices takes in the camera's placement and its projection
            // settings together, so these need no entries one by one.
            h.Add(c.ProjectionMatrix() * c.ViewMatrix());
            h.Add(c.pixelRect());
            h.Add(c.clearFlags);
            h.Add(c.backgroundColor);
            h.Add(c.projection);
            h.Add(scene.cameraPosition);
            h.Add(scene.forward);
            // Moving drawings are left out of the sum: they are drawn over the picture in each
            // frame, so their changes must not force a new one.
            for (const MeshDraw& d : scene.solidMeshes)
                if (d.still) AddMeshDraw(h, d);
            for (const SeeThrough& s : scene.seeThrough) {
                if (!s.still) continue;
                h.Add(s.kind);
                h.Add(s.sortingOrder);
                if (s.kind == SeeThrough::Kind::Mesh) {
                    AddMeshDraw(h, scene.seeThroughMeshes[static_cast<size_t>(s.meshIndex)]);
                    continue;
                }
                AddPicture(h, s.picture);
                h.Add(s.additive);
                h.Add(s.roundDots);
                // The corners themselves are summed and firstVertex is not: moving drawings
                // gathered earlier may shift the place in the shared buffer without changing the
                // picture. The same goes for meshIndex above.
                h.Bytes(scene.flatVertices.data() + s.firstVertex,
                        s.vertexCount * sizeof(FlatVertex));
            }
        }
        // The fields of both command types are summed, so one added to TextCommand or QuadCommand
        // belongs here too. Text goes in before its layout, since the placed glyphs follow from
        // these values.
        for (size_t i = 0; i < stageLayers; ++i)
            for (const DrawList2D::Command& c : layers[i].list->commands()) {
                h.Add(c.isText);
                if (c.isText) {
                    const TextCommand& t = c.text;
                    h.Add(t.text);
                    h.Add(t.min);
                    h.Add(t.max);
                    h.Add(t.fontSize);
                    h.Add(t.color);
                    h.Add(t.hAlign);
                    h.Add(t.vAlign);
                    h.Add(t.wrap);
                    h.Add(t.bold);
                    h.Add(t.outline);
                    h.Add(t.clip);
                    continue;
                }
                const QuadCommand& q = c.quad;
                h.Add(q.min);
                h.Add(q.max);
                h.Add(q.color);
                h.Add(q.cornerRadius);
                h.Add(q.shadow);
                h.Add(q.shadowColor);
                AddPicture(h, q.picture);
                h.Add(q.uv);
                h.Add(q.fill);
                h.Add(q.fillAmount);
                h.Add(q.rotationDegrees);
                h.Add(q.clip);
            }
        return h.value;
    }

    // Draws the stage into its picture: the cameras before the stage camera with the interface
    // lists between them, then the stage camera's still drawings, edges smoothed once here; the
    // depth is kept with it, so what moves is hidden behind the scenery as it should be.
    void DrawStage(World& world, const std::vector<const Camera*>& cameras, int stage,
                   const std::vector<OverlayLayer>& layers, size_t stageLayers) {
        MakeStageTargets();
        // With smoothing, the scene target serves as workspace: the stage is drawn there and goes
        // on, smoothed, into stageFbo_. Overwriting it is allowed because PutStage fills in what
        // the frame needs of it afterwards.
        ClearFrame(sceneFbo_ ? sceneFbo_ : stageFbo_);
        ResetEdges();
        size_t nextLayer = 0;
        for (int i = 0; i <= stage; ++i) {
            const Camera& camera = *cameras[static_cast<size_t>(i)];
            for (; nextLayer < stageLayers && layers[nextLayer].afterCameraDepth < camera.depth;
                 ++nextLayer)
                DrawOverlay(*layers[nextLayer].list);
            // Cameras before the stage camera have no moving drawings, as StageCamera stops at the
            // first that has, so they can be drawn in full.
            DrawCamera(world, camera, scenes_[static_cast<size_t>(i)],
                       i == stage ? Pass::Still : Pass::All);
        }
        if (!sceneFbo_) return;
        SmoothEdges(stageFbo_, false, false);
        // SmoothEdges carries over the colour alone, so the depth is copied by itself. A depth
        // blit needs GL_NEAREST and equal depth formats on both sides: if one buffer's 24-bit
        // format changes, the other's must too.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, stageFbo_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
    }

    // No camera after the stage camera draws anything or clears to a colour, and no interface
    // list comes between: the frame's 3D is the picture and the stage camera's moving parts.
    bool NothingDrawnAfter(const std::vector<const Camera*>& cameras, int stage,
                           const std::vector<OverlayLayer>& layers, size_t stageLayers) const {
        for (size_t i = static_cast<size_t>(stage) + 1; i < cameras.size(); ++i) {
            // A later camera that sees nothing and clears at most the depth leaves the colours
            // alone, so it does not stand in the way.
            if (scenes_[i].stillCount + scenes_[i].movingCount > 0 ||
                cameras[i]->clearFlags == Camera::ClearFlags::SolidColor)
                return false;
            // Lists are in order, so looking at the first one not yet in the picture is enough.
            if (stageLayers < layers.size() &&
                layers[stageLayers].afterCameraDepth < cameras[i]->depth)
                return false;
        }
        // Lists after the last camera do not count, since Draw puts them on the frame once the
        // smoothing is done.
        return true;
    }

    // Sets the frame's mesh area to what the camera's moving drawings cover on screen: meshes by
    // their bounds, flat drawings by their corners.
    void MovingArea(const Camera& camera, const FrameScene& scene) {
        // AddViewArea turns device coordinates into pixels through cameraScissor_, so it is set
        // here, ahead of DrawCamera.
        cameraScissor_ = CameraRect(camera);
        const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
        for (const MeshDraw& d : scene.solidMeshes)
            if (!d.still) AddEdges(d, viewProjection);
        for (const MeshDraw& d : scene.seeThroughMeshes)
            if (!d.still) AddEdges(d, viewProjection);
        for (const SeeThrough& s : scene.seeThrough) {
            // Mesh entries were counted through seeThroughMeshes above. Flat drawings count here,
            // though not when DrawCamera widens the area, because they are tested against the
            // depth and need it copied under them.
            if (s.still || s.kind == SeeThrough::Kind::Mesh || s.vertexCount == 0) continue;
            glm::vec2 lo(std::numeric_limits<float>::max());
            glm::vec2 hi(std::numeric_limits<float>::lowest());
            for (uint32_t i = s.firstVertex; i < s.firstVertex + s.vertexCount; ++i)
                if (!AddClipPoint(viewProjection * glm::vec4(scene.flatVertices[i].position, 1.0f),
                                  lo, hi))
                    break;
            AddViewArea(lo, hi);
        }
    }

    // The frame's mesh area grown by margin, clamped to the frame: (lo, hi), empty as zeros.
    glm::ivec4 EdgesGrown(int margin) const {
        // An area of (1, 1) to (100, 50) with margin 2 becomes (0, 0) to (102, 52). For an
        // untouched area the margin moves the extreme ints inwards, so nothing overflows; the
        // clamp then gives lo = size_ and hi = 0, which the next test turns into zeros.
        const glm::ivec2 lo = glm::clamp(edgesMin_ - margin, glm::ivec2(0), size_);
        const glm::ivec2 hi = glm::clamp(edgesMax_ + margin, glm::ivec2(0), size_);
        if (hi.x <= lo.x || hi.y <= lo.y) return glm::ivec4(0);
        return {lo, hi};
    }
    static constexpr int SmoothMargin = 2;  // the pixels just outside a silhouette blend too
    static constexpr int SmoothReach = 8;   // how far the smoothing reads beyond a pixel

    // Copies a rectangle (lo, hi) to the same place between the framebuffers bound for reading and
    // drawing, and skips an empty one. GL_NEAREST is the filter GL demands as soon as depth is
    // copied.
    static void Blit(glm::ivec4 r, GLbitfield what) {
        if (r.z > r.x && r.w > r.y)
            glBlitFramebuffer(r.x, r.y, r.z, r.w, r.x, r.y, r.z, r.w, what, GL_NEAREST);
    }

    // The frame starts as the stage picture, colour and depth. With areaOnly, the depth is
    // needed only over the moving parts' area, and with smoothing only that area goes through
    // the scene target: the rest goes straight to the frame shown.
    void PutStage(bool areaOnly) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, stageFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo_);
        const glm::ivec4 all(0, 0, size_.x, size_.y);
        if (!areaOnly) {
            Blit(all, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (!sceneFbo_) {
            Blit(all, GL_COLOR_BUFFER_BIT);
            Blit(EdgesGrown(SmoothMargin), GL_DEPTH_BUFFER_BIT);
        } else {
            // The smoothing writes the area grown by 2 pixels and reads up to 8 further, so the
            // scene target needs the picture 2 + 8 = 10 pixels around the moving parts. The bands
            // leave out just the area grown by 2, which SmoothEdges fills later with bandsDone
            // set.
            Blit(EdgesGrown(SmoothMargin + SmoothReach), GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
            const glm::ivec4 a = EdgesGrown(SmoothMargin);
            for (const glm::ivec4& band : Around(a))
                Blit(band, GL_COLOR_BUFFER_BIT);
        }
        // DrawCamera binds no framebuffer itself, so the target for the moving parts is left bound
        // here.
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glViewport(0, 0, size_.x, size_.y);
    }

    // The four bands of the frame around an area (lo, hi), as (lo, hi) each.
    std::array<glm::ivec4, 4> Around(glm::ivec4 a) const {
        // Bottom and top span the full width, left and right the height between them, so no two
        // overlap. In an 800 by 600 frame the area (200, 150, 600, 450) leaves (0, 0, 800, 150),
        // (0, 450, 800, 600), (0, 150, 200, 450) and (600, 150, 800, 450). For an empty area of
        // zeros the second band is the whole frame and the others are empty.
        return {glm::ivec4{0, 0, size_.x, a.y}, glm::ivec4{0, a.w, size_.x, size_.y},
                glm::ivec4{0, a.y, a.x, a.w}, glm::ivec4{a.z, a.y, size_.x, a.w}};
    }

    // The picture's own colour and depth targets, made when a scene first has a stage.
    void MakeStageTargets() {
        // Targets that exist have the right size, because MakeTargets frees them whenever size_
        // changes.
        if (stageFbo_) return;
        glGenTextures(1, &stageColor_);
        glBindTexture(GL_TEXTURE_2D, stageColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        for (GLenum p : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
            glTexParameteri(GL_TEXTURE_2D, p, GL_NEAREST);
        glGenRenderbuffers(1, &stageDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, stageDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
        glGenFramebuffers(1, &stageFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, stageFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, stageColor_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  stageDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("GL renderer: the stage target is incomplete");
    }

    // Can be called when no targets were made, as GL ignores id 0. Zeroing stageFbo_ is what lets
    // MakeStageTargets make new ones.
    void FreeStageTargets() {
        glDeleteFramebuffers(1, &stageFbo_);
        glDeleteTextures(1, &stageColor_);
        glDeleteRenderbuffers(1, &stageDepth_);
        stageFbo_ = stageColor_ = stageDepth_ = 0;
        stageValid_ = false;
    }

    // The plain frame's 3D, edges smoothed, into the frame Present shows. Only the meshes make
    // hard edges (pictures and the interface smooth their own): the smoothing pass runs over the
    // meshes' area, and the rest of the frame is copied as it is, band by band around it.
    // Into the stage picture it writes alpha 0; what is drawn over the picture then writes alpha
    // above 0, so a frame over the stage (overStage) smooths only near those pixels and leaves
    // the stage's edges as they were smoothed once.
    void SmoothEdges(GLuint target, bool overStage, bool bandsDone) {
        const float alpha = target == stageFbo_ ? 0.0f : 1.0f;
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, size_.x, size_.y);
        // The pass replaces pixels outright. Blending would mix them with the target's old
        // content, and a left-over depth test or culling could drop the triangle.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE0);
        // Reading a texture while drawing into it gives undefined results, so target must not be
        // sceneFbo_. The scene target has to exist, which both callers check first.
        glBindTexture(GL_TEXTURE_2D, sceneColor_);
        glBindVertexArray(smoothVao_);
        glEnable(GL_SCISSOR_TEST);
        const glm::ivec4 area = EdgesGrown(SmoothMargin);
        if (!bandsDone) {
            glUseProgram(copy_.id);
            glUniform1i(copy_["uFrame"], 0);
            glUniform1f(copy_["uAlpha"], alpha);
            for (const glm::ivec4& b : Around(area))
                if (b.z > b.x && b.w > b.y) {
                    // The same triangle is drawn for each band and the scissor cuts it down, so
                    // bands and smoothed area together write each pixel once.
                    glScissor(b.x, b.y, b.z - b.x, b.w - b.y);
                    glDrawArrays(GL_TRIANGLES, 0, 3);
                }
        }
        if (area.z > area.x && area.w > area.y) {
            glScissor(area.x, area.y, area.z - area.x, area.w - area.y);
            glUseProgram(smooth_.id);
            glUniform1i(smooth_["uFrame"], 0);
            glUniform1f(smooth_["uAlpha"], alpha);
            glUniform1i(smooth_["uMarkedOnly"], overStage ? 1 : 0);
            glUniform2f(smooth_["uTexel"], 1.0f / static_cast<float>(size_.x),
                        1.0f / static_cast<float>(size_.y));
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        glBindVertexArray(0);
        glDisable(GL_SCISSOR_TEST);
    }

    // Projects a point to clip space into (lo, hi) in normalised device coordinates; false (and
    // the whole view) when it lies behind the camera.
    static bool AddClipPoint(const glm::vec4& p, glm::vec2& lo, glm::vec2& hi) {
        // Dividing by a w near zero gives useless numbers, and a point behind the camera would
        // come out mirrored. The whole view is taken instead, more than needed but not too little;
        // callers stop at the first false, as further points could not widen the clamped result.
        if (p.w <= 1e-4f) {
            lo = glm::vec2(-1.0f);
            hi = glm::vec2(1.0f);
            return false;
        }
        const glm::vec2 ndc = glm::vec2(p) / p.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
        return true;
    }

    // Widens the frame's mesh area by a part of the current camera's view (device coordinates).
    void AddViewArea(glm::vec2 lo, glm::vec2 hi) {
        // Cuts off what lies outside the view. If no point was added, lo and hi are the extreme
        // floats, which the clamp makes 1 and -1, and the test returns. Otherwise the range is
        // rounded outwards to whole pixels: x from -0.5 to 0.5 in a view 800 wide starting at 0
        // gives 200 to 600.
        lo = glm::clamp(lo, -1.0f, 1.0f);
        hi = glm::clamp(hi, -1.0f, 1.0f);
        if (hi.x < lo.x || hi.y < lo.y) return;
        const glm::ivec4& view = cameraScissor_;
        const glm::vec2 origin(view.x, view.y), extent(view.z, view.w);
        edgesMin_ =
            glm::min(edgesMin_, glm::ivec2(glm::floor(origin + (lo * 0.5f + 0.5f) * extent)));
        edgesMax_ =
            glm::max(edgesMax_, glm::ivec2(glm::ceil(origin + (hi * 0.5f + 0.5f) * extent)));
    }

    // Widens the frame's mesh area (window pixels) by a mesh's bounds as the camera sees them.
    void AddEdges(const MeshDraw& d, const glm::mat4& viewProjection) {
        // Projects the eight corners of the bounding box instead of the vertices. The bits of i
        // choose the sides: i = 5 (binary 101) is +x, -y, +z. A box with a corner behind the
        // camera counts as the whole view.
        const glm::mat4 toClip = viewProjection * d.model;
        const glm::vec3 c = d.mesh->bounds.center, e = d.mesh->bounds.extents;
        glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner =
                c + e * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            if (!AddClipPoint(toClip * glm::vec4(corner, 1.0f), lo, hi)) break;
        }
        AddViewArea(lo, hi);
    }

    // A camera's area of the window: x, y, width, height.
    static glm::ivec4 CameraRect(const Camera& camera) {
        // The casts cut off fractions, so 10.7 becomes 10. Width and height are held to at least
        // 1, which keeps the rectangle usable for a camera squeezed to nothing.
        const glm::vec4 r = camera.pixelRect();
        return {static_cast<GLint>(r.x), static_cast<GLint>(r.y),
                std::max(1, static_cast<GLsizei>(r.z)), std::max(1, static_cast<GLsizei>(r.w))};
    }

    // ---- targets ----

    void FreeTargets() {
        // Works for whichever set of targets was made, since ids at 0 are ignored. The ids are
        // zeroed because other methods take a non-zero sceneFbo_ or resolveFbo_ to mean that the
        // target exists. drawFbo_ keeps its old id until MakeTargets sets it again.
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
        FreeStageTargets();
    }

    void MakeTargets(glm::ivec2 size) {
        // This drops the stage picture too, so a new screen size leads to a new stage.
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
        // Three set-ups come out of this: multisampled colour and depth beside the plain
        // resolveFbo_; resolveFbo_ with a depth of its own; or, with smoothEdges, a scene target
        // that has the depth and a resolveFbo_ with colour alone. drawFbo_ names the one that
        // takes the 3D.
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
                // SmoothEdges samples this texture. GL's default minifying filter expects mipmaps,
                // which it has none of, and without another filter it would count as incomplete
                // and not show the scene.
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
            // The depth joins whichever framebuffer was bound last: the scene target if one was
            // made, else resolveFbo_.
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      resolveDepth_);
        }
        // Looks at the framebuffer still bound, which is drawFbo_ in each of the set-ups. A
        // failure is logged and the renderer carries on.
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

    // Returns the card's copy of a mesh, sending it again when the mesh's version has changed. The
    // reference stays good while other meshes are added, as unordered_map does not move its
    // elements, and ends when CollectUnused erases the entry. An upload leaves no vertex array
    // bound, so callers bind theirs afterwards.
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
            // Normals, colours and uvs may be fewer than the positions; missing ones become an
            // upward normal, white and (0, 0).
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
        // Position, normal, colour and uv take 3 + 3 + 4 + 2 = 12 floats, so they start at floats
        // 0, 3, 6 and 10; the call below turns these into bytes.
        const int sizes[4] = {3, 3, 4, 2}, offsets[4] = {0, 3, 6, 10};
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                  (void*)(static_cast<size_t>(offsets[a]) * sizeof(float)));
        }
        // Indices past the vertex arrays would read out of bounds; such a mesh draws nothing.
        const bool sound = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                       [&](uint32_t i) { return i < mesh.positions.size(); });
        // The element buffer's binding is part of the vertex array, so it has to be made while
        // g.vao is bound; DrawMesh binds just the vertex array and relies on it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>((sound ? mesh.indices.size() : 0) * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        g.indexCount = sound ? static_cast<GLsizei>(mesh.indices.size()) : 0;
        // Set for an unsound mesh as well, so it is checked and logged once per version and not in
        // each frame.
        g.version = mesh.version();
        if (!sound) Log::Error("A mesh has indices past its vertices; it is not drawn");
        return g;
    }

    // Gives the texture to draw a path with, uploading it if it is new or its version has changed;
    // without a picture it is the white texel. An upload changes the binding of the active texture
    // unit, so callers bind the returned texture themselves.
    GLuint Texture(const std::string& path) {
        if (path.empty()) return white_;
        const Picture* picture = Pictures::Shared().Painted(path);
        if (!picture) {
            // insert tells whether the path is new to missing_, so each missing path is reported
            // once.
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
        // Stops at the first alpha below 255. It has to run before ReleasePixels, after which
        // there may be no pixels left to look at.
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
        if (stageFbo_ && frame_ - stageUsed_ > KeepUnusedFrames) FreeStageTargets();
        // erase gives back the next element, so the iterator moves on in the other branch alone;
        // stepping on from an erased element would use an invalid iterator.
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

    // Which of a camera's drawings a pass draws: all, the still ones (into the stage picture) or
    // the others (over it, with no clearing: the stage picture is under them).
    enum class Pass { All, Still, Moving };
    // A still drawing passes for All and Still, a moving one for All and Moving, so a Still pass
    // and a Moving pass together draw each drawing once.
    static bool InPass(bool still, Pass pass) {
        return pass == Pass::All || still == (pass == Pass::Still);
    }

    // Draws one camera's gathered scene into the framebuffer its caller has bound. Solid meshes
    // come first to fill the depth that hides see-through drawings behind them; those follow in
    // the order of scene.seeThrough. The depth and scissor tests are off again at the end.
    void DrawCamera(World& world, const Camera& camera, const FrameScene& scene, Pass pass) {
        const glm::ivec4 rect = CameraRect(camera);
        const GLint x = rect.x, y = rect.y;
        const GLsizei w = rect.z, h = rect.w;
        glViewport(x, y, w, h);
        // The viewport does not limit glClear, but the scissor does: a camera on a part of the
        // screen clears just its own part.
        glScissor(x, y, w, h);
        cameraScissor_ = {x, y, w, h};
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        const bool clears = pass != Pass::Moving;
        if (clears && camera.clearFlags == Camera::ClearFlags::SolidColor) {
            const glm::vec4 c = camera.backgroundColor;
            // Alpha is 1 whatever backgroundColor says, so over a stage picture the pixels that a
            // later camera clears count as drawn and take part in the smoothing.
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (clears && camera.clearFlags == Camera::ClearFlags::DepthOnly) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        UseMeshProgram(world, camera, scene, viewProjection);
        for (const MeshDraw& d : scene.solidMeshes)
            if (InPass(d.still, pass)) DrawMesh(d);
        // The area serves the smoothing pass, so without a scene target it is not gathered here.
        // Meshes that MovingArea has already added may come again, which changes nothing, as the
        // area just widens to hold them.
        if (sceneFbo_) {
            for (const MeshDraw& d : scene.solidMeshes)
                if (InPass(d.still, pass)) AddEdges(d, viewProjection);
            for (const MeshDraw& d : scene.seeThroughMeshes)
                if (InPass(d.still, pass)) AddEdges(d, viewProjection);
        }

        // See-through drawings: blended, tested against the depth but not writing it.
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        // The vertices of the whole scene are sent whatever the pass, because firstVertex counts
        // from the start of this buffer.
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(scene.flatVertices.size() * sizeof(FlatVertex)),
                     scene.flatVertices.data(), GL_STREAM_DRAW);
        int bound = 0;  // 1 mesh program, 2 flat program
        // The drawing order may not be changed to group programs, so bound notes which one is in
        // use and switches when the kind of drawing changes. A switch to flat drawings also binds
        // flatVao_ again, since DrawMesh binds the mesh's own.
        for (const SeeThrough& s : scene.seeThrough) {
            if (!InPass(s.still, pass)) continue;
            if (s.kind == SeeThrough::Kind::Mesh) {
                if (bound != 1) UseMeshProgram(world, camera, scene, viewProjection);
                bound = 1;
                // Alpha builds up towards 1 here, so see-through meshes, unlike flat drawings,
                // mark their pixels for smoothing over the stage picture.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
                DrawMesh(scene.seeThroughMeshes[static_cast<size_t>(s.meshIndex)]);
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
            // Flat drawings leave the frame's alpha alone: their pictures have soft edges, so
            // they do not mark pixels for smoothing over the stage picture.
            if (s.additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, Texture(s.picture));
            glUniform1i(flat_["uRoundDots"], s.roundDots ? 1 : 0);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(s.firstVertex),
                         static_cast<GLsizei>(s.vertexCount));
            // A quad is two triangles of three vertices each, so 12 vertices of quads count as 4
            // triangles and 2 sprites.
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

    // Sets what is the same for all of a camera's meshes; DrawMesh sets the rest and needs this
    // program in use. The light directions are negated to point towards the light. They must not
    // be zero vectors, which normalize cannot handle.
    void UseMeshProgram(World& world, const Camera& camera, const FrameScene& scene,
                        const glm::mat4& viewProjection) {
        const Lighting& l = Lighting::Of(world);
        glUseProgram(mesh_.id);
        glUniformMatrix4fv(mesh_["uViewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
        SetVec3(mesh_["uCamera"], scene.cameraPosition);
        SetVec3(mesh_["uViewForward"], scene.forward);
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
        // The inverse transpose keeps normals at right angles to surfaces that are scaled
        // unevenly: with scale (2, 1, 1) a normal's x part is halved, not doubled.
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
        // Bound after Upload, which may have left no vertex array bound.
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        // The camera's own area comes back, so one mesh's mask does not cut the next mesh.
        if (m.interfaceMasked)
            glScissor(cameraScissor_.x, cameraScissor_.y, cameraScissor_.z, cameraScissor_.w);
        ++stats_.meshes;
        stats_.triangles += g.indexCount / 3;
    }

    // The camera's area cut down to an interface mask (window pixels, origin bottom left).
    void MaskScissor(const ClipRect& clip) {
        const glm::ivec4& c = cameraScissor_;
        // Rounds outwards, so pixels the mask covers in part are kept. For a camera at (0, 0, 800,
        // 600) and a mask from x 10.4 to 200.2 the columns run from 10 to 201, 191 wide. The
        // default ClipRect of -1e9 to 1e9 fits an int and leaves the camera's area as it is. A
        // mask outside the area gives size 0, as GL refuses a negative size.
        const int x0 = std::max(c.x, static_cast<int>(std::floor(clip.min.x)));
        const int y0 = std::max(c.y, static_cast<int>(std::floor(clip.min.y)));
        const int x1 = std::min(c.x + c.z, static_cast<int>(std::ceil(clip.max.x)));
        const int y1 = std::min(c.y + c.w, static_cast<int>(std::ceil(clip.max.y)));
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    }

    // ---- interface lists ----

    void DrawOverlay(const DrawList2D& list) {
        // Turns the commands into triangles first and draws them afterwards from one buffer.
        // AddQuad may upload pictures, which changes the active texture unit's binding, so it has
        // to run before unit 1 is chosen for the atlas.
        overlayVertices_.clear();
        batches_.clear();
        for (const DrawList2D::Command& c : list.commands()) {
            ++stats_.overlayCommands;
            if (c.isText)
                AddText(c.text);
            else
                AddQuad(c.quad);
        }
        // Returning ahead of TakeDirtyRows leaves changed atlas rows waiting for the next list
        // that does draw something.
        if (overlayVertices_.empty()) return;
        // Taken after the text was laid out, so rows changed by then reach the card before glyphs
        // are drawn from them. hi is one past the last row: lo 10 and hi 14 send 4 rows, starting
        // 10 * Size bytes into the atlas.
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
        // Batches are drawn in list order, because later shapes cover earlier ones. An opaque
        // batch changes program, sampler and blending for its one draw and puts them back, so the
        // next batch finds the overlay's state.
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

    // A run of overlayVertices_ drawn with one call: count vertices starting at first, sharing a
    // picture texture and a way of blending.
    struct Batch {
        GLuint texture;
        size_t first, count;
        bool opaque;  // covers what is under it whole: drawn without blending
    };

    // Adds a rectangle as triangles (0, 1, 2) and (0, 2, 3), so the corners must be given going
    // round it. It joins the last batch if texture and opacity match; an earlier batch with the
    // same texture is not searched for, as that would change the drawing order.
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
            // The corner is turned counter-clockwise for its position, while local keeps the
            // offset before the turn. outer may exceed half to leave room for soft edges or a
            // shadow, and uv then runs on past the picture's range: with half 50 and outer 51, t
            // at the right side is 51 / 50 * 0.5 + 0.5 = 1.01. The lower limit of 1e-4 prevents a
            // division by zero.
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
        // Quad and clip must both cover the frame to its last pixel. In an 800 by 600 frame a quad
        // from (0, 0) to (800, 600) passes, and one that ends at x 799.5 does not.
        const glm::vec2 size(size_);
        if (q.min.x > 0.0f || q.min.y > 0.0f || q.max.x < size.x || q.max.y < size.y) return false;
        if (clip.x > 0.0f || clip.y > 0.0f || clip.z < size.x || clip.w < size.y) return false;
        // Called for its effect: the upload is what works out opaque. A path with no picture gets
        // the white texel and may have no entry in pictures_, so the entry is searched for and not
        // assumed.
        Texture(q.picture);
        const auto it = pictures_.find(q.picture);
        return it != pictures_.end() && it->second.opaque;
    }

    // Adds the shadow first, so that it lies under the quad. A rectangle without width or height,
    // or with min beyond max, adds nothing.
    void AddQuad(const QuadCommand& q) {
        const glm::vec2 half = (q.max - q.min) * 0.5f;
        if (half.x <= 0.0f || half.y <= 0.0f) return;
        const glm::vec2 centre = (q.min + q.max) * 0.5f;
        const glm::vec4 clip = Clip(q.clip);
        if (q.shadow > 0.0f && q.shadowColor.a > 0.0f) {
            // The shadow's alpha is multiplied by the quad's, so both fade together. It lies 0.35
            // of its size lower, as y points up, and its rectangle reaches 1.2 times its size
            // beyond each side: for a shadow of 10 pixels, 3.5 lower and 12 beyond.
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
        // With a fill method, an amount of 0 or less shows nothing of the quad; without one the
        // amount does not matter here.
        if (fill > 0.0f && q.fillAmount <= 0.0f) return;
        // The rectangle is one pixel larger on each side than the quad, which leaves room for its
        // smoothed edge.
        EmitRect(Texture(q.picture), centre, half, half + 1.0f, q.rotationDegrees, q.uv, q.color,
                 {q.cornerRadius, 0.0f, fill, std::clamp(q.fillAmount, 0.0f, 1.0f)}, clip,
                 glm::vec4(0.0f), IsOpaqueBackdrop(q, clip));
    }

    void AddText(const TextCommand& t) {
        // Empty or fully transparent text adds nothing, and neither does text whose font is not
        // loaded.
        if (t.text.empty() || t.color.a <= 0.0f || !text::Font::Get(t.bold).loaded()) return;
        const glm::vec4 clip = Clip(t.clip);
        const float scale = t.fontSize / GlyphAtlas::BaseEm;  // window pixels per atlas pixel
        for (const text::PlacedGlyph& g : text::Layout(t)) {
            const GlyphAtlas::Entry& e = GlyphAtlas::Shared().Get(g.codepoint, t.bold);
            if (!e.valid) continue;
            // An entry's offset and size are fractions of the font size, so the products are
            // pixels. As y points up, the lower corners lie at topLeft.y - size.y; they take the
            // atlas coordinate uv.w and the upper ones uv.y.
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
    // Counts Draw calls, starting at 1; the age of meshes, pictures and the stage picture is
    // measured with it.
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
    std::vector<FrameScene> scenes_;  // each camera's, this frame
    GLuint stageFbo_ = 0, stageColor_ = 0, stageDepth_ = 0;
    bool stageValid_ = false, keepStage_ = true;
    uint64_t stageSignature_ = 0, stageUsed_ = 0;
    // Kept as members so their storage is reused from list to list; DrawOverlay empties both
    // before filling them.
    std::vector<OverlayVertexData> overlayVertices_;
    std::vector<Batch> batches_;
};

}  // namespace

// When Init fails, leaving the function destroys the half-built renderer and with it the GL
// objects made so far, so the context must still be current at that point.
std::unique_ptr<GLRenderer> GLRenderer::Create(const GLOptions& options, std::string& why) {
    auto renderer = std::make_unique<GLRendererImpl>(options);
    if (!renderer->Init(why)) return nullptr;
    return renderer;
}

}  // namespace engine::render
