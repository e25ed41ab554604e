/*
 * Fetches the boss name from the hub at start and writes it to the text on the same object.
 */
#include "game/ui/BossNameText.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(BossNameText) {}

void BossNameText::Start() {
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = gameMasterObj ? gameMasterObj->GetComponent<GameMaster>() : nullptr;
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    translattionManeger = hub->translattionManeger;
    TranslattionManeger* tr = translattionManeger.Get();
    // Without a translation manager the name is shown untranslated; without a hub this is never
    // reached and the text keeps its content.
    if (auto* text = gameObject()->GetComponent<engine::Text>())
        text->SetText(tr ? tr->TranslationMessageToLocal(hub->nowBossName) : hub->nowBossName);
}
