// The short banners of a play: the wave banner, the room battle's start banner
// and the boss banner with its start button.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/EquipOptionManeger.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/ui/UIManeger.h"

// Each opener sets the in-battle menu number, has the hub put up the start board, then reads a
// menu script and builds its parts. The wave and room banners close through a timed routine, while
// the boss banner starts no timer and hands over in BossBattleStart. The room and boss paths both
// end by starting the room's obstacles and unlocking the heroine's touch.
ENGINE_REGISTER(UIManeger) {
    r.Method("WaveInfoInit", &UIManeger::WaveInfoInit);
    r.Method("AreaBattleStartInfoInit", &UIManeger::AreaBattleStartInfoInit);
    r.Method("BossBattleInfoInit", &UIManeger::BossBattleInfoInit);
    r.Method("BossBattleStart", &UIManeger::BossBattleStart);
}

void UIManeger::HeroineTouchUnlock() {
    GameMaster* hub = gameMasterScript.Get();
    // The heroine may have been made again since the last banner.
    if (hub) tapControllScript = hub->tapControllScript;
    // Without a hub, the reference kept from an earlier banner is still tried.
    if (TapControll* tap = tapControllScript.Get()) tap->TapOKflagSet();
}

// The room number is read from the block component on the hub's current area centre. If any link
// of that chain is absent, no obstacles are started and nothing is logged.
void UIManeger::RoomObstaclesStart() {
    GameMaster* hub = gameMasterScript.Get();
    engine::GameObject* room = hub ? hub->areaCenterObject.Get() : nullptr;
    const AreaBlockBaseMain* area = room ? room->GetComponent<AreaBlockBaseMain>() : nullptr;
    NavigationGridManeger* nav = hub ? hub->navigationGridManeger.Get() : nullptr;
    if (!area || !nav) return;
    nav->ObstacleObjectStart(area->roomNumber);
}

// --- Banners ----------------------------------------------------------------------------------

void UIManeger::WaveInfoInit() {
    nowMenuNumber = kInBattleMenuNumber;
    if (GameMaster* hub = gameMasterScript.Get()) hub->survivalModeStartBoardOn();
    MenuPartsRead("WaveInfoMenu");
    MenuPartsInit();
    StartRoutine(WaveInfoInitWait());
}

engine::Routine UIManeger::WaveInfoInitWait() {
    co_await engine::Wait(2.5f);
    MenuButtonAllScaleOut("dummy");
    co_await engine::Wait(0.5f);
}

void UIManeger::AreaBattleStartInfoInit() {
    GameMaster* hub = gameMasterScript.Get();
    // No special move while the banner holds the battle.
    if (hub) hub->SpecialMoveReadyFlag = false;
    nowMenuNumber = kInBattleMenuNumber;
    if (hub) hub->survivalModeStartBoardOn();
    MenuPartsRead("AreaBattleStartInfoMenu");
    MenuPartsInit();
    if (hub)
        if (controller* heroine = hub->playerObjectNowScript.Get()) heroine->AttackComboEnd();
    StartRoutine(AreaBattleStartInfoInitWait());
}

// Play is released 1.3 seconds after the banner opens: 1.0 on show and 0.3 for the scale-out. The
// hub is fetched again because it may have gone during the waits.
engine::Routine UIManeger::AreaBattleStartInfoInitWait() {
    co_await engine::Wait(1.0f);
    MenuButtonAllScaleOut("dummy");
    co_await engine::Wait(0.3f);
    RoomObstaclesStart();
    HeroineTouchUnlock();
    if (GameMaster* hub = gameMasterScript.Get()) hub->SpecialMoveReadyFlag = true;
}

// The parameter canvas stays off from here until BossBattleStart turns it back on.
void UIManeger::BossBattleInfoInit() {
    ParameterCanvasAccessOFF();
    nowMenuNumber = kInBattleMenuNumber;
    if (GameMaster* hub = gameMasterScript.Get()) hub->survivalModeStartBoardOn();
    MenuPartsRead("BossInfoMenu");
    MenuPartsInit();
    engine::EventLog::Emit("boss battle");
}

void UIManeger::BossBattleStart() {
    GameMaster* hub = gameMasterScript.Get();
    if (hub) hub->BossBattleStartInit();
    HeroineTouchUnlock();
    ParameterCanvasAccessON();
    RoomObstaclesStart();
    if (hub)
        if (EquipOptionManeger* options = hub->EquipOptionManegerScript.Get()) options->BattleStartOptionInit();
    // The battle flag is raised last, after the boss, touch, obstacles and equipment options have
    // had their start calls.
    if (hub) hub->battleFlag = true;
}
