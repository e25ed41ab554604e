#pragma once
// A projectile of the heroine (an effect object that hits enemies, tagged
// "PlayerRangeWeapon"): its own attack attribute, a lifetime, and a base power
// in the template that becomes the damage for the current levels at start.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}
class LevelManeger;

class PlayerRangeWeaponMain : public engine::Component {
public:
    int RangeWeaponAttribute = 0;
    bool destroyFlag = false;  // hits once: the collider goes off after the first accepted hit
    float destroyTime = 1;
    int64_t damage = 0;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<engine::Collider> collider;

    void Start() override;
    int PlayerRangeWeaponAttribute();
    void PlayerRangeWeaponDestroyCheck();
};
