#pragma once
// On the three special-item effect templates. Complete: the template field
// `particleSisze`. Its size curve (`upArrowStart`) comes with the particle systems.
#include "engine/core/Component.h"

class upArrows : public engine::Component {
public:
    float particleSisze = 0;
};
