#pragma once
// The area pages of the area selection: one board per area of the chosen
// tower, made once the tower's mini maps have told how many areas it has.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Template;
}
class GameMaster;
class MiniMapManeger;
class SaveManeger;
class TranslattionManeger;
class UIManeger;

class AreaSelectContentMain : public engine::Component {
public:
    static constexpr const char* kBoardTemplate = "UI/AreaSelectNumberBoard";
    static constexpr const char* kClearedText = "クリア!";
    static constexpr const char* kLockedText = "ロック!";

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<MiniMapManeger> miniMapManeger;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    std::shared_ptr<const engine::Template> areaSelectNumberBoardObj;
    int areaCnt = 0;
    std::string work;
    int towerNum = 0;
    std::string towerName;

    void Start() override;
    // Makes the area boards (0.3 s after the start).
    void AreaBoardsMake();

private:
    engine::Routine StartWait();
};
