/*
 * Measures and places children in one line, for both the horizontal and the vertical group.
 * CalcAlongAxis runs first for an axis and stores the totals in the base class;
 * SetChildrenAlongAxis then reads those totals back to share out the group's actual size. Both get
 * each child's numbers from ChildSizes, so measuring and placing agree. Each handles two cases:
 * the axis the children are lined up on, where sizes add up, and the cross axis, where the largest
 * child decides.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child, int axis, bool control, bool forceExpand,
                                                 float& min, float& preferred, float& flexible) const {
    // An uncontrolled child's own size delta serves as both minimum and preferred size, so it
    // neither shrinks nor grows; only the cell around it can.
    if (!control) {
        min = child->SizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: a share of at least 1 widens their cell, while a
    // larger flexible size of a controlled child is kept.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True on the cross axis: a horizontal group on axis 1, or a vertical group on axis 0.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto children = RectChildren();
    for (const RectTransform* c : children) {
        float mn, pref, flex;
        ChildSizes(c, axis, control, expand, mn, pref, flex);
        if (alongOtherAxis) {
            // Padding is added to each child before comparing, because the running total started
            // out as the padding alone.
            totalMin = std::max(mn + combinedPadding, totalMin);
            totalPreferred = std::max(pref + combinedPadding, totalPreferred);
            totalFlexible = std::max(flex, totalFlexible);
        } else {
            totalMin += mn + spacing;
            totalPreferred += pref + spacing;
            totalFlexible += flex;
        }
    }
    // The loop added one gap per child, but there is one gap fewer than children: three children
    // with spacing 10 added 30 and should count 20. With no children, nothing was added and
    // nothing may be taken off.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// On the main axis this needs the totals CalcAlongAxis stored for the same axis, so that call must
// come first. The cross axis works from the children's sizes directly and reads no totals.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* self = rectTransform();
    if (!self) return;
    const Rect r = self->rect();
    const float size = axis == 0 ? r.width : r.height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    auto children = RectChildren();
    // Only the order of placement changes; sums and maxima don't depend on order, so the stored
    // totals stay valid.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    if (alongOtherAxis) {
        const float inner = size - static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
        for (RectTransform* c : children) {
            float mn, pref, flex;
            ChildSizes(c, axis, control, expand, mn, pref, flex);
            // With inner 80, minimum 20 and preferred 50, a child gets 50, or the full 80 once it
            // has any flexible size. The minimum wins even when it is larger than the inner space,
            // so the child then overflows.
            const float required = math::Clamp(inner, mn, flex > 0 ? size : pref);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(c, axis, start, required);
            } else {
                // The child keeps its size and is shifted inside its cell: a child of 40 in a cell
                // of 100, centred, moves by 30.
                const float inCell = (required - c->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(c, axis, start + inCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0;
    const float totalPref = TotalPreferredSize(axis);
    const float totalFlex = TotalFlexibleSize(axis);
    const float totalMin = TotalMinSize(axis);
    const float surplus = size - totalPref;
    if (surplus > 0) {
        // Nothing wants the spare space, so the whole block is aligned instead. StartOffset adds
        // the padding itself, hence it is taken out of the total here.
        if (totalFlex == 0)
            pos = StartOffset(axis,
                              totalPref - static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical()));
        else if (totalFlex > 0) flexibleMultiplier = surplus / totalFlex;
    }
    float minMaxLerp = 0;
    // Places the group between its minimum (0) and preferred (1) size. Two children of minimum 50
    // and preferred 100 in a width of 150 give 0.5, so each gets 75. In a width of 300 the value
    // is 1, and with flexible 1 each they split the surplus of 100 and get 150. The test avoids
    // dividing by zero when the totals are equal.
    if (totalMin != totalPref) minMaxLerp = math::Clamp01((size - totalMin) / (totalPref - totalMin));
    for (RectTransform* c : children) {
        float mn, pref, flex;
        ChildSizes(c, axis, control, expand, mn, pref, flex);
        float childSize = math::Lerp(mn, pref, minMaxLerp) + flex * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(c, axis, pos, childSize);
        } else {
            const float inCell = (childSize - c->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(c, axis, pos + inCell);
        }
        // Advances by the cell, not by the child's own size, so uncontrolled children stay spread
        // over the widened cells.
        pos += childSize + spacing;
    }
}

ENGINE_REGISTER(HorizontalOrVerticalLayoutGroup) {
    r.Base<LayoutGroup>();
    r.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    r.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    r.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    r.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    r.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    r.Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

}  // namespace engine
