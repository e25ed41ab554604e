#pragma once
// The double-up advert's button on the reward boxes: gone once double-up is
// bought or the boxes are opened.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BlackBoard;

class RewardTreasureBoxDoubleChanceButton : public engine::Component {
public:
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    bool pushFlag = false;

    void Awake() override;
    void Start() override;
    void Update() override;
};
