/*
 * Waits for the hub's addStatusButtonFlag to become 1, then fills the target and material halves
 * from two indices on the black board and fades and scales the board in. Start caches the managers
 * and clears the flag, so only a request raised afterwards counts. The return button animates the
 * board away but keeps the object, so a later request can raise it again. The start button scales
 * the menu out and, after a short wait, loads the performance menu for weapons or armour.
 */
#include "game/menus/items/WorkshopSynthesisAddStatusCheckMenu.h"

#include "engine/core/TypeBuilder.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/fx/AudioManeger.h"
#include "game/menus/items/WorkshopPartTools.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(WorkshopSynthesisAddStatusCheckMenu) {
    using C = WorkshopSynthesisAddStatusCheckMenu;
    r.Field("ItemThumnail", &C::ItemThumnail);
    r.Field("targetItemNameText", &C::targetItemNameText);
    r.Field("targetItemLevel", &C::targetItemLevel);
    r.Field("targetItemLimitLevel", &C::targetItemLimitLevel);
    r.Field("targetItemAddStatusDescriptionText", &C::targetItemAddStatusDescriptionText);
    r.Field("materialThumnail", &C::materialThumnail);
    r.Field("materialItemNameText", &C::materialItemNameText);
    r.Field("materialItemLevel", &C::materialItemLevel);
    r.Field("materialItemLimitLevel", &C::materialItemLimitLevel);
    r.Field("materialItemAddStatusDescriptionText", &C::materialItemAddStatusDescriptionText);
    r.Field("ArmorFlag", &C::ArmorFlag);
    r.Method("ReturnButtonPush", &C::ReturnButtonPush);
    r.Method("AddStatusStartButtonPush", &C::AddStatusStartButtonPush);
}

void WorkshopSynthesisAddStatusCheckMenu::Start() {
    GameMaster* hub = workshop::Hub();
    gameMasterScript = hub;
    // Without a hub the references stay empty, and the later methods test them before use.
    if (!hub) return;
    translattionManegerScript = hub->translattionManeger;
    audioManegerScript = hub->audioManegerScript;
    ItemManegerScript = hub->ItemManegerScript;
    saveManegerScript = hub->saveManegerScript;
    levelManegerScript = hub->levelManegerScript;
    uiManegerScript = hub->uiManegerScript;
    equipOptionManegerScript = hub->EquipOptionManegerScript;
    gameMasterBaclCoardScript = hub->gameMasterBaclCoardScript;
    hub->detailButtonFlag = 0;
    // A leftover 1 would open the board at the first Update, with whatever indices the black board
    // then holds.
    hub->addStatusButtonFlag = 0;
}

void WorkshopSynthesisAddStatusCheckMenu::Update() {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub || hub->addStatusButtonFlag != 1) return;
    // The texts are written before the fade starts, so the board does not appear with the previous
    // pair.
    TextsFill();
    if (auto* g = gameObject()->GetComponent<engine::CanvasGroup>()) workshop::FadeGroup(g, 1, 0.3f);
    engine::Tween::Scale(transform(), engine::Vector3{1, 1, 1}, 0.3f);
    // Resetting the flag makes the opening a single event; left at 1, each Update would refill the
    // texts and start both animations again.
    hub->addStatusButtonFlag = 0;
}

void WorkshopSynthesisAddStatusCheckMenu::TextsFill() {
    SaveManeger* save = saveManegerScript.Get();
    ItemManeger* items = ItemManegerScript.Get();
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    EquipOptionManeger* options = equipOptionManegerScript.Get();
    // The option manager is not required here: without it only the add status descriptions are
    // skipped, and the rest is still filled.
    if (!save || !items || !board) return;
    // One lambda serves both halves. n is an index into the armour or weapon entries, depending on
    // ArmorFlag, and target picks which set of child paths receives the values.
    auto fill = [&](int n, bool target) {
        // This name is also the key that finds the item ID and through it the icon, so it is kept
        // apart from the name shown below.
        const std::string stored = ArmorFlag ? save->targetArmorNameOnlyGet(n) : save->targetWeaponNameOnlyGet(n);
        if (auto* img = workshop::ChildComponent<engine::Image>(*this, target ? ItemThumnail : materialThumnail))
            img->SetSprite(items->Item2dIconGet(items->GetItemIDfromitemName(stored)));
        std::string name = stored;
        // Only the armour material shows the name from targetArmorNameGet; the armour target and
        // both weapon halves show the stored name.
        if (ArmorFlag && !target) name = save->targetArmorNameGet(n);
        workshop::SetText(
            workshop::ChildComponent<engine::Text>(*this, target ? targetItemNameText : materialItemNameText), name);
        workshop::SetText(workshop::ChildComponent<engine::Text>(*this, target ? targetItemLevel : materialItemLevel),
                          ArmorFlag ? save->targetArmorLevelGet(n) : save->targetWeaponLevelGet(n));
        workshop::SetText(
            workshop::ChildComponent<engine::Text>(*this, target ? targetItemLimitLevel : materialItemLimitLevel),
            ArmorFlag ? save->targetArmorLimitLevelGet(n) : save->targetWeaponLimitLevelGet(n));
        if (options)
            workshop::SetText(
                workshop::ChildComponent<engine::Text>(*this, target ? targetItemAddStatusDescriptionText
                                                                     : materialItemAddStatusDescriptionText),
                ArmorFlag ? options->GetEquipArmorAddStatusTextGet(n) : options->GetEquipWeaponAddStatusTextGet(n));
    };
    // Both counters are read at this moment, so the black board must hold the chosen pair before
    // the flag is set to 1.
    fill(board->addStatusTargetItemSetCounter, true);
    fill(board->addStatusMaterialItemSetCounter, false);
}

// Nothing is destroyed and no flag is written: alpha and scale run to 0 in 0.3 s, and Update goes
// on polling for the next request.
void WorkshopSynthesisAddStatusCheckMenu::ReturnButtonPush() {
    if (auto* g = gameObject()->GetComponent<engine::CanvasGroup>()) workshop::FadeGroup(g, 0, 0.3f);
    engine::Tween::Scale(transform(), engine::Vector3{0, 0, 0}, 0.3f);
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay("Pickup&Clicks13 - Mono", engine::Vector3{});
}

void WorkshopSynthesisAddStatusCheckMenu::AddStatusStartButtonPush() {
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay("Pickup&Clicks13 - Mono", engine::Vector3{});
    UIManeger* ui = uiManegerScript.Get();
    // Without the UI manager the press ends after its sound, and no routine is started.
    if (!ui) return;
    ui->MenuButtonAllScaleOut("dummy");
    // The parts go 0.5 s after the scale-out, so this board is still there at 0.35 s.
    StartRoutine(StartPerformance());
}

engine::Routine WorkshopSynthesisAddStatusCheckMenu::StartPerformance() {
    co_await engine::Wait(0.35f);
    // The manager is fetched again after the wait instead of carrying a raw pointer across it.
    if (UIManeger* ui = uiManegerScript.Get()) {
        // ArmorFlag decides which menu is read, and the init call comes second because it takes no
        // name of its own.
        ui->MenuPartsRead(ArmorFlag ? "AddStatusMaterialParformanceStartMenuArmor"
                                    : "AddStatusMaterialParformanceStartMenu");
        ui->MenuPartsInit();
    }
}
