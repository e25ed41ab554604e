#pragma once
// The crystals a regeneration needs against those held, with an OK or NO mark.
#include <string>

#include "engine/core/Component.h"

class UseCrystalPointResultBoard : public engine::Component {
public:
    std::string nowCrystalCountText, needCrystalCountText, OKNGImage, CrystalImage;  // template paths
    int nowCrystalCount = 0;
    int needCrystalCount = 0;
    bool armorFlag = false;
    std::string OKImage, NOImage, weaponCrystalImage, armorCrystalImage;  // sprites

    void UseCrystalBoardInit();
};
