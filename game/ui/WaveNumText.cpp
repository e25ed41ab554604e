/*
 * A roll is started by WaveLevelSet, which takes the target level and the start time; Update then
 * draws it frame by frame through Show until the time is up. The flag levelDisp keeps Update idle
 * between rolls, and oldWaveLevel holds the level the last finished roll ended on.
 */
#include "game/ui/WaveNumText.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(WaveNumText) { r.Method("WaveLevelSet", &WaveNumText::WaveLevelSet); }

void WaveNumText::Start() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (!gameMasterScript) engine::Log::Error("WaveNumText: no GameMaster on the object \"GameMaster\"");
    oldWaveLevel = 0;
    levelDisp = false;
}

void WaveNumText::WaveLevelSet() {
    // Without the hub there is no level to read, so no roll starts and the text stays.
    if (!gameMasterScript) return;
    nowWaveLevel = gameMasterScript->towerAreaLevel;
    startTime = static_cast<float>(engine::Time::GameTime());
    levelDisp = true;
}

void WaveNumText::Show(int64_t value) {
    dispText = engine::TextUtil::ZeroPad(value, 4);  // "D4"
    if (auto* text = gameObject()->GetComponent<engine::Text>()) text->SetText(dispText);
}

void WaveNumText::Update() {
    if (!levelDisp) return;
    const float e = static_cast<float>(engine::Time::GameTime()) - startTime;
    if (e < 0.4f) {
        // Rolls 80 % of the way in 0.4 s, then jumps to the final value.
        work = static_cast<int>(static_cast<double>(oldWaveLevel) +
                                static_cast<double>(nowWaveLevel - oldWaveLevel) * e * 2.0);
        Show(work);
        return;
    }
    Show(nowWaveLevel);
    levelDisp = false;
    // Moved only once the roll ends, so a call during a roll starts again from the last finished
    // level.
    oldWaveLevel = nowWaveLevel;
}
