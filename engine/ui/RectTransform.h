#pragma once
// The transform of a UI element: a rectangle placed relative to its parent's
// rectangle by anchors (normalised points of the parent rect), a pivot
// (normalised point of its own rect), an anchored position (pivot relative to
// the anchor reference point) and a size delta (size beyond the anchors' span).
// Adding it to an object replaces the object's plain Transform.
//
// The anchored position is kept in the local position: local xy = anchor
// reference point + anchoredPosition, so tweens and code that move the local
// position move the element, and a resized parent moves its children with it.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;

// The UI components enabled on an element, kept up to date by the components
// themselves (on enable and disable), so hit tests and group checks walk the
// tree without searching component lists.
struct UIParts {
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
    RectMask* mask = nullptr;
    Canvas* canvas = nullptr;
};

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 AnchoredPosition() const;
    Vector2 OffsetMin() const;  // lower-left corner relative to the lower-left anchor
    Vector2 OffsetMax() const;  // upper-right corner relative to the upper-right anchor

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in this element's local space (origin at the pivot).
    Rect rect() const;
    // The rect of the parent (zero when the parent is not a RectTransform).
    Rect ParentRect() const;
    // Corners in local / world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vector3 out[4]) const;

    // Cached inverse of the local-to-world matrix, refreshed when Version() moves.
    const Matrix4& WorldToLocal() const;

    UIParts& uiParts() { return parts_; }
    const UIParts& uiParts() const { return parts_; }

    // Adds a RectTransform to `obj` unless its transform already is one.
    static RectTransform* Ensure(GameObject* obj);
    // The transform as a RectTransform, or null (cheaper than a dynamic_cast).
    static RectTransform* Of(Transform* t);
    static const RectTransform* Of(const Transform* t);
    // Bumped by any change of anchors, pivot, size or parent of any element;
    // lets caches of rect-derived data (text layout) notice changes cheaply.
    static uint64_t LayoutGeneration();

protected:
    void OnTransformChanged() override;

private:
    void Sync() const;
    Vector2 ComputeReference() const;
    void ParentRectChanged();
    void ChildrenRectChanged();
    void MoveToAnchored(Vector2 anchored);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    // The anchor reference point as of the last sync, and the parent it was taken from.
    mutable Vector2 reference_{0, 0};
    mutable Ref<Transform> syncedParent_;
    mutable Ref<GameObject> syncedParentObject_;
    mutable bool synced_ = false;
    mutable uint64_t matrixVersion_ = 0;
    mutable Matrix4 worldToLocal_{1.0f};
    mutable Rect rect_;
    mutable uint64_t rectGeneration_ = 0;
    mutable const Transform* rectParent_ = nullptr;
    UIParts parts_;
};

}  // namespace engine
