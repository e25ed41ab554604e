#pragma once
// A one-shot trigger volume: the first collider to enter switches its object off.
// `areaBlockBaseMainObject` names the room it stands for; its own code never reads
// it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class BattleStartTriggerArea : public engine::Component {
public:
    engine::Ref<engine::GameObject> areaBlockBaseMainObject;

    void OnTriggerEnter(engine::Collider* other) override;
};
