#pragma once
// A looping nudge on a direction arrow of the auto-navigation pad, pointing the way.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

class AutoNavigationButtonAnim : public engine::Component {
public:
    float moveDirectionX = 0;
    float moveDirectionY = 0;
    engine::Vector3 nowPos{0, 0, 0};
    engine::Vector3 movePos{0, 0, 0};

    void Start() override;

private:
    engine::Routine NudgeLoop();
};
