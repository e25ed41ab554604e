/*
 * Turns a limit in seconds into a running countdown. TimeCounterInit arms it; Update then either
 * subtracts frame time (tutorial) or compares the limit with the battle time summed by
 * StageResultManeger, and writes the rest through Show. At zero TimeOver stops the clock and tells
 * the heroine, after which Update only waits for her to live again before it restarts the limit.
 * Update does nothing unless Awake has found the GameMaster.
 */
#include "game/flow/ArenaBattleTimeCounterBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/player/controller.h"

ENGINE_REGISTER(ArenaBattleTimeCounterBoard) {
    r.Field("tutorialFlag", &ArenaBattleTimeCounterBoard::tutorialFlag);
    r.Method("TimeCounterInit", &ArenaBattleTimeCounterBoard::TimeCounterInit);
}

void ArenaBattleTimeCounterBoard::Awake() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) {
        gameMasterScript = hub->GetComponent<GameMaster>();
        StageResultManegerScript = hub->GetComponent<StageResultManeger>();
    }
    updateFlag = false;
    color2 = {1, 0, 0, 1};
}

void ArenaBattleTimeCounterBoard::Start() {
    if (!timeCounterBox) timeCounterBox = gameObject()->GetComponentInChildren<engine::Text>();
}

std::string ArenaBattleTimeCounterBoard::TimeText(float seconds) {
    // A value that is not finite reads as 0, and the cap holds the minutes at 99999, so the text
    // fits its buffer. 75.25 gives 01'15''250.
    const double t = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, 5999999.0) : 0.0;
    const long long minutes = static_cast<long long>(t / 60);
    const int secs = static_cast<int>(std::fmod(t, 60.0));
    const int millis = static_cast<int>(std::fmod(t * 1000.0, 1000.0));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld'%02d''%03d", minutes, secs, millis);
    return text;
}

void ArenaBattleTimeCounterBoard::TimeCounterInit(float endTimeCount) {
    timeCountText.clear();
    timeCounterEndTime = endTimeCount;
    limit_ = endTimeCount;
    timedOver_ = false;
    updateFlag = true;
    // Looked up here as well, so a call that comes before Start can still show the limit at once.
    if (!timeCounterBox) timeCounterBox = gameObject()->GetComponentInChildren<engine::Text>();
    Show(endTimeCount);
}

void ArenaBattleTimeCounterBoard::Show(float seconds) {
    timeWork = seconds;
    timeCountText = TimeText(seconds);
    if (engine::Text* text = timeCounterBox.Get()) text->SetText(timeCountText);
}

void ArenaBattleTimeCounterBoard::Flash(float remaining, float dt) {
    const float k = std::clamp(remaining / kFlashSeconds, 0.0f, 1.0f);
    // k falls from 1 at 20 s to 0 at the end, so the speed rises from 0.2 to 8. With 10 s left, k
    // is 0.5, the speed 4.1, and green and blue swing between 0.5 and 1. Summing speed * dt into
    // m_Time keeps the wave from jumping as the speed changes.
    const float speed = 8.0f + (0.2f - 8.0f) * k;
    m_Time += speed * dt;
    const float wave = std::sin(m_Time) * 0.5f + 0.5f;
    const float level = k + (1.0f - k) * wave;
    if (engine::Text* text = timeCounterBox.Get()) text->SetColor({color2.r, level, level, color2.a});
}

void ArenaBattleTimeCounterBoard::TimeOver() {
    updateFlag = false;
    timedOver_ = true;
    Show(0);
    engine::EventLog::Emit("arena time over");
    GameMaster* hub = gameMasterScript.Get();
    if (controller* heroine = hub ? hub->playerObjectNowScript.Get() : nullptr) heroine->PlayerTimeOver();
}

void ArenaBattleTimeCounterBoard::Update() {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    const float dt = engine::Time::DeltaTime();
    if (timedOver_) {
        // The time over laid her down and only a continue stands her up again (the
        // battle itself runs on behind the menu): from then the arena runs again on
        // its whole limit, so a continued arena is never left without a clock.
        const controller* heroine = hub->playerObjectNowScript.Get();
        if (heroine && heroine->isLife && hub->battleFlag && !hub->resultChk) {
            const float spent = StageResultManegerScript ? StageResultManegerScript->totalBattleTime : 0;
            timedOver_ = false;
            // The spent time is not reset here, so the new end is set beyond it: with 130 s spent
            // and a limit of 120 the end becomes 250, and the board counts from 120 again.
            timeCounterEndTime = spent + limit_;
            updateFlag = true;
            Show(limit_);
            engine::EventLog::Emit("arena time limit restarted");
        }
        return;
    }
    if (!updateFlag || !hub->battleFlag) return;
    if (tutorialFlag) {
        timeCounterEndTime -= dt;
        if (timeCounterEndTime < 0) {
            updateFlag = false;
            engine::Destroy(gameObject());
            return;
        }
        Show(timeCounterEndTime);
        return;
    }
    const float spent = StageResultManegerScript ? StageResultManegerScript->totalBattleTime : 0;
    const float remaining = timeCounterEndTime - spent;
    if (remaining > 0) {
        Show(remaining);
    } else {
        TimeOver();
    }
    // Also runs in the frame of the time over, where the clamp in Flash holds k at 0.
    if (remaining < kFlashSeconds) Flash(remaining, dt);
}
