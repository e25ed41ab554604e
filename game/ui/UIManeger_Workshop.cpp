// The equipment detail codes that the item and workshop screens' buttons post,
// and the openers of the equipment level-up menu and of the two workshops.
#include "engine/core/TypeBuilder.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/menus/items/EquipLevelSteps.h"
#include "game/ui/UIManeger.h"

// Buttons reach these methods by name. The detail methods leave a code in the hub's
// detailButtonFlag and play a click, while the openers pass a script and a menu number to
// WorkshopMenuOpen. The level-up opener does both jobs: it waits for the save state, sets the code
// from the item sub-category and then opens its menu.
ENGINE_REGISTER(UIManeger) {
    r.Method("DetailMenuFlagSet", &UIManeger::DetailMenuFlagSet);
    r.Method("DetailMenuFlagSetArmor", &UIManeger::DetailMenuFlagSetArmor);
    r.Method("DetailMenuFlagSetWeaponRegeneration", &UIManeger::DetailMenuFlagSetWeaponRegeneration);
    r.Method("DetailMenuFlagSetWeaponAddAtatus", &UIManeger::DetailMenuFlagSetWeaponAddAtatus);
    r.Method("DetailMenuFlagSetWeaponAddAtatusMaterial", &UIManeger::DetailMenuFlagSetWeaponAddAtatusMaterial);
    r.Method("DetailMenuFlagSetArmorRegeneration", &UIManeger::DetailMenuFlagSetArmorRegeneration);
    r.Method("DetailMenuFlagSetArmorAddAtatus", &UIManeger::DetailMenuFlagSetArmorAddAtatus);
    r.Method("DetailMenuFlagSetArmorAddAtatusMaterial", &UIManeger::DetailMenuFlagSetArmorAddAtatusMaterial);
    r.Method("REItemMenuLevelUp", &UIManeger::REItemMenuLevelUp);
    r.Method("REItemMenuLevelUpWait", &UIManeger::REItemMenuLevelUpWait);
    r.Method("REItemMenuLevelUpReset", &UIManeger::REItemMenuLevelUpReset);
    r.Method("PlayerLevelSelectInit", &UIManeger::PlayerLevelSelectInit);
    r.Method("WorkshopArmorInit", &UIManeger::WorkshopArmorInit);
}

namespace {
constexpr const char* kWorkshopColour = "#A9B670FF";
constexpr int kWeaponWorkshop = 5;
constexpr int kArmorWorkshop = 10;
constexpr int kLevelUpMenu = 26;
}  // namespace

// --- Detail codes ---------------------------------------------------------------------------------------

void UIManeger::DetailCodePost(int code) {
    // The code stays in the hub until another one replaces it. The two checks are independent, so
    // the click still plays when there is no hub.
    if (GameMaster* hub = gameMasterScript.Get()) hub->detailButtonFlag = code;
    if (AudioManeger* audio = audioManegerScript.Get())
        audio->EnemySEPlay(EquipLevelSteps::kClickSound, engine::Vector3{0, 0, 0});
}

// Codes 1 and 2 are also written directly by REItemMenuLevelUpWait, so the numbers must be kept
// the same in both places.
void UIManeger::DetailMenuFlagSet() { DetailCodePost(1); }
void UIManeger::DetailMenuFlagSetArmor() { DetailCodePost(2); }
void UIManeger::DetailMenuFlagSetWeaponRegeneration() { DetailCodePost(3); }
void UIManeger::DetailMenuFlagSetWeaponAddAtatus() { DetailCodePost(4); }
void UIManeger::DetailMenuFlagSetWeaponAddAtatusMaterial() { DetailCodePost(5); }
void UIManeger::DetailMenuFlagSetArmorRegeneration() { DetailCodePost(6); }
void UIManeger::DetailMenuFlagSetArmorAddAtatus() { DetailCodePost(7); }
void UIManeger::DetailMenuFlagSetArmorAddAtatusMaterial() { DetailCodePost(8); }

// --- Openers -------------------------------------------------------------------------------------------------

void UIManeger::WorkshopMenuOpen(const char* script, int menuNumber) {
    // The stage mini map is scaled out before the new menu opens; going through this helper gives
    // all three openers that step and the same colour.
    BackStageSelectMiniMapScaleOut();
    MenuOpen(script, menuNumber, kWorkshopColour);
}

// Returns at once; the menu opens later, when the routine's wait is over.
void UIManeger::REItemMenuLevelUp() { StartRoutine(REItemMenuLevelUpWait()); }

// Checks the reference and both flags afresh each frame and has no time limit, so the menu does
// not open until all three hold.
engine::Routine UIManeger::REItemMenuLevelUpWait() {
    while (!saveManegerScript || !saveManegerScript->saveDataCompleteFlag || !saveManegerScript->loadCompleteFlag)
        co_await engine::NextFrame();
    if (GameMaster* hub = gameMasterScript.Get()) {
        // Sub-category 0 gives code 1 and 1 gives code 2; any other value keeps the code posted
        // last. The flag is set before the menu opens, and directly, so no click is played.
        if (hub->itemSubCategory == 0) hub->detailButtonFlag = 1;
        else if (hub->itemSubCategory == 1) hub->detailButtonFlag = 2;
    }
    WorkshopMenuOpen("REItemMenuLevelUP", kLevelUpMenu);
}

void UIManeger::REItemMenuLevelUpReset() {}

// Differs from WorkshopArmorInit only in its script and menu number.
void UIManeger::PlayerLevelSelectInit() { WorkshopMenuOpen("SettingLevelSelectMenu", kWeaponWorkshop); }

void UIManeger::WorkshopArmorInit() { WorkshopMenuOpen("WorkshopArmorMenu", kArmorWorkshop); }
