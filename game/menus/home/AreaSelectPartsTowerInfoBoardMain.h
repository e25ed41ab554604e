#pragma once
// The header of the area selection: the chosen tower's thumbnail, its name in
// English and in the player's language, and its level in the current world.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class GameMaster;
class SaveManeger;
class TranslattionManeger;
class UIManeger;

class AreaSelectPartsTowerInfoBoardMain : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<engine::Image> StageThumbnailImage;
    engine::Ref<engine::Text> towerNumberTXT;
    engine::Ref<engine::Text> towerNameTXTen;
    engine::Ref<engine::Text> towerNameTXTjp;

    void Start() override;
};
