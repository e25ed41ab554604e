#pragma once
// A crystal count board whose owner fills the counts and sprite first.
#include <string>

#include "engine/core/Component.h"

class UseCrystalBoard : public engine::Component {
public:
    std::string useCrystalCountText, inventryCrystalCountText, useCrystalImage, useCrystalGradeText;  // template paths
    int useCrystalCount = 0;
    int inventryCrystalCount = 0;
    std::string crystalImage;  // sprite
    std::string gradeName;

    void UseCrystalBoardInit();
};
