#pragma once
// The damage trigger of an enemy driven by `EnemyMainAi`: at start it takes the
// controller among its object's parents and hands every contact that stays
// inside the trigger to its hit entry.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class EnemyMainAi;

class EnemyDamegeControllAi : public engine::Component {
public:
    engine::Ref<EnemyMainAi> enemyMainScript;

    void Start() override;
    // The first step of a contact is its enter; a quick swing may touch for no more.
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
};
