/*
 * Shows the chosen and allowed box counts by copying both from the blackboard into two texts.
 * Start finds the managers, and Update rewrites the texts each frame, so code that changes a count
 * need not notify this display.
 */
#include "game/menus/items/RewardTreasureBoxNumberImage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/ui/SystemMessageManeger.h"

ENGINE_REGISTER(RewardTreasureBoxNumberImage) {
    // The template supplies paths, not widgets; Update passes each path with its reference to
    // ObjectPath::Lazy to get the text.
    r.Field("nowNumber", &RewardTreasureBoxNumberImage::nowNumberPath);
    r.Field("totalNumber", &RewardTreasureBoxNumberImage::totalNumberPath);
}

void RewardTreasureBoxNumberImage::Start() {
    if (engine::GameObject* o = engine::Find("UIManeger"))
        SystemMessageManegerScript = o->GetComponent<SystemMessageManeger>();
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
        if (auto* hub = o->GetComponent<GameMaster>()) {
            saveManegerScript = hub->saveManegerScript;
            StageResultManegerScript = hub->StageResultManegerScript;
        }
    }
}

// Without a blackboard the texts keep what they last showed. The two are handled separately, so a
// missing one does not stop the other.
void RewardTreasureBoxNumberImage::Update() {
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!board) return;
    if (engine::Text* t = engine::ObjectPath::Lazy(this, nowNumber, nowNumberPath))
        t->SetText(std::to_string(board->rewardTreasureBoxSelectCount));
    if (engine::Text* t = engine::ObjectPath::Lazy(this, totalNumber, totalNumberPath))
        t->SetText(std::to_string(board->rewardTreasureBoxMaxCount));
}
