/*
 * Steps along the object's current forward axis by speed times frame time, so turning the object
 * bends its path.
 */
#include "game/fx/ObjMoveFront.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(ObjMoveFront) { r.Field("MoveSpeed", &ObjMoveFront::MoveSpeed); }

void ObjMoveFront::Update() {
    transform()->SetPosition(transform()->Position() +
                             transform()->Forward() * (MoveSpeed * engine::Time::DeltaTime()));
}
