#include "game/ui/PauseButtonReceved.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(PauseButtonReceved) {}

void PauseButtonReceved::Start() {
    engine::GameObject* hub = engine::Find("GameMaster");
    GameMaster* gm = hub ? hub->GetComponent<GameMaster>() : nullptr;
    if (!gm) {
        engine::Log::Error("PauseButtonReceved: no GameMaster on the object \"GameMaster\"");
        return;
    }
    gm->TopSettingButtonImageSet();
}
