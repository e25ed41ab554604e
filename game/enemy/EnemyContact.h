#pragma once
// What an enemy's weapon or projectile touched. The game decides contacts by
// tags ("Player", "PlayerWeapon", "chip"), and leaves the rest to the physics
// layers; here every collider meets every other, so a contact whose tag says
// nothing is not one of them. A wall or floor piece of a stage chip carries
// no tag of its own: it counts as its nearest tagged ancestor.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

class EnemyContact {
public:
    static const std::string& Tag(const engine::Collider* other) {
        static const std::string none;
        if (!other) return none;
        for (const engine::Transform* t = other->transform(); t; t = t->Parent()) {
            const std::string& tag = t->gameObject()->tag();
            if (!tag.empty() && tag != "Untagged") return tag;
        }
        return none;
    }
    // The heroine's body, the only contact an enemy weapon may hurt.
    static bool IsHeroine(const engine::Collider* other) { return other && other->CompareTag("Player"); }
};
