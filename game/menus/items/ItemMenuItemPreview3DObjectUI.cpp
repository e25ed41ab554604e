/*
 * Shows gear on a mannequin and passes other items to the inherited PreviewPlace. Start resolves
 * the mannequin's root, notes the armour worn and builds the mannequin. NewItem reuses that
 * mannequin while the armour ID is unchanged, otherwise replaces it, then dresses it and tweens it
 * into view; SameItem only corrects its height.
 */
#include "game/menus/items/ItemMenuItemPreview3DObjectUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ObjectPath.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/items/ItemMenuCommon.h"
#include "game/menus/items/ItemTurnY.h"
#include "game/ui/EquipItemControll.h"
#include "game/ui/HeroineMenuBackControll.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(ItemMenuItemPreview3DObjectUI) {
    r.Base<ItemPreview3DObjectUI>();
    r.Field("ItemGearMannequinRootbj", &ItemMenuItemPreview3DObjectUI::mannequinRootPath);
}

namespace {
constexpr int kGear = 8;
HeroineMenuBackControll* Dresser(engine::GameObject* mannequin) {
    if (!mannequin) return nullptr;
    HeroineMenuBackControll* d = mannequin->GetComponent<HeroineMenuBackControll>();
    return d ? d : mannequin->GetComponentInChildren<HeroineMenuBackControll>();
}
// Clamps to the four entries of the position and rotation arrays: -1 becomes 0, 7 becomes 3.
int SubIndex(int sub) { return sub < 0 ? 0 : sub > 3 ? 3 : sub; }
}  // namespace

void ItemMenuItemPreview3DObjectUI::Start() {
    oldItemPreviewNumberNow = -1;
    GameMaster* hub = ItemMenuCommon::Hub(gameMasterScript);
    if (!hub) return;
    // MannequinMake reads this reference directly and gives up when it is empty, so it must be
    // resolved first.
    engine::ObjectPath::Lazy(this, ItemGearMannequinRootbj, mannequinRootPath);
    if (SaveManeger* save = hub->saveManegerScript.Get()) nowArmorID = save->NowArmorIDGet();
    MannequinMake(*hub);
    if (ItemMenuCommon::Selected(hub->itemPreviewNumberNow)) PreviewPlace(*hub, hub->itemPreviewNumberNow);
}

void ItemMenuItemPreview3DObjectUI::MannequinMake(GameMaster& hub) {
    EquipItemControll* registry = hub.equipItemControllScript.Get();
    engine::GameObject* root = ItemGearMannequinRootbj.Get();
    if (!registry || !root) return;
    engine::GameObject* m = registry->ItemGearMannequin();
    if (!m) return;
    ItemGearMannequinObj = m;
    m->transform()->SetParent(root->transform(), false);
    m->transform()->SetLocalPosition({0, -3.62f, 0});
    m->transform()->SetLocalEulerAngles({0, 0, 0});
    m->transform()->SetLocalScale({3, 3, 3});
    if (HeroineMenuBackControll* d = Dresser(m)) d->GearEquipItemChange();
    m->SetActive(hub.itemMainCategory == kGear && ItemMenuCommon::Selected(hub.itemPreviewNumberNow));
}

// Sub-category 1 stands at -3.26, or at -2.76 with screenModeFlag set.
float ItemMenuItemPreview3DObjectUI::MannequinHeight(GameMaster& hub, int sub) const {
    const UIManeger* ui = hub.uiManegerScript.Get();
    const float raise = ui && ui->screenModeFlag ? kPortraitRaise : 0.0f;
    return ItemGearMannequinPos[static_cast<size_t>(SubIndex(sub))] + raise;
}

void ItemMenuItemPreview3DObjectUI::SameItem(GameMaster& hub) {
    if (hub.itemMainCategory != kGear) return;
    if (engine::GameObject* m = ItemGearMannequinObj.Get())
        engine::Tween::LocalMove(m->transform(), {0, MannequinHeight(hub, hub.itemSubCategory), 0}, kTweenTime);
}

void ItemMenuItemPreview3DObjectUI::NewItem(GameMaster& hub, int id) {
    if (hub.itemMainCategory != kGear) {
        if (engine::GameObject* m = ItemGearMannequinObj.Get()) m->SetActive(false);
        PreviewPlace(hub, id);
        return;
    }
    SaveManeger* save = hub.saveManegerScript.Get();
    // Without save data the remembered ID is used, so an existing mannequin is kept.
    const int armor = save ? save->NowArmorIDGet() : nowArmorID;
    if (armor == nowArmorID && ItemGearMannequinObj) {
        ItemGearMannequinObj->SetActive(true);
    } else {
        nowArmorID = armor;
        if (engine::GameObject* old = ItemGearMannequinObj.Get()) engine::Destroy(old);
        // MannequinMake can return before assigning a new mannequin; clearing the reference first
        // keeps the destroyed one from being used below.
        ItemGearMannequinObj = nullptr;
        MannequinMake(hub);
        if (engine::GameObject* m = ItemGearMannequinObj.Get()) m->SetActive(true);
    }
    engine::GameObject* m = ItemGearMannequinObj.Get();
    if (!m) return;
    const int sub = hub.itemSubCategory;
    // Dressing follows the reuse-or-rebuild choice, so it reaches the mannequin that is now shown.
    if (HeroineMenuBackControll* d = Dresser(m)) d->GearEquipItemChangeItemMenu(id, sub);
    engine::Tween::LocalMove(m->transform(), {0, MannequinHeight(hub, sub), 0}, kTweenTime);
    if (engine::GameObject* root = ItemGearMannequinRootbj.Get()) {
        // Height is tweened on the mannequin and rotation on its root, so the two do not compete.
        // Sub-categories 1 and 2 turn to 180 degrees, 0 and 3 to 0.
        engine::Tween::LocalRotate(root->transform(),
                                   {0, ItemGearMannequinRotation[static_cast<size_t>(SubIndex(sub))], 0}, kTweenTime);
        if (ItemTurnY* turn = root->GetComponent<ItemTurnY>()) turn->stopTime = kTurnPause;
    }
}
