#include "game/enemy/SkeletonDamegeControll.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/enemy/SkeletonSkin.h"

ENGINE_REGISTER(SkeletonDamegeControll) {}

void SkeletonDamegeControll::Start() { skeletonScript = gameObject()->GetComponentInParent<SkeletonSkin>(); }

void SkeletonDamegeControll::OnTriggerEnter(engine::Collider* other) {
    // The layers keep all but her weapons away from a hurt box; the tags stand in for them.
    if (!other || !(other->CompareTag("PlayerWeapon") || other->CompareTag("PlayerRangeWeapon"))) return;
    if (SkeletonSkin* s = skeletonScript.Get()) s->SkeletonDamageOn(other);
}
