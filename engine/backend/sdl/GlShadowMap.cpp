// A room's floor and walls stand still while the enemies move, so the map is
// made in two layers: the casters that have not moved for a while are drawn
// once into a kept map, and each frame that map is copied into the one the
// scene samples and only the moving casters are drawn over it.
#include "engine/backend/sdl/GlShadowMap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/GlFrameStats.h"
#include "engine/backend/sdl/GlMeshBatches.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

uint64_t Mix(uint64_t h, uint64_t v) { return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2)); }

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

}  // namespace

GlShadowMap::~GlShadowMap() {
    if (sampledMap_) glDeleteTextures(1, &sampledMap_);
    if (sampledFbo_) glDeleteFramebuffers(1, &sampledFbo_);
    if (keptFbo_) glDeleteFramebuffers(1, &keptFbo_);
    if (keptDepth_) glDeleteRenderbuffers(1, &keptDepth_);
}

bool GlShadowMap::Init(bool software, std::string& error) {
    for (int merged = 0; merged < 2; ++merged) {
        const std::string head = merged ? "#version 330 core\n#define MERGED 1\n" : "#version 330 core\n";
        if (!programs_[static_cast<size_t>(merged)].Build("shadow", (head + kShadowVertex).c_str(), kShadowFragment,
                                                          error))
            return false;
    }
    if (software) size_ = kSoftwareShadowMapSize;
    return true;
}

bool GlShadowMap::Ready() {
    if (made_) return usable();
    made_ = true;
    glGenFramebuffers(1, &sampledFbo_);
    glGenTextures(1, &sampledMap_);
    glBindTexture(GL_TEXTURE_2D, sampledMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, sampledFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sampledMap_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool sampledOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!sampledOk) {
        Log::Warning("GL renderer: no shadow map target; shadows are off");
        glDeleteFramebuffers(1, &sampledFbo_);
        sampledFbo_ = 0;
        return false;
    }
    // The still part of the scene's shadow, kept between frames.
    glGenFramebuffers(1, &keptFbo_);
    glGenRenderbuffers(1, &keptDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, keptDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_, size_);
    glBindFramebuffer(GL_FRAMEBUFFER, keptFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, keptDepth_);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &keptFbo_);
        keptFbo_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void GlShadowMap::BeginFrame(int64_t frame, const RenderSystem* renderSystem) {
    frame_ = frame;
    renderSystem_ = renderSystem;
}

GlShadowMap::Settle& GlShadowMap::SettleOf(const Renderer* renderer) { return Refresh(settle_[renderer], renderer); }

GlShadowMap::Settle& GlShadowMap::Refresh(Settle& s, const Renderer* renderer) {
    if (s.seen == frame_) return s;
    // Transform versions come from one clock: an unchanged version is an unchanged pose.
    const uint64_t version = renderer->transform()->Version();
    const auto* mr = dynamic_cast<const MeshRenderer*>(renderer);
    const Mesh* mesh = mr ? mr->mesh.get() : nullptr;
    const uint64_t meshVersion = mesh ? mesh->version() : 0;
    if (s.seen == 0 || s.version != version) {
        s.version = version;
        s.since = frame_;
        s.mesh = nullptr;  // bounds below are stale
    }
    if (s.mesh != mesh || s.meshVersion != meshVersion || !mesh) {
        s.bounds = renderer->WorldBounds();
        s.mesh = mesh;
        s.meshVersion = meshVersion;
    }
    s.seen = frame_;
    return s;
}

bool GlShadowMap::Still(const MeshRenderer& mr, const Settle& s, const Camera* camera, const LightBox& box) const {
    if (!mr.castShadows || mr.IsEmpty() || !mr.IsActiveAndEnabled()) return false;
    if (camera && !camera->DrawsLayer(mr.gameObject()->layer())) return false;
    if (!Settled(s)) return false;
    return glm::length(s.bounds.center - box.centre) <= box.radius * 2.0f + glm::length(s.bounds.extents);
}

void GlShadowMap::BeginShadowDraw(GLuint fbo, const Matrix4& lightViewProjection, bool clear) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    for (GlProgram& p : programs_) {
        p.Use();
        glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    }
}

