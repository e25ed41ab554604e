#pragma once
// One icon of the workshop target list: a saved weapon or armour entry; a tap
// makes it the pressed entry, which the list turns into the work entry.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;
class SaveManeger;
class WorkSynthesysTargetWeaponListSelectMenu;
namespace engine {
class Image;
}

class IconButtonWorkShop : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<WorkSynthesysTargetWeaponListSelectMenu> ItemListSelectMenuScript;
    int itemID = 0;
    int itemMainCategory = 0;
    int itemSubCategory = 0;
    int setCounter = 0;
    std::string iconImageData;  // sprite path
    std::string iconImagePath;  // template: the child that shows the icon ("" = own object)
    engine::Ref<engine::Image> iconImage;
    std::string equippedObjPath;  // template: the equipped mark
    engine::Ref<engine::GameObject> equippedObj;
    bool equippedFlag = false;

    void IconInit();
    void IconButtonPush();
    void IcomButtonPress();
    void EquippedCheckON();
    void EquippedCheckOFF();
    // The image drawn red when pressed (found from the template path on first use).
    engine::Image* IconImage();
};
