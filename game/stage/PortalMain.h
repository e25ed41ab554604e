#pragma once
// A portal of a floor: touched outside a battle it asks whether to move to its
// destination floor and hands the answer to the UI manager.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameMaster;

class PortalMain : public engine::Component {
public:
    std::string portalJumpAreaMessage;
    std::string portalJumpAreaDungeonName;
    std::string portalJumpAreaFileName;
    std::string portalMessage1 = "ターゲット：移動ポータル";
    std::string portalMessage2 = "移動先：";
    std::string portalMessage3 = "移動しますか？";
    std::string mes;
    engine::Ref<GameMaster> gameMasterScript;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void PortalJunpAreaSet(std::string label, std::string dungeon, std::string area);
};
