#pragma once
// The header of the battle result: the tower's or the arena's.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;

class ResultBattlePrintBoard : public engine::Component {
public:
    // 0 the tower header, 1 the arena header.
    std::array<engine::Ref<engine::GameObject>, 2> headerObj;
    engine::Ref<GameMaster> gameMasterScript;
    // Where the template names the two headers (paths from this object).
    std::string headerObjPath0;
    std::string headerObjPath1;

    void Start() override;
};
