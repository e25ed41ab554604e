/*
 * Collects the active layout controllers, sorts them by depth in the hierarchy and runs both
 * layout phases over them, one axis after the other. The two entry points differ only in which
 * controllers they collect; Run does the rest. Measuring goes through the sorted list backwards
 * and placing goes through it forwards, so the one sort serves both.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Entry {
    Component* c;
    int depth;
};

// Counts the ancestors, so an object without a parent has depth 0.
int Depth(const Transform* t) {
    int d = 0;
    for (; t->Parent(); t = t->Parent()) ++d;
    return d;
}

void Run(std::vector<Entry>& list) {
    if (list.empty()) return;
    // Parents before children; on one object the fitter sizes the rect before the group fills it.
    auto isGroup = [](const Entry& e) { return dynamic_cast<LayoutGroup*>(e.c) != nullptr; };
    // The stable sort keeps controllers that compare equal in the order they were listed.
    std::stable_sort(list.begin(), list.end(), [&](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return !isGroup(a) && isGroup(b);
    });
    std::vector<Ref<Component>> refs;
    refs.reserve(list.size());
    for (const Entry& e : list) refs.emplace_back(e.c);
    for (int axis = 0; axis < 2; ++axis) {
        // Children are measured before their parents, because a parent group reads the totals of
        // the groups nested in it. Fitters have no totals and are skipped.
        for (auto it = refs.rbegin(); it != refs.rend(); ++it)
            if (auto* g = dynamic_cast<LayoutGroup*>(it->Get())) g->CalculateLayoutInput(axis);
        // A parent has to set its children's sizes before those children lay out their own
        // content. A null reference fails both casts and is passed over.
        for (auto& r : refs) {
            Component* c = r.Get();
            if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) f->SetLayout(axis);
            if (auto* g = dynamic_cast<LayoutGroup*>(c)) g->SetLayout(axis);
        }
    }
}

}  // namespace

void LayoutRebuilder::RebuildAll(const World& world) {
    std::vector<Entry> list;
    for (Component* c : world.Listed<Component, LayoutGroup>())
        if (c->IsActiveAndEnabled()) list.push_back({c, Depth(c->transform())});
    Run(list);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    std::vector<Entry> list;
    // Controllers above `root` are not run, so the layout starts from the size that `root` has
    // now.
    for (Component* c : root->world().Listed<Component, LayoutGroup>())
        if (c->IsActiveAndEnabled() && c->transform()->IsChildOf(root)) list.push_back({c, Depth(c->transform())});
    Run(list);
}

}  // namespace engine
