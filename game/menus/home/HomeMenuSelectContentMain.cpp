/*
 * Builds the strip of boards from one template and keeps it in range while the scroll view moves
 * it. Start takes the managers from GameMaster, adds the boards as children and finds the scroll
 * view; half a second later updateFlag lets the two position methods work. Both shift by one whole
 * strip length.
 */
#include "game/menus/home/HomeMenuSelectContentMain.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(HomeMenuSelectContentMain) {
    r.Method("posUpdate", &HomeMenuSelectContentMain::posUpdate);
    r.Method("posUpdateBak", &HomeMenuSelectContentMain::posUpdateBak);
}

// Casts the transform once and keeps the result. Null when it is not a RectTransform, which
// callers must check.
engine::RectTransform* HomeMenuSelectContentMain::Rect() {
    if (!viewRect) viewRect = dynamic_cast<engine::RectTransform*>(transform());
    return viewRect.Get();
}

void HomeMenuSelectContentMain::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterObj = o;
        gameMasterScript = o->GetComponent<GameMaster>();
    }
    if (GameMaster* hub = gameMasterScript.Get()) {
        saveManegerScript = hub->saveManegerScript;
        uiManegerScript = hub->uiManegerScript;
        translattionManeger = hub->translattionManeger;
    }
    homeMenuCnt = 5;
    areaSelectNumberBoardObj = engine::Template::Load(kBoardTemplate);
    if (areaSelectNumberBoardObj)
        for (int i = 0; i < homeMenuCnt; ++i) areaSelectNumberBoardObj->Instantiate(world(), transform());
    if (engine::RectTransform* rect = Rect()) rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
    // The view is looked up here alone, so it must exist by now; without it both position methods
    // return at once.
    if (engine::GameObject* view = engine::Find("HomeMenuSelectTouchScrollView(Clone)"))
        scrollRect = view->GetComponent<engine::ScrollRect>();
    StartRoutine(StartWait());
}

engine::Routine HomeMenuSelectContentMain::StartWait() {
    co_await engine::Wait(0.5);
    updateFlag = true;
}

void HomeMenuSelectContentMain::posUpdate() {
    engine::RectTransform* rect = Rect();
    engine::ScrollRect* view = scrollRect.Get();
    if (!updateFlag || !rect || !view) return;
    const float strip = static_cast<float>(homeMenuCnt) * kBoardSpacing;
    engine::Vector2 p = rect->AnchoredPosition();
    const float vx = view->velocity().x;
    // With a strip of 5 * 300 = 1500, x = 20 moving right becomes -1480 and x = -1500 at rest
    // becomes 0. Testing the direction keeps a shifted strip from being shifted straight back.
    if (vx > 0 && p.x > 0) p.x -= strip;
    else if (vx <= 0 && p.x <= -strip) p.x += strip;
    rect->SetAnchoredPosition(p);
}

void HomeMenuSelectContentMain::posUpdateBak() {
    engine::RectTransform* rect = Rect();
    engine::ScrollRect* view = scrollRect.Get();
    if (!updateFlag || !rect || !view) return;
    const float strip = static_cast<float>(homeMenuCnt) * kBoardSpacing;
    engine::Vector2 p = rect->AnchoredPosition();
    const float vx = view->velocity().x;
    // Same shift, other limits: above -900 the strip steps back (-800 becomes -2300), and below
    // -2100 it steps forward (-2200 becomes -700), the latter only when moving left at 300 or
    // faster.
    if (vx > -kBoardSpacing && p.x > -3 * kBoardSpacing) p.x -= strip;
    else if (vx <= -kBoardSpacing && p.x < 3 * kBoardSpacing - 2 * strip) p.x += strip;
    rect->SetAnchoredPosition(p);
}