void GlShadowMap::DrawShadowRuns(size_t count) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    // Closed shapes cast from their back faces alone (half the triangles, and no
    // shadow acne on the lit side); open ones (quads, planes) from both sides.
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    glDisable(GL_CULL_FACE);
    int bound = -1;
    bool culling = false;
    const std::vector<GlMeshBatches::Run>& runs = batches_.runs();
    for (size_t i = 0; i < count && i < runs.size(); ++i) {
        const GlMeshBatches::Run& run = runs[i];
        if (!run.castShadows) continue;
        const int want = run.merged ? 1 : 0;
        if (want != bound) programs_[static_cast<size_t>(want)].Use();
        bound = want;
        if (run.closed != culling) {
            culling = run.closed;
            if (culling) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        batches_.Draw(run, true);
    }
    glCullFace(GL_BACK);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

Matrix4 GlShadowMap::Prepare(const RenderList::Pass& pass, const Light& light) {
    const LightBox box = BoxFor(pass, light);
    if (boxSerial_ == 0 || box.viewProjection != box_.viewProjection || box.direction != box_.direction) ++boxSerial_;
    box_ = box;
    // The lookup compares against the map less 0.002 of the depth range (near 0.05, far 4r).
    biasReach_ = 0.002f * (box.radius * 4.0f - 0.05f) * 0.99f;
    texel_ = 2.0f * box.radius / static_cast<float>(size_);
    ListCasters();
    if (keptFbo_) RefreshKeptMap(pass, box);
    DrawSampledMap(pass, box);
    ++stats_.shadowMaps;
    ForgetOldRecords();
    return box.viewProjection;
}

GlShadowMap::LightBox GlShadowMap::BoxFor(const RenderList::Pass& pass, const Light& light) {
    // The light's box covers what this camera sees of the opaque scene (within reach).
    Bounds all;
    bool first = true;
    opaqueSettles_.clear();
    for (const RenderList::Item& item : pass.opaque) {
        const bool mesh = item.kind == RenderList::Item::Kind::Mesh && item.renderer;
        Settle* settle = mesh ? &SettleOf(item.renderer) : nullptr;
        opaqueSettles_.push_back(settle);
        if (!settle) continue;
        const Bounds& b = settle->bounds;
        if (first) {
            all = b;
            first = false;
        } else {
            all.Encapsulate(b.min());
            all.Encapsulate(b.max());
        }
    }
    Vector3 dir = light.transform()->Forward();
    dir = glm::length(dir) < 1e-6f ? Vector3{0, -1, 0} : glm::normalize(dir);
    // A steady box: the radius in steps of two units and the centre on a grid of an
    // eighth of it, so what moves inside the room does not move the map.
    LightBox box;
    box.direction = dir;
    box.radius = std::ceil(std::clamp(glm::length(all.extents), 1.0f, 80.0f) * 0.5f) * 2.0f;
    const float step = box.radius / 8.0f;
    box.centre = glm::round(all.center / step) * step;
    const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    const Matrix4 view = glm::lookAtLH(box.centre - dir * box.radius * 2.0f, box.centre, up);
    const Matrix4 proj = glm::orthoLH_NO(-box.radius, box.radius, -box.radius, box.radius, 0.05f, box.radius * 4.0f);
    box.viewProjection = proj * view;
    return box;
}

void GlShadowMap::ListCasters() {
    // The mesh renderers and their records are listed once and again only when
    // renderers come or go, not looked up among all of them every frame.
    if (renderSystem_ == castersOf_ && (!renderSystem_ || renderSystem_->RenderersVersion() == castersVersion_)) return;
    casters_.clear();
    if (renderSystem_)
        for (Renderer* r : renderSystem_->Renderers())
            if (auto* mr = dynamic_cast<MeshRenderer*>(r)) casters_.push_back({mr, &settle_[mr]});
    castersOf_ = renderSystem_;
    castersVersion_ = renderSystem_ ? renderSystem_->RenderersVersion() : 0;
}

void GlShadowMap::RefreshKeptMap(const RenderList::Pass& pass, const LightBox& box) {
    // What the kept map holds: every still caster near the box.
    const Camera* cam = pass.camera;
    uint64_t key = 0;
    for (const Caster& c : casters_) {
        const MeshRenderer* mr = c.renderer;
        if (!Still(*mr, Refresh(*c.settle, mr), cam, box)) continue;
        key = Mix(Mix(Mix(Mix(key, reinterpret_cast<uintptr_t>(mr)), mr->transform()->Version()),
                      reinterpret_cast<uintptr_t>(mr->mesh.get())),
                  mr->mesh->version());
    }
    if (keptValid_ && key == keptKey_ && box.viewProjection == keptLightViewProjection_) return;

    const Vector3 eye = cam ? cam->transform()->Position() : Vector3{0, 0, 0};
    const Vector3 forward = cam ? cam->transform()->Forward() : Vector3{0, 0, 1};
    items_.clear();
    for (const Caster& c : casters_) {
        MeshRenderer* mr = c.renderer;
        const Settle& settle = Refresh(*c.settle, mr);
        if (!Still(*mr, settle, cam, box)) continue;
        RenderList::Item item;
        item.kind = RenderList::Item::Kind::Mesh;
        item.renderer = mr;
        item.mesh = mr->mesh.get();
        item.model = mr->transform()->LocalToWorldMatrix();
        item.distance = glm::dot(settle.bounds.center - eye, forward);
        items_.push_back(item);
    }
    std::stable_sort(items_.begin(), items_.end(), [](const RenderList::Item& a, const RenderList::Item& b) {
        return std::less<const Mesh*>()(a.mesh, b.mesh);
    });
    kept_.casters.clear();
    kept_.everywhere = false;
    for (const RenderList::Item& item : items_) kept_.casters.push_back(settle_[item.renderer].bounds);
    Bin(kept_);
    ++keptSerial_;
    BeginShadowDraw(keptFbo_, box.viewProjection, true);
    // In slices, each sent off before the next is made: a depth map keeps the nearest
    // depth whatever the order, and the driver never holds a whole floor's vertices at once.
    for (size_t at = 0; at < items_.size(); at += kKeptSlice) {
        const auto from = items_.begin() + static_cast<std::ptrdiff_t>(at);
        slice_.assign(from, from + static_cast<std::ptrdiff_t>(std::min(kKeptSlice, items_.size() - at)));
        // A shadow needs less of a round shape than its picture does: one level coarser.
        const size_t n = batches_.Build(pass, slice_, {}, 1);
        batches_.Upload();
        DrawShadowRuns(n);
        glFlush();
    }
    keptKey_ = key;
    keptLightViewProjection_ = box.viewProjection;
    keptValid_ = true;
    keptFrame_ = frame_;
    ++stats_.staticShadowBuilds;
}

void GlShadowMap::MarkDirty(std::vector<uint8_t>& dirty, const Bounds& b, const Matrix4& lightViewProjection) const {
    const int tiles = Tiles();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (int c = 0; c < 8; ++c) {
        const Vector3 e = b.extents;
        const Vector3 p = b.center + Vector3{c & 1 ? e.x : -e.x, c & 2 ? e.y : -e.y, c & 4 ? e.z : -e.z};
        const Vector4 q = lightViewProjection * Vector4(p, 1.0f);
        const Vector2 t = (Vector2(q) / q.w * 0.5f + 0.5f) * static_cast<float>(size_);
        lo = glm::min(lo, t);
        hi = glm::max(hi, t);
    }
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) {
        std::fill(dirty.begin(), dirty.end(), uint8_t{1});
        return;
    }
    lo = glm::clamp(lo, -1.0f, static_cast<float>(size_) + 1.0f);
    hi = glm::clamp(hi, -1.0f, static_cast<float>(size_) + 1.0f);
    // A texel or two of slack for rasterization and the shadow's coarser shapes.
    const float tile = static_cast<float>(kShadowTile);
    const int x0 = std::clamp(static_cast<int>(std::floor((lo.x - 2.0f) / tile)), 0, tiles);
    const int y0 = std::clamp(static_cast<int>(std::floor((lo.y - 2.0f) / tile)), 0, tiles);
    const int x1 = std::clamp(static_cast<int>(std::floor((hi.x + 2.0f) / tile)) + 1, 0, tiles);
    const int y1 = std::clamp(static_cast<int>(std::floor((hi.y + 2.0f) / tile)) + 1, 0, tiles);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) dirty[static_cast<size_t>(y * tiles + x)] = 1;
}

