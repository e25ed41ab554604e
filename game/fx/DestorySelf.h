#pragma once
// Removes its object `destoryTime` seconds after its first frame (asked again
// every frame; the first request decides).
#include "engine/core/Component.h"

class DestorySelf : public engine::Component {
public:
    float destoryTime = 2;

    void Update() override;
};
