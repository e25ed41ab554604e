#pragma once
// A label with the area level of the stage being played.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameMaster;

class TowerLevelGet : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;

    void Start() override;
};
