#pragma once
// The short animated message of the battle HUD. The shown text is kept in
// `messageBox` and written to the first
// text widget under the message's object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameMaster;

class PlayMessage : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    std::string messageBox;
    engine::Vector3 work1{0, 0, 0};

    void Start() override;
    void PlayMessageInit();
    void PlayMessageSet(std::string message);
};
