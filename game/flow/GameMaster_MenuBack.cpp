// The menu backdrop: the heroine shown behind the menus, made once the saved
// state is loaded. Her weapon's arrival ends the hub's start-up wait.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/EquipItemControll.h"
#include "game/ui/HeroineMenuBackControll.h"

void GameMaster::HeroineMenuBackObjInstant() { StartRoutine(HeroineMenuBackObjInstantWait()); }

engine::Routine GameMaster::HeroineMenuBackObjInstantWait() {
    engine::GameObject* save = engine::Find("SaveManeger");
    equipItemControllScript = save ? save->GetComponent<EquipItemControll>() : nullptr;
    saveManegerScript = save ? save->GetComponent<SaveManeger>() : nullptr;
    if (!equipItemControllScript || !saveManegerScript) {
        engine::Log::Error(
            "GameMaster: the menu heroine needs the SaveManeger and EquipItemControll on \"SaveManeger\"");
        co_return;
    }
    while (!saveManegerScript || !saveManegerScript->loadCompleteFlag) co_await engine::NextFrame();
    if (!equipItemControllScript) co_return;
    engine::GameObject* heroine = equipItemControllScript->NowMenuBackArmorInit();
    HeroineMenuBackObj = heroine;
    animHeroineBack = heroine;
    if (auto* control = heroine->GetComponent<HeroineMenuBackControll>()) control->MenuBackPlayerWeaponObjectSetting();
    else engine::Log::Error("GameMaster: the menu heroine \"", heroine->name(), "\" has no HeroineMenuBackControll");
}
