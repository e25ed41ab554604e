/*
 * Switches the pause board once, at start, to its arena layout when the GameMaster names
 * "ArenaStage" as the current dungeon. References that are already set are kept and the others are
 * looked up by child name. Each part is optional: a missing child or service costs only its own
 * board or text.
 */
#include "game/flow/ArenaModeParaPause.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(ArenaModeParaPause) {}

namespace {
engine::GameObject* Child(engine::Transform* t, const char* name) {
    engine::Transform* c = t->Find(name);
    return c ? c->gameObject() : nullptr;
}
engine::Text* ChildText(engine::Transform* t, const char* name) {
    engine::GameObject* o = Child(t, name);
    return o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
}
}  // namespace

void ArenaModeParaPause::Start() {
    engine::GameObject* hubObj = engine::Find("GameMaster");
    GameMaster* hub = hubObj ? hubObj->GetComponent<GameMaster>() : nullptr;
    // Leaving before the lookups keeps the board untouched outside the arena, and also when no
    // GameMaster is found.
    if (!hub || hub->nowPLayDungeonName != "ArenaStage") return;
    if (!arenaBoardObj) arenaBoardObj = Child(transform(), "ArenaBoard");
    if (!dungeonBoardObj) dungeonBoardObj = Child(transform(), "DungeonBoard");
    if (!areaBattleName) areaBattleName = ChildText(transform(), "AreaBattleName");
    if (!areaBattleLevel) areaBattleLevel = ChildText(transform(), "AreaBattleLevel");
    if (engine::GameObject* o = arenaBoardObj.Get()) o->SetActive(true);
    if (engine::GameObject* o = dungeonBoardObj.Get()) o->SetActive(false);
    engine::GameObject* saveObj = engine::Find("SaveManeger");
    SaveManeger* save = saveObj ? saveObj->GetComponent<SaveManeger>() : nullptr;
    engine::GameObject* tObj = engine::Find("TranslattionManeger");
    TranslattionManeger* t = tObj ? tObj->GetComponent<TranslattionManeger>() : nullptr;
    const std::string name = save ? save->ArenaUniqueNameGet(hub->nowArenaStageNumber) : std::string();
    // Without a SaveManeger the name is an empty string; without a TranslattionManeger it is shown
    // as stored.
    if (engine::Text* text = areaBattleName.Get()) text->SetText(t ? t->TranslationMessageToLocal(name) : name);
    if (engine::Text* text = areaBattleLevel.Get()) text->SetText(std::to_string(hub->towerAreaLevel));
}
