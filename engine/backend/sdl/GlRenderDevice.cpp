#include "engine/backend/sdl/GlRenderDevice.h"

#include "engine/backend/sdl/GlPrimitiveLod.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"

namespace engine {

// GPU objects hang off the engine's textures and meshes (their deviceData) and
// may outlive this device (the shared primitives live for the whole program):
// they free themselves only while the device that made them, and so its
// context, is alive.
struct GlRenderDevice::GpuTexture {
    std::weak_ptr<int> life;
    const GlRenderDevice* owner = nullptr;
    GLuint texture = 0, fbo = 0, depth = 0;
    int width = 0, height = 0;
    ~GpuTexture() {
        if (life.expired()) return;
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (depth) glDeleteRenderbuffers(1, &depth);
        if (texture) glDeleteTextures(1, &texture);
    }
};

struct GlRenderDevice::GpuMesh {
    std::weak_ptr<int> life;
    const GlRenderDevice* owner = nullptr;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    std::vector<float> vertices;  // small meshes only: the interleaved vertices, for merging
    ~GpuMesh() {
        if (life.expired()) return;
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ebo) glDeleteBuffers(1, &ebo);
    }
};

namespace {

constexpr int kInstanceFloats = 28;  // model matrix, normal matrix (3 columns), receive-shadow flag
constexpr GLuint kInstanceAttrib = 4;

// One source, compiled per need: LIT (the sun and the ambient colour, per
// vertex), TEXTURED (the main texture) and SHADOWS (the sun's shadow map, per
// fragment). Software renderers pay for every varying and every texture
// fetch, so a variant carries only what it uses.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef MERGED
uniform float uReceive;
#else
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iNormal0;
layout(location = 9) in vec4 iNormal1;
layout(location = 10) in vec4 iNormal2;
#endif
uniform mat4 uViewProj;
uniform vec4 uColor;
out vec4 vColor;
#ifdef TEXTURED
uniform vec4 uUvST;
out vec2 vUv;
#endif
#ifdef LIT
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifdef SHADOWS
uniform mat4 uLightViewProj;
out vec4 vShadowPos;
out vec4 vDirect;  // the sun's part; w: 1 when the object receives shadows
#endif
void main() {
#ifdef MERGED
    vec4 world = vec4(aPos, 1.0);  // already in world space
    vec3 normal = aNormal;
    float receive = uReceive;
#else
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
    vec3 normal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    float receive = iNormal0.w;
#endif
    gl_Position = uViewProj * world;
    vec4 base = uColor * aColor;
#ifdef TEXTURED
    vUv = aUv * uUvST.zw + uUvST.xy;
#endif
#ifdef LIT
    vec3 n = normalize(normal);
    vec3 direct = uLightColor * max(dot(n, -uLightDir), 0.0);
#ifdef SHADOWS
    vColor = vec4(base.rgb * uAmbient, base.a);
    vDirect = vec4(base.rgb * direct, receive);
    vShadowPos = uLightViewProj * world;
#else
    vColor = vec4(base.rgb * (uAmbient + direct), base.a);
#endif
#else
    vColor = base;
#endif
}
)";

const char* kMeshFragment = R"(
in vec4 vColor;
out vec4 fragColor;
#ifdef TEXTURED
uniform sampler2D uTex;
in vec2 vUv;
#endif
#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
in vec4 vShadowPos;
in vec4 vDirect;
#endif
void main() {
    vec4 c = vColor;
#ifdef SHADOWS
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    float lit = 1.0;
    if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
        lit = texture(uShadowMap, vec3(p.xy, p.z - 0.002));
    float shadow = mix(1.0, mix(1.0 - uShadowStrength, 1.0, lit), vDirect.w);
    c.rgb += vDirect.rgb * shadow;
#endif
#ifdef TEXTURED
    c *= texture(uTex, vUv);
#endif
    fragColor = c;
}
)";

const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
#ifdef MERGED
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
#else
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
void main() {
    gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
}
#endif
)";

const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

void SetInstancePointers(size_t firstInstance) {
    const auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    for (GLuint i = 0; i < 7; ++i) {
        const size_t offset = (firstInstance * kInstanceFloats + i * 4) * sizeof(float);
        glVertexAttribPointer(kInstanceAttrib + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    }
}

// Position, normal, uv and colour of the 12-float vertices, from the bound vertex buffer.
void SetMergedPointers() {
    const auto stride = static_cast<GLsizei>(12 * sizeof(float));
    const GLint sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[a]);
    }
}

GLint Round(float v) { return static_cast<GLint>(std::lround(v)); }

// Depth is always cleared with the stencil beside it, though nothing uses the
// stencil: a clear of depth alone must keep the stencil bits, which a software
// renderer does word by word instead of as one fill, and that was a tenth of
// its frame.
constexpr GLbitfield kDepthClear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

}  // namespace

GlRenderDevice::GlRenderDevice(std::shared_ptr<TtfFonts> fonts)
    : life_(std::make_shared<int>(0)), fonts_(std::move(fonts)) {
    ok_ = Init();
    if (!ok_) Log::Warning("GL renderer: ", error_);
}

