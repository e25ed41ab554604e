/*
 * Plays the add-status performance: two models turn beside each other, particles fire, the models
 * shrink, and a flag tells the rest of the game it is over. Start links the managers from the hub,
 * builds both models through ModelMake from the two entry numbers on the flag board, then starts
 * the Performance routine. The hub's addStatusButtonFlag is 0 from Start until the routine's last
 * step sets it to 1, about 2.4 seconds later.
 */
#include "game/menus/items/AddStatusTargetMaterialPreview3DObjectUI.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/fx/UVscrollEffect.h"
#include "game/menus/items/WorkshopPartTools.h"
#include "game/ui/EquipItemControll.h"

ENGINE_REGISTER(AddStatusTargetMaterialPreview3DObjectUI) {
    r.Field("particle1", &AddStatusTargetMaterialPreview3DObjectUI::particle1Path);
    r.Field("particle2", &AddStatusTargetMaterialPreview3DObjectUI::particle2Path);
    r.Field("armorFlag", &AddStatusTargetMaterialPreview3DObjectUI::armorFlag);
}

void AddStatusTargetMaterialPreview3DObjectUI::Start() {
    seq = engine::Sequence::Create();
    GameMaster* hub = workshop::Hub();
    gameMasterScript = hub;
    // Without a hub nothing is linked, no model is made and the routine never starts.
    if (!hub) return;
    saveManegerScript = hub->saveManegerScript;
    uiManegerScript = hub->uiManegerScript;
    ItemManegerScript = hub->ItemManegerScript;
    gameMasterBaclCoardScript = hub->gameMasterBaclCoardScript;
    equipItemControllScript = hub->equipItemControllScript;
    particle1 = workshop::ChildComponent<engine::ParticleSystem>(*this, particle1Path);
    particle2 = workshop::ChildComponent<engine::ParticleSystem>(*this, particle2Path);
    hub->addStatusButtonFlag = 0;
    // With no board both models stay null, but the routine still runs and raises the flag, so
    // whoever waits for it is not held up.
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) {
        // The turns of 360 and -360 make the pair spin in opposite directions, 0.4 apart along x.
        targetPreviewObj = ModelMake(board->addStatusTargetItemSetCounter, {-0.294f, -0.112f, -1.121f}, 360);
        MaterialPreviewObj = ModelMake(board->addStatusMaterialItemSetCounter, {0.106f, -0.112f, -1.121f}, -360);
    }
    StartRoutine(Performance());
}

engine::GameObject* AddStatusTargetMaterialPreview3DObjectUI::ModelMake(int entry, engine::Vector3 position,
                                                                        float turn) {
    SaveManeger* save = saveManegerScript.Get();
    ItemManeger* items = ItemManegerScript.Get();
    EquipItemControll* equip = equipItemControllScript.Get();
    if (!save || !items) return nullptr;
    if (armorFlag) {
        // The armour entry is resolved in steps: list entry to name, name to item ID, item ID to
        // preview template.
        workObj = engine::Template::Load(
            items->GetPreviewItemObject(items->GetItemIDfromitemName(save->targetArmorNameOnlyGet(entry))));
    } else {
        workObj = equip ? equip->TargetBackWeaponObjectGet(save->TargetWeaponIDNumberGet(entry)) : nullptr;
    }
    if (!workObj) return nullptr;
    engine::GameObject* o = engine::Instantiate(*workObj, transform());
    if (!o) return nullptr;
    if (!armorFlag) {
        // The scroll effect shows this entry's colours, not the work entry's.
        UVscrollEffect* uv = o->GetComponent<UVscrollEffect>();
        if (!uv) uv = o->GetComponentInParent<UVscrollEffect>();
        if (!uv) uv = o->GetComponentInChildren<UVscrollEffect>();
        if (uv) uv->EffectFixInit(entry);
    }
    const float s = armorFlag ? 0.3f : 0.5f;
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalEulerAngles({0, 0, 0});
    o->transform()->SetLocalScale({s, s, s});
    // Start and end angle of a full turn are the same, so FastBeyond360 is needed for the tween to
    // travel it. Linear easing keeps the speed even where one loop meets the next.
    engine::Tween::LocalRotate(o->transform(), {0, turn, 0}, 5.7f, engine::RotateMode::FastBeyond360)
        .Ease(engine::Ease::Linear)
        .Loops(-1);
    return o;
}

engine::Routine AddStatusTargetMaterialPreview3DObjectUI::Performance() {
    co_await engine::Wait(1.2f);
    for (engine::ParticleSystem* p : {particle1.Get(), particle2.Get()}) {
        if (!p) continue;
        p->Stop();
        p->Play();
    }
    // Read again after the wait, since the model may never have been made or may be gone by now.
    if (engine::GameObject* t = targetPreviewObj.Get()) {
        engine::Tween::LocalRotate(t->transform(), {0, 0, 360}, 1.0f, engine::RotateMode::FastBeyond360);
        // Both shrinks join one sequence, so target and material vanish together.
        seq.Join(engine::Tween::Scale(t->transform(), engine::Vector3{0, 0, 0}, 1.5f));
    }
    if (engine::GameObject* m = MaterialPreviewObj.Get()) {
        engine::Tween::LocalRotate(m->transform(), {0, 0, -360}, 1.0f, engine::RotateMode::FastBeyond360);
        seq.Join(engine::Tween::Scale(m->transform(), engine::Vector3{0, 0, 0}, 1.5f));
    }
    co_await engine::Wait(1.2f);
    // Raised 1.2 seconds after the 1.5 second shrink begins, so the last 0.3 seconds of it overlap
    // with what the flag sets off.
    if (GameMaster* hub = gameMasterScript.Get()) hub->addStatusButtonFlag = 1;
}
