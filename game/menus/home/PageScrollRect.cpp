/*
 * Snaps a scroll view to whole pages. A finished drag or an arrow push sets `stopF`, and Update()
 * then waits for each axis to slow below its snap speed. From there the stop methods steer the
 * content by setting its velocity every frame until it is close enough to be placed exactly on a
 * page.
 */
#include "game/menus/home/PageScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/home/HomeMenuSelectContentMain.h"

ENGINE_REGISTER(PageScrollRect) {
    r.Base<engine::ScrollRect>();
    r.Method("RightScroll", &PageScrollRect::RightScroll);
    r.Method("LeftScroll", &PageScrollRect::LeftScroll);
}

namespace {
// The sign of 0 counts as +1: a content standing still glides forwards.
float SignOf(float v) { return v < 0 ? -1.0f : 1.0f; }
}  // namespace

bool PageScrollRect::ReadPageSize() {
    engine::RectTransform* c = content();
    if (!c) return false;
    auto* grid = c->gameObject()->GetComponent<engine::GridLayoutGroup>();
    if (!grid) return false;
    // A page runs from one cell's edge to the next: a cell of 300 with a spacing of 20 gives 320.
    pageHeight = grid->cellSize.y + grid->spacing.y;
    pageWidth = grid->cellSize.x + grid->spacing.x;
    LoopMenuflag = c->gameObject()->GetComponent<HomeMenuSelectContentMain>() != nullptr;
    return true;
}

void PageScrollRect::Awake() {
    engine::ScrollRect::Awake();
    stopF = false;
    scrollRect = this;
    ReadPageSize();
}

void PageScrollRect::Start() {
    // The content named by path is found only once the template is built.
    if (pageWidth == 0 && pageHeight == 0) ReadPageSize();
}

void PageScrollRect::OnBeginDrag(engine::PointerEventData& e) {
    engine::ScrollRect::OnBeginDrag(e);
    // Holds the snapping back while the finger drags, or it would pull against the finger.
    stopF = false;
}

void PageScrollRect::OnEndDrag(engine::PointerEventData& e) {
    engine::ScrollRect::OnEndDrag(e);
    stopF = true;
}

void PageScrollRect::RightScroll() {
    stopF = true;
    // The content moves left to bring in what lies on its right. The push starts above the snap
    // speed of 1000, so the content slides freely until it has slowed below that.
    work1V2 = {-kArrowSpeed, velocity().y};
    SetVelocity(work1V2);
}

void PageScrollRect::LeftScroll() {
    stopF = true;
    work1V2 = {kArrowSpeed, velocity().y};
    SetVelocity(work1V2);
}

void PageScrollRect::Update() {
    if (!stopF) return;
    if (vertical && std::fabs(velocity().y) < kSnapSpeedY) StopContentsHeight();
    if (horizontal && std::fabs(velocity().x) < kSnapSpeedX) StopContentsWidth();
}

void PageScrollRect::StopContentsHeight() {
    engine::RectTransform* c = content();
    if (!c || pageHeight <= 0) return;
    const engine::Vector2 at = c->AnchoredPosition();
    // Halves go to the even page, as the default rounding mode does.
    const float p = std::nearbyint(at.y / pageHeight);
    // Clamped before the cast, since a float outside the range of int has no defined result.
    pageIndex = static_cast<int>(std::fmax(std::fmin(p, 1e6f), -1e6f));
    if (std::fabs(at.y - p * pageHeight) < kSnapDistanceY) {
        StopMovement();
        SetContentAnchoredPosition({at.x, p * pageHeight});
        return;
    }
    // The glide speed, 485, lies below the snap speed, 500, so the next frame comes back here and
    // goes on gliding.
    work1V2 = {velocity().x, SignOf(velocity().y) * kGlideSpeedY};
    SetVelocity(work1V2);
}

void PageScrollRect::StopContentsWidth() {
    engine::RectTransform* c = content();
    if (!c || pageWidth <= 0) return;
    const engine::Vector2 at = c->AnchoredPosition();
    const float p = std::nearbyint(at.x / pageWidth);
    pageIndex = static_cast<int>(std::fmax(std::fmin(p, 1e6f), -1e6f));
    if (std::fabs(at.x - p * pageWidth) < kSnapDistanceX) {
        StopMovement();
        SetContentAnchoredPosition({p * pageWidth, at.y});
        return;
    }
    // The direction comes from the velocity, and the page is worked out anew each frame. With a
    // width of 400, content at -150 moving left still rounds to page 0, glides past -200, where
    // page -1 takes over, and stops at -400 once within 36 of it.
    work1V2 = {SignOf(velocity().x) * kGlideSpeedX, velocity().y};
    SetVelocity(work1V2);
}
