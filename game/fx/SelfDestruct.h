#pragma once
// Removes its object `selfdestruct_in` seconds after its first frame.
#include "engine/core/Component.h"

class SelfDestruct : public engine::Component {
public:
    float selfdestruct_in = 4;

    void Start() override;
};
