#pragma once
// A dark stain on the ground that removes itself after five seconds.
#include "engine/core/Component.h"

class groundDark : public engine::Component {
public:
    void Start() override;
};
