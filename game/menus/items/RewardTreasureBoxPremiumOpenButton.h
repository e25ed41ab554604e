#pragma once
// The show-item advert's button on the reward boxes: gone once show-item is
// bought or the boxes are opened.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BlackBoard;

class RewardTreasureBoxPremiumOpenButton : public engine::Component {
public:
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    bool pushFlag = false;

    void Awake() override;
    void Start() override;
    void Update() override;
};
