/*
 * Looks up its SkeletonSkin among its parents once at start and passes on a trigger contact only
 * when EnemyContact takes it for the heroine.
 */
#include "game/enemy/SkeletonSword.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/enemy/EnemyContact.h"
#include "game/enemy/SkeletonSkin.h"

ENGINE_REGISTER(SkeletonSword) {}

void SkeletonSword::Start() { skeletonScript = gameObject()->GetComponentInParent<SkeletonSkin>(); }

void SkeletonSword::OnTriggerEnter(engine::Collider* other) {
    if (!EnemyContact::IsHeroine(other)) return;
    if (SkeletonSkin* s = skeletonScript.Get()) s->SkeletonToPlayerDamageOn(other);
}
