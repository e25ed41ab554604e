/*
 * Ties the life of the heal point to one flag on the BlackBoard. Start raises the flag, a touch
 * switches off the map, the parameter display and auto navigation before it opens the menu, and
 * Update removes the object once the flag has been lowered from outside this class.
 */
#include "game/stage/Pet01HealingPoint.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/TapControll.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(Pet01HealingPoint) {}

void Pet01HealingPoint::Start() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) {
        gameMasterScript = hub->GetComponent<GameMaster>();
        gameMasterBaclCoardScript = hub->GetComponent<BlackBoard>();
    }
    if (!gameMasterBaclCoardScript) engine::Log::Error("Pet01HealingPoint: no BlackBoard on the object \"GameMaster\"");
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->Pet01AppearFlag = true;
    // Update is armed only with the flag up; armed earlier, it could read a lowered flag and
    // remove the point at once.
    updateFlag = true;
}

void Pet01HealingPoint::OnTriggerEnter(engine::Collider*) {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    if (engine::GameObject* mapObj = engine::Find("MiniMapManeger"))
        if (auto* miniMap = mapObj->GetComponent<MiniMapManeger>()) miniMap->MiniMapOFF();
    UIManeger* ui = hub->uiManegerScript.Get();
    if (ui) ui->ParameterCanvasAccessOFF();
    hub->pauseOKFlag = false;
    if (engine::GameObject* cam = hub->mainCameraObj.Get())
        if (auto* follow = cam->GetComponent<ThirdPersonCamera>()) follow->ObjectFocusViewSet(gameObject(), 1);
    if (TapControll* tap = hub->tapControllScript.Get()) tap->TapNGflagSet();
    if (AutoPlayControll* autoPlay = hub->autoPlayControllScript.Get()) autoPlay->AutoNavigationOFF();
    if (ui) {
        ui->MenuPartsRead("Pet01HealingPointMenu001");
        ui->MenuPartsInit();
    }
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->tutorialSkipFlag = true;
}

void Pet01HealingPoint::Update() {
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    // Without a BlackBoard the point stays for good. With one, updateFlag lets the removal start
    // once and not again on each frame of the shrinking.
    if (!updateFlag || !board || board->Pet01AppearFlag) return;
    updateFlag = false;
    engine::Tween::Scale(transform(), engine::Vector3{0, 2, 0}, 0.3f);
    // The delay equals the length of the tween, so the object lives until its width has reached
    // zero.
    engine::Destroy(gameObject(), 0.3f);
}
