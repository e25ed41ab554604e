#pragma once
// The damage trigger of an enemy driven by the older `EnemyMain`: at start it
// takes the controller among its object's parents; every entry of the
// heroine's weapon or projectile is a hit.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class EnemyMain;

class EnemyDamegeControll : public engine::Component {
public:
    engine::Ref<EnemyMain> enemyMainScript;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
