/*
 * Pointer clicks and calls from code both go through Press, which checks the state before running
 * the listeners.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& e) {
    // Clicks of other buttons are dropped here.
    if (e.button != 0) return;
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

ENGINE_REGISTER(Button) {
    r.Base<Selectable>();
    r.CustomField("onClick", [](Button& b, const nlohmann::json& j, std::string& err) {
        return FromJson(j, b.onClick.PersistentCalls(), err);
    });
    r.Method("Press", &Button::Press);
}

}  // namespace engine
