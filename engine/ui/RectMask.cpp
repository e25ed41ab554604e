/*
 * Lists the mask in its element's UIParts while enabled, and takes its clip rect from that
 * element.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::Awake() { RectTransform::Ensure(gameObject()); }

void RectMask::OnEnable() {
    OnDisable();
    if (RectTransform* rt = RectTransform::Of(transform())) {
        rt->uiParts().mask = this;
        listedOn_ = rt;
    }
}

void RectMask::OnDisable() {
    // Clears the slot only if it still holds this mask, so another mask listed there since stays.
    if (RectTransform* rt = listedOn_.Get(); rt && rt->uiParts().mask == this) rt->uiParts().mask = nullptr;
    listedOn_.Reset();
}

RectMask::~RectMask() { OnDisable(); }

Rect RectMask::ClipRect() const {
    const RectTransform* rt = RectTransform::Of(transform());
    return rt ? rt->rect() : Rect{};
}

ENGINE_REGISTER(RectMask) {}

}  // namespace engine
