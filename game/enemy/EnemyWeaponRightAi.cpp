/*
 * Links a weapon's trigger to its enemy: Start looks the controller up once, and each later
 * contact reports to it.
 */
#include "game/enemy/EnemyWeaponRightAi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/enemy/EnemyContact.h"
#include "game/enemy/EnemyMainAi.h"

ENGINE_REGISTER(EnemyWeaponRightAi) {}

void EnemyWeaponRightAi::Start() {
    enemyMainScript = gameObject()->GetComponentInParent<EnemyMainAi>();
    if (!enemyMainScript) engine::Log::Error("EnemyWeaponRightAi: no EnemyMainAi above \"", name(), "\"");
}

void EnemyWeaponRightAi::OnTriggerEnter(engine::Collider* other) {
    if (!EnemyContact::IsHeroine(other)) return;
    // The index tells the hands apart: 0 here, 1 from EnemyWeaponLeftAi.
    if (EnemyMainAi* enemy = enemyMainScript.Get()) enemy->EnemyToPlayerDamageOn(other, 0);
}
