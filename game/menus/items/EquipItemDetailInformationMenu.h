#pragma once
// The detail menu of one owned weapon or armour: hidden until a button posts a
// detail code on the hub, then the entry's weapon or armour page (basic page
// and option page), with its level raised for SP and lowered for SP back, until
// its return button or the back key closes it again.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/menus/items/EquipLevelSteps.h"
#include "game/menus/items/PartPaths.h"

namespace engine {
class CanvasGroup;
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

class EquipItemDetailInformationMenu : public engine::Component {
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
    engine::Ref<engine::Text> detailItemSpecialMoveNameText;
    engine::Ref<engine::Text> detailItemSpecialMoveDescriptionText;
    engine::Ref<engine::Text> detailItemAddStatusDescriptionText;
    engine::Ref<engine::Text> detailItemLevel;
    engine::Ref<engine::Text> detailItemLimitLevel;

    engine::Ref<engine::Image> ItemThumnailArmor;
    engine::Ref<engine::Text> detailItemNameTextArmor;
    engine::Ref<engine::Text> detailItemDescriptionTextArmor;
    engine::Ref<engine::Text> detailItemAddStatusDescriptionTextArmor;
    engine::Ref<engine::Text> detailItemLevelArmor;
    engine::Ref<engine::Text> detailItemLimitLevelArmor;

    engine::Ref<engine::GameObject> InformationBoardAllObj;
    engine::Ref<engine::GameObject> basicInformationBoardObj;
    engine::Ref<engine::GameObject> basicInformationBoardArmorObj;
    engine::Ref<engine::GameObject> optionInformationBoardObj;

    bool equipFlag = false;
    bool shuffleFlag = false;
    int equipNumber = 0;

    std::string builder;
    int64_t work1 = 0;
    int64_t work2 = 0;
    int64_t work3 = 0;
    engine::Vector3 workV3{0, 0, 0};
    bool pushFlag = true;
    int weaponArmorFlag = 1;

    PartPaths parts;  // where the template names its parts

    void Start() override;
    void Update() override;

    void WeaponLevelUpPush();
    void WeaponLevelDownPush();
    void WeaponLevelMaximumUpPush();
    void WeaponLevelMinimumDownPush();
    void ArmorLevelUpPush();
    void ArmorLevelDownPush();
    void ArmorLevelMaximumUpPush();
    void ArmorLevelMinimumDownPush();
    void detailInformationAddStatusTagPush();
    void detailInformationbasicTagPush();
    void ReturnButtonPushRTN();
    void DetailMenuOFF();
    void DetailMenuOFF2();

    void DetailButtonFlagOnWeapon();
    void DetailButtonFlagOnArmor();
    void DetailWeaponInformationInit();
    void DetailArmorInformationInit();
    void Weapon1LvDown();
    void Armor1LvDown();
    engine::Routine WLvUp();
    engine::Routine WLvDown();
    engine::Routine AMLvUp();
    engine::Routine AMLvDown();

    // The parts named in the template, found once they exist.
    void ResolveParts();

private:
    // The option page of the entry shown (type 1 a weapon, 0 an armour).
    void FillOptionPage(int typeFlag);
    EquipLevelSteps Steps(bool weapon) const;
    EquipLevelSteps::Board LevelBoard(bool weapon);
    void FillTexts(bool weapon, int itemID, int moveID);
    void OpenPage(bool weapon);

    int openCode_ = 0;  // the code that opened the page shown
};
