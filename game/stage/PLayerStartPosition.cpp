/*
 * Caches the GameMaster at Start; PLayerPositionSet then moves the object it holds as the current
 * heroine onto this marker.
 */
#include "game/stage/PLayerStartPosition.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(PLayerStartPosition) {}

void PLayerStartPosition::Start() {
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* hub = gameMasterObj.Get()) gameMasterScript = hub->GetComponent<GameMaster>();
}

void PLayerStartPosition::PLayerPositionSet(float, float, float) {
    // Before Start, or without a GameMaster or a current heroine, the call changes nothing.
    GameMaster* hub = gameMasterScript.Get();
    if (engine::GameObject* heroine = hub ? hub->playerObjectNow.Get() : nullptr)
        heroine->transform()->SetPosition(transform()->Position());
}
