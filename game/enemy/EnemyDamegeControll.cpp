#include "game/enemy/EnemyDamegeControll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/enemy/EnemyMain.h"

ENGINE_REGISTER(EnemyDamegeControll) {}

void EnemyDamegeControll::Start() {
    enemyMainScript = gameObject()->GetComponentInParent<EnemyMain>();
    if (!enemyMainScript) engine::Log::Error("EnemyDamegeControll: no EnemyMain above \"", name(), "\"");
}

void EnemyDamegeControll::OnTriggerEnter(engine::Collider* other) {
    // The layers keep all but her weapons away from a hurt box; the tags stand in for them.
    if (!other || !(other->CompareTag("PlayerWeapon") || other->CompareTag("PlayerRangeWeapon"))) return;
    if (EnemyMain* enemy = enemyMainScript.Get()) enemy->EnemyDamageOn(other);
}
