#pragma once
// What every enemy kind does to its body when it falls: no gravity, no
// contacts, no motion, so the death animation plays where it fell.
#include "engine/physics/Rigidbody.h"

class EnemyBody {
public:
    static void Still(engine::Rigidbody* body) {
        if (!body) return;
        body->useGravity = false;
        body->detectCollisions = false;
        body->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
};
