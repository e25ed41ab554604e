/*
 * Turns a sprite into a textured quad: LocalCorners places it around the pivot, and CornerUVs
 * gives texture coordinates in the same corner order. WorldBounds carries the local quad's box
 * into world space.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

SpriteRenderer::SpriteRenderer() : Renderer(Material::Shared(ShaderKind::Transparent, Color::White())) {}

void SpriteRenderer::SetSprite(const std::string& path) { sprite = path.empty() ? nullptr : Sprite::Load(path); }

std::array<Vector3, 4> SpriteRenderer::LocalCorners() const {
    if (!sprite) return {};
    const Vector2 size = sprite->Size();
    // Puts the pivot on the object's origin: size {2, 1} with pivot {0.5, 0} gives lo {-1, 0} and
    // hi {1, 1}.
    const Vector2 lo = -sprite->pivot() * size;
    const Vector2 hi = lo + size;
    return {Vector3{lo.x, lo.y, 0}, Vector3{lo.x, hi.y, 0}, Vector3{hi.x, hi.y, 0}, Vector3{hi.x, lo.y, 0}};
}

std::array<Vector2, 4> SpriteRenderer::CornerUVs() const {
    const Rect r = sprite ? sprite->TextureRect() : Rect{0, 0, 1, 1};
    float u0 = r.x, u1 = r.x + r.width, v0 = r.y, v1 = r.y + r.height;
    // Mirroring swaps coordinates rather than corners, so the quad, its winding and its bounds
    // stay put.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    return {Vector2{u0, v0}, Vector2{u0, v1}, Vector2{u1, v1}, Vector2{u1, v0}};
}

Bounds SpriteRenderer::WorldBounds() const {
    if (!sprite || !transform()) return {};
    const auto c = LocalCorners();
    // Corners 0 and 2 are the diagonal, bottom left and top right.
    Bounds local = Bounds::FromMinMax(c[0], c[2]);
    return local.Transformed(transform()->LocalToWorldMatrix());
}

ENGINE_REGISTER(SpriteRenderer) {
    r.Setter("sprite", &SpriteRenderer::SetSprite);
    r.Field("color", &SpriteRenderer::color);
    r.Field("flipX", &SpriteRenderer::flipX);
    r.Field("flipY", &SpriteRenderer::flipY);
    r.Base<Renderer>();
}

}  // namespace engine
