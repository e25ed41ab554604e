/*
 * Derives one visual state from the interactable flag, the canvas groups and two pointer counters,
 * and tints the target graphic to match. Pointer handlers and setters change their input and then
 * call RefreshState, which passes on to DoStateTransition only when the state or the graphic
 * differs from what was last applied. Clearing appliedOnce_ forces the next refresh through.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/EnumJson.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
    RectTransform::Ensure(gameObject());
    RefreshState();
}

void Selectable::OnEnable() { RefreshState(); }

void Selectable::OnDisable() {
    // Counts left over from before would show the control as hovered or pressed when it is enabled
    // again.
    pointerInside_ = pointerDown_ = 0;
    appliedOnce_ = false;
    DoStateTransition(SelectionState::Normal);
}

// Polled each frame because a canvas group above can change without this control being told.
void Selectable::LateUpdate() { RefreshState(); }

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    appliedOnce_ = false;
    RefreshState();
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    RefreshState();
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = ObjectPath::Lazy(this, targetGraphic_, const_cast<Selectable*>(this)->targetGraphicPath)) return g;
    // A path that is set but finds nothing gives no graphic, rather than tinting the control's own
    // by surprise.
    if (!targetGraphicPath.empty()) return nullptr;
    // Without a named target the graphic on the control's own object is tinted.
    if (Graphic* own = gameObject()->GetComponent<Graphic>()) {
        targetGraphic_ = own;
        return own;
    }
    return nullptr;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    targetGraphicPath.clear();
    appliedOnce_ = false;
    RefreshState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::Evaluate(gameObject()).interactable; }

// The order of the tests is the priority: disabled hides any pointer state. A press held while no
// pointer is inside shows as Normal, and turns to Pressed again on re-entry.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ > 0 && pointerInside_ > 0) return SelectionState::Pressed;
    if (pointerInside_ > 0) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState() {
    // Setters can run before the component has an object, and the state can't be worked out
    // without one.
    if (!gameObject()) return;
    const SelectionState s = CurrentState();
    Graphic* g = targetGraphic();
    if (appliedOnce_ && s == applied_ && appliedTo_ == g) return;
    applied_ = s;
    appliedTo_ = g;
    appliedOnce_ = true;
    DoStateTransition(s);
}

void Selectable::DoStateTransition(SelectionState state) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    Color c = colors_.normalColor;
    switch (state) {
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
        case SelectionState::Normal: break;
    }
    const float m = colors_.colorMultiplier;
    // The multiplier scales alpha too: 2 with an alpha of 0.4 gives 0.8.
    g->SetTintColor({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0) return;
    ++pointerDown_;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != 0) return;
    // A release can arrive after OnDisable has zeroed the count. At -1, the next press would only
    // reach 0 and not show.
    if (pointerDown_ > 0) --pointerDown_;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // A count rather than a flag, so with two pointers inside, one leaving keeps the highlight.
    ++pointerInside_;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    if (pointerInside_ > 0) --pointerInside_;
    RefreshState();
}

bool FromJson(const nlohmann::json& j, Transition& v, std::string& err) {
    return ReadEnumJson(j, v, err, {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
}

ENGINE_REGISTER(Selectable) {
    r.Setter("interactable", &Selectable::SetInteractable);
    r.Field("transition", &Selectable::transition);
    r.Setter("colors", &Selectable::SetColors);
    r.Field("targetGraphic", &Selectable::targetGraphicPath);
}

}  // namespace engine
