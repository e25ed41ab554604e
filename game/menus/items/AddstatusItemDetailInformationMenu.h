#pragma once
// The detail board of the add-status screens: the chosen target or material
// weapon in full, opened by a detail code (1 the target, 2 the material) and
// closed by its return button, with the level raised and lowered for SP on
// the spot. Its armour twin derives from it and differs only in the list it
// reads and the special move it does not show.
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
class SaveManeger;
class TranslattionManeger;
class UIManeger;

class AddstatusItemDetailInformationMenu : public engine::Component {
public:
    static constexpr float kTime = 0.3f;

    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<TranslattionManeger> translattionManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<EquipOptionManeger> equipOptionManegerScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<engine::Image> ItemThumnail;
    engine::Ref<engine::Text> detailItemNameText;
    engine::Ref<engine::Text> detailItemDescriptionText;
    engine::Ref<engine::Text> detailItemSpecialMoveNameText;
    engine::Ref<engine::Text> detailItemSpecialMoveDescriptionText;
    engine::Ref<engine::Text> detailItemAddStatusDescriptionText;
    engine::Ref<engine::Text> detailItemLevel;
    engine::Ref<engine::Text> detailItemLimitLevel;
    engine::Ref<engine::GameObject> optionInformationBoardObj;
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

    void ReturnButtonPush();
    void WeaponLevelUpPush();
    void WeaponLevelDownPush();
    void WeaponLevelMaximumUpPush();
    void WeaponLevelMinimumDownPush();

    void DetailButtonFlagOn();
    void DetailWeaponInformationInit();
    void Weapon1LvDown();
    engine::Routine WLvUp();
    engine::Routine WLvDown();

protected:
    // The armour twin reads the armour list.
    bool weapon_ = true;
    void ResolveParts();
    EquipLevelSteps Steps() const;
    EquipLevelSteps::Board LevelBoard();
    void MaximumPush();
    void MinimumPush();
};
