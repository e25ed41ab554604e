#pragma once
// The auto-navigation route search, on the object "StageMakeManeger". Complete:
// the floor values it copies from the stage builder (chip size, map offset, road
// width). The route search and `AutoNavigationManegerInit`, which reads them from
// the stage builder, come with the route search's own file.
#include "engine/core/Component.h"

class AutoNavigationManeger : public engine::Component {
public:
    float ChipBaseSize = 0;
    float mapOffsetZ = 0;
    int roadLength = 1;  // road width in cells, 1 or 2
};
