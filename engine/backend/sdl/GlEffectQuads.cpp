/*
 * Expands sprites, particle systems and trails into world-space quads with per-vertex colour, so
 * one batch can take them without a model matrix per object. Each draw call casts the item's
 * renderer, leaves early if there is nothing to show, sets blending and texture, and only then
 * adds quads. The cast is unchecked, so the caller must pass an item whose renderer matches the
 * method. A material's colour multiplies the object's own, and without a material the tint is
 * white.
 */
#include "engine/backend/sdl/GlEffectQuads.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/GlFrameStats.h"
#include "engine/backend/sdl/GlResourceCache.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {
GlQuadBatch::Vertex V(Vector3 p, float u, float v, const Color& c) { return {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a}; }
Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

// A null material falls back to alpha blending, so callers pass the item's material unchecked.
GlQuadBatch::Blend GlEffectQuads::BlendOf(const Material* material) {
    return material && material->shader == ShaderKind::Additive ? GlQuadBatch::Blend::Additive
                                                                : GlQuadBatch::Blend::Alpha;
}

void GlEffectQuads::DrawSprite(const RenderList::Item& item) {
    const auto* sr = static_cast<const SpriteRenderer*>(item.renderer);
    if (!sr || !sr->sprite) return;
    const Color c = Mul(sr->color, item.material ? item.material->color : Color::White());
    if (c.a <= 0) return;
    const auto corners = sr->LocalCorners();
    const auto uv = sr->CornerUVs();
    Vector3 w[4];
    // The w of 1 lets the model matrix's translation apply; a sprite keeps its own orientation and
    // is not turned to the camera.
    for (int i = 0; i < 4; ++i) w[i] = Vector3(item.model * Vector4(corners[static_cast<size_t>(i)], 1.0f));
    batch_.SetBlend(BlendOf(item.material));
    batch_.SetTexture(cache_.TextureId(sr->sprite->texture().get()));
    batch_.Quad(V(w[0], uv[0].x, uv[0].y, c), V(w[1], uv[1].x, uv[1].y, c), V(w[2], uv[2].x, uv[2].y, c),
                V(w[3], uv[3].x, uv[3].y, c));
    ++stats_.meshInstances;
}

void GlEffectQuads::DrawParticles(const RenderList::Item& item, const Camera& camera) {
    const auto* ps = static_cast<const ParticleSystem*>(item.renderer);
    if (!ps || ps->particles().empty()) return;
    const Transform* cam = camera.transform();
    const Vector3 right = cam->Right(), up = cam->Up();
    const Color tint = item.material ? item.material->color : Color::White();
    Texture* tex = item.material ? item.material->mainTexture.get() : nullptr;
    batch_.SetBlend(BlendOf(item.material));
    batch_.SetTexture(tex ? cache_.TextureId(tex) : cache_.dot());
    const bool local = ps->simulationSpace == ParticleSimulationSpace::Local && ps->transform();
    const Matrix4 toWorld = local ? ps->transform()->LocalToWorldMatrix() : Matrix4(1.0f);
    for (const Particle& p : ps->particles()) {
        const Color c = Mul(p.color, tint);
        // Written as a negated comparison so that a NaN size is skipped along with zero and
        // negative ones.
        if (c.a <= 0 || !(p.size > 0)) continue;
        // Only the centre goes through the system's matrix: in local space its scale moves
        // particles apart but does not enlarge them.
        const Vector3 centre = local ? Vector3(toWorld * Vector4(p.position, 1.0f)) : p.position;
        const float h = p.size * 0.5f;
        Vector3 r = right * h, u = up * h;
        if (p.rotation != 0) {
            const float a = p.rotation * math::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
            // Both new axes need the old r, hence the temporary. At 90 degrees r becomes the old
            // up and u the old right negated, a counter-clockwise turn with right and up as drawn.
            const Vector3 r2 = r * cs + u * sn;
            u = u * cs - r * sn;
            r = r2;
        }
        batch_.Quad(V(centre - r - u, 0, 0, c), V(centre - r + u, 0, 1, c), V(centre + r + u, 1, 1, c),
                    V(centre + r - u, 1, 0, c));
    }
    // Counts the system once, however many particles it has and even if all of them were skipped.
    ++stats_.meshInstances;
}

void GlEffectQuads::DrawTrail(const RenderList::Item& item, const Camera& camera) {
    const auto* trail = static_cast<const TrailRenderer*>(item.renderer);
    const int n = trail ? trail->positionCount() : 0;
    // A ribbon needs two points; this also keeps the divisor n - 1 below from being zero.
    if (n < 2) return;
    const Color tint = item.material ? item.material->color : Color::White();
    Texture* tex = item.material ? item.material->mainTexture.get() : nullptr;
    batch_.SetBlend(BlendOf(item.material));
    batch_.SetTexture(tex ? cache_.TextureId(tex) : cache_.white());
    const Vector3 eye = camera.transform()->Position();
    // Each point gets a cross piece across the ribbon, turned to face the camera.
    left_.resize(static_cast<size_t>(n));
    right_.resize(static_cast<size_t>(n));
    colors_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Vector3 p = trail->GetPosition(i);
        // The direction spans both neighbours, clamped at the ends: with 5 points, point 0 uses 1
        // - 0, point 2 uses 3 - 1 and point 4 uses 4 - 3.
        Vector3 along = trail->GetPosition(std::min(i + 1, n - 1)) - trail->GetPosition(std::max(i - 1, 0));
        Vector3 side = glm::cross(along, eye - p);
        const float len = glm::length(side);
        // When neighbours coincide or the trail runs straight at the eye the cross product
        // vanishes; a zero side pinches the ribbon to its centre line there instead of dividing by
        // zero.
        side = len > 1e-6f ? side / len : Vector3{0, 0, 0};
        const float half = trail->WidthAt(i) * 0.5f;
        left_[static_cast<size_t>(i)] = p - side * half;
        right_[static_cast<size_t>(i)] = p + side * half;
        colors_[static_cast<size_t>(i)] = Mul(trail->ColorAt(i), tint);
    }
    // Consecutive quads reuse the same left and right points at their joint, so the ribbon has no
    // gaps where it bends.
    for (int i = 0; i + 1 < n; ++i) {
        const auto a = static_cast<size_t>(i), b = static_cast<size_t>(i + 1);
        // The texture stretches once over the trail by point index, not by length: with 5 points
        // the second segment covers 0.25 to 0.5 however long it is.
        const float u0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        batch_.Quad(V(left_[a], u0, 0, colors_[a]), V(right_[a], u0, 1, colors_[a]), V(right_[b], u1, 1, colors_[b]),
                    V(left_[b], u1, 0, colors_[b]));
    }
    ++stats_.meshInstances;
}

}  // namespace engine
