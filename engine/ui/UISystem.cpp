/*
 * Turns the frame's touches, mouse position and wheel into pointer events on UI objects, and keeps
 * canvases fitted and layouts rebuilt. BeginFrame picks Press, Move, Release or Hover for a
 * pointer; these find the object under it through SetRaycast, pass hover changes to EnterExit and
 * deliver events through Execute. What a pointer pressed, drags and hovers over lasts between
 * frames in pointers_, so Press must come before Move or Release, and Release clears the press.
 * Hit tests walk the canvases from the front in HitNode, carrying the ray down into each object's
 * local space.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScreenSize.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

bool Wants(Component* c, PointerEventType type) {
    if (!c->IsActiveAndEnabled()) return false;
    auto* f = dynamic_cast<IPointerEventFilter*>(c);
    return !f || f->WantsPointerEvent(type);
}

template <typename I>
bool HasHandler(GameObject* o, PointerEventType type) {
    for (const auto& c : o->components())
        if (dynamic_cast<I*>(c.get()) && Wants(c.get(), type)) return true;
    return false;
}

// The first object from `start` upwards with an enabled handler of I.
template <typename I>
GameObject* FindHandler(GameObject* start, PointerEventType type) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->Parent())
        if (HasHandler<I>(t->gameObject(), type)) return t->gameObject();
    return nullptr;
}

// Calls every enabled handler of I on `target`; true if there was one.
template <typename I, typename F>
bool Execute(GameObject* target, PointerEventType type, F f) {
    if (!target) return false;
    // Handlers are gathered as references before the first call, because a handler may destroy or
    // disable others on the same object; the loop below checks again before calling.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components())
        if (dynamic_cast<I*>(c.get()) && Wants(c.get(), type)) handlers.emplace_back(c.get());
    for (auto& h : handlers)
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) f(*dynamic_cast<I*>(c));
    return !handlers.empty();
}

template <typename I, typename F>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventType type, F f) {
    GameObject* h = FindHandler<I>(start, type);
    if (h) Execute<I>(h, type, f);
    return h;
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* x = a->transform(); x; x = x->Parent())
        if (b->transform()->IsChildOf(x)) return x->gameObject();
    return nullptr;
}

}  // namespace

void UISystem::Joined() {
    // Pointer events read the input state, which must be refreshed first.
    engine().System<InputSystem>();
}

void UISystem::FitCanvases() {
    const World& world = engine().world();
    const int w = ScreenSize::Width(), h = ScreenSize::Height();
    for (Canvas* c : world.Listed<Canvas>())
        if (c->IsActiveAndEnabled() && c->IsScreenSpace() && !c->ParentCanvas()) c->FitWithScaler(w, h);
}

void UISystem::RefreshNow() {
    FitCanvases();
    LayoutRebuilder::RebuildAll(engine().world());
}

void UISystem::AfterLateUpdate() { RefreshNow(); }

namespace {
// The ray carried from a parent's space into a child's: undo the child's local
// translation, rotation and scale. Cheaper than a matrix per element, and the
// ray parameter t stays the same in every space.
bool IntoLocal(const Transform* t, ScreenRay& ray) {
    // The steps run in the reverse of how a transform is applied. With position x 10, no rotation
    // and scale 2, an origin x of 14 becomes (14 - 10) / 2 = 2. The direction is rotated and
    // scaled but not moved, and it isn't normalised, which is what keeps t the same.
    ray.origin -= t->LocalPosition();
    const Quaternion q = t->LocalRotation();
    if (q.x != 0 || q.y != 0 || q.z != 0) {
        const Quaternion inv = glm::conjugate(q);
        ray.origin = inv * ray.origin;
        ray.direction = inv * ray.direction;
    }
    const Vector3 s = t->LocalScale();
    if (s != Vector3{1, 1, 1}) {
        if (s.x == 0 || s.y == 0 || s.z == 0) return false;  // collapsed: nothing below can be hit
        ray.origin /= s;
        ray.direction /= s;
    }
    return true;
}
}  // namespace

// Tests children from last to first and then the object itself, so hits are appended topmost
// first. With firstOnly, a true result ends the walk at once; without it a child's result is
// ignored and the walk goes on. An inactive object, a zero scale or a missed mask drops the whole
// subtree.
bool UISystem::HitNode(const Transform* t, const Canvas* canvas, const ScreenRay& parentRay, bool frontOnly,
                       const GroupState& above, bool root, std::vector<UIRaycastHit>& out, bool firstOnly) const {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return false;
    const RectTransform* rt = RectTransform::Of(t);
    const UIParts* parts = rt ? &rt->uiParts() : nullptr;
    if (!root && parts && parts->canvas && parts->canvas->overrideSorting) return false;  // sorts on its own
    ScreenRay ray = parentRay;
    if (!IntoLocal(t, ray)) return false;
    const GroupState state = rt ? CanvasGroup::Combine(rt, above) : CanvasGroup::Combine(go, above);
    const bool hasGraphics = parts && !parts->graphics.empty();
    std::optional<Vector2> local;
    // A ray parallel to the element's plane gives no local point. The object itself can't be hit
    // then, but its children are still tried unless it has a mask, since they may be rotated
    // differently.
    if (parts && (parts->mask || hasGraphics) && std::fabs(ray.direction.z) > 1e-12f) {
        // k is where the ray meets z = 0: an origin z of -100 with direction z 1 gives k = 100.
        // With frontOnly, a plane behind the ray's origin is left without a local point.
        const float k = -ray.origin.z / ray.direction.z;
        if (!frontOnly || k >= 0)
            local = Vector2{ray.origin.x + ray.direction.x * k, ray.origin.y + ray.direction.y * k};
    }
    if (parts && parts->mask && (!local || !rt->rect().Contains(*local))) return false;
    const auto& children = t->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (HitNode(*it, canvas, ray, frontOnly, state, false, out, firstOnly) && firstOnly) return true;
    if (!hasGraphics || !state.blocksRaycasts || !local) return false;
    for (Graphic* g : parts->graphics) {
        if (!g->raycastTarget || !g->RaycastLocal(*local)) continue;
        UIRaycastHit h;
        h.object = go;
        h.graphic = g;
        h.canvas = const_cast<Canvas*>(canvas);
        h.worldPosition = t->TransformPoint({local->x, local->y, 0});
        out.push_back(h);
        return true;
    }
    return false;
}

namespace {
// A sorting root's ray in the space of its parent, where HitNode starts.
std::optional<ScreenRay> RootRay(const Canvas* c, Vector2 screenPoint) {
    const Canvas* root = const_cast<Canvas*>(c)->RootCanvas();
    auto ray = RectTransformUtility::RayFor(root, screenPoint);
    if (!ray) return std::nullopt;
    if (const Transform* parent = c->transform()->Parent()) {
        // The w of 1 lets the parent's translation move the origin; the 0 keeps it off the
        // direction.
        const Matrix4 m = parent->WorldToLocalMatrix();
        ray->origin = Vector3(m * Vector4(ray->origin, 1.0f));
        ray->direction = Vector3(m * Vector4(ray->direction, 0.0f));
    }
    return ray;
}
GroupState GroupsAbove(const Canvas* c) {
    const Transform* parent = c->transform()->Parent();
    return parent ? CanvasGroup::Evaluate(parent->gameObject()) : GroupState{};
}
}  // namespace

std::vector<UIRaycastHit> UISystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<UIRaycastHit> out;
    for (Canvas* c : Canvas::SortedRoots(engine().world()))
        if (auto ray = RootRay(c, screenPoint))
            HitNode(c->transform(), c, *ray, !c->RootCanvas()->IsScreenSpace(), GroupsAbove(c), true, out, false);
    return out;
}

std::optional<UIRaycastHit> UISystem::Raycast(Vector2 screenPoint) const {
    std::vector<UIRaycastHit> out;
    for (Canvas* c : Canvas::SortedRoots(engine().world()))
        if (auto ray = RootRay(c, screenPoint))
            if (HitNode(c->transform(), c, *ray, !c->RootCanvas()->IsScreenSpace(), GroupsAbove(c), true, out, true))
                return out.front();
    return std::nullopt;
}

bool UISystem::IsPointerOverUI(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.pointerCurrentRaycast;
}

// The result points into pointers_, so it is good only until the entry is erased, by BeginFrame
// for a lifted finger or when the scene unloads.
const PointerEventData* UISystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void UISystem::SetRaycast(PointerEventData& d, Vector2 pos) {
    auto hit = Raycast(pos);
    d.pointerCurrentRaycast = hit ? hit->object : nullptr;
    d.canvas = hit ? hit->canvas : nullptr;
    d.worldPosition = hit ? hit->worldPosition : Vector3{0, 0, 0};
}

// Moving from A/B/C to A/D sends exit to C and B and enter to D; A, the common root, hears
// nothing. With no common root, as when target is null, the exits run up to the top of the
// hierarchy.
void UISystem::EnterExit(PointerEventData& d, GameObject* target) {
    GameObject* old = d.pointerEnter.Get();
    if (old == target) return;
    GameObject* common = CommonRoot(old, target);
    for (Transform* t = old ? old->transform() : nullptr; t && t->gameObject() != common; t = t->Parent())
        Execute<IPointerExitHandler>(t->gameObject(), PointerEventType::PointerExit,
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    // Switched between the two loops: exit handlers still see the old object in pointerEnter,
    // enter handlers the new one.
    d.pointerEnter = target;
    for (Transform* t = target ? target->transform() : nullptr; t && t->gameObject() != common; t = t->Parent())
        Execute<IPointerEnterHandler>(t->gameObject(), PointerEventType::PointerEnter,
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void UISystem::Press(PointerState& ps, Vector2 pos) {
    PointerEventData& d = ps.data;
    d.position = pos;
    d.delta = {0, 0};
    d.pressPosition = pos;
    d.button = 0;
    d.eligibleForClick = true;
    d.useDragThreshold = true;
    d.dragging = false;
    d.used = false;
    SetRaycast(d, pos);
    GameObject* hit = d.pointerCurrentRaycast.Get();
    EnterExit(d, hit);
    // The pressed object is the nearest one that handles pointer down, or failing that the nearest
    // that handles clicks. Release clicks it only if it is also the nearest click handler by then,
    // so a down handler on a child keeps the click from its parent.
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, PointerEventType::PointerDown,
                                                                [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit, PointerEventType::PointerClick);
    const double now = Time::UnscaledTime();
    if (pressed && pressed == d.pointerPress.Get() && now - d.clickTime < 0.3) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = hit;
    // The drag target is looked up separately and may be a different object, such as a scroll view
    // around a button. useDragThreshold was set above so that a handler here can still turn it
    // off.
    d.pointerDrag = FindHandler<IDragHandler>(hit, PointerEventType::Drag);
    if (GameObject* drag = d.pointerDrag.Get())
        Execute<IInitializePotentialDragHandler>(
            drag, PointerEventType::InitializePotentialDrag,
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    ps.pressed = true;
}

void UISystem::Move(PointerState& ps, Vector2 pos) {
    PointerEventData& d = ps.data;
    d.delta = pos - d.position;
    d.position = pos;
    const bool moving = d.delta != Vector2{0, 0};
    if (moving) {
        SetRaycast(d, pos);
        EnterExit(d, d.pointerCurrentRaycast.Get());
    }
    GameObject* drag = d.pointerDrag.Get();
    if (!moving || !drag) return;
    if (!d.dragging) {
        // Measured from the press point, not from the last frame, and compared squared to avoid a
        // root. At a threshold of 10, a travel of (6, 8) gives 36 + 64 = 100 and starts the drag.
        const Vector2 travel = d.position - d.pressPosition;
        if (!d.useDragThreshold || glm::dot(travel, travel) >= dragThreshold * dragThreshold) {
            Execute<IBeginDragHandler>(drag, PointerEventType::BeginDrag,
                                       [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // A drag taken by something else (a scroll view behind a button) ends the press without a click.
    if (d.pointerPress.Get() != drag) {
        // Clearing pointerPress below makes this a one-time step: later moves of the same drag
        // find no press to release.
        if (GameObject* press = d.pointerPress.Get())
            Execute<IPointerUpHandler>(press, PointerEventType::PointerUp,
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    if (GameObject* dr = d.pointerDrag.Get())
        Execute<IDragHandler>(dr, PointerEventType::Drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

// Sends up, then click, then end of drag, and clears the drag and press fields afterwards, so the
// handlers still see them in the event data. allowClick is false for presses that are cancelled,
// lost or replaced.
void UISystem::Release(PointerState& ps, bool allowClick) {
    PointerEventData& d = ps.data;
    if (GameObject* press = d.pointerPress.Get())
        Execute<IPointerUpHandler>(press, PointerEventType::PointerUp, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // A click needs the pointer to be over the pressed object, or over a descendant with no nearer
    // click handler. Dragging the pressed object itself leaves it eligible, so letting go over it
    // still clicks.
    GameObject* clickHandler =
        FindHandler<IPointerClickHandler>(d.pointerCurrentRaycast.Get(), PointerEventType::PointerClick);
    GameObject* press = d.pointerPress.Get();
    if (allowClick && press && press == clickHandler && d.eligibleForClick)
        Execute<IPointerClickHandler>(press, PointerEventType::PointerClick,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        Execute<IEndDragHandler>(drag, PointerEventType::EndDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    ps.pressed = false;
    // A lifted finger is over nothing; the mouse still hovers where it is.
    if (!ps.fromMouse) EnterExit(d, nullptr);
}

void UISystem::Hover(PointerState& ps, Vector2 pos) {
    PointerEventData& d = ps.data;
    // A still mouse over an object isn't tested again, but over nothing it is tested on each call,
    // so an element that appears beneath it is noticed.
    if (pos == d.position && d.pointerEnter) return;
    d.delta = pos - d.position;
    d.position = pos;
    SetRaycast(d, pos);
    EnterExit(d, d.pointerCurrentRaycast.Get());
}

void UISystem::BeginFrame() {
    FitCanvases();
    InputSystem* input = engine().FindSystem<InputSystem>();
    if (!input) return;
    // Pointers that the touch loop doesn't mark again have vanished from the input and are
    // released below if still pressed.
    for (auto& [id, ps] : pointers_) ps.seen = false;
    for (const Touch& t : input->Touches()) {
        PointerState& ps = pointers_[t.fingerId];
        ps.seen = true;
        ps.data.pointerId = t.fingerId;
        ps.fromMouse = t.fromMouse;
        switch (t.phase) {
            case TouchPhase::Began:
                // A new touch on an id that is still pressed closes the old press first, so its up
                // and end-drag events aren't lost.
                if (ps.pressed) Release(ps, false);
                Press(ps, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (ps.pressed) Move(ps, t.position);  // a finger that went down before the UI existed is ignored
                break;
            case TouchPhase::Ended:
                if (ps.pressed) {
                    // Moves first so that the hit test is done at the lift position, since Release
                    // looks for its click handler there.
                    Move(ps, t.position);
                    Release(ps, true);
                }
                break;
            case TouchPhase::Canceled:
                if (ps.pressed) Release(ps, false);
                break;
        }
    }
    // A press whose finger vanished without an end (input reset) is let go without a click.
    for (auto& [id, ps] : pointers_)
        if (!ps.seen && ps.pressed) Release(ps, false);
    // The mouse without a button held still points at things.
    if (input->MousePresent() && !input->TouchScreen()) {
        PointerState& ps = pointers_[0];
        if (!ps.pressed) {
            ps.fromMouse = true;
            ps.data.pointerId = 0;
            Hover(ps, input->MousePosition());
        }
        // The wheel works while a button is held too. Its delta is set just for this dispatch and
        // then zeroed, so later events don't carry it.
        const Vector2 wheel = input->MouseScrollDelta();
        if (wheel != Vector2{0, 0}) {
            ps.data.scrollDelta = wheel;
            ExecuteHierarchy<IScrollHandler>(ps.data.pointerCurrentRaycast.Get(), PointerEventType::Scroll,
                                             [&](IScrollHandler& h) { h.OnScroll(ps.data); });
            ps.data.scrollDelta = {0, 0};
        }
    }
    // Forget fingers that are up and over nothing.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (!it->second.pressed && !it->second.fromMouse && !it->second.data.pointerEnter) it = pointers_.erase(it);
        else ++it;
    }
}

}  // namespace engine
