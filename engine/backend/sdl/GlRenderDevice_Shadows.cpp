// The sun's shadow map. A room's floor and walls stand still while the
// enemies move, so the map is made in two layers: the casters that have not
// moved for a while are drawn once into a kept map, and each frame that map is
// copied into the one the scene samples and only the moving casters are drawn
// over it. The kept map is made again when its casters or the light's box change.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/GlRenderDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
uint64_t Mix(uint64_t h, uint64_t v) { return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2)); }
}  // namespace

GlRenderDevice::Settle& GlRenderDevice::SettleOf(const Renderer* renderer) {
    return Refresh(settle_[renderer], renderer);
}

GlRenderDevice::Settle& GlRenderDevice::Refresh(Settle& s, const Renderer* renderer) {
    if (s.seen == frameSerial_) return s;
    // Transform versions come from one clock: an unchanged version is an unchanged pose.
    const uint64_t version = renderer->transform()->Version();
    const auto* mr = dynamic_cast<const MeshRenderer*>(renderer);
    const Mesh* mesh = mr ? mr->mesh.get() : nullptr;
    const uint64_t meshVersion = mesh ? mesh->version() : 0;
    if (s.seen == 0 || s.version != version) {
        s.version = version;
        s.since = frameSerial_;
        s.mesh = nullptr;  // bounds below are stale
    }
    if (s.mesh != mesh || s.meshVersion != meshVersion || !mesh) {
        s.bounds = renderer->WorldBounds();
        s.mesh = mesh;
        s.meshVersion = meshVersion;
    }
    s.seen = frameSerial_;
    return s;
}

void GlRenderDevice::BeginShadowDraw(GLuint fbo, const Matrix4& lightViewProjection, bool clear) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    for (GlProgram& p : shadowPrograms_) {
        p.Use();
        glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    }
}

