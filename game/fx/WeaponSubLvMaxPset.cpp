/*
 * Stores this object in the GameMaster first and then calls PlayerWeaponSubLvInit, so the
 * reference is in place when that call runs. Without a master it logs an error and does neither.
 */
#include "game/fx/WeaponSubLvMaxPset.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(WeaponSubLvMaxPset) {}

void WeaponSubLvMaxPset::Start() {
    engine::GameObject* hub = engine::Find("GameMaster");
    gameMasterObj = hub;
    gameMasterScript = hub ? hub->GetComponent<GameMaster>() : nullptr;
    GameMaster* gm = gameMasterScript.Get();
    if (!gm) {
        engine::Log::Error("WeaponSubLvMaxPset: no GameMaster on the object \"GameMaster\"");
        return;
    }
    gm->WeaponParticleObjLv = gameObject();
    gm->PlayerWeaponSubLvInit();
}
