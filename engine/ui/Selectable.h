#pragma once
// Base of the controls (Button, Toggle, Slider, Scrollbar): interactable flag,
// colour tint of a target graphic by state, and the pointer bookkeeping that
// decides the state. A control is interactable when its own flag is set and
// every canvas group above allows interaction.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class Transition { None, ColorTint };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    Transition transition = Transition::ColorTint;

    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);

    bool IsInteractable() const;
    SelectionState CurrentState() const;
    bool IsPointerInside() const { return pointerInside_ > 0; }
    bool IsPointerDown() const { return pointerDown_ > 0; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    // Template field readers shared by the controls.
    std::string targetGraphicPath;

protected:
    void RefreshState();
    virtual void DoStateTransition(SelectionState state);

private:
    ColorBlock colors_;
    bool interactable_ = true;
    mutable Ref<Graphic> targetGraphic_;
    int pointerInside_ = 0;
    int pointerDown_ = 0;
    SelectionState applied_ = SelectionState::Normal;
    Ref<Graphic> appliedTo_;
    bool appliedOnce_ = false;
};

}  // namespace engine
