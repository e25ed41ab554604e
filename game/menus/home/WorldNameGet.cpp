/*
 * Looks up the hub and the save manager by object name at start and writes the name of the hub's
 * play world into the text on its own object. If any of the three is missing the label keeps its
 * old text.
 */
#include "game/menus/home/WorldNameGet.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(WorldNameGet) {}

void WorldNameGet::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    SaveManeger* save = saveManegerScript.Get();
    const GameMaster* hub = gameMasterScript.Get();
    if (auto* text = gameObject()->GetComponent<engine::Text>(); text && save && hub)
        text->SetText(save->worldNameGet(hub->playWorldNumber));
}
