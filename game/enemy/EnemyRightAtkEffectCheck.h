#pragma once
// Shows a weapon's effect exactly while its collider is live: on a weapon
// object, `checkCollider` names the object whose collider is watched (this
// object when empty) and `setEffectObject` the effect object (descendants of
// this object).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

class EnemyRightAtkEffectCheck : public engine::Component {
public:
    std::string checkColliderName;
    std::string setEffectObjectName;
    engine::Ref<engine::Collider> checkCollider;
    engine::Ref<engine::GameObject> setEffectObject;
    bool checkF = true;

    void Start() override;
    void Update() override;
};
