/*
 * Copies OpeningManeger's orientation flag into the canvas scaler on every frame, together with
 * the reference size for that orientation. ScreenInitSet swaps the pair of sizes to suit the
 * screen's shape, and Update applies the change on its next run.
 */
#include "game/menus/home/OpeningCanvasManeger.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasScaler.h"
#include "game/flow/BlackBoard.h"
#include "game/menus/home/OpeningManeger.h"

ENGINE_REGISTER(OpeningCanvasManeger) { r.Method("ScreenInitSet", &OpeningCanvasManeger::ScreenInitSet); }

void OpeningCanvasManeger::Start() {
    canvasScalerw = gameObject()->GetComponent<engine::CanvasScaler>();
    if (engine::GameObject* o = engine::Find("OpeningManeger"))
        OpeningManegerScript = o->GetComponent<OpeningManeger>();
}

void OpeningCanvasManeger::Update() {
    engine::CanvasScaler* scaler = canvasScalerw.Get();
    const OpeningManeger* opening = OpeningManegerScript.Get();
    if (!scaler || !opening) return;
    if (opening->screenModeFlag) {
        scaler->matchWidthOrHeight = 1;
        scaler->referenceResolution = sizePortlait;
    } else {
        scaler->matchWidthOrHeight = 0;
        scaler->referenceResolution = sizeLandscape;
    }
}

void OpeningCanvasManeger::ScreenInitSet() {
    const float w = static_cast<float>(BlackBoard::originalWidth);
    const float h = static_cast<float>(BlackBoard::originalHeight);
    const float longSide = std::max(w, h);
    // Before the main scene has measured the screen there is no shape to go by.
    const float ratio = longSide > 0 ? std::min(w, h) / longSide : 1.0f;
    engine::Log::Info("＝＝＝＝＝＝＝＝＝＝＝＝＝＝画面比 ", ratio);
    // The ratio is short side over long side, so orientation does not matter: 1080 x 1920 gives
    // 0.5625 and the HD sizes, 1080 x 2340 gives 0.46 and the OverHD ones. An unmeasured screen
    // counts as 1 and gets HD.
    const bool tall = ratio < kTallRatio;
    sizePortlait = tall ? sizePortlaitOverHD : sizePortlaitHD;
    sizeLandscape = tall ? sizeLandscapeOverHD : sizeLandscapeHD;
}