GlRenderDevice::~GlRenderDevice() {
    glyphs_.reset();
    const GLuint textures[] = {white_, magenta_, dot_, frameColor_, shadowMap_};
    for (GLuint t : textures)
        if (t) glDeleteTextures(1, &t);
    if (frameFbo_) glDeleteFramebuffers(1, &frameFbo_);
    if (frameDepth_) glDeleteRenderbuffers(1, &frameDepth_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (staticShadowFbo_) glDeleteFramebuffers(1, &staticShadowFbo_);
    if (staticShadowDepth_) glDeleteRenderbuffers(1, &staticShadowDepth_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    ForgetKeptRuns(true);
    if (mergedVao_) glDeleteVertexArrays(1, &mergedVao_);
    const GLuint buffers[] = {mergedVbo_, mergedEbo_};
    for (GLuint b : buffers)
        if (b) glDeleteBuffers(1, &b);
    life_.reset();
}

bool GlRenderDevice::Init() {
    if (epoxy_gl_version() < 33) {
        error_ = "OpenGL 3.3 is not available (found " + std::to_string(epoxy_gl_version()) + ")";
        return false;
    }
    // The plainest and the fullest variant now, so a driver that cannot take them fails at start.
    if (!MeshProgram(0) || !MeshProgram(kLit | kTextured | kShadowed) ||
        !MeshProgram(kLit | kTextured | kShadowed | kMerged))
        return false;
    for (int merged = 0; merged < 2; ++merged) {
        const std::string head = merged ? "#version 330 core\n#define MERGED 1\n" : "#version 330 core\n";
        if (!shadowPrograms_[static_cast<size_t>(merged)].Build("shadow", (head + kShadowVertex).c_str(),
                                                                kShadowFragment, error_))
            return false;
    }
    if (!batch_.Init(error_)) return false;
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &mergedVao_);
    glGenBuffers(1, &mergedVbo_);
    glGenBuffers(1, &mergedEbo_);
    glBindVertexArray(mergedVao_);
    glBindBuffer(GL_ARRAY_BUFFER, mergedVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedEbo_);
    SetMergedPointers();
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    const uint8_t magenta[4] = {255, 0, 255, 255};
    white_ = MakeTexture(1, 1, white, false, true, true);
    magenta_ = MakeTexture(1, 1, magenta, false, true, true);
    // The default particle: a soft round dot.
    constexpr int kDot = 64;
    std::vector<uint8_t> dot(kDot * kDot * 4);
    for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kDot * 2 - 1,
                        dy = (static_cast<float>(y) + 0.5f) / kDot * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            uint8_t* p = &dot[static_cast<size_t>((y * kDot + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * a * (3 - 2 * a) * 255));
        }
    dot_ = MakeTexture(kDot, kDot, dot.data(), true, false, false);

    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string rendererName = renderer ? renderer : "";
    if (rendererName.find("llvmpipe") != std::string::npos || rendererName.find("softpipe") != std::string::npos ||
        rendererName.find("Software") != std::string::npos)
        shadowSize_ = kSoftwareShadowMapSize;
    glGenFramebuffers(1, &shadowFbo_);
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool shadowOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!shadowOk) {
        Log::Warning("GL renderer: no shadow map target; shadows are off");
        glDeleteFramebuffers(1, &shadowFbo_);
        shadowFbo_ = 0;
    } else {
        // The still part of the scene's shadow, kept between frames.
        glGenFramebuffers(1, &staticShadowFbo_);
        glGenRenderbuffers(1, &staticShadowDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, staticShadowDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_);
        glBindFramebuffer(GL_FRAMEBUFFER, staticShadowFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, staticShadowDepth_);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glDeleteFramebuffers(1, &staticShadowFbo_);
            staticShadowFbo_ = 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    if (fonts_ && fonts_->ok()) {
        measurer_ = std::make_shared<TtfGlyphMeasurer>(fonts_);
        glyphs_ = std::make_unique<GlyphAtlas>(fonts_);
        // Glyphs already queued point into the old atlas: draw them before it is cleared.
        glyphs_->SetBeforeReset([this] { batch_.Flush(); });
    }
    return true;
}

GLuint GlRenderDevice::MakeTexture(int width, int height, const uint8_t* rgba, bool mipmaps, bool repeat,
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
    if (mipmaps && !nearest) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    }
    return t;
}

// ---- textures and meshes ----

GLuint GlRenderDevice::TextureId(Texture* texture) {
    if (!texture) return white_;
    if (texture->IsRenderTexture()) {
        GpuTexture* rt = RenderTarget(static_cast<RenderTexture*>(texture));
        return rt ? rt->texture : magenta_;
    }
    if (texture->IsMissing()) return magenta_;
    auto* gpu = static_cast<GpuTexture*>(texture->deviceData.get());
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
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())))
            loaded = IMG_Load_RW(rw, 1);
    }
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (rgba && rgba->w > 0 && rgba->h > 0 && SDL_LockSurface(rgba) == 0) {
        // GL's rows run from the bottom; a picture's from the top.
        const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
        std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(rgba->h));
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&pixels[static_cast<size_t>(rgba->h - 1 - y) * rowBytes],
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch, rowBytes);
        SDL_UnlockSurface(rgba);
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
    texture->deviceData = made;
    return made->texture ? made->texture : magenta_;
}

