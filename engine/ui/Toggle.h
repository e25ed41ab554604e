#pragma once
// An on/off control. A click flips it (within a ToggleGroup the one that is on
// stays on unless the group allows switching off); the check-mark graphic is
// shown while it is on; onValueChanged runs on every change, from code too.
#include <string>

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged{this};

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* g);
    Graphic* graphic() const;
    void SetGraphic(Graphic* g);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& e) override;

    // Template paths, resolved when first needed.
    std::string groupPath;
    std::string graphicPath;

private:
    void Set(bool on, bool notify);
    void ShowGraphic() const;
    bool isOn_ = false;
    mutable Ref<ToggleGroup> group_;
    mutable Ref<Graphic> graphic_;
};

}  // namespace engine
