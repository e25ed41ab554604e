#pragma once
// The add-status result: once the performance hands over, the options of the
// target and the material are shuffled, the material entry is erased, every
// index into the list is corrected, the save is written and the board shows
// the target with its new options.
#include <array>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioManeger;
class BlackBoard;
class EquipOptionManeger;
class GameMaster;
class ItemManeger;
class LevelManeger;
class SaveManeger;
class TranslattionManeger;
class UIManeger;

class AddStatusResultMenu : public engine::Component {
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
    bool armorFlag = false;

    template <typename T>
    static void Swap(T& a, T& b) {
        T keep = std::move(a);
        a = std::move(b);
        b = std::move(keep);
    }

    // The six options of target and material (IDs and levels in the same order)
    // mixed by one Fisher-Yates pass drawn from the engine's random source.
    static void WeaponPoolShuffle(std::array<int, 6>& ids, std::array<int, 6>& levels);
    // Slot by slot, the material's option replaces the target's when a draw is above one half.
    static void ArmorSlotShuffle(std::array<int, 3>& targetIds, std::array<int, 3>& targetLevels,
                                 std::array<int, 3>& materialIds, std::array<int, 3>& materialLevels);
    // The indices into the list after the material entry is erased.
    struct Indices {
        int target, material, tagPush, equipped, current, backUp;
    };
    static Indices IndexCorrect(Indices in);

    void Start() override;
    void Update() override;
    void AddStatusResuktMenuOn();
    void AddStatusWeaponShuffleSet();
    void AddStatusArmorShuffleSet();
    void AddStatusWeaponInformationInit();
    void AddStatusWeaponInformationInitArmor();
    void PushON();

private:
    // The shuffle of either kind; false (nothing changed) when the choice cannot be shuffled.
    bool ShuffleSet(bool armour);
    void InformationInit(bool armour);
};
