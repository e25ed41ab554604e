/*
 * Links a weapon's trigger to its enemy: Start looks the controller up once, and each later
 * contact reports to it.
 */
#include "game/enemy/EnemyWeaponLeftAi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/enemy/EnemyContact.h"
#include "game/enemy/EnemyMainAi.h"

ENGINE_REGISTER(EnemyWeaponLeftAi) {}

void EnemyWeaponLeftAi::Start() {
    enemyMainScript = gameObject()->GetComponentInParent<EnemyMainAi>();
    if (!enemyMainScript) engine::Log::Error("EnemyWeaponLeftAi: no EnemyMainAi above \"", name(), "\"");
}

void EnemyWeaponLeftAi::OnTriggerEnter(engine::Collider* other) {
    if (!EnemyContact::IsHeroine(other)) return;
    // The index tells the hands apart: 1 here, 0 from EnemyWeaponRightAi.
    if (EnemyMainAi* enemy = enemyMainScript.Get()) enemy->EnemyToPlayerDamageOn(other, 1);
}
