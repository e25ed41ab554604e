// The item menu: its opening, the equip and gear buttons, the way to and back
// from the weapon and armour workshops, and the way home with the save written.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/menus/items/IconButton.h"
#include "game/menus/items/ItemListSelectMenu.h"
#include "game/ui/EquipItemControll.h"
#include "game/ui/HeroineMenuBackControll.h"
#include "game/ui/UIManeger.h"

// Equipping takes the choice that the buttons left in GameMaster, writes it to SaveManeger and
// then refreshes the heroine behind the menu. A workshop visit borrows the equipped number: the
// way in keeps the real one in weaponEquipNumberBak or armorEquipNumberBak and puts the chosen
// item in its place, and the ways out put it back before the save is written. A way out therefore
// needs its own way in to have run first. Going home passes through HomeMenuSaveInit, which may
// show new awards before the home menu.
ENGINE_REGISTER(UIManeger) {
    r.Method("ItemMenuInit", &UIManeger::ItemMenuInit);
    r.Method("ItemMenuInitWait", &UIManeger::ItemMenuInitWait);
    r.Method("ItemMenuEquipmentSwitchPush", &UIManeger::ItemMenuEquipmentSwitchPush);
    r.Method("ItemGearRemovedPush", &UIManeger::ItemGearRemovedPush);
    r.Method("ItemMenuToWeaponChange", &UIManeger::ItemMenuToWeaponChange);
    r.Method("ItemMenuToWeaponworkshop", &UIManeger::ItemMenuToWeaponworkshop);
    r.Method("ItemMenuToArmorworkshop", &UIManeger::ItemMenuToArmorworkshop);
    r.Method("WeaponworkshopToItemMenu", &UIManeger::WeaponworkshopToItemMenu);
    r.Method("ArmorworkshopToItemMenu", &UIManeger::ArmorworkshopToItemMenu);
    r.Method("ItemMenuToWeaponworkshopToHome", &UIManeger::ItemMenuToWeaponworkshopToHome);
    r.Method("ItemMenuToArmorworkshopToHome", &UIManeger::ItemMenuToArmorworkshopToHome);
    r.Method("HomeMenuSaveInit", &UIManeger::HomeMenuSaveInit);
    r.Method("ParformanceStart", &UIManeger::ParformanceStart);
    r.Method("ParformanceStartArmor", &UIManeger::ParformanceStartArmor);
}

namespace {

// Also this menu's index in the back table: when a screen opened from here by MenuOpen is left
// with the back button, oldMenuNumber is 14 and the lookup gives ItemMenuInitWait.
constexpr int kItemMenuNumber = 14;
constexpr int kNewAwardMenuNumber = 23;
constexpr const char* kWorkshopColour = "#A9B670FF";
constexpr int kGearCategory = 8;

// Gives null when the hub, the object or its component is absent, so the save change still stands
// without a backdrop.
HeroineMenuBackControll* BackdropHeroine(GameMaster* hub) {
    engine::GameObject* o = hub ? hub->HeroineMenuBackObj.Get() : nullptr;
    return o ? o->GetComponent<HeroineMenuBackControll>() : nullptr;
}

// The weapon in the backdrop heroine's hand follows the current weapon.
void BackdropWeaponChange(GameMaster* hub) {
    if (HeroineMenuBackControll* heroine = BackdropHeroine(hub)) heroine->MenuBackPlayerWeaponDestroyChange();
}

// The backdrop heroine is made again in the current armour.
void BackdropArmorChange(GameMaster* hub) {
    if (EquipItemControll* registry = hub ? hub->equipItemControllScript.Get() : nullptr)
        registry->MenuBackPlayerArmorDestroyChangeOnly();
}

void BackdropGearChange(GameMaster* hub) {
    if (HeroineMenuBackControll* heroine = BackdropHeroine(hub)) heroine->GearEquipItemChange();
}

IconButton* PushedIcon(GameMaster* hub) {
    engine::GameObject* o = hub ? hub->pushButtonObj.Get() : nullptr;
    return o ? o->GetComponent<IconButton>() : nullptr;
}

void GearListRebuild(GameMaster* hub) {
    if (ItemListSelectMenu* list = hub ? hub->itemListSelectMenuScript.Get() : nullptr) list->GearEquipChangeButton();
}

}  // namespace

// --- Opening ------------------------------------------------------------------------------------------

void UIManeger::ItemMenuInit() { StartRoutine(ItemMenuInitWait()); }

engine::Routine UIManeger::ItemMenuInitWait() {
    // Tested again on each frame, because the save object itself can still be absent. The ways
    // back from the workshops start this right after SaveDataWrite, so the wait covers their write
    // too.
    while (!saveManegerScript || !saveManegerScript->saveDataCompleteFlag || !saveManegerScript->loadCompleteFlag)
        co_await engine::NextFrame();
    BackStageSelectMiniMapScaleOut();
    MenuOpen("ItemMenu", kItemMenuNumber, kWorkshopColour);
}

// --- Equipping ----------------------------------------------------------------------------------------

