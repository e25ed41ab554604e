#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

namespace {
uint64_t g_layoutGeneration = 1;
void Bump() { ++g_layoutGeneration; }
bool Stretched(Vector2 a, Vector2 b) { return a.x != b.x || a.y != b.y; }
}  // namespace

uint64_t RectTransform::LayoutGeneration() { return g_layoutGeneration; }

RectTransform* RectTransform::Of(Transform* t) {
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}
const RectTransform* RectTransform::Of(const Transform* t) {
    return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
}

RectTransform* RectTransform::Ensure(GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* rt = Of(obj->transform())) return rt;
    return obj->AddComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const {
    const auto* p = Of(Parent());
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
    // Cached until any rect anywhere changes (or this element moves to another parent).
    if (rectGeneration_ == g_layoutGeneration && rectParent_ == Parent()) return rect_;
    const Rect pr = ParentRect();
    const float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    rect_ = Rect{-pivot_.x * w, -pivot_.y * h, w, h};
    rectGeneration_ = g_layoutGeneration;
    rectParent_ = Parent();
    return rect_;
}

Vector2 RectTransform::ComputeReference() const {
    const Rect pr = ParentRect();
    const Vector2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::Sync() const {
    if (synced_ && syncedParent_.Get() == Parent()) return;
    Transform* parent = Parent();
    // The same parent object with another transform: its plain transform was replaced by a
    // rect transform (a canvas or layout component adds one when it wakes, after a template
    // built the children). The parent did not move; it only gained a rect. The element keeps
    // its anchored position against that rect, not its local position against the old one.
    const bool parentReplaced = synced_ && parent && syncedParentObject_.Get() == parent->gameObject();
    const Vector3 local = LocalPosition();
    const Vector2 anchored{local.x - reference_.x, local.y - reference_.y};
    if (synced_) Bump();
    reference_ = ComputeReference();
    syncedParent_ = parent;
    syncedParentObject_ = parent ? parent->gameObject() : nullptr;
    synced_ = true;
    // Never const in fact: every element is a component the world owns.
    if (parentReplaced) const_cast<RectTransform*>(this)->MoveToAnchored(anchored);
}

// Before a rect changes, every element below must know its anchored position
// against the old rect, so that it keeps it against the new one.
static void SyncBelow(const Transform* t) {
    for (Transform* c : t->Children()) {
        if (auto* rc = RectTransform::Of(c)) (void)rc->AnchoredPosition();
        SyncBelow(c);
    }
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    const Vector3 p = LocalPosition();
    return {p.x - reference_.x, p.y - reference_.y};
}

void RectTransform::MoveToAnchored(Vector2 anchored) {
    const Vector3 p = LocalPosition();
    const Vector3 want{reference_.x + anchored.x, reference_.y + anchored.y, p.z};
    if (want != p) SetLocalPosition(want);
}

void RectTransform::ParentRectChanged() {
    Sync();
    const Vector2 fresh = ComputeReference();
    if (fresh != reference_) {
        const Vector2 anchored = AnchoredPosition();
        reference_ = fresh;
        MoveToAnchored(anchored);
    }
    if (Stretched(anchorMin_, anchorMax_)) ChildrenRectChanged();
}

void RectTransform::ChildrenRectChanged() {
    for (Transform* c : Children())
        if (auto* rc = Of(c)) rc->ParentRectChanged();
}

void RectTransform::OnTransformChanged() {
    // A new parent changes the rect of this element and of everything below it.
    if (rectGeneration_ != 0 && rectParent_ != Parent()) Bump();
    if (synced_ && syncedParent_.Get() != Parent()) {
        // Reparented: the anchored position now counts from the new parent, and
        // children follow this element's new rect.
        Sync();
        ChildrenRectChanged();
    }
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    MoveToAnchored(v);
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    SyncBelow(this);
    const Vector2 anchored = AnchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    Bump();
    reference_ = ComputeReference();
    MoveToAnchored(anchored);
    ChildrenRectChanged();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    SyncBelow(this);
    const Vector2 anchored = AnchoredPosition();
    pivot_ = v;
    Bump();
    reference_ = ComputeReference();
    MoveToAnchored(anchored);
    ChildrenRectChanged();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    SyncBelow(this);
    Sync();
    sizeDelta_ = v;
    Bump();
    ChildrenRectChanged();
    SetLocalPosition(LocalPosition());  // renderers watch Version()
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vector2{1, 1} - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - OffsetMin();
    const Vector2 anchored = AnchoredPosition();
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchored + offset * (Vector2{1, 1} - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    const Vector2 anchored = AnchoredPosition();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchored + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect pr = ParentRect();
    const float parentSize = i == 0 ? pr.width : pr.height;
    Vector2 sd = sizeDelta_;
    sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0}, Vector3{r.x + r.width, r.y + r.height, 0},
            Vector3{r.x + r.width, r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    for (auto& p : c) p = TransformPoint(p);
    return c;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const auto c = GetWorldCorners();
    for (int i = 0; i < 4; ++i) out[i] = c[static_cast<size_t>(i)];
}

const Matrix4& RectTransform::WorldToLocal() const {
    if (matrixVersion_ != Version()) {
        worldToLocal_ = WorldToLocalMatrix();
        matrixVersion_ = Version();
    }
    return worldToLocal_;
}

ENGINE_REGISTER(RectTransform) {
    r.Setter("anchorMin", &RectTransform::SetAnchorMin);
    r.Setter("anchorMax", &RectTransform::SetAnchorMax);
    r.Setter("pivot", &RectTransform::SetPivot);
    r.Setter("anchoredPosition", &RectTransform::SetAnchoredPosition);
    r.Setter("sizeDelta", &RectTransform::SetSizeDelta);
    r.Setter("offsetMin", &RectTransform::SetOffsetMin);
    r.Setter("offsetMax", &RectTransform::SetOffsetMax);
}

}  // namespace engine
