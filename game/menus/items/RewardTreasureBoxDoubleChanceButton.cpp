/*
 * Hides the button by scaling it to zero while the blackboard's double-up flag is set. Start
 * handles a flag that is already up, and Update catches one raised later, using pushFlag to act
 * only once.
 */
#include "game/menus/items/RewardTreasureBoxDoubleChanceButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/flow/BlackBoard.h"

ENGINE_REGISTER(RewardTreasureBoxDoubleChanceButton) {}

void RewardTreasureBoxDoubleChanceButton::Awake() { pushFlag = false; }

void RewardTreasureBoxDoubleChanceButton::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    // A missing blackboard counts as not doubled, so the button shows at full size.
    const float s = board && board->rewardTreasureBoxDoubleUpFlag ? 0.0f : 1.0f;
    transform()->SetLocalScale({s, s, s});
}

void RewardTreasureBoxDoubleChanceButton::Update() {
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!board || !board->rewardTreasureBoxDoubleUpFlag || pushFlag) return;
    // Also reached when Start has already hidden the button, because Start leaves it interactable.
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->SetInteractable(false);
    pushFlag = true;
    transform()->SetLocalScale({0, 0, 0});
}
