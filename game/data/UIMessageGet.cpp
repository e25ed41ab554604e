/*
 * Looks up its managers once at start and writes one translated message into the widget of its own
 * object. The references come from the GameMaster component first and by object name second; with
 * both in hand, freeMessageNo picks the entry of the UI manager's list to translate. Start is the
 * one place that sets the text, so a later change to the list or the number does not reach it from
 * here.
 */
#include "game/data/UIMessageGet.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/data/HudWidgetLink.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(UIMessageGet) { r.Field("freeMessageNo", &UIMessageGet::freeMessageNo); }

void UIMessageGet::Start() {
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = gameMasterObj ? gameMasterObj->GetComponent<GameMaster>() : nullptr;
    if (GameMaster* hub = gameMasterScript.Get()) {
        uiManegerScript = hub->uiManegerScript;
        translattionManeger = hub->translattionManeger;
    } else {
        engine::Log::Error("UIMessageGet: no GameMaster on \"GameMaster\"");
    }
    // The hub finds its managers at its own start; a text made before that
    // finds them by name.
    if (!uiManegerScript)
        if (engine::GameObject* o = engine::Find("UIManeger")) uiManegerScript = o->GetComponent<UIManeger>();
    if (!translattionManeger)
        if (engine::GameObject* o = engine::Find("TranslattionManeger"))
            translattionManeger = o->GetComponent<TranslattionManeger>();

    UIManeger* ui = uiManegerScript.Get();
    TranslattionManeger* trans = translattionManeger.Get();
    if (!ui || !trans) {
        engine::Log::Error("UIMessageGet: no UI manager or translation manager; the text stays as it is");
        return;
    }
    // The bound is the list's present size: with four entries 0 to 3 pass and 4 warns. Negatives
    // must be caught here, since the cast to size_t below would turn -1 into a huge index.
    if (freeMessageNo < 0 || freeMessageNo >= static_cast<int>(ui->freeMessage.size())) {
        engine::Log::Warning("UIMessageGet \"", name(), "\": no free message ", freeMessageNo, " (there are ",
                             ui->freeMessage.size(), ")");
        return;
    }
    HudWidgetLink::SetText(gameObject(),
                           trans->TranslationMessageToLocal(ui->freeMessage[static_cast<std::size_t>(freeMessageNo)]));
}
