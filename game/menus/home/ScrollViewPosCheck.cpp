/*
 * Each frame resets a rect that has passed the limit to height 0 and leaves x alone; exactly 600
 * or -600 is kept.
 */
#include "game/menus/home/ScrollViewPosCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER(ScrollViewPosCheck) {}

void ScrollViewPosCheck::Update() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) return;
    work1V2 = rect->AnchoredPosition();
    y = work1V2.y;
    if (y < -kLimit || y > kLimit) y = 0;
    rect->SetAnchoredPosition({work1V2.x, y});
}