void UIManeger::ItemMenuEquipmentSwitchPush() {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (!hub || !save) return;
    IconButton* pushed = PushedIcon(hub);
    // Gear needs the item id from the pushed button, and it leaves the equip numbers and the hub's
    // equipped button untouched.
    if (hub->itemMainCategory == kGearCategory) {
        if (!pushed) return;
        save->gearItemEquipSet(pushed->itemID, hub->itemSubCategory);
        GearListRebuild(hub);
        BackdropGearChange(hub);
        return;
    }
    // The old mark goes off before the new one goes on. If the pushed button is the one already
    // equipped, this order leaves it marked; the other order would leave it unmarked.
    if (engine::GameObject* o = hub->equippedButtonObj.Get())
        if (IconButton* old = o->GetComponent<IconButton>()) old->EquippedCheckOFF();
    if (pushed) {
        pushed->EquippedCheckON();
        hub->equippedButtonObj = pushed->gameObject();
    }
    hub->equippedFlag = true;
    // Sub-category 0 is the weapon and any other value is armour. With setCounter at 4 and
    // sub-category 0, weaponEquipNumber becomes 4 and is stored under its key before the
    // parameters and the backdrop are refreshed.
    if (hub->itemSubCategory != 0) {
        save->armorEquipNumber = hub->setCounter;
        save->Store().Save("ArmorEquipNumber", save->armorEquipNumber);
        save->NowArmorParameterSet();
        BackdropArmorChange(hub);
    } else {
        save->weaponEquipNumber = hub->setCounter;
        save->Store().Save("WeaponEquipNumber", save->weaponEquipNumber);
        save->NowWeaponParameterSet();
        BackdropWeaponChange(hub);
    }
}

void UIManeger::ItemGearRemovedPush() {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (!hub || !save) return;
    if (IconButton* pushed = PushedIcon(hub)) pushed->EquippedCheckOFF();
    // An item id of -1 stands for no gear in this sub-category. The pushed icon matters only for
    // its mark, so gear comes off without one too.
    save->gearItemEquipSet(-1, hub->itemSubCategory);
    GearListRebuild(hub);
    BackdropGearChange(hub);
}

// --- The workshops --------------------------------------------------------------------------------------

void UIManeger::ItemMenuToWeaponChange() {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (!hub || !save) return;
    save->weaponEquipNumber = hub->setCounter;
    save->NowWeaponParameterSet();
    BackdropWeaponChange(hub);
}

void UIManeger::ItemMenuToWeaponworkshop() {
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    // Has to come before ItemMenuToWeaponChange, which overwrites the number. With weapon 3
    // equipped and 7 chosen, the backup holds 3 while the workshop opens with 7.
    weaponEquipNumberBak = save->weaponEquipNumber;
    ItemMenuToWeaponChange();
    PlayerLevelSelectInit();
}

void UIManeger::ItemMenuToArmorworkshop() {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (!hub || !save) return;
    armorEquipNumberBak = save->armorEquipNumber;
    save->armorEquipNumber = hub->setCounter;
    save->NowArmorParameterSet();
    BackdropArmorChange(hub);
    WorkshopArmorInit();
}

void UIManeger::WeaponworkshopToItemMenu() {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (!hub || !save) return;
    // setCounter has to take the number before the restore replaces it. With 7 in the workshop and
    // a backup of 3, setCounter becomes 7 and weaponEquipNumber goes back to 3.
    hub->setCounter = save->weaponEquipNumber;
    save->weaponEquipNumber = weaponEquipNumberBak;
    save->NowWeaponParameterSet();
    BackdropWeaponChange(hub);
    save->SaveDataWrite();
    StartRoutine(ItemMenuInitWait());
}

void UIManeger::ArmorworkshopToItemMenu() {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (!hub || !save) return;
    hub->setCounter = save->armorEquipNumber;
    save->armorEquipNumber = armorEquipNumberBak;
    save->NowArmorParameterSet();
    BackdropArmorChange(hub);
    // Written after the restore, so that the borrowed armour is not the equipped one when the save
    // is made.
    save->SaveDataWrite();
    StartRoutine(ItemMenuInitWait());
}

void UIManeger::ItemMenuToWeaponworkshopToHome() {
    if (SaveManeger* save = saveManegerScript.Get()) {
        save->weaponEquipNumber = weaponEquipNumberBak;
        save->NowWeaponParameterSet();
    }
    BackdropWeaponChange(gameMasterScript.Get());
    HomeMenuSaveInit();
}

void UIManeger::ItemMenuToArmorworkshopToHome() {
    if (SaveManeger* save = saveManegerScript.Get()) {
        save->armorEquipNumber = armorEquipNumberBak;
        save->NowArmorParameterSet();
    }
    // HomeMenuSaveInit refreshes only the weapon, so the armour has to be put right here.
    BackdropArmorChange(gameMasterScript.Get());
    HomeMenuSaveInit();
}

// --- Home ---------------------------------------------------------------------------------------------------

void UIManeger::HomeMenuSaveInit() {
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    BackdropWeaponChange(hub);
    if (save) save->SaveDataWrite();
    // No save object or no new award leads straight home. Past this point save is not null, which
    // the second write relies on.
    if (!save || save->NewAwardCheck() <= 0) {
        HomeMenuInit();
        return;
    }
    nowMenuNumber = kNewAwardMenuNumber;
    // With both numbers at 23, the back button looks up entry 23 and opens the home menu, wherever
    // the player came from.
    oldMenuNumber = kNewAwardMenuNumber;
    PoseBackdrop(kNewAwardMenuNumber);
    if (hub) hub->MainCameraBackGroundColorSet("#D0D0D0FF");
    CoverFade(0, 0.5f, 0.2f);
    if (AudioManeger* audio = audioManegerScript.Get()) audio->BGMPlayNoLoop("MVR1_Group_009_b");
    save->SaveDataWrite();
    MenuPartsRead("AchievementMenu");
    MenuPartsInit();
}

// --- Add-status performance menus ---------------------------------------------------------------------------

void UIManeger::ParformanceStart() {
    // Unlike MenuOpen, this sets neither menu number, so the back button's target is not moved
    // here.
    MenuPartsRead("AddStatusMaterialParformanceStartMenu");
    MenuPartsInit();
}

void UIManeger::ParformanceStartArmor() {
    MenuPartsRead("AddStatusMaterialParformanceStartMenuArmor");
    MenuPartsInit();
}
