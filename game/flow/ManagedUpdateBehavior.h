#pragma once
// A counter of its own update calls.
#include "engine/core/Component.h"

class ManagedUpdateBehavior : public engine::Component {
public:
    int i = 0;

    void UpdateMe();
};
