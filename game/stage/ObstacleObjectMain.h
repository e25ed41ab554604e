#pragma once
// A room obstacle (turret or turning block): hidden until its room's battle
// starts, then it grows in, swings, spins or faces the heroine, fires its range
// weapon on a timer, and shrinks away at the room's clear or a play's result. In
// the arena it starts itself once, 5 s into the play. Its settings come from its
// template.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameMaster;

class ObstacleObjectMain : public engine::Component {
public:
    bool turnActionFlag = false;
    bool turnFlag = false;
    float turnDeltaAngle = 0;
    float turnTime = 1;
    float startDelayTime = 0;
    bool turnHormingFlag = false;
    float turnHormingSpeed = 1;
    bool rangeWeaponFlag = false;
    int rangeWeaponType = 0;
    float rangeWeaponIgnitionTime = 1;
    std::string rangeWeaponObj;  // template path
    engine::Ref<engine::GameObject> rangeWeaponIgnitionObj;
    std::string rangeWeaponIgnitionName = "Muzzle";  // the child that fires, found at start
    bool UpdateFlag = false;
    float rangeWeaponIgnitionTimeWork = 0;
    float startWait = 5;
    engine::Vector3 turnAngleStartWork{0, 0, 0};
    engine::Vector3 turnAngleEndWork{0, 0, 0};
    engine::Vector3 newRotation{0, 0, 0};
    engine::Vector3 turnAngleWork{0, 0, 0};
    engine::Vector3 workZeroV3{0, 0, 0};
    engine::Vector3 workOneV3{1, 1, 1};
    engine::Ref<GameMaster> gameMasterScript;

    void Start() override;
    void Update() override;
    void ObstacleObjectStart();
    void ObstacleObjectStop();

private:
    void FireRangeWeapon();
    // Ends every tween of the obstacle, so that no second rotation runs beside a new one.
    void KillTweens();
    bool arenaStarted_ = false;
};
