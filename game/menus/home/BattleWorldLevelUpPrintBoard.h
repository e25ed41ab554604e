#pragma once
// The board of the world level confirmations: the confirmed world's level now
// and after a yes (the player's base level, or the world's first level on the
// reset confirmation).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class BlackBoard;
class LevelManeger;
class SaveManeger;
namespace engine {
class Text;
}

class BattleWorldLevelUpPrintBoard : public engine::Component {
public:
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<engine::Text> originalLevel;
    engine::Ref<engine::Text> uplLevel;
    bool levelResetFlag = false;
    std::string originalLevelPath = "OriginalLevel";
    std::string uplLevelPath = "UpLevel";

    void Start() override;
};
