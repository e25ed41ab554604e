#include "game/enemy/BossEnemyAtkMarker.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(BossEnemyAtkMarker) {
    r.Method("FollowParentFOn", &BossEnemyAtkMarker::FollowParentFOn);
    r.Method("FollowParentFOff", &BossEnemyAtkMarker::FollowParentFOff);
}

void BossEnemyAtkMarker::Update() {
    engine::GameObject* boss = parentObj.Get();
    // Left behind where an attack was aimed, a marker still belongs to its boss:
    // without it, it would lie on the floor for the rest of the play.
    if (!boss) {
        engine::Destroy(gameObject());
        return;
    }
    if (!followParentF) return;
    const engine::Vector3 p = boss->transform()->Position();
    workV3 = engine::Vector3{p.x, kHeight, p.z} + offsetPos;
    transform()->SetPosition(workV3);
    workV32 = transform()->LocalEulerAngles();
    workV32.y = engine::math::EulerAngles(boss->transform()->Rotation()).y;
    transform()->SetLocalEulerAngles(workV32);
}

void BossEnemyAtkMarker::FollowParentFOn() { followParentF = true; }

void BossEnemyAtkMarker::FollowParentFOff() { followParentF = false; }

void BossEnemyAtkMarker::OffsetposSet(float x, float y, float z) { offsetPos = {x, y, z}; }
