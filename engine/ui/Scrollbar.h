#pragma once
// A handle that slides along a track: `value` 0..1 is the handle's position,
// `size` 0..1 its share of the track. Dragging the handle or pressing the
// track (one page towards the press) changes the value; onValueChanged runs
// on every change. A ScrollRect drives and follows its scrollbars.
#include <string>

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
public:
    UIEvent<float> onValueChanged{this};
    std::string handleRectPath;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);
    int numberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int n);
    ScrollbarDirection direction() const { return direction_; }
    void SetDirection(ScrollbarDirection d);
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* r);

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    float Quantise(float v) const;
    bool MayDrag(const PointerEventData& e) const;
    void UpdateDrag(const PointerEventData& e);
    int Axis() const;
    bool Reversed() const;

    float value_ = 0;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
    Vector2 offset_{0, 0};
    mutable Ref<RectTransform> handleRect_;
};

}  // namespace engine
