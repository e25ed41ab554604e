#pragma once
// The tutorial pointer on the UI object "TutorialPointer": a finger image that
// the tutorial's menu scripts place, show, hide and animate. While the touch
// controller's dummy-pointer flag is set it takes the pointer's press as the
// touch being held and the pointer's screen point as the touch position; some
// operations also tap, dash or steer the heroine directly. It also switches the
// screen's automatic rotation off during steps that must not be turned.
//
// The operations with more than one argument are called directly by the menu
// script engine; the others are reached by name too.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/tween/Sequence.h"

class GameMaster;
class SaveManeger;
class TapControll;
class controller;
namespace engine {
class RectTransform;
}

class TutorialPointerMain : public engine::Component {
public:
    // Where the fake touch lands, in canvas units left of and below the pointer's anchor.
    static constexpr float kTouchOffsetX = 60.5f;
    static constexpr float kTouchOffsetY = 50.5f;
    // Combo taps the combination-combo automation makes after its first one.
    static constexpr int kCombinationTaps = 3;
    static constexpr float kCombinationWait = 0.07f;
    static constexpr int kBarrageTaps = 13;
    static constexpr float kBarrageStep = 0.2f;

    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<controller> playerObjectNowScript;
    engine::Ref<SaveManeger> saveManegerScript;
    // The fake touch in screen pixels (origin bottom left, z 0), and 1 while it is held.
    engine::Vector3 tutorialPointerPosition{0, 0, 0};
    int tutorialPointerButton = 0;
    engine::Ref<engine::RectTransform> CanvasRect;
    engine::Vector3 workPos{0, 0, 0};
    engine::Ref<engine::RectTransform> thisRect;
    float dummyButtonPushTime = -1;
    engine::Sequence seq;
    int width = 0;
    int height = 0;
    bool pushF = false;
    bool turnF = true;
    engine::Vector3 curPosH{0, 0, 0};
    engine::Vector3 curPosV{0, 0, 0};
    bool screenModeFlag = false;
    bool screenModeFlagOld = false;
    bool combinationAutoAttackFlag = false;
    engine::Vector2 horizonScreen{0, 0};
    engine::Vector2 verticalScreen{0, 0};
    engine::Vector3 Work1{0, 0, 0};
    engine::Vector3 Work2{0, 0, 0};
    int controllerMode = 0;
    int combinationComboCheckCounter = 0;
    bool combinationComboStart = false;
    float waitCounter = 0;
    bool combinationAutoAttackOKFlag = false;
    float dXdistance = 0;
    float dYdistance = 0;
    // Where the template names the canvas (a path from this object); empty: the canvas above it.
    std::string canvasRectPath;

    void Awake() override;
    void Update() override;

    // Placement and visibility. `command` is the whole script line split at ','.
    void SetDummyCursor(const std::vector<std::string>& command);
    void SetDummyCursorViewPosition(const std::vector<std::string>& command);
    void DummyCursorOFF();
    void DummyCursorPositionChange();

    // Presses.
    void DummyCursorButtonPushStart(float t, std::string animF);
    void DummyCursorButtonPushAnimOnly(float t, std::string animF);
    void DummyCursorButtonPush(float t);
    void DummyCursorButtonPushfast(float t);
    void DummyCursorButtonPushfastOnly(float t);
    void DummyCursorMoveSlide();

    // Dashes.
    void DummyCursorDashMove(float Xdistance, float Ydistance);
    void DummyCursorDashMoveNoAnimation(float Xdistance, float Ydistance);
    void DummyCursorDashOnly();

    // Taps.
    void DummyCursorSingleAttack();
    void DummyCursorSingleAttackOnly();
    void DummyCursorSingleAttackFastOnly();
    void DummyCursorBallegeAttack();
    void DummyCursorBallegeAttackTwoHands();
    void DummyCombinarionComoStart();

    // Screen rotation.
    void TutorialScreenTurnNG();
    void TutorialScreenTurnOK();
    void dummytest();
    void ScreenTurnNG();
    void ScreenTurnOK();
    void ScreenCheck();

    // Conversions.
    engine::Vector3 viewPositionToCanvasPosition(float x, float y, float z);
    engine::Vector3 CanvasToWorldPosition();

private:
    engine::Vector2 CanvasSize();
    void Place();
    void Show(bool on);
    void Tilt(float step);
    void LongPress();
    void ReleaseAnimation();
    void PushTimeSet(float wait, float t);
    engine::Routine PushTimeSetRTN(float wait, float t);
    engine::Routine SlideRTN();
    engine::Routine DashEndRTN();
    engine::Routine BarrageRTN(bool touches);
    void CombinationStep();
    controller* Heroine();
    TapControll* HeroineTap();
    void ComboTap();
};
