/*
 * Start writes the game master's towerAreaLevel into the text on its own object, once: a later
 * change does not reach the label, and without a master the text stays as it was.
 */
#include "game/menus/home/TowerLevelGet.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(TowerLevelGet) {}

void TowerLevelGet::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    GameMaster* hub = gameMasterScript.Get();
    auto* text = gameObject()->GetComponent<engine::Text>();
    if (hub && text) text->SetText(std::to_string(hub->towerAreaLevel));
}
