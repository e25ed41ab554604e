#pragma once
// The auto-navigation route search, on the object "StageMakeManeger", with the
// floor values it copies from the stage builder (chip size, map offset, road
// width).
#include "engine/core/Component.h"

class AutoNavigationManeger : public engine::Component {
public:
    float ChipBaseSize = 0;
    float mapOffsetZ = 0;
    int roadLength = 1;  // road width in cells, 1 or 2
};
