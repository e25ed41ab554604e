#pragma once
// A start marker of a floor: can put the current heroine at its own position.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;

class PLayerStartPosition : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;

    void Start() override;
    // The marker's own position counts; the arguments are not read.
    void PLayerPositionSet(float x, float y, float z);
};
