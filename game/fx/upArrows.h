#pragma once
// On the three special-item effect templates: the template field `particleSisze`.
#include "engine/core/Component.h"

class upArrows : public engine::Component {
public:
    float particleSisze = 0;
};
