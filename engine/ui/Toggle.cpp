/*
 * Keeps an on/off state in step with an optional ToggleGroup and a graphic that is faded in or out
 * to show it. State changes go through Set, which lets the group overrule the request, then
 * updates the graphic, and calls listeners last. Group and graphic may be given as paths, which
 * are resolved when first needed.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::group() const {
    // Read before Lazy, which receives the path in writable form. A group found through a path
    // still has to be told about this toggle.
    const bool hadPath = !groupPath.empty();
    ToggleGroup* g = ObjectPath::Lazy(this, group_, const_cast<Toggle*>(this)->groupPath);
    if (g && hadPath) g->RegisterToggle(const_cast<Toggle*>(this));
    return g;
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = g;
    // Drops any pending path so that it cannot compete with the group just assigned.
    groupPath.clear();
    if (g) {
        g->RegisterToggle(this);
        if (isOn_ && IsActiveAndEnabled()) g->NotifyToggleOn(this);
    }
}

Graphic* Toggle::graphic() const { return ObjectPath::Lazy(this, graphic_, const_cast<Toggle*>(this)->graphicPath); }

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    graphicPath.clear();
    ShowGraphic();
}

void Toggle::Awake() {
    Selectable::Awake();
    // Called for its side effect of registering with a group given by path.
    group();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ToggleGroup* g = group();
    if (g && isOn_) g->NotifyToggleOn(this);
    ShowGraphic();
}

void Toggle::OnDestroy() {
    // Uses the stored reference directly, so no path is resolved during destruction.
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = graphic()) g->SetFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::Set(bool on, bool notify) {
    const bool was = isOn_;
    isOn_ = on;
    ToggleGroup* g = group();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // Switching off the last lit toggle is refused unless the group allows it: isOn_ goes from
        // true to false and back to true, so it equals `was` and no event runs.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    if (was != isOn_ && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

ENGINE_REGISTER(Toggle) {
    r.Base<Selectable>();
    r.CustomField("isOn", [](Toggle& t, const nlohmann::json& j, std::string& err) {
        bool on = false;
        if (!FromJson(j, on, err)) return false;
        t.SetIsOnWithoutNotify(on);
        return true;
    });
    r.Field("group", &Toggle::groupPath);
    r.Field("graphic", &Toggle::graphicPath);
    r.CustomField("onValueChanged", [](Toggle& t, const nlohmann::json& j, std::string& err) {
        return FromJson(j, t.onValueChanged.PersistentCalls(), err);
    });
}

}  // namespace engine
