#pragma once
// The pause button of the battle HUD: when it starts it hands its image to the
// hub, whose HUD switches also switch the button's touch response.
#include "engine/core/Component.h"

class PauseButtonReceved : public engine::Component {
public:
    void Start() override;
};
