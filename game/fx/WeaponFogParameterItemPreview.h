#pragma once
// The fog of a preview model: the table's size and colour for a weapon ID and
// grade, set once after the save has loaded.
#include "game/fx/WeaponFogParameter.h"

class WeaponFogParameterItemPreview : public WeaponFogParameter {
public:
    int itemID = 0;
    int itemGrade = 0;

    void Start() override;
    void Update() override {}

private:
    engine::Routine PreviewStart();
};
