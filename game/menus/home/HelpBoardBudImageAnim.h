#pragma once
// The help badge's wobble (or pulse): a pause, a short turn or swell, back
// again, forever.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class RectTransform;
}

class HelpBoardBudImageAnim : public engine::Component {
public:
    bool punchingF = false;
    engine::Vector3 rightTurn{0, 0, -25};
    engine::Vector3 leftTurn{0, 0, 25};
    engine::Vector3 punchSize{1.2f, 1.2f, 1.2f};
    engine::Vector3 punchSize2{1, 1, 1};
    engine::Sequence seq;
    engine::Ref<engine::RectTransform> myRect;

    void Awake() override;
    void TurnRight();
    void TurnLeft();
};
