#pragma once
// The page counter of an achievement screen: the shown achievement's number
// and the total, which in the result message box is the number of messages.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Text;
}
class BlackBoard;

class AchievementNumberImage : public engine::Component {
public:
    engine::Ref<engine::Text> nowNumber, totalNumber;
    bool ResultFlag = false;  // set in the template: the result message box

    void Start() override;
    void Update() override;

private:
    engine::Routine FadeIn();
    engine::Ref<BlackBoard> board;
};
