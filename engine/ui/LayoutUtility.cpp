/*
 * Answers a layout group's size questions about one element by trying its sources in a fixed
 * order. Only enabled components count: the first active LayoutElement, then the first active
 * LayoutGroup. Group totals are read as last stored, so nested groups must be measured before
 * their parent asks.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// A disabled element is passed over, so neither its sizes nor its ignoreLayout apply.
const LayoutElement* ElementOf(const RectTransform* rt) {
    for (const auto& c : rt->gameObject()->components())
        if (auto* e = dynamic_cast<const LayoutElement*>(c.get()))
            if (e->IsActiveAndEnabled()) return e;
    return nullptr;
}
const LayoutGroup* GroupOf(const RectTransform* rt) {
    for (const auto& c : rt->gameObject()->components())
        if (auto* g = dynamic_cast<const LayoutGroup*>(c.get()))
            if (g->IsActiveAndEnabled()) return g;
    return nullptr;
}
// Text comes before Image when an object has both. Only Simple images report their sprite's size;
// the other types count as 0.
float ContentPreferred(const RectTransform* rt, int axis) {
    GameObject* o = rt->gameObject();
    if (const Text* t = o->GetComponent<Text>()) return axis == 0 ? t->PreferredWidth() : t->PreferredHeight();
    if (const Image* i = o->GetComponent<Image>())
        if (auto s = i->SpriteSize(); s && i->type == ImageType::Simple) return (*s)[axis];
    return 0;
}
}  // namespace

bool LayoutUtility::TakesPart(const RectTransform* rt) {
    if (!rt || !rt->gameObject()->activeInHierarchy()) return false;
    const LayoutElement* e = ElementOf(rt);
    return !(e && e->ignoreLayout);
}

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    if (!rt) return 0;
    if (const LayoutElement* e = ElementOf(rt)) {
        const float v = axis == 0 ? e->minWidth : e->minHeight;
        // Zero is a real value here and overrides the group's total; only negative values fall
        // through.
        if (v >= 0) return v;
    }
    if (const LayoutGroup* g = GroupOf(rt)) return g->TotalMinSize(axis);
    // Text and images contribute no minimum, so without an override they can be squeezed to
    // nothing.
    return 0;
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    if (!rt) return 0;
    float pref = -1;
    if (const LayoutElement* e = ElementOf(rt)) pref = axis == 0 ? e->preferredWidth : e->preferredHeight;
    if (pref < 0) {
        // An object with a group never reaches its own content, so a background image on it
        // doesn't affect its size.
        if (const LayoutGroup* g = GroupOf(rt)) pref = g->TotalPreferredSize(axis);
        else pref = ContentPreferred(rt, axis);
    }
    // Keeps preferred from falling below minimum, which the groups' interpolation between the two
    // relies on. A 64-wide sprite with minWidth 80 reports 80.
    return std::max(pref, GetMinSize(rt, axis));
}

// Content never asks for spare space: without an override or a group, the result is 0.
float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    if (!rt) return 0;
    if (const LayoutElement* e = ElementOf(rt)) {
        const float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    if (const LayoutGroup* g = GroupOf(rt)) return std::max(0.0f, g->TotalFlexibleSize(axis));
    return 0;
}

}  // namespace engine
