/*
 * Picks the header once, at start: empty header references are filled from the template's paths,
 * then the dungeon name on the hub decides which of the two is active.
 */
#include "game/flow/ResultBattlePrintBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(ResultBattlePrintBoard) {
    r.Field("headerObj0", &ResultBattlePrintBoard::headerObjPath0);
    r.Field("headerObj1", &ResultBattlePrintBoard::headerObjPath1);
}

void ResultBattlePrintBoard::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    const std::string* paths[] = {&headerObjPath0, &headerObjPath1};
    for (size_t i = 0; i < headerObj.size(); ++i) {
        // A reference that is set already wins over its path, and an empty path is skipped without
        // a warning.
        if (headerObj[i] || paths[i]->empty()) continue;
        if (engine::GameObject* o = engine::ObjectPath::Resolve(this, *paths[i])) headerObj[i] = o;
        else engine::Log::Warning("ResultBattlePrintBoard: no header \"", *paths[i], "\"");
    }
    const GameMaster* hub = gameMasterScript.Get();
    // Without a hub this is false, so the tower header shows.
    const bool arena = hub && hub->nowPLayDungeonName == GameMaster::kArenaDungeonName;
    if (engine::GameObject* tower = headerObj[0].Get()) tower->SetActive(!arena);
    if (engine::GameObject* arenaHeader = headerObj[1].Get()) arenaHeader->SetActive(arena);
}
