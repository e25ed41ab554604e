#pragma once
// Base of the layout groups: places the active children of its object inside
// its rect, leaving `padding` free, with children aligned by `childAlignment`.
// Laid out by the UI system after LateUpdate each frame, or on demand through
// LayoutRebuilder. A group sets its children's anchors to its top-left corner.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};
// [left, right, top, bottom] or {"left", "right", "top", "bottom"}.
bool FromJson(const nlohmann::json& j, RectOffset& v, std::string& err);

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    ~LayoutGroup() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Bottom-up: totals from the children's sizes along one axis.
    virtual void CalculateLayoutInput(int axis) = 0;
    // Top-down: place the children along one axis.
    virtual void SetLayout(int axis) = 0;

    float TotalMinSize(int axis) const { return totalMin_[axis]; }
    float TotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float TotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }

    RectTransform* rectTransform() const;
    // Children that take part in the layout, in sibling order.
    std::vector<RectTransform*> RectChildren() const;

    // Enabled layout groups and size fitters, for the layout pass.
    static const std::vector<Component*>& Controllers();
    static void ListController(Component* c, bool on);

protected:
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child with its top-left anchor at `pos` from the group's left/top edge.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);

private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
