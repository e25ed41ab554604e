/*
 * Passes the heroine's contact with this weapon's trigger on to the EnemyMain that Start looked up
 * among the parents.
 */
#include "game/enemy/EnemyWeaponLeft.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/enemy/EnemyContact.h"
#include "game/enemy/EnemyMain.h"

ENGINE_REGISTER(EnemyWeaponLeft) {}

void EnemyWeaponLeft::Start() {
    enemyMainScript = gameObject()->GetComponentInParent<EnemyMain>();
    if (!enemyMainScript) engine::Log::Error("EnemyWeaponLeft: no EnemyMain above \"", name(), "\"");
}

void EnemyWeaponLeft::OnTriggerEnter(engine::Collider* other) {
    if (!EnemyContact::IsHeroine(other)) return;
    // Without an EnemyMain above, Start has logged the error and contacts do nothing.
    if (EnemyMain* enemy = enemyMainScript.Get()) enemy->EnemyToPlayerDamageOn(other);
}
