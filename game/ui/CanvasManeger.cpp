/*
 * Fits a canvas scaler to the screen in two stages. A start routine waits for the hub, blackboard,
 * save data and screen setup, then canvasStartParaInit picks a portrait and landscape pair. From
 * then on Update applies the one that suits the current orientation.
 */
#include "game/ui/CanvasManeger.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(CanvasManeger) {
    r.Method("canvasStartParaInit", &CanvasManeger::canvasStartParaInit);
    r.Method("ScreenInitSetTest", &CanvasManeger::ScreenInitSetTest);
    r.Method("ScreenCheck", &CanvasManeger::ScreenCheck);
    r.Method("ScreenInitSetTestOriginalScreen", &CanvasManeger::ScreenInitSetTestOriginalScreen);
}

// Keeps Update idle until the start routine has chosen the sizes.
void CanvasManeger::Awake() { updateStart = false; }

void CanvasManeger::Start() { StartRoutine(SetUpWait()); }

engine::Routine CanvasManeger::SetUpWait() {
    // One check a frame, each step repeated until it passes.
    while (!(gameMasterObj = engine::Find("GameMaster"))) co_await engine::NextFrame();
    gameMasterScript = gameMasterObj->GetComponent<GameMaster>();
    if (engine::GameObject* save = engine::Find("SaveManeger")) saveManegerScript = save->GetComponent<SaveManeger>();
    while (!(gameMasterBaclCoardScript = gameMasterObj ? gameMasterObj->GetComponent<BlackBoard>() : nullptr))
        co_await engine::NextFrame();
    // The save object may appear later than the hub, so it is looked up again each frame until
    // found, then waited on until its load is complete.
    while (!saveManegerScript || !saveManegerScript->loadCompleteFlag) {
        co_await engine::NextFrame();
        if (!saveManegerScript)
            if (engine::GameObject* save = engine::Find("SaveManeger"))
                saveManegerScript = save->GetComponent<SaveManeger>();
    }
    while (gameMasterBaclCoardScript && !gameMasterBaclCoardScript->initScreenFlag) co_await engine::NextFrame();
    canvasStartParaInit();
}

// The sizes and the scaler must be set before the two calls that use them, and updateStart comes
// last.
void CanvasManeger::canvasStartParaInit() {
    oldWidth = static_cast<float>(engine::Screen::Width());
    sizePortlaitHD = {1080, 1920};
    sizeLandscapeHD = {1920, 1080};
    sizePortlaitOverHD = {1100, 2261};
    sizeLandscapeOverHD = {2261, 1100};
    canvasScalerw = gameObject()->GetComponent<engine::CanvasScaler>();
    ScreenInitSetTest();
    ScreenCheck();
    updateStart = true;
}

void CanvasManeger::ScreenInitSetTest() {
    // The shape recorded before the resolution cap, so the cap does not change the choice.
    const float w = static_cast<float>(BlackBoard::originalWidth);
    const float h = static_cast<float>(BlackBoard::originalHeight);
    const float longSide = std::max(w, h);
    const bool tall = longSide > 0 && std::min(w, h) / longSide < kTallAspect;
    sizePortlait = tall ? sizePortlaitOverHD : sizePortlaitHD;
    sizeLandscape = tall ? sizeLandscapeOverHD : sizeLandscapeHD;
}

void CanvasManeger::ScreenCheck() {
    engine::CanvasScaler* scaler = canvasScalerw.Get();
    if (!scaler) return;
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = engine::ScreenMatchMode::MatchWidthOrHeight;
    // A square screen counts as landscape.
    if (engine::Screen::Width() < engine::Screen::Height()) {
        scaler->matchWidthOrHeight = 1;
        scaler->referenceResolution = sizePortlait;
    } else {
        scaler->matchWidthOrHeight = 0;
        scaler->referenceResolution = sizeLandscape;
    }
}

void CanvasManeger::Update() {
    if (updateStart) ScreenCheck();
}

// Uses the current screen size itself as the reference, swapped for the other orientation. It
// takes effect at the next ScreenCheck and lasts until ScreenInitSetTest chooses again.
void CanvasManeger::ScreenInitSetTestOriginalScreen() {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    if (w >= h) {
        sizeLandscape = {w, h};
        sizePortlait = {h, w};
    } else {
        sizePortlait = {w, h};
        sizeLandscape = {h, w};
    }
}
