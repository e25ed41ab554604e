#pragma once
// Shared algorithm of the horizontal and vertical layout groups: children in
// a row (or column) with `spacing` between them. With childControl the group
// sets the children's sizes from their min/preferred/flexible sizes;
// childForceExpand hands out the spare space (to the sizes when controlled, to
// the cells the children are aligned in otherwise).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(const RectTransform* child, int axis, bool control, bool forceExpand, float& min, float& preferred,
                    float& flexible) const;
};

}  // namespace engine
