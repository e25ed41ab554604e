/*
 * Keeps each enabled canvas listed in its world and cached on its RectTransform, and uses those
 * two records to find parents, roots and drawing order. OnEnable makes both entries, and Unlist
 * withdraws them on disable and destruction. For layout, FitWithScaler settles the scale factor
 * first and FitToScreen then derives the root rect from it. SortedRoots builds a fresh list at
 * every call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/EnumJson.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// The shared empty list lets callers hold a reference even when no engine is current.
const std::vector<Canvas*>& Canvas::Enabled() {
    static const std::vector<Canvas*> none;
    return Engine::HasCurrent() ? Engine::Current().world().Listed<Canvas>() : none;
}

Canvas::~Canvas() { Unlist(); }

// Safe to repeat, as enabling, disabling and destruction all come through here. The rect's canvas
// entry is cleared only while it still names this canvas, so an entry since taken over by another
// canvas survives.
void Canvas::Unlist() {
    if (gameObject()) world().List<Canvas>().Remove(this);
    if (RectTransform* rt = listedOn_.Get(); rt && rt->uiParts().canvas == this) rt->uiParts().canvas = nullptr;
    listedOn_.Reset();
}

void Canvas::Awake() { RectTransform::Ensure(gameObject()); }

void Canvas::OnEnable() {
    // Dropping an earlier listing first prevents a duplicate, and the new serial places this
    // canvas above equals enabled before it.
    Unlist();
    enableSerial_ = world().List<Canvas>().Add(this);
    if (RectTransform* rt = RectTransform::Of(transform())) {
        rt->uiParts().canvas = this;
        listedOn_ = rt;
    }
    // The UI system must exist for pointer events and layout to run.
    if (Engine* e = engine(); e && !e->FindSystem<UISystem>()) e->System<UISystem>();
}

void Canvas::OnDisable() { Unlist(); }

// Zero, negative and NaN factors become 1, since FitToScreen divides by this value.
void Canvas::SetScaleFactor(float s) { scaleFactor_ = s > 0 ? s : 1.0f; }

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

Canvas* Canvas::ParentCanvas() const {
    for (Transform* t = transform()->Parent(); t; t = t->Parent()) {
        // Where an ancestor has a RectTransform its cached canvas entry is the whole answer, so
        // the slower component search is left to plain transforms.
        if (const RectTransform* rt = RectTransform::Of(t)) {
            if (rt->uiParts().canvas) return rt->uiParts().canvas;
            continue;
        }
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
}

bool Canvas::IsSortingRoot() const { return overrideSorting || !ParentCanvas(); }

Canvas* Canvas::RootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return c;
}

// For a 1920 x 1080 screen at scale 2, the size is 960 x 540, the centre sits at (960, 540) and
// the local scale of 2 brings the rect back to full screen size.
void Canvas::FitToScreen(int width, int height) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float s = scaleFactor_;
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({static_cast<float>(width) / s, static_cast<float>(height) / s});
    const Vector3 want{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 0};
    // Position, rotation and scale are set just when they differ, so refitting to an unchanged
    // screen skips these setters.
    if (rt->LocalPosition() != want) rt->SetLocalPosition(want);
    if (rt->LocalRotation() != math::Identity()) rt->SetLocalRotation(math::Identity());
    if (rt->LocalScale() != Vector3{s, s, s}) rt->SetLocalScale({s, s, s});
}

// Components keep their order on an object and a destroyed one never comes back,
// so the first live scaler found stays the first while it lives; and with none
// found, one can only appear by being made.
CanvasScaler* Canvas::Scaler() {
    CanvasScaler* s = scaler_.Get();
    // A live, enabled scaler is returned at once, while a live but disabled one is looked up
    // again. With none cached, an unchanged Changes() means the earlier null still holds.
    if (s ? s->IsActiveAndEnabled() : scalerLookup_ == CanvasScaler::Changes()) return s;
    s = gameObject()->GetComponent<CanvasScaler>();
    scaler_ = s;
    scalerLookup_ = CanvasScaler::Changes();
    return s;
}

// Once first, always first while this canvas lives (the same reasoning as for the scaler).
bool Canvas::FirstOnObject() {
    // A false answer is not kept, because this canvas can become first once an earlier one is
    // destroyed.
    if (!firstOnObject_) firstOnObject_ = gameObject()->GetComponent<Canvas>() == this;
    return firstOnObject_;
}

void Canvas::FitWithScaler(int width, int height) {
    if (CanvasScaler* s = Scaler(); s && s->IsActiveAndEnabled()) {
        // The scaler scales its object's first live canvas, which is nearly always this one.
        if (IsActiveAndEnabled() && IsScreenSpace() && FirstOnObject())
            SetScaleFactor(s->ScaleFactorFor(width, height));
        else s->Apply(width, height);
    }
    // Must follow the scaling above, as the rect size depends on the new factor.
    FitToScreen(width, height);
}

std::vector<Canvas*> Canvas::SortedRoots(const World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.Listed<Canvas>())
        if (c->IsActiveAndEnabled() && c->IsSortingRoot()) out.push_back(c);
    auto rank = [](const Canvas* c) {
        // A nested canvas draws in the space of its top-level canvas.
        const Canvas* root = const_cast<Canvas*>(c)->RootCanvas();
        return root->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    };
    // Every key sorts descending, which puts the topmost canvas first: an overlay with order 0
    // precedes a camera canvas with order 50, and equal orders fall back to the later enable
    // serial.
    std::stable_sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) {
        const int ra = rank(a), rb = rank(b);
        if (ra != rb) return ra > rb;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->enableSerial_ > b->enableSerial_;
    });
    return out;
}

bool FromJson(const nlohmann::json& j, RenderMode& v, std::string& err) {
    return ReadEnumJson(j, v, err,
                        {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                         {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                         {"WorldSpace", RenderMode::WorldSpace}});
}

ENGINE_REGISTER(Canvas) {
    r.Field("renderMode", &Canvas::renderMode);
    r.Field("sortingOrder", &Canvas::sortingOrder);
    r.Field("overrideSorting", &Canvas::overrideSorting);
    r.Field("planeDistance", &Canvas::planeDistance);
    // Registered as a setter so that loaded values pass the same check for positive factors.
    r.Setter("scaleFactor", &Canvas::SetScaleFactor);
}

}  // namespace engine
