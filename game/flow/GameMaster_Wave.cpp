// The per-frame gate of the wave runner.
#include "engine/time/Time.h"
#include "game/flow/GameMaster.h"

bool GameMaster::WaveGateOpen() const {
    // Pause, slow motion, a special move or a banner stop the wave timer; so does
    // the time before the first room of a floor has started its battle.
    return isGamePlay && gameMode == 2 && SpecialMoveReadyFlag && engine::Time::TimeScale() == 1.0f &&
           static_cast<bool>(areaCenterObject);
}

void GameMaster::Update() {
    if (!WaveGateOpen()) return;
    WaveCommandRun();
    enemyPlayerMaximumDistance = 0;
}

void GameMaster::WaveCommandRun() {
    // The wave script's commands of the running room are read here; the commands
    // come with the wave runner's file.
}