void GlShadowMap::DrawSampledMap(const RenderList::Pass& pass, const LightBox& box) {
    // The map the scene samples: the kept part, then everything that moves. The
    // sampled map already holds the kept part everywhere but under what moved in
    // it last frame, so only those tiles are copied back (all of it when the
    // kept map was made again); copying the whole depth map every frame was a
    // good part of a software renderer's frame.
    const Camera* cam = pass.camera;
    items_.clear();
    const int tiles = Tiles();
    std::vector<uint8_t>& dirty = dirtyNext_;
    dirty.assign(static_cast<size_t>(tiles * tiles), 0);
    moving_.casters.clear();
    moving_.everywhere = false;
    for (size_t i = 0; i < pass.opaque.size(); ++i) {
        const RenderList::Item& item = pass.opaque[i];
        if (item.kind != RenderList::Item::Kind::Mesh || !item.mesh) continue;
        if (item.renderer && !item.renderer->castShadows) continue;
        const auto* mr = dynamic_cast<const MeshRenderer*>(item.renderer);
        if (keptFbo_ && mr && opaqueSettles_[i] && Still(*mr, *opaqueSettles_[i], cam, box)) continue;
        items_.push_back(item);
        if (opaqueSettles_[i]) moving_.casters.push_back(opaqueSettles_[i]->bounds);
        else if (item.renderer) moving_.casters.push_back(item.renderer->WorldBounds());
        else moving_.everywhere = true;
        if (!keptFbo_) continue;
        if (opaqueSettles_[i]) MarkDirty(dirty, opaqueSettles_[i]->bounds, box.viewProjection);
        else if (item.renderer) MarkDirty(dirty, item.renderer->WorldBounds(), box.viewProjection);
        else std::fill(dirty.begin(), dirty.end(), uint8_t{1});
    }
    Bin(moving_);
    const size_t n = batches_.Build(pass, items_, {}, 1);
    batches_.Upload();
    BeginShadowDraw(sampledFbo_, box.viewProjection, !keptFbo_);
    if (keptFbo_) {
        CopyKept(box.viewProjection, dirty);
        dirty_.swap(dirty);
    }
    DrawShadowRuns(n);
}

