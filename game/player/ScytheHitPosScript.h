#pragma once
// The hit box of the weapon in the heroine's hand, on the hit-box object of every
// weapon model (tagged "PlayerWeapon"). It is live exactly while her controller
// says a swing's hit window is open, and never while she is dead. At start it
// hands the weapon's timing marker to her controller.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider;
}
class controller;

class ScytheHitPosScript : public engine::Component {
public:
    // The marker object of the weapon model, found by this name under the model.
    static constexpr const char* kAttackMarkerName = "AttackMarker";

    engine::Ref<engine::BoxCollider> ScytheCollider;
    engine::Ref<controller> heroineControllerScript;
    engine::Ref<engine::GameObject> AttackMarkerObj;

    void Start() override;
    void LateUpdate() override;
};
