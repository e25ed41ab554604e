/*
 * Pairs two mirrored sets of child paths, one for the target and one for the material, with
 * manager references that Start fills. Update watches for the request and calls TextsFill before
 * the board appears; the two button methods either close the board or go on to StartPerformance.
 */
#pragma once
// The board that shows the chosen target and material before an add status
// starts; the select check raises it through GameMaster.addStatusButtonFlag.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class AudioManeger;
class BlackBoard;
class EquipOptionManeger;
class GameMaster;
class ItemManeger;
class LevelManeger;
class SaveManeger;
class TranslattionManeger;
class UIManeger;
namespace engine {
class Image;
class Text;
}

class WorkshopSynthesisAddStatusCheckMenu : public engine::Component {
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
    // Template paths of the board's children.
    std::string ItemThumnail, targetItemNameText, targetItemLevel, targetItemLimitLevel,
        targetItemAddStatusDescriptionText;
    std::string materialThumnail, materialItemNameText, materialItemLevel, materialItemLimitLevel,
        materialItemAddStatusDescriptionText;
    // False reads weapon entries and leads to the weapon performance menu, true does the same for
    // armour. Both black board indices must belong to the chosen kind.
    bool ArmorFlag = false;

    void Start() override;
    void Update() override;
    void ReturnButtonPush();
    void AddStatusStartButtonPush();

private:
    void TextsFill();
    // A coroutine that reads members after its 0.35 s wait, so this component has to outlive that
    // wait.
    engine::Routine StartPerformance();
};
