#pragma once
// Moves its object straight ahead at `MoveSpeed` units a second.
#include "engine/core/Component.h"

class ObjMoveFront : public engine::Component {
public:
    float MoveSpeed = 2;

    void Update() override;
};
