#pragma once
// The information board of the pause top page: in an arena the arena's name
// and level, in a tower the world, its level and the tower's name with the
// area's level; and the SP wallet in gray digits.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;
class LevelManeger;
class MultipleDigits;
class SaveManeger;
class TranslattionManeger;
class UIManeger;
namespace engine {
class Text;
}

class PauseMenuBoardScript : public engine::Component {
public:
    static constexpr const char* kArenaDungeon = "ArenaStage";

    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    // Set in the template, as paths from this object.
    engine::Ref<engine::GameObject> arenaBoardObj;
    engine::Ref<engine::GameObject> dungeonBoardObj;
    engine::Ref<MultipleDigits> spCounter;
    engine::Ref<engine::Text> worldNameText;
    engine::Ref<engine::Text> worldLevelNumTextJP;
    engine::Ref<engine::Text> towerNameTextJP;
    engine::Ref<engine::Text> towerLevelNumText;
    engine::Ref<engine::Text> areaBattleName;
    engine::Ref<engine::Text> areaBattleLevel;
    std::string arenaBoardPath, dungeonBoardPath, spCounterPath, worldNamePath, worldLevelPath, towerNamePath,
        towerLevelPath, areaNamePath, areaLevelPath;

    void Start() override;

private:
    std::string Translate(const std::string& jp);
};
