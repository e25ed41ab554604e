/*
 * Counts the delay down in game time and disables the collider found at the start when it falls
 * below zero; the flag then stops the count, so this happens once.
 */
#include "game/fx/ColliderTimerOff.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(ColliderTimerOff) { r.Field("colliderOffTime", &ColliderTimerOff::colliderOffTime); }

void ColliderTimerOff::Start() {
    offCollider = gameObject()->GetComponent<engine::Collider>();
    upDateFlag = true;
}

void ColliderTimerOff::Update() {
    if (!upDateFlag) return;
    colliderOffTime -= engine::Time::DeltaTime();
    if (colliderOffTime >= 0) return;
    if (engine::Collider* c = offCollider.Get()) c->SetEnabled(false);
    upDateFlag = false;
}
