#pragma once
// The auto-battle and auto-navigation driver on the heroine. It never moves her
// itself: it holds a virtual touch (`autoTapButton`) and a stick offset
// (`autoControllPosition`) that the touch controller reads instead of the screen
// while `playAutoFlag` or `autoNavigtionFlag` is set, and in a room battle it
// counts taps and starts combos on her controller directly.
//
// Auto battle runs a small machine: 0 wait, 1 pick the target, 2 chase it,
// 3 attack it. Auto navigation walks a route that the route search on the stage
// builder's object made for a direction of the pad.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AutoNavigationManeger;
class EnemyMainAi;
class GameMaster;
class TapControll;
class UIManeger;
class controller;

class AutoPlayControll : public engine::Component {
public:
    // Squared reach of an attack: 3 world units.
    static constexpr float kReachSq = 9.0f;
    // Squared distance at which a way-point counts as reached: 2 world units.
    static constexpr float kWayPointSq = 4.0f;
    // Stick lengths in the touch controller's units, by orientation.
    static constexpr float kStickLandscape = 155.0f;
    static constexpr float kStickPortrait = 220.0f;
    // Length of one tap pulse.
    static constexpr float kTapPulse = 0.05f;
    // Game seconds she may chase or stand by one target without landing a tap
    // before she gives it up for another (an enemy above her, or across a wall,
    // can hold the machine between chase and attack for ever).
    static constexpr float kStallSeconds = 4.0f;
    // Game seconds a given-up target stays out of her choice.
    static constexpr float kGiveUpSeconds = 6.0f;
    // Game seconds she walks across the line to her next target after a stall
    // (the last enemy too, when she has no other to take): round the door post,
    // box or corner that stood in her way, one side and then the other.
    static constexpr float kDetourSeconds = 1.5f;

    engine::Ref<controller> heroineControllerScript;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<controller> playerObjectNowScript;
    engine::Ref<AutoNavigationManeger> AutoNavigationManegerScript;
    engine::Ref<TapControll> tapControllScript;
    engine::Ref<engine::GameObject> playerObjectNow;
    engine::Ref<UIManeger> uiManegerScript;
    bool playAutoFlag = false;
    int playerAutoActionNumber = 0;
    float attackDelay = 0.2f;
    float attackDelayBak = 0.2f;
    bool autoTapButton = false;
    // The stick offset: x carries the world x component, y the world z component.
    engine::Vector3 autoControllPosition{0, 0, 0};
    float autoTapTime = 0;
    bool autoNavigtionFlag = false;
    double chaseStartTime = 0;
    float distance = 0;
    engine::Vector3 enemyToPlayerDis{0, 0, 0};
    engine::Vector3 playerPosYzero{0, 0, 0};
    // The route's way-points, as the route search gave them for the last direction.
    std::vector<engine::Vector3> autoNavigationrouteBuffer;
    int autoNavigationRouteIndex = 0;
    engine::Vector3 targetToPlayerDis{0, 0, 0};

    void Start() override;
    void Update() override;

    void AutoPlayVarInit();
    void AutoPlayVarContinue();
    void AutoNavigationFirstInit(int direction);
    void AutoNavigationOFF();

    // One step of each half; the frame step runs them behind their gates.
    void AutoBattleStep();
    void AutoNavigationStep();

    // The enemy the machine works on: the nearest one, unless it was given up.
    engine::GameObject* TargetObject();

private:
    float StickScale() const;
    // The stick for a full-length direction `v`, ramped up from `chaseStartTime`.
    engine::Vector3 Ramp(engine::Vector3 v) const;
    void EnterAttack();
    void EnterChase();
    void TapPulse();
    void FindReferences();
    // Counts the time spent on one target neither tapping it nor getting nearer,
    // and gives it up when that has lasted too long.
    void StallCheck(engine::GameObject* target, bool tapped);

    engine::Ref<engine::GameObject> stallTarget_;
    float stallTime_ = 0;
    float stallBestSq_ = 0;
    engine::Ref<engine::GameObject> givenUp_;
    double givenUpAt_ = -1e9;
    // No other enemy was left to take: she works on the given-up one by its
    // distance over the ground alone.
    bool flat_ = false;
    // The walk round an obstacle: until when, and to which side of the line.
    double detourUntil_ = -1e9;
    float detourSide_ = 1;
};
