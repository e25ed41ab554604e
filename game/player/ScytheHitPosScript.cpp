/*
 * Copies the controller's hit window onto the weapon's box collider in every LateUpdate. Start
 * finds the collider, the controller and the marker and leaves the box off, so nothing is hit
 * before the first LateUpdate that finds a window open.
 */
#include "game/player/ScytheHitPosScript.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/controller.h"

ENGINE_REGISTER(ScytheHitPosScript) {}

void ScytheHitPosScript::Start() {
    ScytheCollider = gameObject()->GetComponent<engine::BoxCollider>();
    heroineControllerScript = gameObject()->GetComponentInParent<controller>();
    // The marker sits somewhere in the weapon model this hit box belongs to.
    engine::Transform* model = transform()->Parent() ? transform()->Parent() : transform();
    if (engine::Transform* marker = model->Find(kAttackMarkerName)) {
        AttackMarkerObj = marker->gameObject();
        marker->gameObject()->SetActive(false);
    }
    // Assigned even when no marker was found, so that the controller does not keep one from an
    // earlier weapon.
    if (controller* c = heroineControllerScript.Get()) c->AttackMarkerObj = AttackMarkerObj;
    if (!ScytheCollider) engine::Log::Error("ScytheHitPosScript: the hit box \"", name(), "\" has no BoxCollider");
    if (engine::BoxCollider* box = ScytheCollider.Get()) box->SetEnabled(false);
}

void ScytheHitPosScript::LateUpdate() {
    engine::BoxCollider* box = ScytheCollider.Get();
    if (!box) return;
    const controller* c = heroineControllerScript.Get();
    // Without a controller above it the box stays off.
    const bool live = c && c->isLife && c->attackfCollision;
    if (box->IsEnabled() != live) box->SetEnabled(live);
}
