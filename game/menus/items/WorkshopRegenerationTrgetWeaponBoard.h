#pragma once
// The name of the entry a regeneration screen works on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SaveManeger;

class WorkshopRegenerationTrgetWeaponBoard : public engine::Component {
public:
    engine::Ref<SaveManeger> saveManegerScript;
    std::string weaponNameTxt;  // template path ("" = own object)
    bool armorFlag = false;

    void Start() override;
};
