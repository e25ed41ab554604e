/*
 * Copies the hit counters and the attribute name from the hub's board to two texts every frame. It
 * keeps no progress of its own, and without the board the texts stay as they were.
 */
#include "game/ui/TutorialAttributeCounter.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/StrCat.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(TutorialAttributeCounter) {
    // These names fill the path strings, not the Refs that share them.
    r.Field("counterText", &TutorialAttributeCounter::counterTextPath);
    r.Field("attributgeNameText", &TutorialAttributeCounter::attributgeNameTextPath);
}

void TutorialAttributeCounter::Start() {
    engine::GameObject* hub = engine::Find("GameMaster");
    gameMasterScript = hub ? hub->GetComponent<GameMaster>() : nullptr;
    gameMasterBaclCoardScript = hub ? hub->GetComponent<BlackBoard>() : nullptr;
}

void TutorialAttributeCounter::Update() {
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!board) return;
    // Three hits of four give "3/4"; a count beyond the target is shown as it is, such as "5/4".
    countText = engine::StrCat(std::to_string(board->tutorialAttibuteNowCounter), "/",
                               std::to_string(board->tutorialAttibuteTargetCounter));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, counterText, counterTextPath)) t->SetText(countText);
    if (engine::Text* t = engine::ObjectPath::Lazy(this, attributgeNameText, attributgeNameTextPath))
        t->SetText(board->attributgeNameText);
}
