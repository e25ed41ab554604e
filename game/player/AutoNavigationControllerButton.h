#pragma once
// The auto-navigation direction pad ("UI/AutoNavigationControllerButton"): outside
// room battles, with the auto-move switch on, it shows while the heroine stands
// still and offers the directions she can set off in from her cell. A
// screen-wide button on its root stops a running route and brings the pad back.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AutoNavigationManeger;
class AutoPlayControll;
class BlackBoard;
class GameMaster;
class SaveManeger;
class TapControll;

class AutoNavigationControllerButton : public engine::Component {
public:
    // The pad's parts, by name: the board that scales in and out, and the four
    // direction buttons in direction order (0 up, 1 right, 2 down, 3 left).
    static constexpr const char* kBoardName = "AutoNavigationControllerBoard";
    static constexpr std::array<const char*, 4> kDirectionButtonNames{"AutoNaviUp", "AutoNaviRight", "AutoNaviDown",
                                                                      "AutoNaviLeft"};
    static constexpr float kFadeSeconds = 0.3f;

    std::array<engine::Ref<engine::GameObject>, 4> directionButtonObj;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<AutoNavigationManeger> AutoNavigationManegerScript;
    engine::Ref<TapControll> tapControllScript;
    engine::Ref<engine::GameObject> playerObjectNow;
    engine::Ref<AutoPlayControll> AutoPlayControllScript;
    engine::Ref<engine::GameObject> AutoNavigationControllerObj;
    bool autoNavigationDispFlagBak = false;
    engine::Vector3 workZero{0, 0, 0};
    engine::Vector3 workOne{1, 1, 1};

    void Start() override;
    void Update() override;

    void AutoNavigationButtonFadeIn();
    void AutoNavigationButtonFadeOut();
    void AutoNavigationButtonFloorInitSet(const std::array<bool, 4>& flags);
    void UIManegerCallAutoMoveInit();
    void PushAutoNavigationButton();
    void AutoNavigationControllerBoardOFF();

    // Whether the screen-wide button takes presses now.
    bool ScreenButtonOn() const;
    // Whether the board is shown (scaled in, or scaling in).
    bool BoardShown() const { return boardShown_; }

private:
    void FindReferences();
    void ScreenButtonSet(bool on);
    void BoardInteractable(bool on);
    void BoardHideNow();
    bool Battle() const;
    bool boardShown_ = false;
};
