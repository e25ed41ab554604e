#pragma once
// The pause menu's board of an arena: the arena's name and level in place of
// the tower board. In a tower the board stays as its template has it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class ArenaModeParaPause : public engine::Component {
public:
    engine::Ref<engine::GameObject> arenaBoardObj;    // child "ArenaBoard" when not set
    engine::Ref<engine::GameObject> dungeonBoardObj;  // child "DungeonBoard" when not set
    engine::Ref<engine::Text> areaBattleName;         // child "AreaBattleName" when not set
    engine::Ref<engine::Text> areaBattleLevel;        // child "AreaBattleLevel" when not set

    void Start() override;
};
