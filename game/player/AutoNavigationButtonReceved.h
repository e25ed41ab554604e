#pragma once
// One direction button of the auto-navigation pad: a press starts a route in its
// direction; while it is held, screen touches do not steer the heroine.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AutoNavigationManeger;
class AutoPlayControll;
class BlackBoard;
class GameMaster;

class AutoNavigationButtonReceved : public engine::Component {
public:
    engine::Ref<AutoNavigationManeger> AutoNavigationManegerScript;
    int autoMoveDirection = 0;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<engine::GameObject> playerObjectNow;
    engine::Ref<AutoPlayControll> AutoPlayControllScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;

    void Start() override;
    void Update() override;

    void AutoNavigationDirectionButtonPushInit();
    void PushAutoNavigationButtonImage();
    void ReleaceAutoNavigationButtonImage();
    void AutoNavigationDirectionButtonPushInitXX() {}

private:
    void FindReferences();
};
