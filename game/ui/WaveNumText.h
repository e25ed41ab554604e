#pragma once
// The wave-level counter inside the wave board (object "WaveNumText"): rolls the
// shown level to the hub's `towerAreaLevel` in 0.4 s. The shown text is
// kept in `dispText` and written to the object's text widget when it has one.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameMaster;

class WaveNumText : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    int64_t oldWaveLevel = 0;
    int64_t nowWaveLevel = 0;
    bool levelDisp = false;
    float startTime = 0;
    int work = 0;
    std::string dispText;

    void Start() override;
    void Update() override;
    void WaveLevelSet();

private:
    void Show(int64_t value);
};
