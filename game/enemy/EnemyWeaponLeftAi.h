#pragma once
// The trigger on a left-hand weapon of an enemy driven by `EnemyMainAi`: at
// start it takes the controller among its object's parents, and a contact
// with the heroine hands her the enemy's attack with its attack power 1.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class EnemyMainAi;

class EnemyWeaponLeftAi : public engine::Component {
public:
    engine::Ref<EnemyMainAi> enemyMainScript;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
