#pragma once
// The GPU side of the engine's textures, render textures and meshes.
//
// Owns: the GL objects made for each texture, render texture and mesh (hung off
// their deviceData, so they live as long as the engine object does) and the
// built-in textures: white (no texture), magenta (a picture that is missing or
// cannot be decoded) and the soft dot particles are drawn with by default.
// Promises: texture ids are never 0; a mesh edited at run time is uploaded again
// on its next use; a small mesh keeps a CPU copy of its interleaved vertices for
// merging; GPU objects that outlive the cache (and so its GL context) free nothing.
// Needs the GL context current from construction to destruction.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;
class RenderTexture;
class Texture;

class GlResourceCache {
public:
    // Meshes of at most this many vertices keep their vertices on the CPU too.
    static constexpr size_t kCpuCopyVertexLimit = 64;

    // A mesh as the GPU holds it: vertices at the layout's attributes 0-3 and the
    // instance attributes switched on (their buffer is bound when drawing).
    struct GpuMesh {
        std::weak_ptr<int> life;
        const GlResourceCache* owner = nullptr;
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        uint64_t version = 0;
        std::vector<float> vertices;  // small meshes only: the interleaved vertices
        ~GpuMesh();
    };

    GlResourceCache();
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    // The texture to sample for `texture`: white for none, magenta when it cannot be had.
    GLuint TextureId(Texture* texture);
    // The framebuffer that draws into `rt` (0 when it cannot be made). Making one
    // leaves the draw framebuffer binding as it was.
    GLuint TargetFramebuffer(RenderTexture* rt);
    // Null for a mesh without triangles.
    const GpuMesh* MeshBuffers(const Mesh* mesh);

    GLuint white() const { return white_; }
    GLuint magenta() const { return magenta_; }
    GLuint dot() const { return dot_; }

    static GLuint MakeTexture(int width, int height, const uint8_t* rgba, bool mipmaps, bool repeat, bool nearest);

private:
    struct GpuTexture;
    GpuTexture* RenderTarget(RenderTexture* rt);

    std::shared_ptr<int> life_;  // GPU objects outliving the cache see it expire and free nothing
    GLuint white_ = 0, magenta_ = 0, dot_ = 0;
};

}  // namespace engine
