/*
 * Resolves the two configured names once in Start, then each frame compares the watched collider
 * with the effect object and switches the effect on or off. checkF carries the state between
 * frames: it is false from the moment this component shows the effect until it hides it again.
 */
#include "game/enemy/EnemyRightAtkEffectCheck.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER(EnemyRightAtkEffectCheck) {
    r.Field("checkCollider", &EnemyRightAtkEffectCheck::checkColliderName);
    r.Field("setEffectObject", &EnemyRightAtkEffectCheck::setEffectObjectName);
}

void EnemyRightAtkEffectCheck::Start() {
    engine::GameObject* watched = gameObject();
    if (!checkColliderName.empty()) {
        engine::Transform* t = transform()->Find(checkColliderName);
        watched = t ? t->gameObject() : nullptr;
    }
    checkCollider = watched ? watched->GetComponent<engine::Collider>() : nullptr;
    engine::Transform* effect = setEffectObjectName.empty() ? nullptr : transform()->Find(setEffectObjectName);
    setEffectObject = effect ? effect->gameObject() : nullptr;
    if (!checkCollider || !setEffectObject)
        engine::Log::Warning("EnemyRightAtkEffectCheck on \"", name(), "\": no collider \"", checkColliderName,
                             "\" or no effect \"", setEffectObjectName, "\" to show");
    checkF = true;
}

void EnemyRightAtkEffectCheck::Update() {
    engine::Collider* c = checkCollider.Get();
    engine::GameObject* effect = setEffectObject.Get();
    // A target that Start did not find leaves its reference null, and then nothing is switched.
    if (!c || !effect) return;
    if (c->IsEnabled() && !effect->activeSelf()) {
        effect->SetActive(true);
        checkF = false;
    }
    // The flag keeps this branch from hiding an effect that something else activated while the
    // collider was off.
    if (!checkF && !c->IsEnabled()) {
        effect->SetActive(false);
        checkF = true;
    }
}
