/*
 * Resizes a rect to the minimum or preferred size of its content, one axis per SetLayout call.
 * While enabled, the fitter is listed with LayoutGroup as a controller.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/EnumJson.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Unlists here too, so that LayoutGroup is not left with a pointer to a destroyed fitter.
ContentSizeFitter::~ContentSizeFitter() { LayoutGroup::ListController(this, false); }
// SetLayout does nothing unless the object's transform is a RectTransform, so one is ensured up
// front.
void ContentSizeFitter::Awake() { RectTransform::Ensure(gameObject()); }
void ContentSizeFitter::OnEnable() { LayoutGroup::ListController(this, true); }
void ContentSizeFitter::OnDisable() { LayoutGroup::ListController(this, false); }

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    // An unconstrained axis keeps its present size, so one axis can be fitted while the other is
    // set by hand.
    if (mode == FitMode::Unconstrained || !rt) return;
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

bool FromJson(const nlohmann::json& j, FitMode& v, std::string& err) {
    return ReadEnumJson(j, v, err,
                        {{"Unconstrained", FitMode::Unconstrained},
                         {"MinSize", FitMode::MinSize},
                         {"PreferredSize", FitMode::PreferredSize}});
}

ENGINE_REGISTER(ContentSizeFitter) {
    r.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    r.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine
