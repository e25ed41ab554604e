#pragma once
// Opening staging: after `waitTime` the object's own animator gets the trigger `animTriggerName`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
}

class OpeningAnimationControll : public engine::Component {
public:
    std::string animTriggerName;
    float waitTime = 0;
    engine::Ref<engine::Animator> OpningAnim;

    void Start() override;

private:
    engine::Routine Run();
};