void GlShadowMap::CopyKept(const Matrix4& lightViewProjection, const std::vector<uint8_t>& dirty) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sampledFbo_);
    const bool whole = !sampledHoldsKept_ || keptFrame_ == frame_ || dirty_.size() != dirty.size() ||
                       sampledLightViewProjection_ != lightViewProjection;
    auto copy = [&](int x0, int y0, int x1, int y1) {
        glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        ++stats_.shadowCopies;
    };
    const int tiles = Tiles();
    if (whole) {
        copy(0, 0, size_, size_);
    } else {
        // What the moving casters dirtied last frame, in runs of tiles along each row, one copy a run.
        for (int y = 0; y < tiles; ++y)
            for (int x = 0; x < tiles;) {
                if (!dirty_[static_cast<size_t>(y * tiles + x)]) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < tiles && dirty_[static_cast<size_t>(y * tiles + end)]) ++end;
                copy(x * kShadowTile, y * kShadowTile, std::min(end * kShadowTile, size_),
                     std::min((y + 1) * kShadowTile, size_));
                x = end;
            }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sampledFbo_);
    sampledHoldsKept_ = true;
    sampledLightViewProjection_ = lightViewProjection;
}

bool GlShadowMap::CellsOf(const Bounds& b, float slack, int& x0, int& y0, int& x1, int& y1) const {
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (int c = 0; c < 8; ++c) {
        const Vector3 e = b.extents;
        const Vector3 p = b.center + Vector3{c & 1 ? e.x : -e.x, c & 2 ? e.y : -e.y, c & 4 ? e.z : -e.z};
        const Vector4 q = box_.viewProjection * Vector4(p, 1.0f);
        const Vector2 t = (Vector2(q) / q.w * 0.5f + 0.5f) * static_cast<float>(size_);
        lo = glm::min(lo, t);
        hi = glm::max(hi, t);
    }
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) return false;
    const int cells = Cells();
    const float cell = static_cast<float>(kReachCell);
    // Clamped as floats first, so a box far outside the map cannot overflow an int.
    auto cellOf = [&](float texel) {
        return static_cast<int>(std::clamp(std::floor(texel / cell), -1.0f, static_cast<float>(cells)));
    };
    x0 = std::clamp(cellOf(lo.x - slack), 0, cells);
    y0 = std::clamp(cellOf(lo.y - slack), 0, cells);
    x1 = std::clamp(cellOf(hi.x + slack) + 1, 0, cells);
    y1 = std::clamp(cellOf(hi.y + slack) + 1, 0, cells);
    return true;
}

