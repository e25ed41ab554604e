/*
 * Carries out the shuffle and shows its result. Update waits for the hub's flag, and
 * AddStatusResuktMenuOn then runs the shuffle, fills the texts, fades the board in and lastly lets
 * it take input. The chosen target and material are indices on the flag board: ShuffleSet reads
 * them, erases the material from the save and writes corrected indices back. InformationInit reads
 * the target index from the same board, so it has to run after the shuffle.
 */
#include "game/menus/items/AddStatusResultMenu.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/menus/items/WorkshopPartTools.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(AddStatusResultMenu) {
    using C = AddStatusResultMenu;
    r.Field("ItemThumnail", &C::ItemThumnail);
    r.Field("targetItemNameText", &C::targetItemNameText);
    r.Field("targetItemLevel", &C::targetItemLevel);
    r.Field("targetItemLimitLevel", &C::targetItemLimitLevel);
    r.Field("targetItemAddStatusDescriptionText", &C::targetItemAddStatusDescriptionText);
    r.Field("armorFlag", &C::armorFlag);
    r.Method("AddStatusResuktMenuOn", &C::AddStatusResuktMenuOn);
    r.Method("AddStatusWeaponShuffleSet", &C::AddStatusWeaponShuffleSet);
    r.Method("AddStatusArmorShuffleSet", &C::AddStatusArmorShuffleSet);
    r.Method("AddStatusWeaponInformationInit", &C::AddStatusWeaponInformationInit);
    r.Method("AddStatusWeaponInformationInitArmor", &C::AddStatusWeaponInformationInitArmor);
    r.Method("PushON", &C::PushON);
}

void AddStatusResultMenu::WeaponPoolShuffle(std::array<int, 6>& ids, std::array<int, 6>& levels) {
    // Each round settles place n - 1 and leaves the places below it for the next. With n = 6 and k
    // = 2, places 5 and 2 trade contents and place 5 is final. The draw has to stay below n, or it
    // would reach a settled place or leave the array.
    for (int n = 6; n >= 2; --n) {
        const int k = engine::Random::Range(0, n);
        Swap(ids[n - 1], ids[k]);
        // Uses the same k as the IDs, so each level stays with its option.
        Swap(levels[n - 1], levels[k]);
    }
}

void AddStatusResultMenu::ArmorSlotShuffle(std::array<int, 3>& targetIds, std::array<int, 3>& targetLevels,
                                           std::array<int, 3>& materialIds, std::array<int, 3>& materialLevels) {
    // Options never change slot, only owner. Draws of 0.7, 0.2 and 0.9 exchange slots 0 and 2 and
    // leave slot 1 alone. ID and level move together.
    for (int i = 0; i < 3; ++i) {
        if (engine::Random::Range(0.0f, 1.0f) > 0.5f) {
            Swap(targetIds[i], materialIds[i]);
            Swap(targetLevels[i], materialLevels[i]);
        }
    }
}

// Takes the indices as they were before the erase; target and material must differ. Entries behind
// the erased one move up a place, so indices pointing at them drop by one.
AddStatusResultMenu::Indices AddStatusResultMenu::IndexCorrect(Indices in) {
    Indices out = in;
    // Target 4 with material 1 gives target 3 and material 1; target 1 with material 4 gives
    // target 1 and material 3.
    if (in.material < in.target) out.target = in.target - 1;
    else out.material = in.material - 1;
    // The corrected material is the limit. When material 4 has become 3, an index of 5 turns into
    // 4 and one of 4 into 3, while 3 stays. The last case keeps an index that pointed at the
    // erased last entry inside the shorter list.
    const int m = out.material;
    for (int* i : {&out.tagPush, &out.equipped, &out.current, &out.backUp})
        if (*i > m) --*i;
    return out;
}

