#pragma once
// The particle object of the weapon's sub level: registers itself with the hub
// when it is created, so the heroine's controller can reach it.
#include "engine/core/Component.h"

class WeaponSubLvMaxPset : public engine::Component {
public:
    void Awake() override;
};
