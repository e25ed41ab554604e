// The short banners of a play: the wave banner, the room battle's start banner
// and the boss banner with its start button; and closing the shown menu.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/TextUtil.h"
#include "engine/tween/Tween.h"
#include "game/data/EquipOptionManeger.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(UIManeger) {
    r.Method("WaveInfoInit", &UIManeger::WaveInfoInit);
    r.Method("AreaBattleStartInfoInit", &UIManeger::AreaBattleStartInfoInit);
    r.Method("BossBattleInfoInit", &UIManeger::BossBattleInfoInit);
    r.Method("BossBattleStart", &UIManeger::BossBattleStart);
    r.Method("MenuButtonAllScaleOut", &UIManeger::MenuButtonAllScaleOut);
}

namespace {
// The in-battle menu number of every banner and dialog.
constexpr int kInBattleMenuNumber = 3;
constexpr float kPartsDestroyDelay = 0.5f;
constexpr float kPartsScaleOutTime = 0.2f;
constexpr float kPauseAllowedAfter = 0.25f;
}  // namespace

void UIManeger::MenuScriptOpen(const std::string& menuName) {
    engine::Log::Info("UIManeger: menu script \"UI/", engine::TextUtil::Escape(menuName), "\" opened");
    menuScriptNameNow = menuName;
}

void UIManeger::MenuButtonAllScaleOut(std::string objName) {
    for (const MenuObjectData& part : menuObjectDataList) {
        engine::GameObject* o = part.menuObject.Get();
        if (!o) continue;
        if (o->name() == objName) engine::Tween::PunchScale(o->transform(), {0.2f, 0.2f, 0.2f}, kPartsScaleOutTime);
        else engine::Tween::Scale(o->transform(), engine::Vector3{0, 0, 0}, kPartsScaleOutTime);
        engine::Destroy(o, kPartsDestroyDelay);
    }
    menuObjectDataList.clear();
    menuScriptNameNow.clear();
    if (engine::GameObject* back = engine::Find("MenuManeger"))
        for (const auto& c : back->components())
            if (engine::HasMethod(*c, "BackKeyMenuButtonReset")) engine::CallMethod(*c, "BackKeyMenuButtonReset", {});
    StartRoutine(AllowPauseAfter(kPauseAllowedAfter));
}

engine::Routine UIManeger::AllowPauseAfter(float seconds) {
    co_await engine::Wait(seconds);
    if (GameMaster* hub = gameMasterScript.Get()) hub->pauseOKFlag = true;
}

void UIManeger::HeroineTouchUnlock() {
    GameMaster* hub = gameMasterScript.Get();
    // The heroine may have been made again since the last banner.
    if (hub) tapControllScript = hub->tapControllScript;
    if (TapControll* tap = tapControllScript.Get()) tap->TapOKflagSet();
}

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
    MenuScriptOpen("WaveInfoMenu");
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
    MenuScriptOpen("AreaBattleStartInfoMenu");
    if (hub)
        if (controller* heroine = hub->playerObjectNowScript.Get()) heroine->AttackComboEnd();
    StartRoutine(AreaBattleStartInfoInitWait());
}

engine::Routine UIManeger::AreaBattleStartInfoInitWait() {
    co_await engine::Wait(1.0f);
    MenuButtonAllScaleOut("dummy");
    co_await engine::Wait(0.3f);
    RoomObstaclesStart();
    HeroineTouchUnlock();
    if (GameMaster* hub = gameMasterScript.Get()) hub->SpecialMoveReadyFlag = true;
}

void UIManeger::BossBattleInfoInit() {
    ParameterCanvasAccessOFF();
    nowMenuNumber = kInBattleMenuNumber;
    if (GameMaster* hub = gameMasterScript.Get()) hub->survivalModeStartBoardOn();
    MenuScriptOpen("BossInfoMenu");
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
    if (hub) hub->battleFlag = true;
}