void GlShadowMap::Bin(Binned& binned) {
    // Counted per cell, then filled in.
    const int cells = Cells();
    const size_t n = static_cast<size_t>(cells * cells);
    binned.start.assign(n + 1, 0);
    rects_.resize(binned.casters.size());
    for (size_t i = 0; i < binned.casters.size(); ++i) {
        auto& r = rects_[i];
        if (!CellsOf(binned.casters[i], 0.5f, r[0], r[1], r[2], r[3])) {
            binned.everywhere = true;
            r = {0, 0, 0, 0};
        }
        for (int y = r[1]; y < r[3]; ++y)
            for (int x = r[0]; x < r[2]; ++x) ++binned.start[static_cast<size_t>(y * cells + x) + 1];
    }
    for (size_t c = 0; c < n; ++c) binned.start[c + 1] += binned.start[c];
    binned.list.resize(binned.start[n]);
    fill_.assign(binned.start.begin(), binned.start.end() - 1);
    for (size_t i = 0; i < binned.casters.size(); ++i) {
        const auto& r = rects_[i];
        for (int y = r[1]; y < r[3]; ++y)
            for (int x = r[0]; x < r[2]; ++x)
                binned.list[fill_[static_cast<size_t>(y * cells + x)]++] = static_cast<uint32_t>(i);
    }
    binned.askedIn.assign(binned.casters.size(), 0);
}

bool GlShadowMap::CouldShade(const Bounds& receiver, const Bounds& caster) const {
    // A receiver point P is darkened only by a caster point Q with P - Q = t * direction + e,
    // t beyond the bias and e across the sun within a texel each way (the lookup's four
    // taps). So the ray from bias * direction along the sun must meet the box of all
    // P - Q, grown by that texel slack.
    const Vector3 centre = receiver.center - caster.center;
    const Vector3 half = receiver.extents + caster.extents + Vector3(1.5f * texel_);
    const Vector3 d = box_.direction;
    const Vector3 o = d * biasReach_;
    float t0 = 0, t1 = 1e30f;
    for (int a = 0; a < 3; ++a) {
        const float lo = centre[a] - half[a], hi = centre[a] + half[a];
        if (std::fabs(d[a]) < 1e-9f) {
            if (o[a] < lo || o[a] > hi) return false;
            continue;
        }
        float ta = (lo - o[a]) / d[a], tb = (hi - o[a]) / d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

bool GlShadowMap::AnyCouldShade(const Binned& binned, const Bounds& receiver, const Reach& reach) const {
    if (binned.everywhere) return true;
    const uint64_t question = ++question_;
    const int cells = Cells();
    for (int y = reach.y0; y < reach.y1; ++y)
        for (int x = reach.x0; x < reach.x1; ++x) {
            const size_t c = static_cast<size_t>(y * cells + x);
            for (uint32_t k = binned.start[c]; k < binned.start[c + 1]; ++k) {
                const uint32_t i = binned.list[k];
                if (binned.askedIn[i] == question) continue;
                binned.askedIn[i] = question;
                if (CouldShade(receiver, binned.casters[i])) return true;
            }
        }
    return false;
}

static_assert(GlShadowMap::kShadowMapSize / 8 < INT16_MAX, "a receiver's cells fit its small record");

bool GlShadowMap::MayShade(const Bounds& receiver, Reach& reach) const {
    if (!usable() || moving_.start.empty()) return true;
    if (reach.boxSerial != boxSerial_) {
        // The lookup's four taps reach a texel beyond the point; half a texel more for rounding.
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // within 0..Cells(), a few hundred at most
        reach.finite = CellsOf(receiver, 1.5f, x0, y0, x1, y1);
        reach.x0 = static_cast<int16_t>(x0);
        reach.y0 = static_cast<int16_t>(y0);
        reach.x1 = static_cast<int16_t>(x1);
        reach.y1 = static_cast<int16_t>(y1);
        reach.boxSerial = boxSerial_;
        reach.keptSerial = 0;
    }
    if (!reach.finite) return true;
    // The still casters' answer holds as long as the kept map: asked once, then read.
    if (keptFbo_) {
        if (reach.keptSerial != keptSerial_) {
            reach.stillShade = AnyCouldShade(kept_, receiver, reach);
            reach.keptSerial = keptSerial_;
        }
        if (reach.stillShade) return true;
    }
    // Without a kept map, everything in the map was drawn this frame, and is among these.
    return AnyCouldShade(moving_, receiver, reach);
}

void GlShadowMap::ForgetOldRecords() {
    // Objects not seen for a while go (destroyed ones among them).
    if (frame_ % 300 != 0) return;
    const size_t before = settle_.size();
    for (auto it = settle_.begin(); it != settle_.end();)
        it = frame_ - it->second.seen > 300 ? settle_.erase(it) : std::next(it);
    if (settle_.size() != before) {  // the list may point at records that went
        casters_.clear();
        castersOf_ = nullptr;
    }
}

}  // namespace engine
