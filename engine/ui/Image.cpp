/*
 * Works out what an image draws and how large its sprite is. Sizes come from one resolver function
 * shared by all images; SpriteSize asks it, and both DrawRect and SetNativeSize build on that
 * answer. When the size is unknown, DrawRect falls back to the whole rect and SetNativeSize
 * changes nothing.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/core/EnumJson.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A function-local static is built on first use, so installing a resolver doesn't depend on the
// initialisation order of other globals.
Image::SpriteSizeFn& Resolver() {
    static Image::SpriteSizeFn fn;
    return fn;
}
}  // namespace

// Handing back the old resolver lets a caller restore it later.
Image::SpriteSizeFn Image::SetSpriteSizeResolver(SpriteSizeFn fn) {
    auto old = std::move(Resolver());
    Resolver() = std::move(fn);
    return old;
}

// NaN and both infinities become 0, so positive infinity empties the image rather than filling it.
void Image::SetFillAmount(float v) { fillAmount_ = std::isfinite(v) ? math::Clamp01(v) : 0.0f; }

std::optional<Vector2> Image::SpriteSize() const {
    if (sprite_.empty() || !Resolver()) return std::nullopt;
    return Resolver()(sprite_);
}

Rect Image::DrawRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect) return r;
    auto size = SpriteSize();
    // Rejects zero and negative sizes before the divisions below.
    if (!size || size->x <= 0 || size->y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = size->x / size->y;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rt->Pivot();
    // The sprite is relatively wider than the rect, so the width is kept and the height shrinks;
    // otherwise the reverse. A 100x100 sprite in a 200x100 rect has ratio 1 against 2, so the
    // width becomes 100. The pivot splits the space left over: at pivot.x 0.5 the drawn rect moves
    // right by 50.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    auto size = SpriteSize();
    if (!rt || !size) return;
    // The size delta is added to the span between the anchors, so they must coincide for it to be
    // the actual size.
    rt->SetAnchors(rt->AnchorMin(), rt->AnchorMin());
    rt->SetSizeDelta(*size);
}

bool FromJson(const nlohmann::json& j, ImageType& v, std::string& err) {
    return ReadEnumJson(j, v, err,
                        {{"Simple", ImageType::Simple},
                         {"Sliced", ImageType::Sliced},
                         {"Tiled", ImageType::Tiled},
                         {"Filled", ImageType::Filled}});
}
bool FromJson(const nlohmann::json& j, FillMethod& v, std::string& err) {
    return ReadEnumJson(j, v, err,
                        {{"Horizontal", FillMethod::Horizontal},
                         {"Vertical", FillMethod::Vertical},
                         {"Radial90", FillMethod::Radial90},
                         {"Radial180", FillMethod::Radial180},
                         {"Radial360", FillMethod::Radial360}});
}

ENGINE_REGISTER(Image) {
    r.Base<Graphic>();
    r.Setter("sprite", &Image::SetSprite);
    r.Field("type", &Image::type);
    r.Field("fillMethod", &Image::fillMethod);
    r.Field("fillOrigin", &Image::fillOrigin);
    // Goes through the setter so that loaded values are clamped like those set from code.
    r.Setter("fillAmount", &Image::SetFillAmount);
    r.Field("fillClockwise", &Image::fillClockwise);
    r.Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
