#pragma once
// The item menu's inventory: a grid of icon buttons for the tag shown (all,
// weapon, armour, gear, potion, rune, crystal). What is selected lives on the
// hub (`GameMaster.itemPreviewNumberNow` and its neighbours), where the boards,
// previews and operations read it; the tag and the last position of the all,
// weapon, armour and gear tags are remembered there for the next visit.
// The discard request and its confirmation also run here.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class Image;
class Template;
class Text;
}  // namespace engine
class GameMaster;
class IconButton;
class ItemManeger;
class SaveManeger;

class ItemListSelectMenu : public engine::Component {
public:
    static constexpr const char* kIconTemplate = "UI/IconButton";
    static constexpr int kTagCount = 7;
    static constexpr int kTagButtons = 6;
    static constexpr const char* kDiscardSound = "DropLeatherArmour03 - Mono";

    // Texts and buttons of the part, as the template names them.
    engine::Ref<engine::Text> tagName;
    engine::Ref<engine::Text> tagNameEN;
    engine::Ref<engine::GameObject> contentObject;
    std::shared_ptr<const engine::Template> contensButtonObj;
    engine::Ref<engine::Image> pressButtonBack;
    std::vector<engine::Ref<engine::Button>> tagButton;
    int setTagNumber = -1;
    std::vector<int> itemIDtagList;
    std::vector<int> itemIDwork;
    engine::Color workColor{255 / 255.0f, 132 / 255.0f, 0, 1};
    engine::Color workColor2{150 / 255.0f, 78 / 255.0f, 0, 1};
    bool initFlag = false;

    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    // Paths from this object (template fields).
    std::string tagNamePath;
    std::string tagNameENPath;
    std::string contentObjectPath;
    std::vector<std::string> tagButtonPaths;

    void Start() override;

    // --- The tag buttons ------------------------------------------------------------------
    void AllPush();
    void EquipmentWeaponPush();
    void EquipmentArmorPush();
    void EventGearPush();
    void PosionPush();
    void RunePush();
    void CrystalPush();
    // The gear tag again, keeping the selection (after gear is put on or taken off).
    void GearEquipChangeButton();
    void InitTagSetting();
    engine::Routine ReDrawWait();
    void PressButtonImageSet(engine::Image* image);

    // --- Discarding ------------------------------------------------------------------------
    void DiscardButtonPush();
    void DiscardStart();
    void DicardErrMessage();
    void ItemDustFixButtonPush(int count);

    // The icons of the list shown, in list order (tests read them).
    std::vector<IconButton*> Icons() const;

private:
    engine::Routine InitAfter(float seconds);
    // The tag operation of tags 1 to 6 (tag 0 has its own order of steps).
    void TagPush(int tag);
    void TagColourSet(int tag);
    void IconsDestroy();
    void TitleSet(int tag);
    void ListFill(int tag);
    void IconsBuild();
    void Preselect(IconButton* icon);
    void Resolve();
    GameMaster* Hub();
};
