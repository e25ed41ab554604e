#pragma once
// The armour-only detail board: one armour page (no option page) whose mode
// the template fixes, opened by a detail code and closed with its return
// button or the back key, with the armour level raised and lowered for SP.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/menus/items/EquipLevelSteps.h"
#include "game/menus/items/PartPaths.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class AudioManeger;
class BlackBoard;
class EquipOptionManeger;
class GameMaster;
class ItemManeger;
class LevelManeger;
class MenuManeger;
class SaveManeger;
class TranslattionManeger;
class UIManeger;

class EquipItemDetailInformationMenuArmor : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<TranslattionManeger> translattionManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<EquipOptionManeger> equipOptionManegerScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<MenuManeger> MenuManegerScript;

    engine::Ref<engine::Image> ItemThumnail;
    engine::Ref<engine::Text> detailItemNameText;
    engine::Ref<engine::Text> detailItemDescriptionText;
    engine::Ref<engine::Text> detailItemAddStatusDescriptionText;
    engine::Ref<engine::Text> detailItemLevel;
    engine::Ref<engine::Text> detailItemLimitLevel;
    bool equipFlag = false;  // set in the template: the equipped armour
    engine::Ref<engine::GameObject> optionInformationBoardObj;
    bool shuffleFlag = false;  // set in the template: add-status mode
    int equipNumber = 0;
    std::string builder;
    int64_t work1 = 0;
    int64_t work2 = 0;
    int64_t work3 = 0;
    engine::Vector3 workV3{0, 0, 0};
    bool pushFlag = true;

    PartPaths parts;  // where the template names its parts

    void Start() override;
    void Update() override;

    void ArmorLevelUpPush();
    void ArmorLevelDownPush();
    void ArmorLevelMaximumUpPush();
    void ArmorLevelMinimumDownPush();
    void ReturnButtonPush();
    void ReturnButtonPushRTN();

    void DetailButtonFlagOn();
    void DetailWeaponInformationInit();
    void Armor1LvDown();
    engine::Routine WLvUp();
    engine::Routine WLvDown();

private:
    void ResolveParts();
    EquipLevelSteps Steps() const;
    EquipLevelSteps::Board LevelBoard();

    int openCode_ = 0;
};
