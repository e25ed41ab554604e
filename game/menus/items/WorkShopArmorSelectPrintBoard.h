#pragma once
// The selector of the armour workshop (and of the armour synthesis screens):
// steps the equipped armour through the owned ones, names it, has the level
// board redraw, and dresses the menu heroine anew when the kind changes.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/menus/items/PartPaths.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AudioManeger;
class EquipItemControll;
class GameMaster;
class HeroineMenuBackControll;
class LevelManeger;
class SaveManeger;
class UIManeger;
class WorkShopArmorLevelSelectPrintBoard;

class WorkShopArmorSelectPrintBoard : public engine::Component {
public:
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<EquipItemControll> equipItemControllScript;
    engine::Ref<HeroineMenuBackControll> heroineMenuBackControllScript;
    engine::Ref<WorkShopArmorLevelSelectPrintBoard> workShopArmorLevelSelectPrintBoardcript;
    engine::Ref<engine::Text> armorNameTxt;
    bool WorkshopSynthesisFlag = false;  // set in the template: the selector sits in a synthesis screen
    int64_t work1 = 0;
    int64_t work2 = 0;
    int64_t work3 = 0;
    engine::Vector3 workV3{0, 0, 0};
    int oldarmorID = 0;

    PartPaths parts;  // the name text and the level board

    void Start() override;
    void UseArmorPreviewPush();
    void UseArmorNextPush();
    void TargetArmorInfoSet();

private:
    void Stepped();
};
