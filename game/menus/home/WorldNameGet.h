#pragma once
// A label with the play world's name in the player's language.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameMaster;
class SaveManeger;

class WorldNameGet : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;

    void Start() override;
};
