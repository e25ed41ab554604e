#pragma once
// A scroll view: the content rect moves inside the viewport when dragged, keeps
// moving after release (inertia, slowed by decelerationRate per second) and,
// with the elastic movement type, springs back inside its bounds (elasticity
// is the spring's smoothing time). Clamped never leaves the bounds,
// Unrestricted never comes back. Motion runs in unscaled time, so scroll views
// work in a paused game. Game code may derive from it and override the drag
// hooks (calling the base first) and LateUpdate.
//
// normalizedPosition: x 0 shows the content's left edge, 1 its right edge;
// y 0 shows its bottom, 1 its top.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    UIEvent<Vector2> onValueChanged{this};

    std::string contentPath;
    std::string viewportPath;
    std::string horizontalScrollbarPath;
    std::string verticalScrollbarPath;

    RectTransform* content() const;
    void SetContent(RectTransform* r);
    // The viewport, or this object's own rect when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r);
    Scrollbar* horizontalScrollbar() const;
    void SetHorizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const;
    void SetVerticalScrollbar(Scrollbar* s);

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool IsDragging() const { return dragging_; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // The spring of the elastic movement (critically damped smoothing).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
    static float RubberDelta(float overStretching, float viewSize);

protected:
    void SetContentAnchoredPosition(Vector2 position);

private:
    struct Bounds {
        Vector2 min{0, 0}, max{0, 0};
        Vector2 Size() const { return max - min; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetNormalizedPosition(float value, int axis);
    float NormalizedOnAxis(int axis) const;
    void UpdateScrollbars(Vector2 offset);
    void EnsureLayout();
    void HookScrollbars(bool on);

    mutable Ref<RectTransform> content_;
    mutable Ref<RectTransform> viewport_;
    mutable Ref<Scrollbar> hScrollbar_;
    mutable Ref<Scrollbar> vScrollbar_;
    int hListener_ = 0, vListener_ = 0;
    Ref<Scrollbar> hookedH_, hookedV_;

    Vector2 velocity_{0, 0};
    bool dragging_ = false;
    Vector2 pointerStartLocal_{0, 0};
    Vector2 contentStartPosition_{0, 0};
    mutable Bounds viewBounds_, contentBounds_;
    Bounds prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_{0, 0};
    bool refresh_ = true;
    size_t laidOutChildren_ = static_cast<size_t>(-1);
};

}  // namespace engine
