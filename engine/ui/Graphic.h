#pragma once
// Base of the visible UI elements (Image, Text). The drawn colour is `color`
// times the tint the owning control applies (Button states), times the fade
// alpha (a Toggle's check mark), times the alpha of the canvas groups above.
// A graphic with raycastTarget is what the UI hit test finds.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    bool raycastTarget = true;

    ~Graphic() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    const Color& TintColor() const { return tint_; }
    void SetTintColor(const Color& c) { tint_ = c; }
    float FadeAlpha() const { return fadeAlpha_; }
    void SetFadeAlpha(float a) { fadeAlpha_ = a; }
    // color × tint × fade × canvas-group alpha.
    Color DrawColor() const;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;

    // Whether a point in this element's local space hits it.
    virtual bool RaycastLocal(Vector2 localPoint) const;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    float fadeAlpha_ = 1.0f;
    Ref<RectTransform> listedOn_;
};

}  // namespace engine
