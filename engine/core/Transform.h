#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

// Told when a transform it watches changes: the transform or a parent moved,
// it was re-parented, or its object's layer changed. A system that keeps
// derived data (the physics world's placements) watches instead of checking
// every transform every step. A watcher follows one transform at a time;
// either side may go first.
class TransformWatcher {
public:
    TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;
    virtual void TransformChanged() = 0;
    Transform* Watched() const { return watched_; }

protected:
    ~TransformWatcher();

private:
    friend class Transform;
    Transform* watched_ = nullptr;
    TransformWatcher* next_ = nullptr;
};

// Position, rotation and scale relative to the parent, and the ordered children.
// Sibling order matters: UI draws in it and Find searches in it.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 LocalPosition() const { return localPosition_; }
    // Inline: a component moving its transform every frame is the commonest write there is.
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Touch();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Touch();
    }
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    Vector3 LossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void SetForward(Vector3 f);

    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const;
    Vector3 InverseTransformDirection(Vector3 d) const;

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 target, Vector3 up = {0, 1, 0});
    void LookAt(const Transform* target) {
        if (target) LookAt(target->Position());
    }

    Transform* Parent() const { return parent_; }
    // worldPositionStays keeps the world pose (the default); false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    // Depth-first search of all descendants in sibling order. A name with '/'
    // is a path of direct children ("Body/Hand").
    Transform* Find(const std::string& childName, bool includeInactive = true) const;

    // Changes on every change of this transform or of any ancestor's; lets physics
    // and renderers notice moves without callbacks. Every change stamps the moved
    // transform with a fresh, larger number, and a version is the largest stamp on
    // the way up to the root: a move never walks the quiet part of the tree below.
    uint64_t Version() const {
        uint64_t v = version_;
        for (const Transform* p = parent_; p; p = p->parent_) v = v < p->version_ ? p->version_ : v;
        return v;
    }
    // The newest version handed out to any transform: unchanged means nothing moved.
    static uint64_t LatestVersion() { return clock_; }

    // Starts telling `w` about this transform's changes (it stops watching what it watched before).
    void AddWatcher(TransformWatcher* w);
    static void RemoveWatcher(TransformWatcher* w);

protected:
    // A replacement transform (e.g. a rect transform) takes over pose and hierarchy.
    void CopyFrom(const Transform& other);
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    friend class World;
    void Touch() {
        version_ = ++clock_;
        if (listening_) TellMoved();
    }
    // The change hooks and watchers of this subtree, parents first, in sibling order.
    void TellMoved();
    void NotifyWatchers();
    // The watchers of this subtree only.
    void NotifyWatchersBelow();
    // A new version for this subtree without the change hook: the world pose
    // changed under it (its parent went away), nothing about it was set.
    void Invalidate();
    void RemoveChild(Transform* child);
    // Marks this transform and its parents as having someone to tell below them.
    void Listen();
    // Just hung under parent_: the parents learn whether anyone below listens.
    void Linked() {
        if (listening_ && parent_) parent_->Listen();
    }
    const Matrix4& WorldMatrix(uint64_t& version) const;
    const Quaternion& WorldRotation(uint64_t& version) const;

    // The newest stamp handed out.
    static inline uint64_t clock_ = 1;

    // What a move writes and reads, together: a move of a transform no one
    // listens to touches these 24 bytes only.
    uint64_t version_ = 1;  // this transform's own stamp (see Version)
    Vector3 localPosition_{0, 0, 0};
    // Whether this transform or one below it has a change hook or a watcher:
    // a move tells only such subtrees. Set on a transform, it is set on its
    // parent too. It stays set after the last listener goes (a quiet subtree
    // walked is only slower, a listener skipped would be wrong).
    bool listening_ = true;
    // Whether this type overrides OnTransformChanged: only a plain transform,
    // which its object makes itself, is known not to.
    bool changeHook_ = true;
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    TransformWatcher* watchers_ = nullptr;
    std::vector<Transform*> children_;

    // The world pose as last computed, each part tagged with the version it was
    // computed at: a part is good while Version() is unchanged (every change
    // here or above changes it). The formulas are the uncached ones, so a cached
    // value is the very number a fresh computation gives.
    struct WorldCache {
        uint64_t matrixAt = 0;
        uint64_t positionAt = 0;
        uint64_t rotationAt = 0;
        Matrix4 matrix{1.0f};
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
    };
    mutable WorldCache world_;
};

}  // namespace engine
