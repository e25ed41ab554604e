/*
 * Decides once, in Start, whether the button can be used. It begins with the normal label when the
 * item list has entries and turns to Refuse when the list is empty or the hub forbids recovery
 * items. Nothing here switches the button on again; a new check comes with a new copy of the
 * button.
 */
#include "game/ui/PauseMenuItemUse.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(PauseMenuItemUse) { r.Field("textMessage", &PauseMenuItemUse::textMessagePath); }

namespace {
const engine::Color kLabel{0.5f, 0.5f, 0.5f, 1};
const engine::Color kRefused{1, 0, 0, 1};
}  // namespace

// Both refusals end here: the button stops answering and its label gives the reason in red,
// untranslated if there is no translation manager.
void PauseMenuItemUse::Refuse(const std::string& jp) {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->SetInteractable(false);
    if (engine::Text* text = engine::ObjectPath::Lazy(this, textMessage, textMessagePath)) {
        TranslattionManeger* tr = translattionManeger.Get();
        text->SetText(tr ? tr->TranslationMessageToLocal(jp) : jp);
        text->SetColor(kRefused);
    }
}

void PauseMenuItemUse::Start() {
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = gameMasterObj ? gameMasterObj->GetComponent<GameMaster>() : nullptr;
    if (engine::GameObject* o = engine::Find("UIManeger")) uiManegerScript = o->GetComponent<UIManeger>();
    if (engine::GameObject* o = engine::Find("TranslattionManeger"))
        translattionManeger = o->GetComponent<TranslattionManeger>();
    if (engine::GameObject* o = engine::Find("ItemManeger")) ItemManegerScript = o->GetComponent<ItemManeger>();
    ItemManeger* items = ItemManegerScript.Get();
    // A missing item manager counts as holding no items.
    itemList =
        items ? items->GetItemListFromItemCategoryPeace(kRecoveryCategory, kRecoverySubCategory) : std::vector<int>{};
    if (!itemList.empty()) {
        if (engine::Text* text = engine::ObjectPath::Lazy(this, textMessage, textMessagePath)) {
            TranslattionManeger* tr = translattionManeger.Get();
            text->SetText(tr ? tr->TranslationMessageToLocalDouble("アイテム選択") : std::string("アイテム選択"));
            text->SetColor(kLabel);
        }
    } else {
        Refuse("アイテムがありません");
    }
    // This check comes last so that the rule wins over the item count: with an empty list and
    // recovery forbidden, the label first gets the no-item text and then this one. Without a hub
    // the rule is not applied.
    if (GameMaster* hub = gameMasterScript.Get(); hub && !hub->recoverItemUse) Refuse("アイテムを使えません。");
}
