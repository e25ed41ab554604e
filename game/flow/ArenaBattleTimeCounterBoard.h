#pragma once
// The countdown board of an arena with a time limit, on the battle HUD: it counts
// battle time only (banners and the pause use none), flashes red in the last 20
// seconds and ends the battle at 0 with a time over. A continue after the time
// over gives the arena its whole limit again. The tutorial variant counts a fixed
// time down and then removes itself.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class GameMaster;
class StageResultManeger;

class ArenaBattleTimeCounterBoard : public engine::Component {
public:
    static constexpr float kFlashSeconds = 20;

    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<StageResultManeger> StageResultManegerScript;
    engine::Ref<engine::Text> timeCounterBox;
    bool tutorialFlag = false;
    float timeCounterStartTime = 0;
    float timeCounterEndTime = 0;
    std::string timeCountText;
    float timeWork = 0;
    bool updateFlag = false;
    engine::Color color1{1, 1, 1, 1};
    engine::Color color2{1, 0, 0, 1};
    float m_Time = 0;
    float m_AngularFrequency = 5.5f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void TimeCounterInit(float endTimeCount);
    // "mm'ss''mmm"; minutes are not wrapped at 60.
    static std::string TimeText(float seconds);
    // True once the board has ended a battle by time over (until a continue).
    bool TimedOver() const { return timedOver_; }

private:
    void Show(float seconds);
    void Flash(float remaining, float dt);
    void TimeOver();
    float limit_ = 0;
    bool timedOver_ = false;
};
