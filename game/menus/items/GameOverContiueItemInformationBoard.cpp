/*
 * Extends the treasure item board with a count: once the base class has drawn its part, the number
 * held of the previewed item is looked up and written to the text found through countPath.
 */
#include "game/menus/items/GameOverContiueItemInformationBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(GameOverContiueItemInformationBoard) {
    r.Base<TreasureBoxitemInformationBoard>();
    r.Field("itemCount", &GameOverContiueItemInformationBoard::countPath);
}

void GameOverContiueItemInformationBoard::Show() {
    TreasureBoxitemInformationBoard::Show();
    const GameMaster* hub = gameMasterScript.Get();
    ItemManeger* items = ItemManegerScript.Get();
    // With no hub or item data the count text keeps what it showed before.
    if (!hub || !items) return;
    if (engine::Text* t = engine::ObjectPath::Lazy(this, itemCount, countPath))
        t->SetText(std::to_string(items->GetItemCountFromItemID(hub->itemPreviewNumberNow)));
}
