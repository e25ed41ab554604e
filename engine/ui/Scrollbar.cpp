/*
 * Turns a value from 0 to 1 and a handle size into anchors on the handle's rect, and turns presses
 * and drags back into a value. Both kinds of input end in Set, which snaps, stores, redraws and
 * then notifies. OnBeginDrag has to run before OnDrag, because it records the grab offset that
 * UpdateDrag subtracts. Axis and Reversed reduce the four directions to a coordinate index and a
 * flip, shared by drawing and pointer code.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/core/EnumJson.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

int Scrollbar::Axis() const {
    return direction_ == ScrollbarDirection::LeftToRight || direction_ == ScrollbarDirection::RightToLeft ? 0 : 1;
}
bool Scrollbar::Reversed() const {
    return direction_ == ScrollbarDirection::RightToLeft || direction_ == ScrollbarDirection::TopToBottom;
}

RectTransform* Scrollbar::handleRect() const {
    return ObjectPath::Lazy(this, handleRect_, const_cast<Scrollbar*>(this)->handleRectPath);
}
void Scrollbar::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    handleRectPath.clear();
    UpdateVisuals();
}

void Scrollbar::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

// Non-finite input becomes 0, so the equality test in Set keeps working. With two or more steps
// the value snaps to evenly spaced stops, both ends included: 5 steps and 0.6 give round(2.4) / 4
// = 0.5.
float Scrollbar::Quantise(float v) const {
    v = std::isfinite(v) ? math::Clamp01(v) : 0.0f;
    if (numberOfSteps_ > 1)
        v = std::round(v * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    const float nv = Quantise(v);
    // Stopping here on an unchanged value keeps a listener that writes the same value back from
    // looping.
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = std::isfinite(s) ? math::Clamp01(s) : 1.0f;
    UpdateVisuals();
}
void Scrollbar::SetNumberOfSteps(int n) {
    numberOfSteps_ = n < 0 ? 0 : n;
    // Snaps the current value to the new stops; listeners hear of it only if it moves.
    Set(value_, true);
    UpdateVisuals();
}
void Scrollbar::SetDirection(ScrollbarDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect();
    if (!handle) return;
    const int axis = Axis();
    Vector2 mn{0, 0}, mx{1, 1};
    // The handle travels only over the part of the track it doesn't cover. Value 0.25 with size
    // 0.2 gives 0.2, so the anchors span 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    const float movement = value_ * (1 - size_);
    if (Reversed()) {
        mn[axis] = 1 - movement - size_;
        mx[axis] = 1 - movement;
    } else {
        mn[axis] = movement;
        mx[axis] = movement + size_;
    }
    handle->SetAnchors(mn, mx);
}

bool Scrollbar::MayDrag(const PointerEventData& e) const {
    return IsActiveAndEnabled() && IsInteractable() && e.button == 0;
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    // Tested before the base call, so a refused press is not counted as pointer down.
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    RectTransform* handle = handleRect();
    if (!handle || RectTransformUtility::RectangleContainsScreenPoint(handle, e.position)) return;
    // A press on the track moves one page towards the press.
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position);
    if (!local) return;
    const float along = (*local)[Axis()];
    // With stops, a page is exactly one stop, because a shorter move could round back to the old
    // value.
    const float step = numberOfSteps_ > 1 ? 1.0f / static_cast<float>(numberOfSteps_ - 1) : size_;
    const float change = along < 0 ? -step : step;
    SetValue(value_ + (Reversed() ? -change : change));
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    // A drag that begins off the handle keeps this zero offset, which centres the handle under the
    // pointer.
    offset_ = {0, 0};
    if (!MayDrag(e)) return;
    RectTransform* handle = handleRect();
    // The grab point is where the press landed, not where the drag was noticed.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.pressPosition)) {
        if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.pressPosition)) {
            const Rect hr = handle->rect();
            offset_ = *local - Vector2{hr.x + hr.width * 0.5f, hr.y + hr.height * 0.5f};
        }
    }
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!MayDrag(e)) return;
    UpdateDrag(e);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
    RectTransform* handle = handleRect();
    auto* container = dynamic_cast<RectTransform*>(handle ? handle->Parent() : nullptr);
    if (!container) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(container, e.position);
    if (!local) return;
    const int axis = Axis();
    const Rect r = container->rect();
    const float track = axis == 0 ? r.width : r.height;
    const float remaining = track * (1 - size_);
    // A handle as long as its track has no travel, and the division below needs a positive length.
    if (remaining <= 0) return;
    const float handleLength = track * size_;
    // Distance from the track's low edge to the handle's low edge. On a track 200 wide with size
    // 0.2, the handle takes 40 and 160 remain; a pointer 100 along with no offset gives 80, so
    // 0.5. Results outside 0 to 1 are clamped in Quantise.
    const float corner = ((*local) - offset_)[axis] - (axis == 0 ? r.x : r.y) - handleLength * 0.5f;
    const float v = corner / remaining;
    SetValue(Reversed() ? 1 - v : v);
}

bool FromJson(const nlohmann::json& j, ScrollbarDirection& v, std::string& err) {
    using D = ScrollbarDirection;
    return ReadEnumJson(j, v, err,
                        {{"LeftToRight", D::LeftToRight},
                         {"RightToLeft", D::RightToLeft},
                         {"BottomToTop", D::BottomToTop},
                         {"TopToBottom", D::TopToBottom}});
}

ENGINE_REGISTER(Scrollbar) {
    r.Base<Selectable>();
    r.Setter("value", &Scrollbar::SetValueWithoutNotify);
    r.Setter("size", &Scrollbar::SetSize);
    r.Setter("numberOfSteps", &Scrollbar::SetNumberOfSteps);
    r.Setter("direction", &Scrollbar::SetDirection);
    r.Field("handleRect", &Scrollbar::handleRectPath);
    r.CustomField("onValueChanged", [](Scrollbar& s, const nlohmann::json& j, std::string& err) {
        return FromJson(j, s.onValueChanged.PersistentCalls(), err);
    });
}

}  // namespace engine
