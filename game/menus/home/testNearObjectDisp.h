#pragma once
// A developer's marker over the enemy nearest the heroine; with none it stays put.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameMaster;

class testNearObjectDisp : public engine::Component {
public:
    static constexpr float kRaise = 2.5f;

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Vector3 workV3{0, 0, 0};

    void Start() override;
    void Update() override;
};
