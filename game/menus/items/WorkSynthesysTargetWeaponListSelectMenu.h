#pragma once
// The workshop target list: one icon per saved weapon (or armour) entry. Once
// built it writes the pressed entry into the save's current index every frame,
// so the entry tapped last is the one the screen works on.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

class AudioManeger;
class GameMaster;
class ItemManeger;
class SaveManeger;
class UIManeger;
namespace engine {
class Image;
}

class WorkSynthesysTargetWeaponListSelectMenu : public engine::Component {
public:
    static constexpr const char* kIconTemplate = "UI/IconButtonWorkShop";

    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    std::string contentObjectPath;  // template: the scroll view's content
    engine::Ref<engine::GameObject> contentObject;
    std::shared_ptr<const engine::Template> contensButtonObj;
    engine::Ref<engine::Image> pressButtonBack;
    std::vector<int> itemIDtagList;
    std::vector<int> itemIDwork;
    bool updateFlag = false;
    bool itemTypeFlag = true;  // true weapons, false armour

    void Start() override;
    void Update() override;

    void EquipmentWeaponPush();
    void EquipmentArmorPush();
    void PressButtonImageSet(engine::Image* image);

private:
    engine::Routine ListStart();
    void IconsMake(bool weapons);
};
