#pragma once
// The boss model of a menu: a copy of the hub's current boss model under this
// object. With `ArenaUseFlag` it follows the arena selection: the UI manager is
// asked for the arena's boss at start and again, frame by frame, whenever the
// selected arena changes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameMaster;
class UIManeger;

class Boss3DObjectUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    int oldArenaStageNumber = 0;
    engine::Ref<engine::GameObject> obj;
    engine::Vector3 workV3{0, 0, 0};
    bool ArenaUseFlag = false;  // set in the template

    void Start() override;
    void Update() override;

    void NowBossUIobjSet();
};
