#pragma once
// One dropped item of a treasure box or a reward box, showing the item's preview
// model. A drop already taken only plays its collect animation; an untaken one
// (no room in the inventory when it fell) waits on the floor until something
// touches it while there is room.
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

class DropItems : public engine::Component {
public:
    // The child of the drop's template that holds the preview model.
    static constexpr const char* kHolderName = "ItemHolder";

    int itemID = 0;
    bool getItemFlag = false;
    engine::Ref<engine::GameObject> parentName;
    engine::Ref<engine::GameObject> myNewDrop;
    std::string dropObj;
    engine::Ref<engine::SphereCollider> sphereCollider;
    std::string capacityOverMessage = "最大所持数を超えたので入手できません。";
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<ItemManeger> itemManegerScript;

    // Puts `model` and everything under it on `layer`. The preview models are made
    // for the menus' 3D camera; a drop moves its model onto the layer of the object
    // that holds it, so the camera that sees the drop sees the model too.
    static void TakeLayer(engine::GameObject* model, int layer);

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void Item3DGetOut() { StartRoutine(Item3DGetOutRtn()); }
    engine::Routine Item3DGetOutRtn();
    void AnimationRestart();
    void UpdateDDDD();

private:
    void TouchVolume(bool on);
};
