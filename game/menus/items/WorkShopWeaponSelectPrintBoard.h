#pragma once
// The selector of the weapon workshop: steps the equipped weapon back and
// forth through the owned ones, names it, has the level board redraw, and
// puts a new weapon in the menu heroine's hand when the kind changes.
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
class GameMaster;
class HeroineMenuBackControll;
class LevelManeger;
class SaveManeger;
class UIManeger;
class WorkShopWeaponLevelSelectPrintBoard;

class WorkShopWeaponSelectPrintBoard : public engine::Component {
public:
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<HeroineMenuBackControll> heroineMenuBackControllScript;
    engine::Ref<WorkShopWeaponLevelSelectPrintBoard> workShopWeaponLevelSelectPrintBoardcript;
    engine::Ref<engine::Text> weaponNameTxt;
    int64_t work1 = 0;
    int64_t work2 = 0;
    int64_t work3 = 0;
    engine::Vector3 workV3{0, 0, 0};
    int oldWeaponID = 0;

    PartPaths parts;  // the name text and the level board

    void Start() override;
    void UseWeaponPreviewPush();
    void UseWeaponNextPush();

private:
    void Stepped();
};
