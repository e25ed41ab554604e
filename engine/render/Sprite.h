#pragma once
// A rectangle of a texture with a pivot, as sprite renderers and UI images draw
// it. A sprite resource is a whole picture; a sheet may list named pieces in
// "<path>.sprites.json"-style data read by LoadAll (see there).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

    // The whole picture at `path`, pivot in the middle, 100 pixels per unit; cached per engine.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // Every piece of a sheet: the template-kind resource `path` + "@sprites" holds
    // {"sprites": [{"name": "hp0", "rect": [x, y, w, h], "pivot": [0.5, 0.5]}, ...]}
    // (rects in pixels from the bottom left). Without it: the whole picture, one sprite.
    static std::vector<std::shared_ptr<Sprite>> LoadAll(const std::string& path);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }       // pixels
    Vector2 pivot() const { return pivot_; }  // 0..1 of the rect
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vector2 Size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // The rect in texture coordinates (0..1, v up).
    Rect TextureRect() const;

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace engine
