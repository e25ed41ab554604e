/*
 * Turns the world's cameras, renderers and lights into an ordered list of passes, each with the
 * items its camera sees. Build sorts the cameras, culls the renderers against each view and splits
 * the rest into opaque and blended items, which are sorted by different rules. Passes and scratch
 * vectors are kept between builds to reuse their storage. The list holds plain pointers, so it is
 * valid only while the objects it was built from live.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {
// The six planes of a view-projection matrix, each as (normal, distance) with the inside positive.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    // glm stores columns, so the transpose makes t[i] the matrix's row i. A point is inside when
    // -w <= x <= w in clip space, which gives row 3 plus row 0 and row 3 minus row 0, and likewise
    // for y and z.
    const Matrix4 t = glm::transpose(m);
    std::array<Vector4, 6> p{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vector4& v : p) {
        const float len = glm::length(Vector3(v));
        // Dividing by the normal's length turns the plane test into a distance in world units. A
        // normal of zero length is left as it is.
        if (len > 0) v /= len;
    }
    return p;
}

bool Inside(const std::array<Vector4, 6>& planes, const Bounds& b) {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        // The box corner furthest along the plane's normal.
        const float reach = std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y + std::abs(n.z) * b.extents.z;
        // Rejects a box only when it lies wholly behind one plane. With normal (1, 0, 0) and x
        // extent 2, a centre 3 behind gives -1 and is culled, while one 1 behind gives 1 and
        // stays. A box near a corner of the view may pass although it is out of sight.
        if (glm::dot(n, b.center) + p.w + reach < 0) return false;
    }
    return true;
}
}  // namespace

namespace {
// A listKind_ of 0 means the type has not been looked up yet, so the kinds are stored one higher
// and this value marks types that have no item kind.
constexpr uint8_t kNotDrawn = 0xFF;

// 1 + the item kind of a renderer's type, or kNotDrawn.
uint8_t ListKindOf(const Renderer* r) {
    using Kind = RenderList::Item::Kind;
    // The first match wins and derived classes count as their base. Build casts to MeshRenderer on
    // the strength of this answer, so a new kind needs a line here and a case in its switch.
    if (dynamic_cast<const MeshRenderer*>(r)) return 1 + static_cast<uint8_t>(Kind::Mesh);
    if (dynamic_cast<const SpriteRenderer*>(r)) return 1 + static_cast<uint8_t>(Kind::Sprite);
    if (dynamic_cast<const ParticleSystem*>(r)) return 1 + static_cast<uint8_t>(Kind::Particles);
    if (dynamic_cast<const TrailRenderer*>(r)) return 1 + static_cast<uint8_t>(Kind::Trail);
    return kNotDrawn;
}
}  // namespace

void RenderList::Build(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers,
                       const std::vector<Light*>& lights) {
    std::vector<Camera*>& order = order_;
    order.clear();
    for (Camera* c : cameras)
        if (c && c->IsActiveAndEnabled()) order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
        // Cameras that draw into a texture come first, so the texture is ready when a screen
        // camera shows it. Within each group lower depth goes first, and equal depths keep the
        // given order.
        if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr)) return a->targetTexture != nullptr;
        return a->depth < b->depth;
    });

    size_t made = 0;
    for (Camera* cam : order) {
        const Rect pixelRect = cam->pixelRect();
        if (pixelRect.width <= 0 || pixelRect.height <= 0) continue;
        // The pass of the frame before in this place lends its storage.
        if (made == passes.size()) passes.emplace_back();
        Pass& pass = passes[made++];
        // A reused pass still holds the previous build's values, so a field added to Pass has to
        // be set here too.
        pass.camera = cam;
        pass.target = cam->targetTexture.get();
        pass.pixelRect = pixelRect;
        pass.view = cam->worldToCameraMatrix();
        pass.projection = cam->projectionMatrix();
        pass.viewProjection = pass.projection * pass.view;
        pass.clearFlags = cam->clearFlags;
        pass.clearColor = cam->backgroundColor;
        pass.lights.clear();
        for (const Light* l : lights)
            if (l && l->IsActiveAndEnabled()) pass.lights.push_back(l);
        const auto planes = FrustumPlanes(pass.viewProjection);
        const Vector3 camPos = cam->transform()->Position();
        const Vector3 camFwd = cam->transform()->Forward();

        std::vector<Item>& opaque = opaqueScratch_;
        std::vector<Item>& blendedItems = blendedScratch_;
        opaque.clear();
        blendedItems.clear();
        for (Renderer* r : renderers) {
            // The cheap tests come first, because WorldBounds can be costly: a particle system
            // walks all its particles for it.
            if (!r || !r->IsActiveAndEnabled() || r->IsEmpty()) continue;
            if (!cam->DrawsLayer(r->gameObject()->layer())) continue;
            // The chain of dynamic casts runs once per renderer, and later passes and frames use
            // the stored answer.
            if (r->listKind_ == 0) r->listKind_ = ListKindOf(r);
            if (r->listKind_ == kNotDrawn) continue;
            const Bounds b = r->WorldBounds();
            if (!Inside(planes, b)) continue;
            Item item;
            item.kind = static_cast<Item::Kind>(r->listKind_ - 1);
            item.renderer = r;
            item.material = r->sharedMaterial().get();
            item.sortingOrder = r->sortingOrder;
            // Depth along the view direction, not straight-line distance, so items side by side in
            // a plane facing the camera compare as equal. It is negative for a centre behind the
            // camera.
            item.distance = glm::dot(b.center - camPos, camFwd);
            bool blended = true;
            switch (item.kind) {
                case Item::Kind::Mesh:
                    item.mesh = static_cast<MeshRenderer*>(r)->mesh.get();
                    item.model = r->transform()->LocalToWorldMatrix();
                    // Only meshes can be opaque. One without a material counts as opaque, while
                    // sprites, particles and trails keep the default of blended.
                    blended = item.material && IsBlended(item.material->shader);
                    break;
                case Item::Kind::Sprite: item.model = r->transform()->LocalToWorldMatrix(); break;
                case Item::Kind::Particles:
                case Item::Kind::Trail: break;
            }
            (blended ? blendedItems : opaque).push_back(item);
        }
        // Sorted as keys (stable, so equal keys keep the renderers' order), then laid out in that order.
        auto place = [this](const std::vector<Item>& from, std::vector<Item>& into, auto less) {
            // Sorting small keys avoids moving whole items with their matrices about. The key
            // buffer serves both calls, so it is emptied each time.
            keys_.clear();
            for (size_t i = 0; i < from.size(); ++i) {
                const Item& it = from[i];
                keys_.push_back({it.material, it.mesh, it.sortingOrder, it.material ? it.material->renderQueue : 0,
                                 it.distance, static_cast<uint32_t>(i)});
            }
            std::stable_sort(keys_.begin(), keys_.end(), less);
            into.clear();
            into.reserve(from.size());
            for (const SortKey& k : keys_) into.push_back(from[k.index]);
        };
        place(opaque, pass.opaque, [](const SortKey& a, const SortKey& b) {
            // Groups equal materials, then equal meshes, so that neighbours can share state, and
            // puts near items first within a group. std::less gives a valid order for unrelated
            // pointers, though that order can differ between runs.
            if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
            if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
            return a.distance < b.distance;
        });
        place(blendedItems, pass.blended, [](const SortKey& a, const SortKey& b) {
            // sortingOrder outranks the queue, and the queue outranks distance. Within a tie the
            // far item goes first, so one at 9 is drawn before one at 4 and the nearer blends over
            // it.
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.queue != b.queue) return a.queue < b.queue;
            return a.distance > b.distance;
        });
    }
    // Drops passes left from a build with more cameras: after 5 passes, a build that makes 2
    // removes the last 3.
    passes.resize(made);
}

Color RenderList::ScreenClearColor() const {
    // Passes are in drawing order, so this finds the first screen camera that clears colour. A
    // skybox camera also answers with its plain background colour, and without a match the result
    // is black.
    for (const Pass& p : passes)
        if (!p.target && (p.clearFlags == CameraClearFlags::SolidColor || p.clearFlags == CameraClearFlags::Skybox))
            return p.clearColor;
    return Color::Black();
}

// Counts per pass, so a renderer seen by two cameras counts twice.
size_t RenderList::ItemCount() const {
    size_t n = 0;
    for (const Pass& p : passes) n += p.opaque.size() + p.blended.size();
    return n;
}

}  // namespace engine
