#pragma once
// Calls listeners for the pointer events of its object: down, up, click, enter,
// exit, begin drag, drag, end drag, scroll. Only the events that have entries
// are taken; the others pass on to the objects above (so a trigger with a
// pointer-down entry inside a scroll view does not stop the view's drags).
// Template: "triggers": [{"event": "PointerDown", "target": "", "method": "Pressed"}, ...].
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerEventFilter,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    using Callback = UIEvent<PointerEventData&>;

    // The event for a type, created on first use.
    Callback& Entry(PointerEventType type);
    int AddListener(PointerEventType type, std::function<void(PointerEventData&)> fn);
    bool Has(PointerEventType type) const;
    void Clear() { entries_.clear(); }

    // Any drag entry makes the trigger the target of the whole drag.
    bool WantsPointerEvent(PointerEventType type) const override;
    void OnPointerEnter(PointerEventData& e) override { Fire(PointerEventType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(PointerEventType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(PointerEventType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(PointerEventType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(PointerEventType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Fire(PointerEventType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(PointerEventType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(PointerEventType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(PointerEventType::EndDrag, e); }
    void OnScroll(PointerEventData& e) override { Fire(PointerEventType::Scroll, e); }

private:
    void Fire(PointerEventType type, PointerEventData& e);
    struct Item {
        PointerEventType type;
        std::unique_ptr<Callback> callback;
    };
    std::vector<Item> entries_;
};

}  // namespace engine
