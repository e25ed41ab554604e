/*
 * Gives visible elements their place in the UI tree and their final colour. Enabling lists the
 * graphic on its RectTransform and disabling or destroying removes it, with listedOn_ recording
 * where it was listed. Colour, canvas and hit queries are worked out afresh on each call.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

void Graphic::OnEnable() {
    // Prevents a second listing if enabled twice in a row.
    OnDisable();
    if (RectTransform* rt = RectTransform::Of(transform())) {
        rt->uiParts().graphics.push_back(this);
        listedOn_ = rt;
    }
}

void Graphic::OnDisable() {
    if (RectTransform* rt = listedOn_.Get()) {
        auto& g = rt->uiParts().graphics;
        g.erase(std::remove(g.begin(), g.end(), this), g.end());
    }
    listedOn_.Reset();
}

Graphic::~Graphic() { OnDisable(); }

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

Canvas* Graphic::canvas() const {
    // Objects without a RectTransform or a listed canvas are stepped over, not treated as the end
    // of the search.
    for (Transform* t = transform(); t; t = t->Parent())
        if (const RectTransform* rt = RectTransform::Of(t); rt && rt->uiParts().canvas) return rt->uiParts().canvas;
    return nullptr;
}

Color Graphic::DrawColor() const {
    // Walks all ancestors on every call. Groups affect only alpha: tint alpha 0.5 under a 0.5
    // group draws at 0.25.
    const float groupAlpha = CanvasGroup::Evaluate(gameObject()).alpha;
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * fadeAlpha_ * groupAlpha};
}

bool Graphic::RaycastLocal(Vector2 p) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(p);
}

ENGINE_REGISTER(Graphic) {
    r.Setter("color", &Graphic::SetColor);
    r.Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
