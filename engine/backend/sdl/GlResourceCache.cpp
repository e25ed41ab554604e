/*
 * Makes the GL objects behind textures, render textures and meshes the first time each is asked
 * for, and parks the record in that object's deviceData. A later request reuses the record only if
 * this same cache made it, the cache is still alive and, for a render texture or a mesh, the size
 * or version still matches; otherwise a fresh record replaces it. Failures are recorded too, so a
 * bad picture or target is not tried again on each draw. Building any of these changes GL
 * bindings.
 */
#include "engine/backend/sdl/GlResourceCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/sdl/GlVertexLayout.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace engine {

// GPU objects hang off the engine's textures and meshes and may outlive the
// cache (the shared primitives live for the whole program): they free
// themselves only while the cache that made them, and so its context, is alive.
struct GlResourceCache::GpuTexture {
    // Weak, so a record never keeps the token alive itself. It is tested along with owner, because
    // a new cache could be created at a dead one's address.
    std::weak_ptr<int> life;
    const GlResourceCache* owner = nullptr;
    // Zero means not made: a picture leaves fbo and depth at 0, and a stored record whose texture
    // is 0 is a decode that failed.
    GLuint texture = 0, fbo = 0, depth = 0;
    int width = 0, height = 0;
    ~GpuTexture() {
        // With the cache gone, these names may belong to a dead context, or to other objects in a
        // newer one.
        if (life.expired()) return;
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (depth) glDeleteRenderbuffers(1, &depth);
        if (texture) glDeleteTextures(1, &texture);
    }
};

GlResourceCache::GpuMesh::~GpuMesh() {
    if (life.expired()) return;
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ebo) glDeleteBuffers(1, &ebo);
}

GlResourceCache::GlResourceCache() : life_(std::make_shared<int>(0)) {
    const uint8_t white[4] = {255, 255, 255, 255};
    const uint8_t magenta[4] = {255, 0, 255, 255};
    white_ = MakeTexture(1, 1, white, false, true, true);
    magenta_ = MakeTexture(1, 1, magenta, false, true, true);
    // The default particle: a soft round dot.
    constexpr int kDot = 64;
    // Four bytes a pixel, 64 * 64 * 4 = 16384 in all.
    std::vector<uint8_t> dot(kDot * kDot * 4);
    for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
            // Pixel centres mapped to -1..1: x = 0 gives -0.984 and x = 63 gives 0.984, so the dot
            // is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2 - 1,
                        dy = (static_cast<float>(y) + 0.5f) / kDot * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            uint8_t* p = &dot[static_cast<size_t>((y * kDot + x) * 4)];
            // White even where alpha is 0, so filtering and mipmaps blend in no dark rim.
            p[0] = p[1] = p[2] = 255;
            // A smoothstep of the falloff, flat at the centre and at the rim: a = 0.5 gives 0.5 *
            // 255 = 127.5, stored as 128. It stays within 0..1, so the byte cannot overflow.
            p[3] = static_cast<uint8_t>(std::lround(a * a * (3 - 2 * a) * 255));
        }
    dot_ = MakeTexture(kDot, kDot, dot.data(), true, false, false);
}

GlResourceCache::~GlResourceCache() {
    // The built-in textures are bare ids with no record to free them, so they are deleted by hand.
    for (GLuint t : {white_, magenta_, dot_})
        if (t) glDeleteTextures(1, &t);
    life_.reset();
}

// Expects tightly packed RGBA rows, bottom row first, and leaves the new texture bound to the
// active unit.
GLuint GlResourceCache::MakeTexture(int width, int height, const uint8_t* rgba, bool mipmaps, bool repeat,
                                    bool nearest) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    // Nearest wins over mipmaps: a point-filtered texture gets none even when they are asked for.
    if (mipmaps && !nearest) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter needs mipmaps; left in place, a texture with only level 0
        // would be incomplete and not sample properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    }
    return t;
}

GLuint GlResourceCache::TextureId(Texture* texture) {
    if (!texture) return white_;
    if (texture->IsRenderTexture()) {
        GpuTexture* rt = RenderTarget(static_cast<RenderTexture*>(texture));
        return rt ? rt->texture : magenta_;
    }
    if (texture->IsMissing()) return magenta_;
    auto* gpu = static_cast<GpuTexture*>(texture->deviceData.get());
    // A live record without a texture remembers a failed decode and answers magenta without
    // touching the file again.
    if (gpu && gpu->owner == this && !gpu->life.expired()) return gpu->texture ? gpu->texture : magenta_;

    auto made = std::make_shared<GpuTexture>();
    made->life = life_;
    made->owner = this;
    // The pixels come from the picture's file (or its bytes, for in-memory resources).
    Resources& res = Resources::Get();
    SDL_Surface* loaded = nullptr;
    if (auto file = res.FindFile(texture->path(), Resources::Kind::Texture)) {
        loaded = IMG_Load(file->string().c_str());
    } else if (auto bytes = res.LoadBytes(texture->path(), Resources::Kind::Texture)) {
        // The stream reads the bytes in place, so decoding must finish while they are in scope.
        // The 1 passed to the loader makes it close the stream.
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())))
            loaded = IMG_Load_RW(rw, 1);
    }
    // RGBA32 means the bytes R, G, B, A in memory on any endianness, which is what GL_RGBA with
    // unsigned bytes reads.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (rgba && rgba->w > 0 && rgba->h > 0 && SDL_LockSurface(rgba) == 0) {
        // GL's rows run from the bottom; a picture's from the top.
        const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
        std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(rgba->h));
        // Copied row by row because the surface's pitch may be wider than its pixels. With a
        // height of 3, source row 0 lands in row 2 and row 2 in row 0.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&pixels[static_cast<size_t>(rgba->h - 1 - y) * rowBytes],
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch, rowBytes);
        SDL_UnlockSurface(rgba);
        // Filter and wrap modes are read only at upload; changing them later does not affect a
        // live record.
        const bool nearest = texture->filterMode == Texture::FilterMode::Point;
        const bool repeat = texture->wrapMode == Texture::WrapMode::Repeat;
        made->texture = MakeTexture(rgba->w, rgba->h, pixels.data(), true, repeat, nearest);
        made->width = rgba->w;
        made->height = rgba->h;
    } else {
        Log::Once(LogLevel::Warning, "gltexture:" + texture->path(),
                  Log::Concat("texture \"", texture->path(), "\" cannot be decoded: ", IMG_GetError()));
    }
    if (rgba) SDL_FreeSurface(rgba);
    // Stored on failure as well, which is what stops the decode from being repeated.
    texture->deviceData = made;
    return made->texture ? made->texture : magenta_;
}

