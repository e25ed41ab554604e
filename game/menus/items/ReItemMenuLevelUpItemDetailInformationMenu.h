#pragma once
// The detail board of the equipment level-up menu: the chosen weapon or armour
// page with its attack power or maximum HP, opened once from the detail code
// when the menu is built, and redrawn whenever the SP board beside it changes
// the level (it watches `BlackBoard.REitemDetailNowLevel`).
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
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
class MultipleDigits;
class SaveManeger;
class TranslattionManeger;
class UIManeger;

class ReItemMenuLevelUpItemDetailInformationMenu : public engine::Component {
public:
    static constexpr float kPanelScale = 0.8f;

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
    std::array<engine::Ref<MultipleDigits>, 2> MultipleDigitsDisplay;  // [0] attack power, [1] maximum HP
    engine::Ref<engine::Image> ItemThumnail;
    engine::Ref<engine::Text> detailItemNameText;
    engine::Ref<engine::Text> detailItemDescriptionText;
    engine::Ref<engine::Text> detailItemSpecialMoveNameText;
    engine::Ref<engine::Text> detailItemSpecialMoveDescriptionText;
    engine::Ref<engine::Text> detailItemLevel;
    engine::Ref<engine::Text> detailItemLimitLevel;
    engine::Ref<engine::Image> ItemThumnailArmor;
    engine::Ref<engine::Text> detailItemNameTextArmor;
    engine::Ref<engine::Text> detailItemDescriptionTextArmor;
    engine::Ref<engine::Text> detailItemLevelArmor;
    engine::Ref<engine::Text> detailItemLimitLevelArmor;
    engine::Ref<engine::GameObject> InformationBoardAllObj;
    engine::Ref<engine::GameObject> basicInformationBoardObj;
    engine::Ref<engine::GameObject> basicInformationBoardArmorObj;
    engine::Ref<engine::GameObject> optionInformationBoardObj;
    bool equipFlag = false;
    bool shuffleFlag = false;
    int equipNumber = 0;
    int64_t nowLevel = 0;
    int weaponArmorFlag = 1;
    bool updateFlag = false;

    PartPaths parts;  // where the template names its parts

    void Start() override;
    void Update() override;

    void DetailBoardInit();
    void LevelSet();
    void WeaponLevelSet();
    void ArmorLevelSet();
    void DetailButtonFlagOnWeapon();
    void DetailButtonFlagOnArmor();
    void DetailWeaponInformationInit();
    void DetailArmorInformationInit();
    void detailInformationAddStatusTagPush();
    void detailInformationbasicTagPush();

private:
    // The option page of the entry shown (type 1 a weapon, 0 an armour).
    void FillOptionPage(int typeFlag);
    void ResolveParts();
    void OpenPage(bool weapon);
    int64_t EntryLevel(bool weapon, int entry) const;
    int openCode_ = 0;
};
