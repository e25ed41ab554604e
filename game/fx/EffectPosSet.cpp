/*
 * Overwrites the local z at the start and in each update, leaving x and y alone.
 */
#include "game/fx/EffectPosSet.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(EffectPosSet) {}

void EffectPosSet::Start() {
    my = transform();
    Update();
}

void EffectPosSet::Update() {
    pos = transform()->LocalPosition();
    pos.z = 3;
    transform()->SetLocalPosition(pos);
}
