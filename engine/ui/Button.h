#pragma once
// A pressable control: a press and a release inside it (without the press
// turning into a drag of a scroll view) clicks it, and onClick runs.
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick{this};

    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code (menu scripts, keyboard submit): only when active and interactable.
    void Press();
};

}  // namespace engine
