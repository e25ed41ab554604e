/*
 * Translates one text a single time, in Start: it finds the TranslattionManeger, picks a source
 * string, looks it up and writes the result into its own object. Nothing here repeats the lookup,
 * so a later change of language does not by itself update the text.
 */
#include "game/data/TextBoxToTranslation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/data/HudWidgetLink.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(TextBoxToTranslation) {
    r.Field("transOriginalMessage", &TextBoxToTranslation::transOriginalMessage);
    r.Field("transMessage", &TextBoxToTranslation::transMessageObjectName);
    r.Field("JPtransSwitch", &TextBoxToTranslation::JPtransSwitch);
}

void TextBoxToTranslation::Start() {
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = gameMasterObj ? gameMasterObj->GetComponent<GameMaster>() : nullptr;
    engine::GameObject* uiObj = engine::Find("UIManeger");
    uiManegerScript = uiObj ? uiObj->GetComponent<UIManeger>() : nullptr;
    engine::GameObject* transObj = engine::Find("TranslattionManeger");
    translattionManeger = transObj ? transObj->GetComponent<TranslattionManeger>() : nullptr;
    TranslattionManeger* trans = translattionManeger.Get();
    if (!trans) {
        engine::Log::Error("TextBoxToTranslation: no TranslattionManeger on \"TranslattionManeger\"");
        return;
    }
    // A reference that is already set wins over the name from the layout. If it is still null
    // afterwards, transOriginalMessage is the source.
    if (!transMessage && !transMessageObjectName.empty())
        transMessage = HudWidgetLink::ResolveText(*this, transMessageObjectName);

    std::string shown;
    // Text taken from another object uses the Double lookup whatever JPtransSwitch says, so with
    // country 0 it yields the JP column.
    if (engine::GameObject* source = transMessage.Get())
        shown = trans->TranslationMessageToLocalDouble(HudWidgetLink::GetText(source));
    else if (JPtransSwitch) shown = trans->TranslationMessageToLocalDouble(transOriginalMessage);
    else shown = trans->TranslationMessageToLocal(transOriginalMessage);
    HudWidgetLink::SetText(gameObject(), shown);
}
