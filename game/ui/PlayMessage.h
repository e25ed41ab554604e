#pragma once
// The short animated message of the battle HUD ("GET 1200 SP!!"): it grows in,
// types its text and shrinks away 1.5 s later, on unscaled time. The shown text
// is kept in `messageBox` and written to the first text widget under the
// message's object, whose text reveal (when it has one) plays it.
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