GlRenderDevice::GpuTexture* GlRenderDevice::RenderTarget(RenderTexture* rt) {
    if (!rt) return nullptr;
    auto* gpu = static_cast<GpuTexture*>(rt->deviceData.get());
    if (gpu && gpu->owner == this && !gpu->life.expired() && gpu->width == rt->width() && gpu->height == rt->height())
        return gpu->fbo ? gpu : nullptr;
    auto made = std::make_shared<GpuTexture>();
    made->life = life_;
    made->owner = this;
    made->width = rt->width();
    made->height = rt->height();
    glGenTextures(1, &made->texture);
    glBindTexture(GL_TEXTURE_2D, made->texture);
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
        glDeleteFramebuffers(1, &made->fbo);
        made->fbo = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    rt->deviceData = made;
    return made->fbo ? made.get() : nullptr;
}

GlRenderDevice::GpuMesh* GlRenderDevice::MeshBuffers(const Mesh* mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    auto* gpu = static_cast<GpuMesh*>(mesh->deviceData.get());
    if (gpu && gpu->owner == this && !gpu->life.expired() && gpu->version == mesh->version()) return gpu;
    // A mesh edited at run time is uploaded again; its old buffers go with the old object.
    auto made = std::make_shared<GpuMesh>();
    made->life = life_;
    made->owner = this;
    made->version = mesh->version();
    const size_t n = mesh->vertices.size();
    std::vector<float> data(n * 12);
    for (size_t i = 0; i < n; ++i) {
        float* v = &data[i * 12];
        const Vector3 p = mesh->vertices[i];
        const Vector3 nr = i < mesh->normals.size() ? mesh->normals[i] : Vector3{0, 1, 0};
        const Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2{0, 0};
        const Color c = i < mesh->colors.size() ? mesh->colors[i] : Color::White();
        const float all[12] = {p.x, p.y, p.z, nr.x, nr.y, nr.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(all, all + 12, v);
    }
    glGenVertexArrays(1, &made->vao);
    glGenBuffers(1, &made->vbo);
    glGenBuffers(1, &made->ebo);
    glBindVertexArray(made->vao);
    glBindBuffer(GL_ARRAY_BUFFER, made->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    SetMergedPointers();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(kInstanceAttrib + i);
        glVertexAttribDivisor(kInstanceAttrib + i, 1);
    }
    SetInstancePointers(0);
    glBindVertexArray(0);
    made->indexCount = static_cast<GLsizei>(mesh->indices.size());
    if (n <= kMergeVertexLimit) made->vertices = std::move(data);
    mesh->deviceData = made;
    return made.get();
}

// ---- frame ----

void GlRenderDevice::BeginFrame(int width, int height) {
    pendingWidth_ = std::max(width, 1);
    pendingHeight_ = std::max(height, 1);
    stats_ = Stats{};
    batch_.drawCalls = 0;
}

void GlRenderDevice::EnsureFrameTarget(int width, int height) {
    if (frameFbo_ && width == targetWidth_ && height == targetHeight_) return;
    if (!frameFbo_) glGenFramebuffers(1, &frameFbo_);
    if (!frameColor_) glGenTextures(1, &frameColor_);
    if (!frameDepth_) glGenRenderbuffers(1, &frameDepth_);
    glBindTexture(GL_TEXTURE_2D, frameColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, frameDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, frameDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Once(LogLevel::Error, "glframe", "GL renderer: the frame target is incomplete");
    targetWidth_ = width;
    targetHeight_ = height;
}

void GlRenderDevice::BindTarget(RenderTexture* target) {
    if (target) {
        if (GpuTexture* rt = RenderTarget(target)) {
            glBindFramebuffer(GL_FRAMEBUFFER, rt->fbo);
            ++target->frameCount;
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
}

void GlRenderDevice::DrawScene(World& world, const RenderList& list) {
    if (!ok_) return;
    frameWidth_ = pendingWidth_;
    frameHeight_ = pendingHeight_;
    ++frameSerial_;
    seenMerged_.swap(lastSeenMerged_);
    seenMerged_.clear();
    ForgetKeptRuns(false);
    EnsureFrameTarget(frameWidth_, frameHeight_);
    renderSystem_ = Engine::HasCurrent() ? Engine::Current().FindSystem<RenderSystem>() : nullptr;
    if (renderSystem_) {
        ambient_ = renderSystem_->ambientLight;
        shadowsAllowed_ = renderSystem_->postProcess.shadows;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, frameWidth_, frameHeight_);
    glDepthMask(GL_TRUE);
    // Black where no camera draws; skipped when the first screen camera clears the whole frame anyway.
    bool covered = false;
    for (const RenderList::Pass& pass : list.passes) {
        if (pass.target) continue;
        const Rect& r = pass.pixelRect;
        covered = (pass.clearFlags == CameraClearFlags::SolidColor || pass.clearFlags == CameraClearFlags::Skybox) &&
                  r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(frameWidth_) &&
                  r.y + r.height >= static_cast<float>(frameHeight_);
        break;
    }
    if (!covered) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | kDepthClear);
    }

    // Canvases in the order they draw: the bottom one first.
    std::vector<Canvas*> canvases = Canvas::SortedRoots(world);
    std::reverse(canvases.begin(), canvases.end());
    std::vector<Canvas*> worldCanvases;
    for (Canvas* c : canvases)
        if (!c->RootCanvas()->IsScreenSpace()) worldCanvases.push_back(c);

    for (const RenderList::Pass& pass : list.passes) DrawPass(pass, worldCanvases);

    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glViewport(0, 0, frameWidth_, frameHeight_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const Matrix4 pixels = glm::ortho(0.0f, static_cast<float>(frameWidth_), 0.0f, static_cast<float>(frameHeight_),
                                      -100000.0f, 100000.0f);
    const Rect full{0, 0, static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)};
    for (Canvas* c : canvases)
        if (c->RootCanvas()->IsScreenSpace()) DrawCanvas(c, pixels, full, false);
    batch_.Flush();
    glDisable(GL_SCISSOR_TEST);
    appliedClip_ = Clip{};

    if (overlay_) {
        uiViewProjection_ = pixels;
        uiViewport_ = full;
        uiWorldSpace_ = false;
        batch_.Begin(pixels);
        overlay_(*this, frameWidth_, frameHeight_);
        batch_.Flush();
    }
    glDepthMask(GL_TRUE);
}

void GlRenderDevice::EndFrame() {
    stats_.drawCalls += batch_.drawCalls;
    last_ = stats_;
    ++frames_;
}

bool GlRenderDevice::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (!ok_ || !frameFbo_ || frames_ == 0) return false;
    width = targetWidth_;
    height = targetHeight_;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw(rowBytes * static_cast<size_t>(height));
    while (glGetError() != GL_NO_ERROR) {}  // only the read's own errors count below
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * rowBytes], &raw[static_cast<size_t>(height - 1 - y) * rowBytes],
                    rowBytes);
    return glGetError() == GL_NO_ERROR;
}

