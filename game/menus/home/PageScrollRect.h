#pragma once
// A scroll view that turns its content into pages: once the finger has let go
// and the fling has slowed down, the content glides to the nearest page and
// stops exactly on it. A page is one cell plus one spacing of the grid layout
// on the content. The arrow buttons push one page to either side.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"

class PageScrollRect : public engine::ScrollRect {
public:
    // Below these speeds (canvas units per second) the view snaps; faster
    // flings are left to the view's own deceleration.
    static constexpr float kSnapSpeedY = 500.0f;
    static constexpr float kSnapSpeedX = 1000.0f;
    static constexpr float kSnapDistanceY = 18.0f;
    static constexpr float kSnapDistanceX = 36.0f;
    static constexpr float kGlideSpeedY = 485.0f;
    static constexpr float kGlideSpeedX = 945.0f;
    static constexpr float kArrowSpeed = 1835.0f;

    bool LoopMenuflag = false;  // the content carries the home menu's board strip
    float pageHeight = 0;
    float pageWidth = 0;
    int pageIndex = 0;
    bool stopF = false;  // may snap: after a drag ended or an arrow push
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Vector2 work1V2{0, 0};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void RightScroll();
    void LeftScroll();
    void StopContentsHeight();
    void StopContentsWidth();

private:
    // Page size from the content's grid layout; false while there is none yet.
    bool ReadPageSize();
};
