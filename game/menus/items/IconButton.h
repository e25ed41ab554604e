#pragma once
// One icon of the item menu's list (template "UI/IconButton"): the item it
// stands for, its position in the list and the equipped mark.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}
class GameMaster;
class ItemListSelectMenu;

class IconButton : public engine::Component {
public:
    int itemID = 0;
    int itemMainCategory = 0;
    int itemSubCategory = 0;
    int setCounter = 0;
    std::string iconImageData;  // sprite path of the item's icon
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::GameObject> equippedObj;
    bool equippedFlag = false;
    engine::Ref<ItemListSelectMenu> ItemListSelectMenuScript;
    engine::Ref<GameMaster> gameMasterScript;
    std::string iconImagePath;
    std::string equippedObjPath;

    void IconButtonPush();
    void IconInit();
    void IcomButtonPress();
    void EquippedCheckON();
    void EquippedCheckOFF();
    void test();
    // The icon's own background image, which shows the pressed state.
    engine::Image* BackImage() const;
};
