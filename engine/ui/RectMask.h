#pragma once
// Clips its subtree to its own rect: nothing below it is drawn or hit outside
// that rect (a scroll view's viewport carries one, so rows scrolled out of
// sight cannot be pressed).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class RectMask : public Component {
public:
    ~RectMask() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The clip rect in this element's local space.
    Rect ClipRect() const;

private:
    Ref<RectTransform> listedOn_;
};

}  // namespace engine
