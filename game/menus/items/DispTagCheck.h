#pragma once
// Shows its menu part only in the tags it names and, in the weapon, armour and
// gear tags, only for equipped (or only for unequipped) selections.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameMaster;

class DispTagCheck : public engine::Component {
public:
    bool itemTag = false;
    bool weaponTag = false;
    bool armorTag = false;
    bool gearTag = false;
    bool tagOnlyCheck = false;
    bool equipCheck = false;
    bool gearRemoveCheck = false;
    int oldITag = -1000;
    engine::Ref<GameMaster> gameMasterScript;

    void Start() override;
    void Update() override;

private:
    void TagRule(int tag);
    void EquipRule(int tag);
};
