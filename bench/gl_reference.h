// The trivial GL program the game's frame is measured against: 3,000 triangles (a grid that
// covers the screen once) in one draw call with the plainest shader, drawn into a frame of the
// game's size and sampling and resolved, as the game's renderer does. Desktop GL 3.3 core.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

namespace bench {

class GLReference {
public:
    GLReference(int width, int height, int samples) : width_(width), height_(height) {
        // Maps positions from -1..1 to 0..1 for the colour: the corner (-1, -1) gets uv (0, 0).
        const char* vertex =
            "#version 330 core\nlayout(location = 0) in vec2 p;\nout vec2 uv;\n"
            "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.5, 1.0); }\n";
        const char* fragment =
            "#version 330 core\nin vec2 uv;\nout vec4 color;\n"
            "void main() { color = vec4(uv, 0.4, 1.0); }\n";
        program_ = glCreateProgram();
        for (auto [type, text] :
             {std::pair{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}}) {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            glAttachShader(program_, shader);
            // Only marks the shader for deletion: it stays alive while attached to the program and
            // goes with it.
            glDeleteShader(shader);
        }
        glLinkProgram(program_);

        std::vector<float> points;  // 50 x 30 cells, two triangles each
        const int columns = 30, rows = 50;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                // Column 0 starts at -1 and column 29 ends at -1 + 60/30 = 1. A cell's right edge
                // uses the same expression as its neighbour's left, so no gaps open between cells.
                const float x0 = -1 + 2.0f * float(x) / columns,
                            x1 = -1 + 2.0f * float(x + 1) / columns;
                const float y0 = -1 + 2.0f * float(y) / rows, y1 = -1 + 2.0f * float(y + 1) / rows;
                points.insert(points.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
            }
        // Two floats per vertex: 1,500 cells of 12 floats make 18,000, so 9,000 vertices.
        vertices_ = GLsizei(points.size() / 2);
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(points.size() * sizeof(float)), points.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Records the buffer bound at this moment in the vertex array, so Frame needs to bind only
        // vao_. Stride 0 means tightly packed pairs.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindVertexArray(0);

        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        // Depth takes the same sample count as colour; attachments with differing counts would
        // leave the framebuffer incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
        glGenFramebuffers(1, &drawFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  buffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  buffers_[1]);
        glGenTextures(1, &resolved_);
        glBindTexture(GL_TEXTURE_2D, resolved_);
        // Null data allocates storage without an upload; the resolve fills it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolved_, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~GLReference() {
        glDeleteFramebuffers(1, &drawFbo_);
        glDeleteFramebuffers(1, &resolveFbo_);
        glDeleteRenderbuffers(2, buffers_);
        glDeleteTextures(1, &resolved_);
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(program_);
    }

    void Frame() const {
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glViewport(0, 0, width_, height_);
        glEnable(GL_DEPTH_TEST);
        glClearColor(0.02f, 0.02f, 0.03f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program_);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, vertices_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // Blitting from multisampled to single-sampled storage merges the samples; source and
        // destination rectangles must match in size for this.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Blocks until the GPU has finished, so a timer around Frame covers the drawing itself and
        // not just queuing the commands.
        glFinish();
    }

private:
    int width_, height_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, drawFbo_ = 0, resolveFbo_ = 0, resolved_ = 0;
    // Colour at index 0, depth at index 1.
    GLuint buffers_[2] = {0, 0};
    GLsizei vertices_ = 0;
};

}  // namespace bench
