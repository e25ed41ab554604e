#pragma once
// The round menu's root: turned after the stored home view position (a
// quarter turn over 1500 canvas units), once it has stood for half a second.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class BlackBoard;

class HomeMenuRoundMenuRoot : public engine::Component {
public:
    static constexpr float kStripLength = 1500.0f;
    static constexpr float kBoardSpacing = 300.0f;

    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Vector3 viewPosition{0, 0, 0};
    int selectNumber = 0;
    float selectradian = 0;
    engine::Vector3 rotation{0, 0, 0};
    bool updateF = false;

    void Start() override;
    void UpdateDummy();

private:
    engine::Routine StartWait();
};
