/*
 * Connects the three auto switches of a panel with the flags in the save data. Start finds the
 * hub, the save object and the switches, shows the saved flags and greys out what the current
 * stage does not allow. After that the handlers carry the switch state back into the save data;
 * auto play and auto recover then also notify a running battle, while auto move updates the
 * blackboard's display flag outside battle. The handlers rely on the references from Start and do
 * nothing without their switch or the save object.
 */
#include "game/player/AutoPlayToggle.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(AutoPlayToggle) {
    r.Method("ChangeAutoPLayFlagOn", &AutoPlayToggle::ChangeAutoPLayFlagOn);
    r.Method("ChangeAutoPLayFlagOff", &AutoPlayToggle::ChangeAutoPLayFlagOff);
    r.Method("ChangeAutoRecoverFlagOn", &AutoPlayToggle::ChangeAutoRecoverFlagOn);
    r.Method("ChangeAutoRecoverFlagOff", &AutoPlayToggle::ChangeAutoRecoverFlagOff);
    r.Method("ChangeAutoMoveFlagOn", &AutoPlayToggle::ChangeAutoMoveFlagOn);
    r.Method("ChangeAutoMoveFlagOff", &AutoPlayToggle::ChangeAutoMoveFlagOff);
}

namespace {
constexpr const char* kArenaStage = "ArenaStage";
constexpr const char* kTutorialStage = "TutorialScene";

// Sets both the input lock and the look, so a greyed part cannot be operated. A part without a
// canvas group is skipped.
void Grey(engine::CanvasGroup* group, bool usable) {
    if (!group) return;
    group->interactable = usable;
    group->alpha = usable ? 1.0f : AutoPlayToggle::kGreyAlpha;
}
}  // namespace

void AutoPlayToggle::Start() {
    startFlag = false;
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* hubObj = gameMasterObj.Get()) {
        gameMasterScript = hubObj->GetComponent<GameMaster>();
        gameMasterBaclCoardScript = hubObj->GetComponent<BlackBoard>();
    }
    if (engine::GameObject* saveObj = engine::Find("SaveManeger"))
        saveManegerScript = saveObj->GetComponent<SaveManeger>();
    // Looks up one part by its child name. The switch may sit deeper inside the part, but the
    // canvas group has to be on the part itself. If the child is not found, both references keep
    // their old value.
    auto part = [this](const char* name, engine::Ref<engine::Toggle>& toggle, engine::Ref<engine::CanvasGroup>& group) {
        engine::Transform* t = transform()->Find(name);
        if (!t) return;
        toggle = t->gameObject()->GetComponentInChildren<engine::Toggle>();
        group = t->gameObject()->GetComponent<engine::CanvasGroup>();
    };
    part(kAutoPlayName, autoPlayToggle, autoPlayCanvasGroup);
    part(kAutoRecoverName, autoRecoverToggle, autoRecoverCanvasGroup);
    part(kAutoMoveName, autoMoveToggle, autoMoveCanvasGroup);

    const SaveManeger* save = saveManegerScript.Get();
    if (save) {
        // The switches show the saved state without calling their handlers.
        if (engine::Toggle* t = autoPlayToggle.Get()) t->SetIsOnWithoutNotify(save->AutoPlayFlag);
        if (engine::Toggle* t = autoRecoverToggle.Get()) t->SetIsOnWithoutNotify(save->AutoRecoverFlag);
        if (engine::Toggle* t = autoMoveToggle.Get()) t->SetIsOnWithoutNotify(save->AutoMoveFlag);
        engine::Log::Info("自動プレイフラグ ", save->AutoPlayFlag);
        engine::Log::Info("自動回復フラグ ", save->AutoRecoverFlag);
        engine::Log::Info("自動移動フラグ ", save->AutoMoveFlag);
    }
    const GameMaster* hub = gameMasterScript.Get();
    // Outside game play no part is greyed. The hub is read once here, so a later change of
    // recoverItemUse does not reach the panel through this code.
    if (hub && hub->isGamePlay) {
        Grey(autoRecoverCanvasGroup.Get(), hub->recoverItemUse);
        if (hub->nowPLayDungeonName == kArenaStage) Grey(autoMoveCanvasGroup.Get(), false);
        if (hub->nowPLayDungeonName == kTutorialStage) Grey(autoPlayCanvasGroup.Get(), false);
    }
}

// Called after the save flag has been written, so the hub's check runs with the new value already
// in place. Outside battle only the save flag changes.
void AutoPlayToggle::BattleSwitchesApply() {
    if (GameMaster* hub = gameMasterScript.Get())
        if (hub->battleFlag) hub->AutoBattleInitChk();
}

// Copies the state the switch shows instead of inverting the saved flag, so a repeated call cannot
// put the two out of step.
void AutoPlayToggle::AutoPlayFlagFromSwitch() {
    SaveManeger* save = saveManegerScript.Get();
    const engine::Toggle* t = autoPlayToggle.Get();
    if (!save || !t) return;
    save->AutoPlayFlag = t->isOn();
    BattleSwitchesApply();
}

void AutoPlayToggle::AutoRecoverFlagFromSwitch() {
    SaveManeger* save = saveManegerScript.Get();
    const engine::Toggle* t = autoRecoverToggle.Get();
    if (!save || !t) return;
    save->AutoRecoverFlag = t->isOn();
    BattleSwitchesApply();
}

// The On and Off handlers of auto play and auto recover share one body each, because the value
// comes from the switch and not from which handler was called.
void AutoPlayToggle::ChangeAutoPLayFlagOn() { AutoPlayFlagFromSwitch(); }
void AutoPlayToggle::ChangeAutoPLayFlagOff() { AutoPlayFlagFromSwitch(); }
void AutoPlayToggle::ChangeAutoRecoverFlagOn() { AutoRecoverFlagFromSwitch(); }
void AutoPlayToggle::ChangeAutoRecoverFlagOff() { AutoRecoverFlagFromSwitch(); }

void AutoPlayToggle::ChangeAutoMoveFlagOn() {
    SaveManeger* save = saveManegerScript.Get();
    const engine::Toggle* t = autoMoveToggle.Get();
    if (!save || !t) return;
    engine::Log::Info("オート移動フラグ状態 ", save->AutoMoveFlag);
    save->AutoMoveFlag = t->isOn();
    const GameMaster* hub = gameMasterScript.Get();
    // During a battle the blackboard flag is left alone and just the save flag takes the new
    // value.
    if (hub && !hub->battleFlag)
        if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->autoNavigationDispFlag = save->AutoMoveFlag;
    engine::Log::Info("オート移動フラグ状態 ", save->AutoMoveFlag);
}
