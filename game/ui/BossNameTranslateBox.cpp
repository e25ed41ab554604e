/*
 * Writes the hub's boss name to the text on its own object at start, after taking over the hub's
 * references to the translation and UI managers.
 */
#include "game/ui/BossNameTranslateBox.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(BossNameTranslateBox) {}

void BossNameTranslateBox::Start() {
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = gameMasterObj ? gameMasterObj->GetComponent<GameMaster>() : nullptr;
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    translattionManeger = hub->translattionManeger;
    uiManegerScript = hub->uiManegerScript;
    TranslattionManeger* tr = translattionManeger.Get();
    // The untranslated name is the fallback when there is no translation manager.
    if (auto* text = gameObject()->GetComponent<engine::Text>())
        text->SetText(tr ? tr->TranslationMessageToLocal(hub->nowBossName) : hub->nowBossName);
}