// 0 is also GL's name for the default framebuffer, so a caller must test for it before binding.
GLuint GlResourceCache::TargetFramebuffer(RenderTexture* rt) {
    const GpuTexture* gpu = RenderTarget(rt);
    return gpu ? gpu->fbo : 0;
}

GlResourceCache::GpuTexture* GlResourceCache::RenderTarget(RenderTexture* rt) {
    if (!rt) return nullptr;
    auto* gpu = static_cast<GpuTexture*>(rt->deviceData.get());
    // A changed size fails this test and rebuilds the target. A record that matches but has no fbo
    // is an earlier failure, and stays null until the size changes.
    if (gpu && gpu->owner == this && !gpu->life.expired() && gpu->width == rt->width() && gpu->height == rt->height())
        return gpu->fbo ? gpu : nullptr;
    GLint bound = 0;  // a render texture first sampled in the middle of a pass keeps that pass's target
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    auto made = std::make_shared<GpuTexture>();
    made->life = life_;
    made->owner = this;
    made->width = rt->width();
    made->height = rt->height();
    glGenTextures(1, &made->texture);
    glBindTexture(GL_TEXTURE_2D, made->texture);
    // Storage only: the contents are undefined until something clears or draws into it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, made->width, made->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &made->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, made->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made->texture, 0);
    if (rt->depth() > 0) {
        glGenRenderbuffers(1, &made->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, made->depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, made->width, made->height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, made->depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Once(LogLevel::Warning, "glrt", "GL renderer: a render texture target is incomplete");
        // Only the framebuffer goes now; the colour texture and depth buffer stay in the record
        // and are freed with it.
        glDeleteFramebuffers(1, &made->fbo);
        made->fbo = 0;
    }
    // This target sets the read binding too, so code reading from another framebuffer must bind
    // that again.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    rt->deviceData = made;
    return made->fbo ? made.get() : nullptr;
}

// The pointer belongs to the mesh's deviceData: use it at once and do not keep it, since a later
// call after an edit replaces the record.
const GlResourceCache::GpuMesh* GlResourceCache::MeshBuffers(const Mesh* mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    auto* gpu = static_cast<GpuMesh*>(mesh->deviceData.get());
    if (gpu && gpu->owner == this && !gpu->life.expired() && gpu->version == mesh->version()) return gpu;
    // A mesh edited at run time is uploaded again; its old buffers go with the old object.
    auto made = std::make_shared<GpuMesh>();
    made->life = life_;
    made->owner = this;
    made->version = mesh->version();
    constexpr size_t kFloats = GlVertexLayout::kVertexFloats;
    const size_t n = mesh->vertices.size();
    std::vector<float> data(n * kFloats);
    for (size_t i = 0; i < n; ++i) {
        float* v = &data[i * kFloats];
        const Vector3 p = mesh->vertices[i];
        // Normals, uv and colours may be shorter than the vertices; the rest get an up normal,
        // zero uv and white.
        const Vector3 nr = i < mesh->normals.size() ? mesh->normals[i] : Vector3{0, 1, 0};
        const Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2{0, 0};
        const Color c = i < mesh->colors.size() ? mesh->colors[i] : Color::White();
        // 3 + 3 + 2 + 4 = 12 floats, in the order the layout's vertex pointers must describe.
        const float all[kFloats] = {p.x, p.y, p.z, nr.x, nr.y, nr.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(all, all + kFloats, v);
    }
    glGenVertexArrays(1, &made->vao);
    glGenBuffers(1, &made->vbo);
    glGenBuffers(1, &made->ebo);
    // Bound first, because the vertex array records the attribute pointers and the index buffer
    // set below.
    glBindVertexArray(made->vao);
    glBindBuffer(GL_ARRAY_BUFFER, made->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // Each pointer captures the array buffer bound at this moment, so vbo must still be bound.
    GlVertexLayout::SetVertexPointers();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    GlVertexLayout::EnableInstanceAttributes();
    // Unbound so that a later index buffer binding elsewhere does not overwrite the one recorded
    // here.
    glBindVertexArray(0);
    made->indexCount = static_cast<GLsizei>(mesh->indices.size());
    // Moved only after the upload has read it. 64 vertices still keep their copy; with 65 the list
    // stays empty, which tells the two kinds apart.
    if (n <= kCpuCopyVertexLimit) made->vertices = std::move(data);
    mesh->deviceData = made;
    return made.get();
}

}  // namespace engine
