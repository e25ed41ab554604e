/*
 * Reads the hub's nearest enemy afresh each frame and moves its own object above it, so a change
 * of enemy shows on the next update.
 */
#include "game/menus/home/testNearObjectDisp.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(testNearObjectDisp) {}

void testNearObjectDisp::Start() {
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* o = gameMasterObj.Get()) gameMasterScript = o->GetComponent<GameMaster>();
}

void testNearObjectDisp::Update() {
    const GameMaster* hub = gameMasterScript.Get();
    const engine::GameObject* enemy = hub ? hub->NearEnemyObj.Get() : nullptr;
    if (!enemy) return;
    workV3 = enemy->transform()->Position();
    // An enemy at height 1 puts the marker at 3.5.
    workV3.y += kRaise;
    transform()->SetPosition(workV3);
}
