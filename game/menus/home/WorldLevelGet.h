#pragma once
// A label with the play world's level.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameMaster;
class SaveManeger;

class WorldLevelGet : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;

    void Start() override;
};
