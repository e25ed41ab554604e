/*
 * Keeps one instantiated stage model under its own transform and swaps it when GameMaster's arena
 * number differs from the one last shown. The first model comes from UIManeger's number in Start,
 * and Update compares against that from then on. The pose is separate: it is tweened only when
 * ArenaStageBlockMenuPosCheck is called by its registered name.
 */
#include "game/menus/home/ArenaStageBlockMenuMain.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(ArenaStageBlockMenuMain) {
    r.Method("ArenaStageBlockMenuPosCheck", &ArenaStageBlockMenuMain::ArenaStageBlockMenuPosCheck);
}

void ArenaStageBlockMenuMain::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterObj = o;
        gameMasterScript = o->GetComponent<GameMaster>();
    }
    if (engine::GameObject* o = engine::Find("UIManeger")) uiManegerScript = o->GetComponent<UIManeger>();
    UIManeger* ui = uiManegerScript.Get();
    // If the hub holds a different number from this one, the first Update replaces the preview.
    nowArenaStageNumber = ui ? ui->SelectTowerNumber : 0;
    Show(nowArenaStageNumber);
    oldArenaStageNumber = nowArenaStageNumber;
}

void ArenaStageBlockMenuMain::Show(int n) {
    UIManeger* ui = uiManegerScript.Get();
    if (!ui) return;
    const UIManeger::TemplateRef preview = ui->BattleArenaMapObjectGet(n);
    if (!preview) return;
    engine::GameObject* o = preview->Instantiate(world(), transform());
    if (!o) return;
    o->transform()->SetLocalPosition({0, 0, 0});
    o->transform()->SetLocalRotation(engine::math::Identity());
    nowArenaStageObj = o;
}

void ArenaStageBlockMenuMain::Update() {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub || hub->nowArenaStageNumber == oldArenaStageNumber) return;
    if (engine::GameObject* shown = nowArenaStageObj.Get()) engine::Destroy(shown);
    // Cleared first because Show can return without making a new model.
    nowArenaStageObj = nullptr;
    Show(hub->nowArenaStageNumber);
    // Recorded even when Show found no template, so the search isn't repeated every frame.
    oldArenaStageNumber = hub->nowArenaStageNumber;
}

void ArenaStageBlockMenuMain::ArenaStageBlockMenuPosCheck() {
    UIManeger* ui = uiManegerScript.Get();
    // Without a UIManeger the second, non-portrait pose is used.
    const bool portrait = ui && ui->screenModeFlag;
    workV3 = portrait ? engine::Vector3{-0.418f, 0.822f, -0.041f} : engine::Vector3{-0.121f, 0.729f, -0.249f};
    engine::Tween::Move(transform(), workV3, kPoseTime);
    workV3 = portrait ? engine::Vector3{23.98928f, -1.868988f, 309.3457f} : engine::Vector3{28.6202f, 0.0f, 0.0f};
    engine::Tween::Rotate(transform(), workV3, kPoseTime);
}
