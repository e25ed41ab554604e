#include "game/stage/AreaDoorMainAdvance.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/DoorParentChip.h"

ENGINE_REGISTER(AreaDoorMainAdvance) {
    r.Method("AreaDoorOpen", &AreaDoorMainAdvance::AreaDoorOpen);
    r.Method("AreaDoorClose", &AreaDoorMainAdvance::AreaDoorClose);
    r.Method("DoorInit", &AreaDoorMainAdvance::DoorInit);
}

void AreaDoorMainAdvance::Start() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (!gameMasterScript) engine::Log::Error("AreaDoorMainAdvance: no GameMaster on the object \"GameMaster\"");
    if (gameMasterScript) audioManegerScript = gameMasterScript->audioManegerScript;

    engine::GameObject* root = transform()->Root()->gameObject();
    parent = root;
    if (auto* chip = root->GetComponent<DoorParentChip>()) setAreaObj = chip->areaObject;
    engine::GameObject* room = setAreaObj.Get();
    auto* block = room ? room->GetComponent<AreaBlockBaseMain>() : nullptr;
    if (block) doorNumber = block->DoorObjectSet(gameObject());
    if (!block) engine::Log::Warning("AreaDoorMainAdvance: door \"", root->name(), "\" belongs to no room");
    // Under its room the door is hidden and shown together with it.
    if (block && doorNumber >= 0) transform()->SetParent(room->transform(), true);
    DoorInit();
    bootFlag = true;
}

void AreaDoorMainAdvance::OnEnable() {
    // Shown again after another room's battle: the condition may have changed.
    if (bootFlag) DoorInit();
}

void AreaDoorMainAdvance::DoorInit() {
    engine::GameObject* room = setAreaObj.Get();
    auto* block = room ? room->GetComponent<AreaBlockBaseMain>() : nullptr;
    if (!block || doorNumber < 0) {
        // No room can ever close or unlock this door, so it must not block the road.
        AreaDoorOpen();
        return;
    }
    if (block->DoorConditionOpen(doorNumber)) {
        AreaDoorOpen();
        return;
    }
    AreaDoorClose();
    for (auto* box : gameObject()->GetComponents<engine::BoxCollider>()) box->SetEnabled(true);
}

void AreaDoorMainAdvance::AreaDoorOpen() {
    if (doorStateName == kOpenState) return;
    StateSet(kOpenState);
}

void AreaDoorMainAdvance::AreaDoorClose() {
    if (doorStateName == kCloseState) return;
    StateSet(kCloseState);
}

void AreaDoorMainAdvance::StateSet(const char* state) {
    doorStateName = state;
    if (engine::Transform* leaf = transform()->Find("DoorLeaf")) leaf->gameObject()->SetActive(!IsOpen());
    if (AudioManeger* audio = audioManegerScript.Get())
        audio->EnemySEPlay("SlidingWoodenDoor1", transform()->Position());
}