void GlRenderDevice::PresentTo(int drawableWidth, int drawableHeight) {
    if (!ok_ || !frameFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth, drawableHeight);
    const bool same = drawableWidth == targetWidth_ && drawableHeight == targetHeight_;
    if (!same) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// ---- camera passes ----

const Light* GlRenderDevice::MainLight(const RenderList::Pass& pass) const {
    const Light* best = nullptr;
    for (const Light* l : pass.lights)
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

void GlRenderDevice::Append(Run& run, const RenderList::Item& item, const Mesh* mesh) {
    const Matrix4& m = item.model;
    const glm::mat3 n = glm::inverseTranspose(glm::mat3(m));
    ++run.objects;
    if (!run.merged) {
        const float* mm = glm::value_ptr(m);
        instances_.insert(instances_.end(), mm, mm + 16);
        const float receive = run.receiveShadows ? 1.0f : 0.0f;
        for (int c = 0; c < 3; ++c)
            instances_.insert(instances_.end(), {n[c].x, n[c].y, n[c].z, c == 0 ? receive : 0.0f});
        ++run.count;
        return;
    }
    const GpuMesh* gpu = MeshBuffers(mesh);
    if (!gpu) return;
    const size_t base = mergedVertices_.size() / 12;
    const size_t count = gpu->vertices.size() / 12;
    mergedVertices_.resize(mergedVertices_.size() + gpu->vertices.size());
    float* out = &mergedVertices_[base * 12];
    const float* in = gpu->vertices.data();
    for (size_t v = 0; v < count; ++v, in += 12, out += 12) {
        const Vector4 p = m * Vector4(in[0], in[1], in[2], 1.0f);
        const Vector3 nn = n * Vector3(in[3], in[4], in[5]);
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
        out[3] = nn.x;
        out[4] = nn.y;
        out[5] = nn.z;
        std::copy(in + 6, in + 12, out + 6);
    }
    const auto b = static_cast<uint32_t>(base);
    for (uint32_t i : mesh->indices) mergedIndices_.push_back(i + b);
    run.count += mesh->indices.size();
}

uint64_t GlRenderDevice::MergedKey(const RenderList::Item* items, const Mesh* const* meshes, size_t count) {
    // What a merged run's vertices are made of: each object's pose (transform
    // versions come from one clock, so an unchanged version is an unchanged
    // pose) and the mesh drawn for it, in order.
    uint64_t h = 0xcbf29ce484222325ull ^ count;
    auto mix = [&h](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    for (size_t i = 0; i < count; ++i) {
        const RenderList::Item& item = items[i];
        const Transform* t = item.renderer ? item.renderer->transform() : nullptr;
        if (!t) return 0;  // nothing to tell its pose by: never kept
        mix(reinterpret_cast<uintptr_t>(item.renderer));
        mix(t->Version());
        mix(reinterpret_cast<uintptr_t>(meshes[i]));
        mix(meshes[i]->version());
    }
    return h == 0 ? 1 : h;
}

namespace {
// The sign that turns cross(b - a, c - a) of a triangle as stored towards its front
// side, as the renderer's winding and culling see it: read off the cube's top face,
// which is seen from above.
float FrontSign() {
    static const float sign = [] {
        const auto cube = Mesh::Primitive(PrimitiveType::Cube);
        for (size_t t = 0; t + 2 < cube->indices.size(); t += 3) {
            const Vector3 a = cube->vertices[cube->indices[t]], b = cube->vertices[cube->indices[t + 1]],
                          c = cube->vertices[cube->indices[t + 2]];
            const Vector3 g = glm::cross(b - a, c - a);
            if (a.y > 0.4f && b.y > 0.4f && c.y > 0.4f && std::fabs(g.y) > 1e-6f) return g.y > 0 ? 1.0f : -1.0f;
        }
        return 1.0f;
    }();
    return sign;
}
constexpr size_t kMaxFacings = 16;
}  // namespace

void GlRenderDevice::KeepMerged(uint64_t key, const Run& run, size_t firstVertex, size_t vertexCount) {
    KeptRun kept;
    kept.count = run.count;
    kept.used = frameSerial_;
    const float* vertices = &mergedVertices_[firstVertex * 12];
    const auto base = static_cast<uint32_t>(firstVertex);
    auto at = [&](uint32_t index) {
        const float* v = vertices + static_cast<size_t>(index - base) * 12;
        return Vector3(v[0], v[1], v[2]);
    };
    // Group the triangles by facing; odd ones (and a crowd of facings) are drawn always.
    struct Tri {
        size_t index;
        float plane;
    };
    std::vector<std::vector<Tri>> groups;
    std::vector<size_t> always;
    const float front = FrontSign();
    Bounds bounds;
    for (size_t v = 0; v < vertexCount; ++v) {
        const Vector3 p(vertices[v * 12], vertices[v * 12 + 1], vertices[v * 12 + 2]);
        if (v == 0) bounds = Bounds(p, Vector3{0, 0, 0});
        bounds.Encapsulate(p);
    }
    kept.centre = bounds.center;
    kept.radius = glm::length(bounds.extents);
    for (size_t t = run.first; t + 2 < run.first + run.count; t += 3) {
        const Vector3 a = at(mergedIndices_[t]), b = at(mergedIndices_[t + 1]), c = at(mergedIndices_[t + 2]);
        const Vector3 g = glm::cross(b - a, c - a) * front;
        const float len = glm::length(g);
        if (!(len > 1e-12f)) {
            always.push_back(t);
            continue;
        }
        const Vector3 n = g / len;
        size_t found = groups.size();
        for (size_t i = 0; i < kept.facings.size(); ++i)
            if (glm::dot(n, kept.facings[i].normal) > 1.0f - 1e-6f) {
                found = i;
                break;
            }
        if (found == groups.size()) {
            if (groups.size() == kMaxFacings) {
                always.push_back(t);
                continue;
            }
            kept.facings.emplace_back().normal = n;
            groups.emplace_back();
        }
        // The plane through the triangle's corner least far along the group's facing, so the
        // test below never takes a face for turned away when it is not.
        const Vector3 m = kept.facings[found].normal;
        groups[found].push_back({t, std::min({glm::dot(m, a), glm::dot(m, b), glm::dot(m, c)})});
    }
    std::vector<uint32_t> indices;
    indices.reserve(run.count);
    auto put = [&](size_t t) {
        for (size_t k = 0; k < 3; ++k) indices.push_back(mergedIndices_[t + k] - base);
    };
    for (size_t t : always) put(t);
    kept.alwaysIndices = indices.size();
    for (size_t g = 0; g < groups.size(); ++g) {
        std::stable_sort(groups[g].begin(), groups[g].end(),
                         [](const Tri& x, const Tri& y) { return x.plane < y.plane; });
        kept.facings[g].firstIndex = indices.size();
        for (const Tri& tri : groups[g]) {
            put(tri.index);
            kept.facings[g].planes.push_back(tri.plane);
        }
    }
    glGenVertexArrays(1, &kept.vao);
    glGenBuffers(1, &kept.vbo);
    glGenBuffers(1, &kept.ebo);
    glBindVertexArray(kept.vao);
    glBindBuffer(GL_ARRAY_BUFFER, kept.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * 12 * sizeof(float)), vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, kept.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    SetMergedPointers();
    glBindVertexArray(0);
    keptRuns_.emplace(key, std::move(kept));
}

void GlRenderDevice::DrawKeptFacing(const KeptRun& kept) {
    drawCounts_.clear();
    drawOffsets_.clear();
    auto add = [&](size_t first, size_t count) {
        if (count == 0) return;
        // Neighbouring ranges join into one.
        const size_t at = first * sizeof(uint32_t);
        const size_t lastEnd = drawOffsets_.empty() ? 0
                                                    : reinterpret_cast<size_t>(drawOffsets_.back()) +
                                                          static_cast<size_t>(drawCounts_.back()) * sizeof(uint32_t);
        if (!drawOffsets_.empty() && lastEnd == at) {
            drawCounts_.back() += static_cast<GLsizei>(count);
            return;
        }
        drawCounts_.push_back(static_cast<GLsizei>(count));
        drawOffsets_.push_back(reinterpret_cast<const void*>(at));
    };
    add(0, kept.alwaysIndices);
    // A face is seen when the eye is in front of its plane. Grouped faces share their
    // facing only to within rounding, so the test leans towards drawing: a face drawn
    // needlessly is culled anyway, one left out would be a hole.
    const float reach = glm::length(passEye_ - kept.centre) + kept.radius;
    // Facings match to within 1.5 thousandths of a radian; the slack covers that over the reach.
    const float slack = 2e-3f * reach + 1e-3f;
    for (const KeptRun::Facing& f : kept.facings) {
        const float eye = glm::dot(f.normal, passEye_) + slack;
        const auto seen = std::upper_bound(f.planes.begin(), f.planes.end(), eye) - f.planes.begin();
        add(f.firstIndex, static_cast<size_t>(seen) * 3);
    }
    if (drawCounts_.empty()) return;
    glMultiDrawElements(GL_TRIANGLES, drawCounts_.data(), GL_UNSIGNED_INT, drawOffsets_.data(),
                        static_cast<GLsizei>(drawCounts_.size()));
}

void GlRenderDevice::ForgetKeptRuns(bool all) {
    for (auto it = keptRuns_.begin(); it != keptRuns_.end();) {
        if (all || frameSerial_ - it->second.used > kKeptRunFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            const GLuint buffers[] = {it->second.vbo, it->second.ebo};
            glDeleteBuffers(2, buffers);
            it = keptRuns_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t GlRenderDevice::BuildRuns(const RenderList::Pass& pass, const std::vector<RenderList::Item>& opaque,
                                 const std::vector<RenderList::Item>& blended, int lodBias) {
    instances_.clear();
    mergedVertices_.clear();
    mergedIndices_.clear();
    runs_.clear();
    // Round shapes far away are drawn coarser: how many pixels a unit covers at distance 1.
    const Camera* cam = pass.camera;
    const float height = pass.pixelRect.height;
    float pixelsPerUnit = 0;
    bool ortho = false;
    if (cam) {
        ortho = cam->orthographic;
        pixelsPerUnit =
            ortho ? height / (2.0f * std::max(cam->orthographicSize, 1e-3f))
                  : height / (2.0f * std::tan(std::clamp(cam->fieldOfView, 1.0f, 179.0f) * 0.5f * math::Deg2Rad));
    }
    auto lod = [&](const RenderList::Item& item) -> const Mesh* {
        if (!item.mesh->IsPrimitive() || item.mesh->VertexCount() <= kMergeVertexLimit || !item.renderer || !cam)
            return item.mesh;
        const float diameter = 2.0f * glm::length(item.renderer->WorldBounds().extents);
        const float pixels = diameter * pixelsPerUnit / (ortho ? 1.0f : std::max(item.distance, 0.05f));
        return GlPrimitiveLod::For(item.mesh, GlPrimitiveLod::LevelForPixels(pixels) + lodBias);
    };
    auto start = [&](const RenderList::Item& item, const Mesh* mesh, bool cast, bool receive) {
        Run r;
        r.mesh = mesh;
        r.material = item.material;
        r.castShadows = cast;
        r.receiveShadows = receive;
        r.merged = mesh->VertexCount() <= kMergeVertexLimit;
        r.closed = GlPrimitiveLod::IsClosed(mesh);
        r.first = r.merged ? mergedIndices_.size() : instances_.size() / kInstanceFloats;
        runs_.push_back(r);
    };

    // The opaque runs: first which items form each (and the mesh drawn for each item),
    // then their vertices or instances. A merged run whose objects and poses are the
    // ones of the frame before is kept on the GPU and drawn from there; the floor of a
    // room is carried into world space once, not every frame.
    runItems_.clear();
    runMeshes_.clear();
    std::vector<size_t>& ends = runEnds_;
    ends.clear();
    for (const RenderList::Item& item : opaque) {
        if (item.kind != RenderList::Item::Kind::Mesh || !item.mesh) continue;
        const bool cast = !item.renderer || item.renderer->castShadows;
        const bool receive = !item.renderer || item.renderer->receiveShadows;
        const Mesh* mesh = lod(item);
        if (runs_.empty() || runs_.back().mesh != mesh || runs_.back().material != item.material ||
            runs_.back().castShadows != cast || runs_.back().receiveShadows != receive) {
            if (!runs_.empty()) ends.push_back(runItems_.size());
            start(item, mesh, cast, receive);
        }
        runItems_.push_back(item);
        runMeshes_.push_back(mesh);
    }
    if (!runs_.empty()) ends.push_back(runItems_.size());
    size_t begin = 0;
    for (size_t r = 0; r < runs_.size(); ++r) {
        Run& run = runs_[r];
        const size_t end = ends[r];
        run.first = run.merged ? mergedIndices_.size() : instances_.size() / kInstanceFloats;
        const uint64_t key = run.merged ? MergedKey(&runItems_[begin], &runMeshes_[begin], end - begin) : 0;
        if (key) {
            if (auto it = keptRuns_.find(key); it != keptRuns_.end()) {
                it->second.used = frameSerial_;
                run.kept = &it->second;
                run.count = it->second.count;
                run.objects = static_cast<int>(end - begin);
                begin = end;
                continue;
            }
        }
        const size_t firstVertex = mergedVertices_.size() / 12;
        for (size_t i = begin; i < end; ++i) Append(run, runItems_[i], runMeshes_[i]);
        // Unchanged since the frame before: worth keeping (what moves every frame never is).
        if (key) {
            if (std::find(lastSeenMerged_.begin(), lastSeenMerged_.end(), key) != lastSeenMerged_.end())
                KeepMerged(key, run, firstVertex, mergedVertices_.size() / 12 - firstVertex);
            else seenMerged_.push_back(key);
        }
        begin = end;
    }
    const size_t opaqueRuns = runs_.size();
    for (const RenderList::Item& item : blended) {
        if (item.kind != RenderList::Item::Kind::Mesh || !item.mesh) continue;
        const Mesh* mesh = lod(item);
        start(item, mesh, false, !item.renderer || item.renderer->receiveShadows);
        runs_.back().merged = false;
        runs_.back().first = instances_.size() / kInstanceFloats;
        Append(runs_.back(), item, mesh);
    }
    return opaqueRuns;
}

void GlRenderDevice::UploadRuns() {
    // Fresh storage of just the size needed every time: the driver never waits for an
    // earlier draw, and a small upload never pays for the largest one made before.
    auto upload = [](GLenum target, GLuint buffer, size_t bytes, const void* data) {
        glBindBuffer(target, buffer);
        glBufferData(target, static_cast<GLsizeiptr>(std::max<size_t>(bytes, 16)), bytes ? data : nullptr,
                     GL_STREAM_DRAW);
    };
    upload(GL_ARRAY_BUFFER, instanceVbo_, instances_.size() * sizeof(float), instances_.data());
    glBindVertexArray(mergedVao_);
    upload(GL_ARRAY_BUFFER, mergedVbo_, mergedVertices_.size() * sizeof(float), mergedVertices_.data());
    upload(GL_ELEMENT_ARRAY_BUFFER, mergedEbo_, mergedIndices_.size() * sizeof(uint32_t), mergedIndices_.data());
    glBindVertexArray(0);
}

GlProgram* GlRenderDevice::MeshProgram(int variant) {
    auto& slot = meshPrograms_[static_cast<size_t>(variant)];
    if (slot) return slot->id() ? slot.get() : nullptr;
    std::string defines = "#version 330 core\n";
    if (variant & kLit) defines += "#define LIT 1\n";
    if (variant & kTextured) defines += "#define TEXTURED 1\n";
    if (variant & kShadowed) defines += "#define SHADOWS 1\n";
    if (variant & kMerged) defines += "#define MERGED 1\n";
    slot = std::make_unique<GlProgram>();
    std::string why;
    if (!slot->Build("mesh variant " + std::to_string(variant), (defines + kMeshVertex).c_str(),
                     (defines + kMeshFragment).c_str(), why)) {
        error_ = why;
        Log::Once(LogLevel::Error, "glmesh:" + std::to_string(variant), why);
        return nullptr;
    }
    return slot.get();
}

bool GlRenderDevice::UseMeshVariant(int variant) {
    GlProgram* p = MeshProgram(variant);
    if (!p) return false;
    if (boundVariant_ != variant) {
        p->Use();
        boundVariant_ = variant;
    }
    // Each program hears the pass's camera and sun once per pass.
    auto& stamp = programPass_[static_cast<size_t>(variant)];
    if (stamp != passSerial_) {
        stamp = passSerial_;
        const PassLight& l = passLight_;
        glUniformMatrix4fv(p->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(l.viewProjection));
        glUniformMatrix4fv(p->Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(l.lightViewProjection));
        glUniform1i(p->Uniform("uTex"), 0);
        glUniform1i(p->Uniform("uShadowMap"), 1);
        glUniform3f(p->Uniform("uAmbient"), ambient_.r, ambient_.g, ambient_.b);
        glUniform3f(p->Uniform("uLightDir"), l.direction.x, l.direction.y, l.direction.z);
        glUniform3f(p->Uniform("uLightColor"), l.color.x, l.color.y, l.color.z);
        glUniform1f(p->Uniform("uShadowStrength"), l.shadowStrength);
    }
    return true;
}

bool GlRenderDevice::UseMaterial(const Material* material, bool blendedPass, bool merged) {
    const Color c = material ? material->color : Color::White();
    const ShaderKind kind = material ? material->shader : ShaderKind::Lit;
    const bool lit = kind == ShaderKind::Lit || kind == ShaderKind::Transparent;
    Texture* texture = material ? material->mainTexture.get() : nullptr;
    const int variant = (lit ? kLit : 0) | (texture ? kTextured : 0) | (lit && passLight_.shadows ? kShadowed : 0) |
                        (merged ? kMerged : 0);
    if (!UseMeshVariant(variant)) return false;
    GlProgram* p = meshPrograms_[static_cast<size_t>(variant)].get();
    glUniform4f(p->Uniform("uColor"), c.r, c.g, c.b, c.a);
    if (texture) {
        const Vector2 off = material->mainTextureOffset;
        const Vector2 scale = material->mainTextureScale;
        glUniform4f(p->Uniform("uUvST"), off.x, off.y, scale.x, scale.y);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureId(texture));
    }
    if (blendedPass) {
        glEnable(GL_BLEND);
        if (kind == ShaderKind::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    return true;
}

void GlRenderDevice::DrawRun(const Run& run, bool shadowPass) {
    if (run.count == 0) return;
    if (run.merged) {
        // World-space vertices, drawn with the program variant that expects them.
        if (!shadowPass && boundVariant_ >= 0)
            glUniform1f(meshPrograms_[static_cast<size_t>(boundVariant_)]->Uniform("uReceive"),
                        run.receiveShadows ? 1.0f : 0.0f);
        glBindVertexArray(run.kept ? run.kept->vao : mergedVao_);
        if (run.kept && !shadowPass && passPerspective_) DrawKeptFacing(*run.kept);
        else
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(run.kept ? 0 : run.first * sizeof(uint32_t)));
    } else {
        GpuMesh* gpu = MeshBuffers(run.mesh);
        if (!gpu) return;
        glBindVertexArray(gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        SetInstancePointers(run.first);
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.count));
    }
    ++stats_.drawCalls;
    if (!shadowPass) {
        ++stats_.instancedRuns;
        if (run.kept) ++stats_.keptRuns;
        stats_.meshInstances += run.objects;
    }
}

void GlRenderDevice::DrawPass(const RenderList::Pass& pass, const std::vector<Canvas*>& worldCanvases) {
    ++stats_.passes;
    const Light* sun = MainLight(pass);
    const bool shadows =
        sun && shadowFbo_ && shadowsAllowed_ && sun->shadows != LightShadows::None && !pass.opaque.empty();
    Matrix4 lightViewProj{1.0f};
    if (shadows) lightViewProj = PrepareShadows(pass, *sun);
    const size_t opaqueRuns = BuildRuns(pass, pass.opaque, pass.blended);
    UploadRuns();

    BindTarget(pass.target);
    const Rect& px = pass.pixelRect;
    const GLint vx = Round(px.x), vy = Round(px.y);
    const GLsizei vw = std::max(1, Round(px.width)), vh = std::max(1, Round(px.height));
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    if (pass.clearFlags == CameraClearFlags::SolidColor || pass.clearFlags == CameraClearFlags::Skybox) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | kDepthClear);
    } else if (pass.clearFlags == CameraClearFlags::Depth) {
        glClear(kDepthClear);
    }

    // The pass's camera and sun reach each mesh program when it is first used in the pass.
    ++passSerial_;
    boundVariant_ = -1;
    passLight_ = PassLight{};
    passLight_.viewProjection = pass.viewProjection;
    passLight_.lightViewProjection = lightViewProj;
    passLight_.shadows = shadows;
    passPerspective_ = pass.camera && !pass.camera->orthographic;
    passEye_ = pass.camera ? pass.camera->transform()->Position() : Vector3{0, 0, 0};
    if (sun) {
        Vector3 dir = sun->transform()->Forward();
        passLight_.direction = glm::length(dir) > 1e-6f ? glm::normalize(dir) : Vector3{0, -1, 0};
        passLight_.color = Vector3{sun->color.r, sun->color.g, sun->color.b} * sun->intensity;
        passLight_.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces wind clockwise (left-handed world, the camera's matrices keep it on screen).
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    const Material* bound = nullptr;
    bool anyBound = false;
    bool usable = false, boundMerged = false;
    for (size_t i = 0; i < opaqueRuns; ++i) {
        if (!anyBound || runs_[i].material != bound || runs_[i].merged != boundMerged) {
            usable = UseMaterial(runs_[i].material, false, runs_[i].merged);
            bound = runs_[i].material;
            boundMerged = runs_[i].merged;
            anyBound = true;
        }
        if (usable) DrawRun(runs_[i], false);
    }

    // Blended things in their order; meshes among them break the batch.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    batch_.Begin(pass.viewProjection);
    size_t blendedMesh = opaqueRuns;
    for (const RenderList::Item& item : pass.blended) {
        switch (item.kind) {
            case RenderList::Item::Kind::Mesh:
                if (!item.mesh) break;
                batch_.Flush();
                boundVariant_ = -1;  // the batch had its own program bound
                if (blendedMesh < runs_.size() && UseMaterial(item.material, true, false))
                    DrawRun(runs_[blendedMesh], false);
                ++blendedMesh;
                break;
            case RenderList::Item::Kind::Sprite: DrawSprite(item); break;
            case RenderList::Item::Kind::Particles: DrawParticles(item, *pass.camera); break;
            case RenderList::Item::Kind::Trail: DrawTrail(item, *pass.camera); break;
        }
    }
    batch_.Flush();

    if (!pass.target) {
        for (Canvas* c : worldCanvases) {
            Camera* cam = nullptr;
            if (GameObject* go = c->RootCanvas()->worldCamera.Get()) cam = go->GetComponent<Camera>();
            if (!cam) cam = Camera::main();
            if (cam == pass.camera) DrawCanvas(c, pass.viewProjection, px, true);
        }
        batch_.Flush();
    }
    glDisable(GL_SCISSOR_TEST);
    appliedClip_ = Clip{};
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
