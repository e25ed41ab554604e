#pragma once
// An arrow of the world selection: pushes the page view one page, at most
// once every half second.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class BattleWorldSelectInArrowButton : public engine::Component {
public:
    static constexpr float kPushInterval = 0.5f;

    engine::Ref<engine::GameObject> scrollObj;
    std::string scrollObjPath;  // the page view's object name, set in the template
    std::string pushMethod;     // which push the arrow's button makes, set in the template
    float startTime = 0;

    void Start() override;
    void RightScrollButtonPush();
    void LeftScrollButtonPush();

private:
    void Push(const char* scroll);
};
