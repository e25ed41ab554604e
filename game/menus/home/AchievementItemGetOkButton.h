#pragma once
// The button that takes the reward of the achievement shown: usable only while
// that achievement is earned and its reward not yet taken. It re-checks when
// the shown achievement changes and when a taken reward resets the flag
// board's evaluated index.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class CanvasGroup;
}
class BlackBoard;
class SaveManeger;

class AchievementItemGetOkButton : public engine::Component {
public:
    static constexpr int kNoIndex = 999;
    static constexpr float kFadeTime = 0.2f;

    int oldIndex = 0;
    bool startF = false;
    engine::Ref<engine::CanvasGroup> buttonCanvasGroup;

    void Start() override;
    void Update() override;

private:
    engine::Routine WaitForList();
    void Shown(bool usable);
    engine::Ref<BlackBoard> board;
    engine::Ref<SaveManeger> saveManegerScript;
};
