#pragma once
// Coloured, textured triangles gathered on the CPU and drawn in as few calls as
// the order allows: one call per run of equal texture and blending. Sprites,
// particles, trails, the UI and the advert screen all go through it.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/core/Math.h"

namespace engine {

class GlQuadBatch {
public:
    struct Vertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };
    enum class Blend { Alpha, Additive };

    GlQuadBatch() = default;
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    bool Init(std::string& error);
    // Starts drawing with this view-projection (flushes what was pending).
    void Begin(const Matrix4& viewProjection);
    void SetTexture(GLuint texture);
    void SetBlend(Blend blend);
    // Corners in order around the quad.
    void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void Flush();

    int drawCalls = 0;
    int64_t vertices = 0;

private:
    void Apply();
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> pending_;
    Matrix4 viewProjection_{1.0f};
    GLuint texture_ = 0;
    Blend blend_ = Blend::Alpha;
    bool dirty_ = true;
};

}  // namespace engine
