#pragma once
// A sprite (by resource path) or a plain colour filling its rect. Filled
// images show only `fillAmount` of the sprite, cut horizontally, vertically or
// radially from `fillOrigin`. The renderer draws DrawRect() with DrawColor().
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// fillOrigin per method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial180/360 0 bottom, 1 right, 2 top, 3 left; Radial90 the corners from
// bottom-left, clockwise.

class Image : public Graphic {
public:
    using SpriteSizeFn = std::function<std::optional<Vector2>(const std::string& path)>;

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& path) { sprite_ = path; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);

    // The sprite's size in pixels, when the renderer's resolver knows it.
    std::optional<Vector2> SpriteSize() const;
    // The rect drawn in local space: the element's rect, narrowed to the
    // sprite's aspect when preserveAspect is set.
    Rect DrawRect() const;
    // Sets the rect's size to the sprite's pixel size.
    void SetNativeSize();

    // Installed by the renderer that loads textures; returns the previous one.
    static SpriteSizeFn SetSpriteSizeResolver(SpriteSizeFn fn);

private:
    std::string sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
