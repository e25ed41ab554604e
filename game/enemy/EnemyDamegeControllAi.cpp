/*
 * Passes the contacts of a hurt trigger to the EnemyMainAi found at start. Enter and stay take the
 * same path with no filter, so telling weapons apart and handling repeated calls is left to
 * EnemyDamageOn.
 */
#include "game/enemy/EnemyDamegeControllAi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/enemy/EnemyMainAi.h"

ENGINE_REGISTER(EnemyDamegeControllAi) {}

void EnemyDamegeControllAi::Start() {
    enemyMainScript = gameObject()->GetComponentInParent<EnemyMainAi>();
    if (!enemyMainScript) engine::Log::Error("EnemyDamegeControllAi: no EnemyMainAi above \"", name(), "\"");
}

void EnemyDamegeControllAi::OnTriggerEnter(engine::Collider* other) { OnTriggerStay(other); }

void EnemyDamegeControllAi::OnTriggerStay(engine::Collider* other) {
    if (EnemyMainAi* enemy = enemyMainScript.Get()) enemy->EnemyDamageOn(other);
}