void AddStatusResultMenu::Start() {
    GameMaster* hub = workshop::Hub();
    gameMasterScript = hub;
    if (hub) {
        translattionManegerScript = hub->translattionManeger;
        audioManegerScript = hub->audioManegerScript;
        ItemManegerScript = hub->ItemManegerScript;
        saveManegerScript = hub->saveManegerScript;
        levelManegerScript = hub->levelManegerScript;
        uiManegerScript = hub->uiManegerScript;
        equipOptionManegerScript = hub->EquipOptionManegerScript;
        gameMasterBaclCoardScript = hub->gameMasterBaclCoardScript;
        hub->detailButtonFlag = 0;
    }
    // Input stays off until the fade-in has ended and PushON runs.
    if (auto* g = gameObject()->GetComponent<engine::CanvasGroup>()) g->interactable = false;
}

void AddStatusResultMenu::Update() {
    GameMaster* hub = gameMasterScript.Get();
    if (hub && hub->addStatusButtonFlag == 1) AddStatusResuktMenuOn();
}

void AddStatusResultMenu::AddStatusResuktMenuOn() {
    // Cleared first, so the next Update does not start a second shuffle and erase another entry.
    if (GameMaster* hub = gameMasterScript.Get()) hub->addStatusButtonFlag = 0;
    if (armorFlag) {
        AddStatusArmorShuffleSet();
        AddStatusWeaponInformationInitArmor();
    } else {
        AddStatusWeaponShuffleSet();
        AddStatusWeaponInformationInit();
    }
    if (auto* g = gameObject()->GetComponent<engine::CanvasGroup>())
        workshop::FadeGroup(g, 1, 0.5f).OnComplete([this] { PushON(); });
}

void AddStatusResultMenu::PushON() {
    if (auto* g = gameObject()->GetComponent<engine::CanvasGroup>()) g->interactable = true;
}

// The registered methods return nothing, so the success value of ShuffleSet ends here.
void AddStatusResultMenu::AddStatusWeaponShuffleSet() { ShuffleSet(false); }
void AddStatusResultMenu::AddStatusArmorShuffleSet() { ShuffleSet(true); }

