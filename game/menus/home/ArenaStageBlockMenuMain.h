#pragma once
// The stage preview of the arena information: a small model of the arena's
// stage, changed whenever the hub's arena number changes (the arena list's
// centre, an arrow push), and posed for the screen's orientation.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameMaster;
class UIManeger;

class ArenaStageBlockMenuMain : public engine::Component {
public:
    static constexpr float kPoseTime = 0.5f;

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    int nowArenaStageNumber = 0;
    int oldArenaStageNumber = 0;
    engine::Ref<engine::GameObject> nowArenaStageObj;
    engine::Vector3 workV3{0, 0, 0};

    void Start() override;
    void Update() override;
    void ArenaStageBlockMenuPosCheck();

private:
    void Show(int n);
};
