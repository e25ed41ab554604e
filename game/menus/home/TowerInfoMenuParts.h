#pragma once
// One board of the tower or arena list: the row's level, its name in English
// and in the player's language, its thumbnail and its cleared and new marks.
// Only the centred board can be pressed; the press chooses its row.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class GameMaster;
class LevelManeger;
class SaveManeger;
class TranslattionManeger;
class UIManeger;

class TowerInfoMenuParts : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<engine::Text> towerNumTxt;
    engine::Ref<engine::Text> towerNameENTxt;
    engine::Ref<engine::Text> towerNameJPTxt;
    int gameModeFlag = 0;  // 0 tower, 1 arena
    int towerNumber = 0;
    engine::Ref<engine::Image> StageThumbnailImage;
    engine::Ref<engine::GameObject> ClearCheckImageObj;
    engine::Ref<engine::GameObject> NewStageImageObj;
    std::string mess;

    void parameterInit();
    void MenuPartsButtonPush();

private:
    void FindParts();
    engine::Text* ChildText(const char* name);
};
