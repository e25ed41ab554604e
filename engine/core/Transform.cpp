/*
 * Keeps a tree of local positions, rotations and scales and derives world values from it on
 * demand. Setters store local values and call Touch; world getters compare version stamps along
 * the parent chain and recompute a cached value only when a stamp has changed. Watchers hang on a
 * transform in a linked list, and listening_ marks the branches that must be walked to reach them.
 * parent_ and the parent's children_ must always agree, which SetParent maintains.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

TransformWatcher::~TransformWatcher() { Transform::RemoveWatcher(this); }

Transform::~Transform() {
    // Watchers may outlive the transform. Clearing watched_ makes their own later RemoveWatcher
    // call return at once instead of walking a dead list.
    for (TransformWatcher* w = watchers_; w;) {
        TransformWatcher* next = w->next_;
        w->watched_ = nullptr;
        w->next_ = nullptr;
        w = next;
    }
}

void Transform::AddWatcher(TransformWatcher* w) {
    if (!w || w->watched_ == this) return;
    // A watcher has a single next_ link and so can sit in only one list at a time.
    RemoveWatcher(w);
    w->watched_ = this;
    w->next_ = watchers_;
    watchers_ = w;
    Listen();
}

void Transform::RemoveWatcher(TransformWatcher* w) {
    if (!w || !w->watched_) return;
    // Walking the links rather than the nodes lets the head be removed like any other entry.
    // listening_ stays set, which costs only a needless visit.
    for (TransformWatcher** p = &w->watched_->watchers_; *p; p = &(*p)->next_)
        if (*p == w) {
            *p = w->next_;
            break;
        }
    w->watched_ = nullptr;
    w->next_ = nullptr;
}

void Transform::NotifyWatchers() {
    // next_ is read after the callback, so TransformChanged must not unhook or destroy its own
    // watcher.
    for (TransformWatcher* w = watchers_; w; w = w->next_) w->TransformChanged();
}

void Transform::NotifyWatchersBelow() {
    if (watchers_) NotifyWatchers();
    for (Transform* c : children_)
        if (c->listening_) c->NotifyWatchersBelow();
}

void Transform::Listen() {
    // Stops at the first ancestor already marked, since everything above a marked transform is
    // expected to be marked as well.
    for (Transform* t = this; t && !t->listening_; t = t->parent_) t->listening_ = true;
}

void Transform::TellMoved() {
    if (changeHook_) OnTransformChanged();
    if (watchers_) NotifyWatchers();
    // A child without listening_ is skipped with its whole subtree, even if it has changeHook_
    // set.
    for (Transform* c : children_)
        if (c->listening_) c->TellMoved();
}

void Transform::Invalidate() {
    // No cache is cleared here. Descendants notice the newer stamp when they next compare
    // versions, which needs clock_ ticks to be comparable between transforms.
    version_ = ++clock_;
    if (listening_) NotifyWatchersBelow();
}

void Transform::CopyFrom(const Transform& o) {
    localPosition_ = o.localPosition_;
    localRotation_ = o.localRotation_;
    localScale_ = o.localScale_;
    // Only this side of the links is copied; the parent's child list and the children's parent_
    // still point at the other transform, and the caller has to redirect them.
    parent_ = o.parent_;
    children_ = o.children_;
    version_ = ++clock_;
    // The watchers follow the object's transform, whichever it is.
    while (TransformWatcher* w = o.watchers_) AddWatcher(w);
    NotifyWatchers();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = glm::normalize(q);
    Touch();
}
Vector3 Transform::LocalEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(Vector3 d) { SetLocalRotation(math::Euler(d)); }

const Matrix4& Transform::WorldMatrix(uint64_t& version) const {
    // The effective version is the newest stamp on the path to the root: own stamp 5 under a
    // parent at 9 gives 9, so a parent's move outdates this matrix too.
    uint64_t v = version_;
    const Matrix4* above = nullptr;
    if (parent_) {
        uint64_t pv = 0;
        above = &parent_->WorldMatrix(pv);
        v = std::max(v, pv);
    }
    version = v;
    if (world_.matrixAt == v) return world_.matrix;
    // Scale acts first, then rotation, then translation, the same order as TransformPoint.
    const Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(Matrix4(1.0f), localScale_);
    world_.matrix = above ? *above * local : local;
    world_.matrixAt = v;
    return world_.matrix;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    uint64_t v = 0;
    return WorldMatrix(v);
}
Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::Position() const {
    if (!parent_) return localPosition_;
    const uint64_t v = Version();
    if (world_.positionAt != v) {
        world_.position = parent_->TransformPoint(localPosition_);
        world_.positionAt = v;
    }
    return world_.position;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

const Quaternion& Transform::WorldRotation(uint64_t& version) const {
    // A root's local rotation is its world rotation, so it needs no cache. The returned reference
    // points into the transform and changes when it next moves.
    if (!parent_) {
        version = version_;
        return localRotation_;
    }
    uint64_t pv = 0;
    const Quaternion& above = parent_->WorldRotation(pv);
    const uint64_t v = std::max(version_, pv);
    version = v;
    if (world_.rotationAt != v) {
        world_.rotation = above * localRotation_;
        world_.rotationAt = v;
    }
    return world_.rotation;
}

Quaternion Transform::Rotation() const {
    uint64_t v = 0;
    return WorldRotation(v);
}

void Transform::SetRotation(Quaternion q) {
    q = glm::normalize(q);
    // World rotation is parent times local, so the parent's inverse goes on the left: under a
    // parent yawed 90, a world yaw of 120 is stored as 30.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * q) : q;
    Touch();
}

Vector3 Transform::EulerAngles() const { return math::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(Vector3 d) { SetRotation(math::Euler(d)); }

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    // Multiplies axis by axis and ignores rotation, so it is only approximate below a rotated
    // parent with uneven scale.
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

// Stores both values before a single Touch, so nobody is told of a half-finished pose.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    q = glm::normalize(q);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * q) : q;
    Touch();
}

Vector3 Transform::Forward() const { return Rotation() * Vector3{0, 0, 1}; }
Vector3 Transform::Right() const { return Rotation() * Vector3{1, 0, 0}; }
Vector3 Transform::Up() const { return Rotation() * Vector3{0, 1, 0}; }
// A near-zero vector resets the rotation to identity here, while LookAt leaves it unchanged.
void Transform::SetForward(Vector3 f) { SetRotation(math::LookRotation(f)); }

Vector3 Transform::TransformPoint(Vector3 p) const {
    // With scale 2, no rotation and position (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0).
    const Vector3 local = localRotation_ * (localScale_ * p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Undoes the outermost ancestor first, the reverse of TransformPoint. An axis with zero scale
    // cannot be inverted and yields 0.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(Vector3 d) const { return Rotation() * d; }
Vector3 Transform::InverseTransformDirection(Vector3 d) const { return glm::inverse(Rotation()) * d; }

void Transform::Translate(Vector3 delta, bool worldSpace) {
    // A local delta is turned by the world rotation but not scaled, so its length is kept.
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 euler, bool worldSpace) {
    const Quaternion q = math::Euler(euler);
    // Multiplying on the left turns about world axes, on the right about the transform's own axes.
    if (worldSpace) SetRotation(q * Rotation());
    else SetLocalRotation(localRotation_ * q);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion q = math::AngleAxis(degrees, axis);
    const Vector3 p = Position();
    // Orbits the position and turns the object by the same rotation: (0, 0, 1) turned 90 degrees
    // about +y around the origin lands on (1, 0, 0).
    SetPositionAndRotation(point + q * (p - point), q * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    const Vector3 d = target - Position();
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->IsChildOf(this))) return;  // no cycles
    // The world pose must be read before parent_ changes, since it is derived through the old
    // parent.
    const Vector3 wp = Position();
    const Quaternion wr = Rotation();
    const Vector3 ws = LossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    GameObject::StructureChanged();
    if (parent_) {
        parent_->children_.push_back(this);
        Linked();
    }
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * wr) : wr;
        const Vector3 ps = parent_ ? parent_->LossyScale() : Vector3{1, 1, 1};
        // A zero parent scale cannot be divided out, so the world scale is kept as the local one.
        // Otherwise world 6 under a parent of 2 gives 3.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    Touch();
    GameObject* go = gameObject();
    // A root counts as having an active parent, so detaching from an inactive parent lifts that
    // parent's influence.
    go->UpdateActiveInHierarchy(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

void Transform::RemoveChild(Transform* child) {
    // From the back: a parent going takes its children last first.
    auto it = std::find(children_.rbegin(), children_.rend(), child);
    // A reverse iterator's base() lies one element past it, so the step forward makes it name the
    // found child.
    if (it != children_.rend()) children_.erase(std::next(it).base());
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    // Clamped after the erase, so the index counts the remaining siblings: of 4 children, index 10
    // becomes 3, the last place.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
    parent_->Touch();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself, and a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr);
}

Transform* Transform::Find(const std::string& childName, bool includeInactive) const {
    const auto slash = childName.find('/');
    if (slash != std::string::npos) {
        const std::string head = childName.substr(0, slash);
        // The first path part must name a direct child, and each child with that name is tried.
        // The last part may match at any depth below.
        for (Transform* c : children_)
            if (c->gameObject()->name() == head && (includeInactive || c->gameObject()->activeInHierarchy()))
                if (Transform* r = c->Find(childName.substr(slash + 1), includeInactive)) return r;
        return nullptr;
    }
    for (Transform* c : children_) {
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (c->gameObject()->name() == childName) return c;
        // Searches depth first, so a match deep under an earlier child wins over a later sibling.
        if (Transform* r = c->Find(childName, includeInactive)) return r;
    }
    return nullptr;
}

}  // namespace engine
