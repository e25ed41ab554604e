#pragma once
// The home menu's strip of five boards in a page scroll view: the strip wraps
// round endlessly in both directions (boards 300 canvas units apart).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Template;
}  // namespace engine
class GameMaster;
class SaveManeger;
class TranslattionManeger;
class UIManeger;

class HomeMenuSelectContentMain : public engine::Component {
public:
    static constexpr const char* kBoardTemplate = "UI/HomeMenuBattleTowerSelectButtonNew";
    static constexpr float kBoardSpacing = 300.0f;

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    std::shared_ptr<const engine::Template> areaSelectNumberBoardObj;
    int homeMenuCnt = 5;
    std::string work;
    int towerNum = 0;
    std::string towerName;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> viewRect;
    bool updateFlag = false;

    void Start() override;
    void posUpdate();
    void posUpdateBak();

private:
    engine::Routine StartWait();
    engine::RectTransform* Rect();
};
