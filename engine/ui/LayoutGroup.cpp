/*
 * Holds what the layout groups share: the list of active controllers, the stored totals for each
 * axis, and the arithmetic that turns a distance from the top-left corner into a child's anchors
 * and position. A group joins the list when enabled and leaves it when disabled or destroyed.
 * Derived groups store their totals through SetLayoutInputForAxis, then place children with
 * StartOffset and SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Parses into a local copy and assigns it only on success, so `v` is untouched when this returns
// false. In the object form, sides that are left out become 0 rather than keeping their previous
// value in `v`.
bool FromJson(const nlohmann::json& j, RectOffset& v, std::string& err) {
    RectOffset o;
    if (j.is_array() && j.size() == 4) {
        int* f[4] = {&o.left, &o.right, &o.top, &o.bottom};
        for (size_t i = 0; i < 4; ++i)
            if (!FromJson(j[i], *f[i], err)) return false;
        v = o;
        return true;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            int* f = it.key() == "left"     ? &o.left
                     : it.key() == "right"  ? &o.right
                     : it.key() == "top"    ? &o.top
                     : it.key() == "bottom" ? &o.bottom
                                            : nullptr;
            // A misspelt side is an error instead of being silently skipped.
            if (!f) {
                err = it.key() + ": unknown side";
                return false;
            }
            if (!FromJson(it.value(), *f, err)) return false;
        }
        v = o;
        return true;
    }
    err = "expected [left, right, top, bottom]";
    return false;
}

// With no current engine the result is a static empty list, so the returned reference stays valid.
const std::vector<Component*>& LayoutGroup::Controllers() {
    static const std::vector<Component*> none;
    return Engine::HasCurrent() ? Engine::Current().world().Listed<Component, LayoutGroup>() : none;
}

// Shared with controllers that aren't layout groups, hence the plain Component. One that has no
// game object is ignored, as it has no world to be listed in.
void LayoutGroup::ListController(Component* c, bool on) {
    if (!c || !c->gameObject()) return;
    ComponentList<Component>& list = c->world().List<Component, LayoutGroup>();
    if (on) list.Add(c);
    else list.Remove(c);
}

LayoutGroup::~LayoutGroup() { ListController(this, false); }
void LayoutGroup::Awake() { RectTransform::Ensure(gameObject()); }
void LayoutGroup::OnEnable() { ListController(this, true); }
void LayoutGroup::OnDisable() { ListController(this, false); }

// Null when the object has a plain Transform; callers have to check.
RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Children with a plain Transform are skipped, as are those that LayoutUtility::TakesPart rules
// out.
std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform()->Children())
        if (auto* rt = dynamic_cast<RectTransform*>(c))
            if (LayoutUtility::TakesPart(rt)) out.push_back(rt);
    return out;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Relies on TextAnchor counting in rows of three from the upper left. Value 5 gives 5 % 3 = 2, so
// 1.0 (right), and 5 / 3 = 1, so 0.5 (middle).
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Takes the content size without padding and adds the padding itself. With width 300, padding 10
// on both sides and content 100, the surplus is 180; centred, the content starts at 10 + 90 = 100.
// A negative surplus is shared out the same way, so centred content that is too large overflows on
// both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const float available = axis == 0 ? r.width : r.height;
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    Vector2 mn = child->AnchorMin(), mx = child->AnchorMax();
    // Both anchors meet at the left or top edge, which makes the size delta the child's actual
    // size. The other axis keeps its anchors.
    mn[axis] = mx[axis] = axis == 0 ? 0.0f : 1.0f;
    child->SetAnchors(mn, mx);
    Vector2 sd = child->SizeDelta();
    sd[axis] = size;
    child->SetSizeDelta(sd);
    Vector2 ap = child->AnchoredPosition();
    const Vector2 pivot = child->Pivot();
    // The anchored position refers to the pivot, and y points up while `pos` counts down from the
    // top. At pos 20, size 50 and pivot 0.5 this gives 45 horizontally and -45 vertically.
    ap[axis] = axis == 0 ? pos + size * pivot.x : -pos - size * (1 - pivot.y);
    child->SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (child) SetChildAlongAxis(child, axis, pos, child->SizeDelta()[axis]);
}

ENGINE_REGISTER(LayoutGroup) {
    r.Field("padding", &LayoutGroup::padding);
    r.Field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace engine
