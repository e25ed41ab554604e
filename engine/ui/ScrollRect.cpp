/*
 * Moves a content rectangle inside a viewport in answer to drags, the wheel, scrollbars and its
 * own velocity. LateUpdate lays out and measures the content, applies spring-back or inertia, and
 * then tells scrollbars and listeners if something changed. The drag handlers set only the
 * position; LateUpdate derives the velocity from how far it moved. Limits are worked out from
 * viewBounds_ and contentBounds_, both in the viewport's local space, so UpdateBounds has to run
 * before CalculateOffset whenever the content may have moved.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/TypeBuilder.h"
#include "engine/core/EnumJson.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

RectTransform* ScrollRect::content() const {
    // Lazy clears the path once the reference is filled, so this const getter has to cast
    // constness away.
    return ObjectPath::Lazy(this, content_, const_cast<ScrollRect*>(this)->contentPath);
}
void ScrollRect::SetContent(RectTransform* r) {
    content_ = r;
    // With the path left in place, Lazy would resolve it again whenever the reference is null and
    // bring back the template's object.
    contentPath.clear();
}
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = ObjectPath::Lazy(this, viewport_, const_cast<ScrollRect*>(this)->viewportPath)) return v;
    // Without a viewport of its own, the element's own rect serves as the view.
    return dynamic_cast<RectTransform*>(transform());
}
void ScrollRect::SetViewport(RectTransform* r) {
    viewport_ = r;
    viewportPath.clear();
}
Scrollbar* ScrollRect::horizontalScrollbar() const {
    return ObjectPath::Lazy(this, hScrollbar_, const_cast<ScrollRect*>(this)->horizontalScrollbarPath);
}
Scrollbar* ScrollRect::verticalScrollbar() const {
    return ObjectPath::Lazy(this, vScrollbar_, const_cast<ScrollRect*>(this)->verticalScrollbarPath);
}
void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
    // Both bars are unhooked before the reference changes and hooked again only while enabled;
    // otherwise OnEnable does it later.
    HookScrollbars(false);
    hScrollbar_ = s;
    horizontalScrollbarPath.clear();
    if (IsActiveAndEnabled()) HookScrollbars(true);
}
void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
    HookScrollbars(false);
    vScrollbar_ = s;
    verticalScrollbarPath.clear();
    if (IsActiveAndEnabled()) HookScrollbars(true);
}

// hookedH_ and hookedV_ remember which bars hold the listeners, so these come off the right
// objects even after the references change. Hooking starts by unhooking, so repeated calls add no
// second listener.
void ScrollRect::HookScrollbars(bool on) {
    if (Scrollbar* h = hookedH_.Get()) h->onValueChanged.RemoveListener(hListener_);
    if (Scrollbar* v = hookedV_.Get()) v->onValueChanged.RemoveListener(vListener_);
    hookedH_.Reset();
    hookedV_.Reset();
    if (!on) return;
    refresh_ = true;  // new scrollbars learn the position at the next update
    if (Scrollbar* h = horizontalScrollbar()) {
        // The listener captures this, so it must be removed before the component goes away;
        // OnDisable does that.
        hListener_ = h->onValueChanged.AddListener([this](float v) { SetNormalizedPosition(v, 0); });
        hookedH_ = h;
    }
    if (Scrollbar* v = verticalScrollbar()) {
        vListener_ = v->onValueChanged.AddListener([this](float x) { SetNormalizedPosition(x, 1); });
        hookedV_ = v;
    }
}

void ScrollRect::Awake() { RectTransform::Ensure(gameObject()); }
void ScrollRect::OnEnable() { HookScrollbars(true); }
void ScrollRect::OnDisable() {
    HookScrollbars(false);
    // A drag cut short by disabling does not resume: OnDrag ignores the pointer until the next
    // OnBeginDrag.
    dragging_ = false;
    velocity_ = {0, 0};
}

// Remembers the child count of the last rebuild, so frames with an unchanged count cost no layout
// pass. Call it before UpdateBounds, or the bounds describe the old size.
void ScrollRect::EnsureLayout() {
    RectTransform* c = content();
    if (!c) return;
    // New or removed entries change the content's size; lay it out before measuring.
    if (c->ChildCount() != laidOutChildren_) {
        laidOutChildren_ = c->ChildCount();
        LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    }
}

void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewport();
    RectTransform* c = content();
    const Rect vr = view ? view->rect() : Rect{};
    viewBounds_ = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
    if (!c || !view) {
        contentBounds_ = {};
        return;
    }
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 mx{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    const Matrix4& toView = view->WorldToLocal();
    // Going through world space takes the content's scale and rotation into account; the result is
    // the box around its four corners.
    for (const Vector3& w : c->GetWorldCorners()) {
        const Vector4 p = toView * Vector4(w, 1.0f);
        mn = glm::min(mn, Vector2{p.x, p.y});
        mx = glm::max(mx, Vector2{p.x, p.y});
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vector2 size = mx - mn;
    Vector2 center = (mn + mx) * 0.5f;
    const Vector2 pivot = c->Pivot();
    const Vector2 viewSize = viewBounds_.Size();
    for (int a = 0; a < 2; ++a) {
        const float excess = viewSize[a] - size[a];
        if (excess > 0) {
            // The shift keeps the pivot side in place. For a view of 0..100, content at 40..100
            // with pivot 1 has excess 40, so the center moves from 70 to 50 and the bounds become
            // 0..100.
            center[a] -= excess * (pivot[a] - 0.5f);
            size[a] = viewSize[a];
        }
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min, mx = contentBounds_.max;
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        const float maxOffset = viewBounds_.max.x - mx.x;
        const float minOffset = viewBounds_.min.x - mn.x;
        // The left edge is tested first here and the top edge first below, so those edges win when
        // both sides are off. The small tolerance keeps rounding errors from counting as a gap.
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        const float maxOffset = viewBounds_.max.y - mx.y;
        const float minOffset = viewBounds_.min.y - mn.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// Turns a distance past the edge into a smaller one that approaches viewSize but never reaches it.
// For 100 past the edge of a 100 wide view, 1 - 1 / 1.55 gives about 35.5. The sign of over is
// kept.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Moves current towards target like a critically damped spring; velocity carries over between
// calls, so the caller must keep it for each axis.
float ScrollRect::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    // The lower bound avoids a division by zero when the smoothing time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    change = math::Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0) == (output > originalTarget)) {
        // Reached when the step passed the target, such as an output of 12 on the way from 0 to
        // 10.
        output = originalTarget;
        velocity = dt > 0 ? (output - originalTarget) / dt : 0;
    }
    return output;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content();
    if (!c) return;
    const Vector2 cur = c->AnchoredPosition();
    // An axis that does not scroll keeps its current value, so callers may pass a full position.
    if (!horizontal) position.x = cur.x;
    if (!vertical) position.y = cur.y;
    if (position != cur) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

float ScrollRect::NormalizedOnAxis(int a) const {
    UpdateBounds();
    const float cs = contentBounds_.Size()[a], vs = viewBounds_.Size()[a];
    // Nothing is hidden here, so the division below would be by zero or nearly so; the answer is
    // just one end or the other.
    if (cs <= vs || math::Approximately(cs, vs)) return viewBounds_.min[a] > contentBounds_.min[a] ? 1.0f : 0.0f;
    // With the view at 0..100 and the content at -50..250, 50 of the 200 hidden units lie below
    // the view, which gives 0.25.
    return (viewBounds_.min[a] - contentBounds_.min[a]) / (cs - vs);
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content();
    // A value that is not finite could otherwise end up in the content's position.
    if (!c || !std::isfinite(value)) return;
    EnsureLayout();
    UpdateBounds();
    const float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
    // Inverts NormalizedOnAxis: 0.25 of 200 hidden units puts the content's lower edge 50 below
    // the view's. Values outside 0..1 are not limited here and place it past an edge.
    const float contentMin = viewBounds_.min[axis] - value * hidden;
    // The content sits directly in the viewport: its local position is in view space.
    Vector3 local = c->LocalPosition();
    const float next = local[axis] + contentMin - contentBounds_.min[axis];
    if (std::fabs(local[axis] - next) > 0.01f) {
        local[axis] = next;
        c->SetLocalPosition(local);
        // A position set from outside ends the coasting on that axis, which would otherwise carry
        // the content on from there.
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* h = horizontalScrollbar()) {
        const float cs = contentBounds_.Size().x;
        // The handle shrinks while the content is past an edge: a view of 100 on content of 400
        // gives 0.25, but 0.2 with an offset of 20.
        h->SetSize(cs > 0 ? math::Clamp01((viewBounds_.Size().x - std::fabs(offset.x)) / cs) : 1.0f);
        // A notification would run the listener from HookScrollbars, which sets the content's
        // position again.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar()) {
        const float cs = contentBounds_.Size().y;
        v->SetSize(cs > 0 ? math::Clamp01((viewBounds_.Size().y - std::fabs(offset.y)) / cs) : 1.0f);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    EnsureLayout();
    // Unscaled time keeps the motion independent of the game's time scale.
    const float dt = Time::UnscaledDeltaTime();
    UpdateBounds();
    const Vector2 offset = CalculateOffset({0, 0});
    // During a drag the pointer alone decides the position, so spring-back and inertia wait for
    // its end.
    if (!dragging_ && dt > 0 && (offset != Vector2{0, 0} || velocity_ != Vector2{0, 0})) {
        const Vector2 start = c->AnchoredPosition();
        Vector2 position = start;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                // Springs back to the edge, with elasticity as the smoothing time and the present
                // velocity as the starting speed.
                position[a] = SmoothDamp(start[a], start[a] + offset[a], speed, elasticity,
                                         std::numeric_limits<float>::infinity(), dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[a] = speed;
            } else if (inertia) {
                // The rate is the share of velocity kept per second, whatever the frame rate: at
                // 0.25, half is left after 0.5 seconds.
                velocity_[a] *= std::pow(decelerationRate, dt);
                // Decay alone would never reach zero; the cut-off lets the movement end.
                if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        // The bounds still describe the content at start, so the correction is asked for the whole
        // step from there.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - start);
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Needs prevPosition_ from the previous update, so it must come before that is refreshed
        // below. The blend evens out jerky input: a dt of 0.02 takes 20% of the new velocity, and
        // 0.1 or more takes all of it.
        const Vector2 fresh = (c->AnchoredPosition() - prevPosition_) / dt;
        velocity_ = velocity_ + (fresh - velocity_) * std::min(dt * 10.0f, 1.0f);
    }
    const Vector2 pos = c->AnchoredPosition();
    // Comparing the bounds as well catches a resized view or content whose anchored position
    // stayed the same.
    if (refresh_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        pos != prevPosition_) {
        refresh_ = false;
        UpdateScrollbars(offset);
        onValueChanged.Invoke(normalizedPosition());
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = c->AnchoredPosition();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != 0) return;
    // A press stops coasting content at once, even if no drag follows.
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !content()) return;
    UpdateBounds();
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.position);
    pointerStartLocal_ = local ? *local : Vector2{0, 0};
    // OnDrag measures from this starting pair and not from the last event, so limits and
    // rubber-banding do not build up errors during the drag.
    contentStartPosition_ = content()->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != 0) return;
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != 0 || !IsActiveAndEnabled()) return;
    RectTransform* c = content();
    if (!c) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.position);
    if (!local) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (*local - pointerStartLocal_);
    // The bounds belong to the current position, so the delta is taken from there and not from the
    // start of the drag.
    const Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
    position += offset;
    // The offset has put the content on the edge; subtracting the rubber amount lets part of the
    // excess back. In a view 100 wide, 100 too far right gives an offset of -100 and leaves the
    // content about 35.5 past the edge.
    if (movementType == MovementType::Elastic) {
        // Past the edge the content follows the finger less and less.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content()) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;  // wheel up shows what is above
    // A view that scrolls one way uses the larger of the two deltas, so a sideways wheel works
    // too: (3, 1) becomes (0, 3) when only vertical is on.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content()->AnchoredPosition() + delta * scrollSensitivity;
    // Only Clamped is limited right here; Elastic may pass the edge and is pulled back by
    // LateUpdate.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content()->AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

bool FromJson(const nlohmann::json& j, MovementType& v, std::string& err) {
    return ReadEnumJson(j, v, err,
                        {{"Unrestricted", MovementType::Unrestricted},
                         {"Elastic", MovementType::Elastic},
                         {"Clamped", MovementType::Clamped}});
}

ENGINE_REGISTER(ScrollRect) {
    // The template fills in the path strings; the getters resolve them later, once the objects
    // they name can exist.
    r.Field("content", &ScrollRect::contentPath);
    r.Field("viewport", &ScrollRect::viewportPath);
    r.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbarPath);
    r.Field("verticalScrollbar", &ScrollRect::verticalScrollbarPath);
    r.Field("horizontal", &ScrollRect::horizontal);
    r.Field("vertical", &ScrollRect::vertical);
    r.Field("movementType", &ScrollRect::movementType);
    r.Field("elasticity", &ScrollRect::elasticity);
    r.Field("inertia", &ScrollRect::inertia);
    r.Field("decelerationRate", &ScrollRect::decelerationRate);
    r.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    // The event is not a plain value, so its JSON goes into its list of persistent calls.
    r.CustomField("onValueChanged", [](ScrollRect& s, const nlohmann::json& j, std::string& err) {
        return FromJson(j, s.onValueChanged.PersistentCalls(), err);
    });
    // Registered by name so that a template's event call can reach it.
    r.Method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace engine
