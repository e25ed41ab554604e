#pragma once
// The minimum, preferred and flexible sizes of a UI element along an axis
// (0 horizontal, 1 vertical), as layout groups and size fitters read them:
// a LayoutElement's values first, else a layout group's computed totals, else
// a Text's or an Image's content size.
namespace engine {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rt, int axis);
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    // Whether the element takes part in its parent's layout (active, not ignoring layout).
    static bool TakesPart(const RectTransform* rt);
};

}  // namespace engine
