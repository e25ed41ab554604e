#pragma once
// A pickup scattered by the arena's chest: the heroine's touch uses its item at
// once (no unit of stock is spent). It ignores every touch in its first second.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class SphereCollider;
}
class GameMaster;
class ItemManeger;

class DropItemsArenaTreasure : public engine::Component {
public:
    int itemID = 0;
    engine::Ref<engine::GameObject> parentName;
    std::string dropObj;
    engine::Ref<engine::GameObject> myNewDrop;
    engine::Ref<engine::SphereCollider> sphereCollider;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<ItemManeger> itemManegerScript;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine TouchOnRtn();
    bool used_ = false;
};
