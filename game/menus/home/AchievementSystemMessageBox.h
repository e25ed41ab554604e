#pragma once
// The result message box of the achievements: a pager through the system
// message queue, one message at a time, with next and previous buttons shown
// only where there is a page to go to. The page shown is also the achievement
// index the rest of the box follows.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class AchievementSystemMessageBox : public engine::Component {
public:
    static constexpr double kShowDelay = 0.25;

    std::shared_ptr<const engine::Template> SystemMessageBoxTextElementObj;
    engine::Ref<engine::GameObject> contentsObj;
    engine::Vector3 work1{0, 0, 0};
    engine::Vector3 work2{1, 1, 1};
    int nowMessIndex = 0;
    int maxMessIndex = 0;
    engine::Ref<engine::GameObject> messageObj;
    engine::Ref<engine::Text> messageBox;
    engine::Ref<engine::Button> NextButton, PreviusButton;
    engine::Ref<engine::GameObject> NextButtonObj, PreviusButtonObj;

    void Start() override;
    void SystemMessageBoxInit();
    void MessageNextButton();
    void MessagePreviusButton();
    void MessageBoxMake(int index);
    void MessageBoxChange(int index);
    void ButtonScaleCheck();

private:
    engine::Routine ShowRTN();
    void Click(const char* sound);
    void IndexToBoard();
};
