/*
 * Collects triangles in one vertex list and draws them when the matrix, texture or blending
 * changes, or when Flush is called. Pending vertices carry none of that state themselves, so each
 * setter flushes before it stores a new value. Init must succeed before anything is drawn, and a
 * caller that changes GL state such as the scissor has to flush first.
 */
#include "engine/backend/sdl/GlQuadBatch.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)";
}  // namespace

GlQuadBatch::~GlQuadBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlQuadBatch::Init(std::string& error) {
    if (!program_.Build("batch", kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    // The pointer arguments are byte offsets into the buffer bound at the time of the call, and
    // the vertex array records them, so Flush only has to bind vao_.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    // Room for 4096 quads at six vertices each.
    pending_.reserve(6 * 4096);
    return true;
}

void GlQuadBatch::Begin(const Matrix4& viewProjection) {
    Flush();
    viewProjection_ = viewProjection;
    dirty_ = true;
}

void GlQuadBatch::SetTexture(GLuint texture) {
    // Setting the same texture again keeps the run going, so neighbouring quads share one draw
    // call.
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

void GlQuadBatch::SetBlend(Blend blend) {
    if (blend == blend_) return;
    Flush();
    blend_ = blend;
}

void GlQuadBatch::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Split along the a-c diagonal into a, b, c and a, c, d, which keeps both halves winding the
    // same way.
    pending_.insert(pending_.end(), {a, b, c, a, c, d});
}

void GlQuadBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    pending_.insert(pending_.end(), {a, b, c});
}

void GlQuadBatch::Apply() {
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform1i(program_.Uniform("uTex"), 0);
    dirty_ = false;
}

void GlQuadBatch::Flush() {
    // An empty flush leaves GL state and the counters alone.
    if (pending_.empty()) return;
    // Other draws may have changed the program in between, so it is set every flush.
    Apply();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glEnable(GL_BLEND);
    // Additive drawing leaves the target's alpha as it was. Alpha blending accumulates coverage:
    // 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    if (blend_ == Blend::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Fresh storage of just this draw's size: the driver never waits for the last draw,
    // and a run of a few glyphs does not pay for the particle burst before it (a
    // software renderer allocates, and the kernel zeroes, every byte asked for).
    const size_t bytes = pending_.size() * sizeof(Vertex);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), pending_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pending_.size()));
    glBindVertexArray(0);
    ++drawCalls;
    vertices += static_cast<int64_t>(pending_.size());
    pending_.clear();
}

}  // namespace engine
