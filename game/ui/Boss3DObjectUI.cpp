/*
 * Places a copy of the hub's boss model under this object and, in arena use, swaps it when the
 * arena number changes. Start finds the hub and UI manager before the first copy is made; Update
 * compares the hub's number with the last one handled.
 */
#include "game/ui/Boss3DObjectUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(Boss3DObjectUI) {
    r.Field("ArenaUseFlag", &Boss3DObjectUI::ArenaUseFlag);
    r.Method("NowBossUIobjSet", &Boss3DObjectUI::NowBossUIobjSet);
}

void Boss3DObjectUI::Start() {
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = gameMasterObj ? gameMasterObj->GetComponent<GameMaster>() : nullptr;
    if (engine::GameObject* ui = engine::Find("UIManeger")) uiManegerScript = ui->GetComponent<UIManeger>();
    NowBossUIobjSet();
}

// Does not remove an earlier copy; Update destroys that first. The UI manager is called before
// nowBossUIobj is read, so a model selected by that call is the one copied.
void Boss3DObjectUI::NowBossUIobjSet() {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) {
        engine::Log::Warning("Boss3DObjectUI: no GameMaster on the object \"GameMaster\"");
        return;
    }
    if (ArenaUseFlag)
        if (UIManeger* ui = uiManegerScript.Get()) ui->BattleArenaBossInfoSet(hub->nowArenaStageNumber);
    if (!hub->nowBossUIobj) {
        engine::Log::Warning("Boss3DObjectUI: no boss model is selected");
        return;
    }
    engine::GameObject* copy = engine::Instantiate(*hub->nowBossUIobj, transform());
    if (!copy) return;
    copy->transform()->SetLocalPosition({0, 0, 0});
    copy->transform()->SetLocalEulerAngles({0, 0, 0});
    obj = copy;
}

void Boss3DObjectUI::Update() {
    if (!ArenaUseFlag) return;
    GameMaster* hub = gameMasterScript.Get();
    if (!hub || hub->nowArenaStageNumber == oldArenaStageNumber) return;
    if (engine::GameObject* old = obj.Get()) engine::Destroy(old);
    obj = nullptr;
    NowBossUIobjSet();
    // Stored even when no copy could be made, so a missing model is tried once per change instead
    // of every frame.
    oldArenaStageNumber = hub->nowArenaStageNumber;
}
