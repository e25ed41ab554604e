#pragma once
// One icon of an add-status list. A tap makes it the list's choice unless it is
// the other list's choice, or the equipped entry offered as the material.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AddStatusItemListSelectMenu;
class AudioManeger;
class BlackBoard;
class GameMaster;
class SaveManeger;
class TranslattionManeger;
class UIManeger;
namespace engine {
class Image;
}

class AddStatusIconButton : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<TranslattionManeger> translattionManegerScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<AddStatusItemListSelectMenu> addStatusItemListSelectMenu;
    int itemID = 0;
    int itemMainCategory = 0;
    int itemSubCategory = 0;  // 0 weapon, 1 armour
    int setCounter = 0;
    std::string iconImageData;
    std::string iconImagePath;  // template: the child that shows the icon ("" = own object)
    engine::Ref<engine::Image> iconImage;
    std::string equippedObjPath;
    engine::Ref<engine::GameObject> equippedObj;
    bool equippedFlag = false;
    engine::Vector3 workV3{0, 0, 0};

    void Awake() override;
    void IconInit();
    void IconButtonPush();
    void IcomButtonPress();
    void EquippedCheckON();
    void EquippedCheckOFF();
    engine::Image* IconImage();
};