void GlRenderDevice::DrawShadowRuns(size_t count) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    // Closed shapes cast from their back faces alone (half the triangles, and no
    // shadow acne on the lit side); open ones (quads, planes) from both sides.
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    glDisable(GL_CULL_FACE);
    int bound = -1;
    bool culling = false;
    for (size_t i = 0; i < count; ++i) {
        if (!runs_[i].castShadows) continue;
        const int want = runs_[i].merged ? 1 : 0;
        if (want != bound) shadowPrograms_[static_cast<size_t>(want)].Use();
        bound = want;
        if (runs_[i].closed != culling) {
            culling = runs_[i].closed;
            if (culling) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        DrawRun(runs_[i], true);
    }
    glCullFace(GL_BACK);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

Matrix4 GlRenderDevice::PrepareShadows(const RenderList::Pass& pass, const Light& light) {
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
    const float radius = std::ceil(std::clamp(glm::length(all.extents), 1.0f, 80.0f) * 0.5f) * 2.0f;
    const float step = radius / 8.0f;
    const Vector3 centre = glm::round(all.center / step) * step;
    const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    const Matrix4 view = glm::lookAtLH(centre - dir * radius * 2.0f, centre, up);
    const Matrix4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.05f, radius * 4.0f);
    const Matrix4 lightViewProj = proj * view;

    const Camera* cam = pass.camera;
    const Vector3 eye = cam ? cam->transform()->Position() : Vector3{0, 0, 0};
    const Vector3 forward = cam ? cam->transform()->Forward() : Vector3{0, 0, 1};
    auto still = [&](const MeshRenderer& mr, const Settle& s) {
        if (!mr.castShadows || mr.IsEmpty() || !mr.IsActiveAndEnabled()) return false;
        if (cam && !cam->DrawsLayer(mr.gameObject()->layer())) return false;
        if (!Settled(s)) return false;
        return glm::length(s.bounds.center - centre) <= radius * 2.0f + glm::length(s.bounds.extents);
    };

    // What the kept map holds: every still caster near the box. The mesh renderers and
    // their records are listed once and again only when renderers come or go, not
    // looked up among all of them every frame.
    uint64_t key = 0;
    if (renderSystem_ != castersOf_ || (renderSystem_ && renderSystem_->RenderersVersion() != castersVersion_)) {
        casters_.clear();
        if (renderSystem_)
            for (Renderer* r : renderSystem_->Renderers())
                if (auto* mr = dynamic_cast<MeshRenderer*>(r)) casters_.push_back({mr, &settle_[mr]});
        castersOf_ = renderSystem_;
        castersVersion_ = renderSystem_ ? renderSystem_->RenderersVersion() : 0;
    }
    if (staticShadowFbo_) {
        for (const Caster& c : casters_) {
            const MeshRenderer* mr = c.renderer;
            if (!still(*mr, Refresh(*c.settle, mr))) continue;
            key = Mix(Mix(Mix(Mix(key, reinterpret_cast<uintptr_t>(mr)), mr->transform()->Version()),
                          reinterpret_cast<uintptr_t>(mr->mesh.get())),
                      mr->mesh->version());
        }
    }
    if (staticShadowFbo_ &&
        (!staticShadowValid_ || key != staticShadowKey_ || lightViewProj != staticLightViewProjection_)) {
        shadowItems_.clear();
        for (const Caster& c : casters_) {
            MeshRenderer* mr = c.renderer;
            const Settle& settle = Refresh(*c.settle, mr);
            if (!still(*mr, settle)) continue;
            const Bounds& b = settle.bounds;
            RenderList::Item item;
            item.kind = RenderList::Item::Kind::Mesh;
            item.renderer = mr;
            item.mesh = mr->mesh.get();
            item.model = mr->transform()->LocalToWorldMatrix();
            item.distance = glm::dot(b.center - eye, forward);
            shadowItems_.push_back(item);
        }
        std::stable_sort(shadowItems_.begin(), shadowItems_.end(),
                         [](const RenderList::Item& a, const RenderList::Item& b) {
                             return std::less<const Mesh*>()(a.mesh, b.mesh);
                         });
        // A shadow needs less of a round shape than its picture does: one level coarser.
        const size_t n = BuildRuns(pass, shadowItems_, {}, 1);
        UploadRuns();
        BeginShadowDraw(staticShadowFbo_, lightViewProj, true);
        DrawShadowRuns(n);
        staticShadowKey_ = key;
        staticLightViewProjection_ = lightViewProj;
        staticShadowValid_ = true;
        staticShadowFrame_ = frameSerial_;
        ++stats_.staticShadowBuilds;
    }

    // The map the scene samples: the kept part, then everything that moves. The
    // sampled map already holds the kept part everywhere but under what moved in
    // it last frame, so only those tiles are copied back (all of it when the
    // kept map was made again); copying the whole depth map every frame was a
    // good part of a software renderer's frame.
    shadowItems_.clear();
    const int tiles = ShadowTiles();
    std::vector<uint8_t>& dirty = shadowDirtyNext_;
    dirty.assign(static_cast<size_t>(tiles * tiles), 0);
    auto markDirty = [&](const Bounds& b) {
        Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (int c = 0; c < 8; ++c) {
            const Vector3 e = b.extents;
            const Vector3 p = b.center + Vector3{c & 1 ? e.x : -e.x, c & 2 ? e.y : -e.y, c & 4 ? e.z : -e.z};
            const Vector4 q = lightViewProj * Vector4(p, 1.0f);
            const Vector2 t = (Vector2(q) / q.w * 0.5f + 0.5f) * static_cast<float>(shadowSize_);
            lo = glm::min(lo, t);
            hi = glm::max(hi, t);
        }
        if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) {
            std::fill(dirty.begin(), dirty.end(), uint8_t{1});
            return;
        }
        lo = glm::clamp(lo, -1.0f, static_cast<float>(shadowSize_) + 1.0f);
        hi = glm::clamp(hi, -1.0f, static_cast<float>(shadowSize_) + 1.0f);
        // A texel or two of slack for rasterization and the shadow's coarser shapes.
        const float tile = static_cast<float>(kShadowTile);
        const int x0 = std::clamp(static_cast<int>(std::floor((lo.x - 2.0f) / tile)), 0, tiles);
        const int y0 = std::clamp(static_cast<int>(std::floor((lo.y - 2.0f) / tile)), 0, tiles);
        const int x1 = std::clamp(static_cast<int>(std::floor((hi.x + 2.0f) / tile)) + 1, 0, tiles);
        const int y1 = std::clamp(static_cast<int>(std::floor((hi.y + 2.0f) / tile)) + 1, 0, tiles);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) dirty[static_cast<size_t>(y * tiles + x)] = 1;
    };
    for (size_t i = 0; i < pass.opaque.size(); ++i) {
        const RenderList::Item& item = pass.opaque[i];
        if (item.kind != RenderList::Item::Kind::Mesh || !item.mesh) continue;
        if (item.renderer && !item.renderer->castShadows) continue;
        const auto* mr = dynamic_cast<const MeshRenderer*>(item.renderer);
        if (staticShadowFbo_ && mr && opaqueSettles_[i] && still(*mr, *opaqueSettles_[i])) continue;
        shadowItems_.push_back(item);
        if (!staticShadowFbo_) continue;
        if (opaqueSettles_[i]) markDirty(opaqueSettles_[i]->bounds);
        else if (item.renderer) markDirty(item.renderer->WorldBounds());
        else std::fill(dirty.begin(), dirty.end(), uint8_t{1});
    }
    const size_t n = BuildRuns(pass, shadowItems_, {}, 1);
    UploadRuns();
    BeginShadowDraw(shadowFbo_, lightViewProj, !staticShadowFbo_);
    if (staticShadowFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, staticShadowFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
        const bool whole = !sampledHoldsKept_ || staticShadowFrame_ == frameSerial_ ||
                           shadowDirty_.size() != dirty.size() || sampledLightViewProjection_ != lightViewProj;
        auto copy = [&](int x0, int y0, int x1, int y1) {
            glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            ++stats_.shadowCopies;
        };
        if (whole) {
            copy(0, 0, shadowSize_, shadowSize_);
        } else {
            // Runs of dirty tiles along each row, one copy a run.
            for (int y = 0; y < tiles; ++y)
                for (int x = 0; x < tiles;) {
                    if (!shadowDirty_[static_cast<size_t>(y * tiles + x)]) {
                        ++x;
                        continue;
                    }
                    int end = x;
                    while (end < tiles && shadowDirty_[static_cast<size_t>(y * tiles + end)]) ++end;
                    copy(x * kShadowTile, y * kShadowTile, std::min(end * kShadowTile, shadowSize_),
                         std::min((y + 1) * kShadowTile, shadowSize_));
                    x = end;
                }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        shadowDirty_.swap(dirty);
        sampledHoldsKept_ = true;
        sampledLightViewProjection_ = lightViewProj;
    }
    DrawShadowRuns(n);
    ++stats_.shadowMaps;

    // Forget objects not seen for a while (destroyed ones among them).
    if (frameSerial_ % 300 == 0) {
        const size_t before = settle_.size();
        for (auto it = settle_.begin(); it != settle_.end();)
            it = frameSerial_ - it->second.seen > 300 ? settle_.erase(it) : std::next(it);
        if (settle_.size() != before) {  // the list may point at records that went
            casters_.clear();
            castersOf_ = nullptr;
        }
    }
    return lightViewProj;
}

}  // namespace engine
