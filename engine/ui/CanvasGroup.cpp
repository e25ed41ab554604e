/*
 * Works out how faded, interactive and touch-blocking a spot in the UI tree is. Enabled groups
 * list themselves on their object's RectTransform, and listedOn_ remembers which one so the entry
 * can be taken back. Evaluate climbs to the root, then folds the groups in on the way down, each
 * level's result feeding the next through Combine.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::OnEnable() {
    // Unlisting first keeps a repeated enable from adding the group twice, which would multiply
    // its alpha in twice.
    OnDisable();
    if (RectTransform* rt = RectTransform::Of(transform())) {
        rt->uiParts().groups.push_back(this);
        listedOn_ = rt;
    }
}

void CanvasGroup::OnDisable() {
    if (RectTransform* rt = listedOn_.Get()) {
        auto& g = rt->uiParts().groups;
        g.erase(std::remove(g.begin(), g.end(), this), g.end());
    }
    listedOn_.Reset();
}

// The list holds raw pointers, so the group must leave it before its memory goes.
CanvasGroup::~CanvasGroup() { OnDisable(); }

namespace {
void Apply(const CanvasGroup* g, GroupState& s) {
    // Also discards what an earlier group on the same object contributed. With 0.5 above and alpha
    // 0.5 the result is 0.25, or 0.5 when this is set.
    if (g->ignoreParentGroups) s = GroupState{};
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
}
}  // namespace

GroupState CanvasGroup::Combine(const RectTransform* rt, const GroupState& above) {
    GroupState s = above;
    for (const CanvasGroup* g : rt->uiParts().groups) Apply(g, s);
    return s;
}

GroupState CanvasGroup::Combine(const GameObject* obj, const GroupState& above) {
    GroupState s = above;
    if (!obj) return s;
    if (const RectTransform* rt = RectTransform::Of(obj->transform())) return Combine(rt, above);
    // Groups on objects outside the UI tree are rare; look them up the slow way.
    for (const auto& c : obj->components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->IsActiveAndEnabled()) Apply(g, s);
    return s;
}

namespace {
// Top-down through the parents, so ignoreParentGroups cuts off exactly what lies above it.
GroupState EvaluateFrom(const Transform* t) {
    // Past the root: full alpha, interactive and blocking.
    if (!t) return GroupState{};
    const GroupState above = EvaluateFrom(t->Parent());
    if (const RectTransform* rt = RectTransform::Of(t)) return CanvasGroup::Combine(rt, above);
    return CanvasGroup::Combine(t->gameObject(), above);
}
}  // namespace

GroupState CanvasGroup::Evaluate(const GameObject* obj) { return obj ? EvaluateFrom(obj->transform()) : GroupState{}; }

ENGINE_REGISTER(CanvasGroup) {
    r.Field("alpha", &CanvasGroup::alpha);
    r.Field("interactable", &CanvasGroup::interactable);
    r.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    r.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
