#pragma once
// The trigger on a right-hand weapon of an enemy driven by the older
// `EnemyMain`: a contact with the heroine hands her the enemy's attack
// attribute (with no damage).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class EnemyMain;

class EnemyWeaponRight : public engine::Component {
public:
    engine::Ref<EnemyMain> enemyMainScript;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
