/*
 * Ties a mesh to its object's transform and makes it settable from templates. Mesh names resolve
 * to the shared primitives, and the world box is recomputed only when something it depends on has
 * changed.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

MeshRenderer::MeshRenderer() : Renderer(Material::Shared(ShaderKind::Lit, Color::White())) {}

void MeshRenderer::SetMesh(const std::string& primitive) {
    if (auto t = Mesh::PrimitiveFromName(primitive)) {
        mesh = Mesh::Primitive(*t);
        return;
    }
    Log::Warning("MeshRenderer on '", gameObject() ? name() : std::string("?"), "': unknown mesh '", primitive,
                 "' (cube, sphere, capsule, cylinder, plane, quad)");
    mesh = nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform* t = transform();
    if (!mesh || !t) return {};
    BoundsCache& c = worldBounds_;
    // Compares the box and not the mesh pointer: this catches both a swapped mesh and edited
    // bounds, while a mesh with an equal box can reuse the result.
    if (c.transformAt != t->Version() || !(c.local == mesh->bounds())) {
        c.local = mesh->bounds();
        c.bounds = c.local.Transformed(t->LocalToWorldMatrix());
        c.transformAt = t->Version();
    }
    return c.bounds;
}

namespace {
bool ReadTextureOffset(MeshRenderer& r, const nlohmann::json& j, std::string& err) {
    Vector2 v;
    if (!FromJson(j, v, err)) return false;
    // material() is called only after the value has parsed, so a bad value doesn't give the
    // renderer its own copy.
    r.material().mainTextureOffset = v;
    return true;
}
bool ReadTextureScale(MeshRenderer& r, const nlohmann::json& j, std::string& err) {
    Vector2 v;
    if (!FromJson(j, v, err)) return false;
    r.material().mainTextureScale = v;
    return true;
}
}  // namespace

ENGINE_REGISTER(MeshRenderer) {
    // The cast picks the string overload of SetMesh over the PrimitiveType one.
    r.Setter("mesh", static_cast<void (MeshRenderer::*)(const std::string&)>(&MeshRenderer::SetMesh));
    r.Base<Renderer>();
    r.CustomField("textureOffset", &ReadTextureOffset);
    r.CustomField("textureScale", &ReadTextureScale);
}

}  // namespace engine
