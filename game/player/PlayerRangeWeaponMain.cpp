/*
 * Prepares a projectile once at start: it finds the collider, turns the base power into real
 * damage through LevelManeger and schedules its own removal. After that it waits for calls from
 * whatever handles the hit, which can ask for the attribute and report the hit.
 */
#include "game/player/PlayerRangeWeaponMain.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/data/LevelManeger.h"

ENGINE_REGISTER(PlayerRangeWeaponMain) {
    r.Field("RangeWeaponAttribute", &PlayerRangeWeaponMain::RangeWeaponAttribute);
    r.Field("destroyFlag", &PlayerRangeWeaponMain::destroyFlag);
    r.Field("destroyTime", &PlayerRangeWeaponMain::destroyTime);
    r.Field("damage", &PlayerRangeWeaponMain::damage);
    r.Method("PlayerRangeWeaponAttribute", &PlayerRangeWeaponMain::PlayerRangeWeaponAttribute);
    r.Method("PlayerRangeWeaponDestroyCheck", &PlayerRangeWeaponMain::PlayerRangeWeaponDestroyCheck);
}

// damage is overwritten in place, base power before and scaled value after, so a second pass would
// scale it twice.
void PlayerRangeWeaponMain::Start() {
    if (engine::GameObject* o = engine::Find("LevelManeger")) levelManegerScript = o->GetComponent<LevelManeger>();
    collider = gameObject()->GetComponent<engine::Collider>();
    // Its power follows her level and weapon like a swing.
    if (LevelManeger* levels = levelManegerScript.Get())
        damage = levels->PlayerToEnemyDamage(static_cast<float>(damage));
    else engine::Log::Warning("PlayerRangeWeaponMain: no LevelManeger; \"", name(), "\" keeps its base damage");
    engine::Destroy(gameObject(), destroyTime);
}

int PlayerRangeWeaponMain::PlayerRangeWeaponAttribute() { return RangeWeaponAttribute; }

// The object itself lives on until the removal scheduled in Start.
void PlayerRangeWeaponMain::PlayerRangeWeaponDestroyCheck() {
    if (destroyFlag)
        if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
}
