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
    const Matrix4 t = glm::transpose(m);
    std::array<Vector4, 6> p{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vector4& v : p) {
        const float len = glm::length(Vector3(v));
        if (len > 0) v /= len;
    }
    return p;
}

bool Inside(const std::array<Vector4, 6>& planes, const Bounds& b) {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        // The box corner furthest along the plane's normal.
        const float reach = std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y + std::abs(n.z) * b.extents.z;
        if (glm::dot(n, b.center) + p.w + reach < 0) return false;
    }
    return true;
}
}  // namespace

void RenderList::Build(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers,
                       const std::vector<Light*>& lights) {
    passes.clear();
    std::vector<Camera*> order;
    for (Camera* c : cameras)
        if (c && c->IsActiveAndEnabled()) order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
        if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr)) return a->targetTexture != nullptr;
        return a->depth < b->depth;
    });

    for (Camera* cam : order) {
        Pass pass;
        pass.camera = cam;
        pass.target = cam->targetTexture.get();
        pass.pixelRect = cam->pixelRect();
        if (pass.pixelRect.width <= 0 || pass.pixelRect.height <= 0) continue;
        pass.view = cam->worldToCameraMatrix();
        pass.projection = cam->projectionMatrix();
        pass.viewProjection = pass.projection * pass.view;
        pass.clearFlags = cam->clearFlags;
        pass.clearColor = cam->backgroundColor;
        for (const Light* l : lights)
            if (l && l->IsActiveAndEnabled()) pass.lights.push_back(l);
        const auto planes = FrustumPlanes(pass.viewProjection);
        const Vector3 camPos = cam->transform()->Position();
        const Vector3 camFwd = cam->transform()->Forward();

        for (Renderer* r : renderers) {
            if (!r || !r->IsActiveAndEnabled() || r->IsEmpty()) continue;
            if (!cam->DrawsLayer(r->gameObject()->layer())) continue;
            const Bounds b = r->WorldBounds();
            if (!Inside(planes, b)) continue;
            Item item;
            item.renderer = r;
            item.material = r->sharedMaterial().get();
            item.sortingOrder = r->sortingOrder;
            item.distance = glm::dot(b.center - camPos, camFwd);
            bool blended = item.material && IsBlended(item.material->shader);
            if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
                item.kind = Item::Kind::Mesh;
                item.mesh = mr->mesh.get();
                item.model = r->transform()->LocalToWorldMatrix();
            } else if (dynamic_cast<SpriteRenderer*>(r)) {
                item.kind = Item::Kind::Sprite;
                item.model = r->transform()->LocalToWorldMatrix();
                blended = true;
            } else if (dynamic_cast<ParticleSystem*>(r)) {
                item.kind = Item::Kind::Particles;
                blended = true;
            } else if (dynamic_cast<TrailRenderer*>(r)) {
                item.kind = Item::Kind::Trail;
                blended = true;
            } else {
                continue;
            }
            (blended ? pass.blended : pass.opaque).push_back(item);
        }
        std::stable_sort(pass.opaque.begin(), pass.opaque.end(), [](const Item& a, const Item& b) {
            if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
            if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
            return a.distance < b.distance;
        });
        std::stable_sort(pass.blended.begin(), pass.blended.end(), [](const Item& a, const Item& b) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            const int qa = a.material ? a.material->renderQueue : 0, qb = b.material ? b.material->renderQueue : 0;
            if (qa != qb) return qa < qb;
            return a.distance > b.distance;
        });
        passes.push_back(std::move(pass));
    }
}

Color RenderList::ScreenClearColor() const {
    for (const Pass& p : passes)
        if (!p.target && (p.clearFlags == CameraClearFlags::SolidColor || p.clearFlags == CameraClearFlags::Skybox))
            return p.clearColor;
    return Color::Black();
}

size_t RenderList::ItemCount() const {
    size_t n = 0;
    for (const Pass& p : passes) n += p.opaque.size() + p.blended.size();
    return n;
}

}  // namespace engine
