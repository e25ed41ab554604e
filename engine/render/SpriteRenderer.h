#pragma once
// Draws a sprite as a quad in the object's x/y plane, facing -z, sized by the
// sprite's pixels per unit, tinted by `color`, optionally mirrored.
#include <array>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void SetSprite(const std::string& path);

    // Corners in the object's space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> LocalCorners() const;
    // Texture coordinates of those corners, flips applied.
    std::array<Vector2, 4> CornerUVs() const;

    Bounds WorldBounds() const override;
    bool IsEmpty() const override { return !sprite; }
};

}  // namespace engine
