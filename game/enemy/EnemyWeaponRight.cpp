/*
 * Passes the heroine's contact with this weapon's trigger on to the EnemyMain that Start looked up
 * among the parents.
 */
#include "game/enemy/EnemyWeaponRight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/enemy/EnemyContact.h"
#include "game/enemy/EnemyMain.h"

ENGINE_REGISTER(EnemyWeaponRight) {}

void EnemyWeaponRight::Start() {
    enemyMainScript = gameObject()->GetComponentInParent<EnemyMain>();
    if (!enemyMainScript) engine::Log::Error("EnemyWeaponRight: no EnemyMain above \"", name(), "\"");
}

void EnemyWeaponRight::OnTriggerEnter(engine::Collider* other) {
    if (!EnemyContact::IsHeroine(other)) return;
    // Without an EnemyMain above, Start has logged the error and contacts do nothing.
    if (EnemyMain* enemy = enemyMainScript.Get()) enemy->EnemyToPlayerDamageOn(other);
}
