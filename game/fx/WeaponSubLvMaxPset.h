#pragma once
// On the weapon's sub-level particle object: hands the object to the flow
// master on its first frame, which then shows more particles the more SP the
// play has earned.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;

class WeaponSubLvMaxPset : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<engine::GameObject> ParticleObjectLv;

    void Start() override;
};