// Works on copies of both entries' options, then writes the target, erases the material, corrects
// the indices and saves, in that order. The checks come before the first write, which is why a
// false return leaves everything as it was.
bool AddStatusResultMenu::ShuffleSet(bool armour) {
    SaveManeger* save = saveManegerScript.Get();
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    GameMaster* hub = gameMasterScript.Get();
    UIManeger* ui = uiManegerScript.Get();
    if (!save || !board || !hub || !ui) return false;
    const int t = board->addStatusTargetItemSetCounter;
    const int m = board->addStatusMaterialItemSetCounter;
    const int count = static_cast<int>(armour ? save->armorEquipList.size() : save->weaponEquipList.size());
    // The material is erased: an entry outside the list or the target itself
    // would lose an item without a shuffle.
    if (t < 0 || m < 0 || t >= count || m >= count || t == m) {
        engine::Log::Error("AddStatusResultMenu: no shuffle of target ", t, " with material ", m, " in a list of ",
                           count);
        return false;
    }
    // Brings an option list to exactly three values: {5} becomes {5, 0, 0}, and a fourth value is
    // dropped. The shuffles rely on this fixed size.
    auto three = [](const std::vector<int>& v) {
        std::array<int, 3> a{0, 0, 0};
        for (size_t i = 0; i < 3 && i < v.size(); ++i) a[i] = v[i];
        return a;
    };
    std::array<int, 3> tIds = three(armour ? save->targetArmorOptionID(t) : save->targetWeaponOptionID(t));
    std::array<int, 3> tLv = three(armour ? save->targetArmorOptionValue(t) : save->targetWeaponOptionValue(t));
    std::array<int, 3> mIds = three(armour ? save->targetArmorOptionID(m) : save->targetWeaponOptionID(m));
    std::array<int, 3> mLv = three(armour ? save->targetArmorOptionValue(m) : save->targetWeaponOptionValue(m));
    if (armour) {
        ArmorSlotShuffle(tIds, tLv, mIds, mLv);
    } else {
        // Places 0 to 2 hold the target's options and 3 to 5 the material's. After mixing, the
        // first three go to the target, and the other three are lost with the material.
        std::array<int, 6> ids{tIds[0], tIds[1], tIds[2], mIds[0], mIds[1], mIds[2]};
        std::array<int, 6> lv{tLv[0], tLv[1], tLv[2], mLv[0], mLv[1], mLv[2]};
        WeaponPoolShuffle(ids, lv);
        tIds = {ids[0], ids[1], ids[2]};
        tLv = {lv[0], lv[1], lv[2]};
    }
    const std::vector<int> newIds(tIds.begin(), tIds.end());
    const std::vector<int> newLv(tLv.begin(), tLv.end());
    if (armour) {
        // The target is written before the erase, while t is still valid. With material 1 and
        // target 4, erasing first would move the target to 3 and the options would land on another
        // entry.
        save->targetArmorOptionIDSet(t, newIds);
        save->targetArmorOptionValueSet(t, newLv);
        save->EraseArmorEquipData(m);
    } else {
        save->targetWeaponOptionIDSet(t, newIds);
        save->targetWeaponOptionValueSet(t, newLv);
        save->EraseWeaponEquipData(m);
    }
    // These are references, so the assignments after the correction change the hub, UI and save
    // fields themselves, for either kind.
    int& tag = armour ? hub->armorTagPushNumber : hub->weaponTagPushNumber;
    int& equipped = armour ? ui->armorEquipNumberBak : ui->weaponEquipNumberBak;
    int& current = armour ? save->armorEquipNumber : save->weaponEquipNumber;
    int& backUp = armour ? ui->armorEquipNumberBackUpSynthesisMenu : ui->weaponEquipNumberBackUp;
    // The values must follow the field order of Indices, as all six are plain ints and a mix-up
    // would still compile.
    const Indices fixed = IndexCorrect({t, m, tag, equipped, current, backUp});
    board->addStatusTargetItemSetCounter = fixed.target;
    board->addStatusMaterialItemSetCounter = fixed.material;
    tag = fixed.tagPush;
    equipped = fixed.equipped;
    current = fixed.current;
    backUp = fixed.backUp;
    hub->setCounter = current;
    // Written last, so the new options, the shorter list and the corrected equipped number are
    // saved together.
    save->SaveDataWrite();
    return true;
}

void AddStatusResultMenu::AddStatusWeaponInformationInit() { InformationInit(false); }
void AddStatusResultMenu::AddStatusWeaponInformationInitArmor() { InformationInit(true); }

// Only reads the save. The index comes from the flag board, where a finished shuffle has already
// left the corrected target.
void AddStatusResultMenu::InformationInit(bool armour) {
    SaveManeger* save = saveManegerScript.Get();
    ItemManeger* items = ItemManegerScript.Get();
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!save || !items || !board) return;
    const int t = board->addStatusTargetItemSetCounter;
    const std::string stored = armour ? save->targetArmorNameOnlyGet(t) : save->targetWeaponNameOnlyGet(t);
    // The icon is found through the stored name: name to item ID, then ID to sprite. The label
    // below shows the same name.
    if (auto* img = workshop::ChildComponent<engine::Image>(*this, ItemThumnail))
        img->SetSprite(items->Item2dIconGet(items->GetItemIDfromitemName(stored)));
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, targetItemNameText), stored);
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, targetItemLevel),
                      armour ? save->targetArmorLevelGet(t) : save->targetWeaponLevelGet(t));
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, targetItemLimitLevel),
                      armour ? save->targetArmorLimitLevelGet(t) : save->targetWeaponLimitLevelGet(t));
    // Checked apart from the other managers, so without it only the option text is left out.
    if (EquipOptionManeger* options = equipOptionManegerScript.Get())
        workshop::SetText(workshop::ChildComponent<engine::Text>(*this, targetItemAddStatusDescriptionText),
                          armour ? options->GetEquipArmorAddStatusTextGet(t)
                                 : options->GetEquipWeaponAddStatusTextGet(t));
}
