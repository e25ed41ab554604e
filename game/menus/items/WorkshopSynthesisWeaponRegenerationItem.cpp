/*
 * Presents one crystal type with its translated name, icon, held count and the count needed for
 * the current weapon's grade. Start caches the managers and calls SetMessage, which fills the
 * whole row, while Update rewrites only the held count. The needed count therefore follows a
 * change of work weapon only when SetMessage is called again.
 */
#include "game/menus/items/WorkshopSynthesisWeaponRegenerationItem.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/ItemManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/menus/items/WorkshopPartTools.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(WorkshopSynthesisWeaponRegenerationItem) {
    using C = WorkshopSynthesisWeaponRegenerationItem;
    r.Field("itemID", &C::itemID);
    r.Field("RegenerationItemNameText", &C::RegenerationItemNameText);
    r.Field("RegenerationItemCountText", &C::RegenerationItemCountText);
    r.Field("WCrystalItemNeedCountText", &C::WCrystalItemNeedCountText);
    r.Field("RegenerationItemImage", &C::RegenerationItemImage);
    r.Method("SetMessage", &C::SetMessage);
}

void WorkshopSynthesisWeaponRegenerationItem::Start() {
    if (GameMaster* hub = workshop::Hub()) {
        gameMasterScript = hub;
        ItemManegerScript = hub->ItemManegerScript;
        saveManegerScript = hub->saveManegerScript;
    }
    // Comes after the references are set, because SetMessage writes nothing when the item or save
    // manager is missing.
    SetMessage();
}

void WorkshopSynthesisWeaponRegenerationItem::SetMessage() {
    ItemManeger* items = ItemManegerScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (!items || !save) return;
    // The crystal's step is the distance of its ID from the base weapon crystal's ID, so the
    // crystal items must have consecutive IDs. With a base ID of 100, itemID 102 gives step 2.
    const int g = itemID - items->GetItemIDfromitemName(UIManeger::kWeaponCrystalName);
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, RegenerationItemNameText),
                      ManegerLinks::Translate(translattionManeger, items->GetItemNameFromItemID(itemID)));
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, RegenerationItemCountText),
                      engine::Log::Concat(items->GetItemCountFromItemID(itemID)));
    // The need depends on two grades: that of the work weapon and the step of this crystal.
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, WCrystalItemNeedCountText),
                      engine::Log::Concat(items->needWeaponCrystalGet(save->NowWeaponGradeGet(), g)));
    // The icon is chosen by the step, not by the full item ID.
    if (auto* image = workshop::ChildComponent<engine::Image>(*this, RegenerationItemImage))
        image->SetSprite(items->WeaponCrystalThumnailGet(g));
}

void WorkshopSynthesisWeaponRegenerationItem::Update() {
    // The stock is read anew each time, so crystals gained or spent while the screen is open show
    // without another SetMessage.
    if (ItemManeger* items = ItemManegerScript.Get())
        workshop::SetText(workshop::ChildComponent<engine::Text>(*this, RegenerationItemCountText),
                          engine::Log::Concat(items->GetItemCountFromItemID(itemID)));
}
