/*
 * Maps a value in a configurable range to the anchors of a fill and a handle, and maps pointer
 * positions back to a value. The two sides meet in the normalized value, a fraction from 0 to 1 of
 * the way from minimum to maximum, which is flipped for reversed directions when drawing and again
 * when dragging. Changes to the value go through Set, which clamps, redraws and then notifies.
 * OnPointerDown sets the grab offset that later OnDrag calls rely on.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/core/EnumJson.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

int Slider::Axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}
bool Slider::Reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

RectTransform* Slider::fillRect() const {
    return ObjectPath::Lazy(this, fillRect_, const_cast<Slider*>(this)->fillRectPath);
}
RectTransform* Slider::handleRect() const {
    return ObjectPath::Lazy(this, handleRect_, const_cast<Slider*>(this)->handleRectPath);
}
void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    fillRectPath.clear();
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    handleRectPath.clear();
    UpdateVisuals();
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

// The minimum may be larger than the maximum, so the bounds are sorted before clamping. Non-finite
// input falls back to the minimum.
float Slider::ClampValue(float v) const {
    if (!std::isfinite(v)) v = minValue_;
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = math::Clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float nv = ClampValue(v);
    // Neither a redraw nor an event follows an unchanged value, so callers that alter the range
    // must redraw themselves.
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}
void Slider::SetMinValue(float v) {
    if (v == minValue_ || !std::isfinite(v)) return;
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    if (v == maxValue_ || !std::isfinite(v)) return;
    maxValue_ = v;
    Set(value_, true);
    // Needed even when the value survives the clamp: 5 in a range of 0 to 10 sits at 0.5, but at
    // 0.25 once the maximum is 20.
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    if (on == wholeNumbers_) return;
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below, so it counts as the start.
    if (minValue_ == maxValue_) return 0;
    // Also holds for an inverted range: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return math::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float v) { SetValue(math::Lerp(minValue_, maxValue_, math::Clamp01(v))); }

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float nv = normalizedValue();
    if (RectTransform* fill = fillRect()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // The fill stays fixed to the edge where the value is lowest and only its other edge
        // moves; at 0.3 reversed it spans 0.7 to 1.
        if (Reversed()) mn[axis] = 1 - nv;
        else mx[axis] = nv;
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // Both anchors coincide on this axis, so the handle follows a point and its length doesn't
        // come from the anchors.
        mn[axis] = mx[axis] = Reversed() ? 1 - nv : nv;
        handle->SetAnchors(mn, mx);
    }
}

bool Slider::MayDrag(const PointerEventData& e) const {
    return IsActiveAndEnabled() && IsInteractable() && e.button == 0;
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    // Cleared on each accepted press, or a track press would jump by the offset of an earlier
    // grab.
    offset_ = {0, 0};
    RectTransform* handle = handleRect();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.position)) {
        // Grabbed by the handle: keep the grab point under the finger.
        if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position)) offset_ = *local;
    } else {
        UpdateDrag(e);  // a press on the track jumps there
    }
}

// Without the threshold, small movements of the handle count as a drag too.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    if (!MayDrag(e)) return;
    UpdateDrag(e);
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* handle = handleRect();
    RectTransform* fill = fillRect();
    // The handle's parent is the track when there is a handle; a slider with only a fill, such as
    // a bar, is measured against the fill's parent.
    auto* container = dynamic_cast<RectTransform*>(handle ? handle->Parent() : fill ? fill->Parent() : nullptr);
    if (!container) return;
    const int axis = Axis();
    const Rect r = container->rect();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(container, e.position);
    if (!local) return;
    // The rect's corner is subtracted because local points are not measured from it. In a rect
    // with x -100 and width 200, a local x of 50 and no offset give 150 / 200 = 0.75, or 0.25 when
    // reversed.
    const Vector2 fromCorner = *local - Vector2{r.x, r.y} - offset_;
    const float v = math::Clamp01(fromCorner[axis] / size);
    SetNormalizedValue(Reversed() ? 1 - v : v);
}

bool FromJson(const nlohmann::json& j, SliderDirection& v, std::string& err) {
    using D = SliderDirection;
    return ReadEnumJson(j, v, err,
                        {{"LeftToRight", D::LeftToRight},
                         {"RightToLeft", D::RightToLeft},
                         {"BottomToTop", D::BottomToTop},
                         {"TopToBottom", D::TopToBottom}});
}

ENGINE_REGISTER(Slider) {
    r.Base<Selectable>();
    r.Setter("direction", &Slider::SetDirection);
    r.Setter("minValue", &Slider::SetMinValue);
    r.Setter("maxValue", &Slider::SetMaxValue);
    r.Setter("wholeNumbers", &Slider::SetWholeNumbers);
    // Loads without raising the event. The value is clamped to the range in force at that moment,
    // so the limits have to be applied before it.
    r.Setter("value", &Slider::SetValueWithoutNotify);
    r.Field("fillRect", &Slider::fillRectPath);
    r.Field("handleRect", &Slider::handleRectPath);
    r.CustomField("onValueChanged", [](Slider& s, const nlohmann::json& j, std::string& err) {
        return FromJson(j, s.onValueChanged.PersistentCalls(), err);
    });
}

}  // namespace engine
