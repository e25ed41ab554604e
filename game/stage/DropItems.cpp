/*
 * Shows an item's preview model and runs its pickup, either at once or on touch. Start looks up
 * the managers, builds the model and then branches on getItemFlag: a taken drop goes straight into
 * Item3DGetOutRtn, an untaken one turns its touch volume on. OnTriggerEnter either stocks the item
 * and starts the same routine, or reports a full inventory and leaves the drop in place. The
 * routine ends by destroying the object, so it is the last step on both paths.
 */
#include "game/stage/DropItems.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/data/ItemManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AnimatedLoot.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/ui/GameMessageBackBoardManeger.h"

ENGINE_REGISTER(DropItems) {
    r.Field("itemID", &DropItems::itemID);
    r.Field("getItemFlag", &DropItems::getItemFlag);
    r.Method("Item3DGetOut", &DropItems::Item3DGetOut);
    r.Method("Item3DGetOutRtn", &DropItems::Item3DGetOutRtn);
    r.Method("AnimationRestart", &DropItems::AnimationRestart);
    r.Method("UpdateDDDD", &DropItems::UpdateDDDD);
}

void DropItems::Start() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (GameMaster* hub = gameMasterScript.Get()) itemManegerScript = hub->ItemManegerScript;
    // Falls back on a search by name when the hub is absent or holds no item manager.
    if (!itemManegerScript)
        if (engine::GameObject* o = engine::Find("ItemManeger")) itemManegerScript = o->GetComponent<ItemManeger>();
    // A holder set beforehand is kept; otherwise the model hangs under the "ItemHolder" child, or
    // under the drop itself when there is no such child.
    if (!parentName) {
        engine::Transform* holder = transform()->Find(kHolderName);
        parentName = holder ? holder->gameObject() : gameObject();
    }
    if (!sphereCollider) sphereCollider = gameObject()->GetComponent<engine::SphereCollider>();
    if (ItemManeger* items = itemManegerScript.Get()) dropObj = items->GetPreviewItemObject(itemID);
    if (!dropObj.empty()) {
        if (engine::GameObject* model =
                engine::Instantiate(dropObj, transform()->Position(), transform()->Rotation())) {
            // The local position, rotation and scale are set after parenting, so they count from
            // the holder: the model sits one unit above it.
            model->transform()->SetParent(parentName->transform(), false);
            model->transform()->SetLocalPosition({0, 1, 0});
            model->transform()->SetLocalRotation(engine::math::Identity());
            model->transform()->SetLocalScale({1, 1, 1});
            TakeLayer(model, parentName->layer());
            myNewDrop = model;
        }
    }
    if (getItemFlag) {
        StartRoutine(Item3DGetOutRtn());
        // Shuts the volume at once, since the routine does so after its one-second wait.
        TouchVolume(false);
    } else {
        TouchVolume(true);
    }
}

void DropItems::TakeLayer(engine::GameObject* model, int layer) {
    if (!model) return;
    model->SetLayer(layer);
    for (engine::Transform* child : model->transform()->Children()) TakeLayer(child->gameObject(), layer);
}

void DropItems::TouchVolume(bool on) {
    if (engine::SphereCollider* c = sphereCollider.Get()) c->SetEnabled(on);
}

void DropItems::OnTriggerEnter(engine::Collider*) {
    // After a pickup the volume stays on until the routine's first second is over; this flag keeps
    // a second touch from stocking the item again.
    if (getItemFlag) return;
    ItemManeger* items = itemManegerScript.Get();
    GameMaster* hub = gameMasterScript.Get();
    if (!items) return;
    // True means there is room for one more.
    if (items->MaxItemCapacityCheck(itemID, 1)) {
        getItemFlag = true;
        items->ItemStock(itemID, 1);
        engine::EventLog::Emit(engine::Log::Concat("item picked up: ", items->GetOriginalItemNameFromItemID(itemID)));
        StartRoutine(Item3DGetOutRtn());
        return;
    }
    // From here on there is no room: the item stays untaken and getItemFlag stays false, so a
    // later touch tries again.
    if (AudioManeger* audio = hub ? hub->audioManegerScript.Get() : nullptr)
        audio->EnemySEPlay("Error10", transform()->Position());
    if (GameMessageBackBoardManeger* board = hub ? hub->gameMessageBackBoardManeger.Get() : nullptr) {
        TranslattionManeger* t = hub->translattionManeger.Get();
        const std::string over = t ? t->TranslationMessageToLocal(capacityOverMessage) : capacityOverMessage;
        board->ErrorMessageBoardSet(items->GetItemNameFromItemID(itemID) + "\n" + over, 2.0f);
    }
    if (auto* loot = gameObject()->GetComponent<AnimatedLoot>()) loot->AnimationSpeedZero();
    // Swells to double size and back in 0.7 + 0.25 = 0.95 seconds, then restarts the loot
    // animation halted above. The callback holds a Ref and checks it, as the drop may be gone by
    // then.
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(transform(), 2.0f, 0.7f))
        .Append(engine::Tween::Scale(transform(), 1.0f, 0.25f))
        .AppendCallback([self = engine::Ref<DropItems>(this)] {
            if (DropItems* d = self.Get()) d->AnimationRestart();
        })
        .Link(gameObject());
}

void DropItems::AnimationRestart() {
    if (auto* loot = gameObject()->GetComponent<AnimatedLoot>()) loot->AnimationPlay();
}

void DropItems::UpdateDDDD() {
    ItemManeger* items = itemManegerScript.Get();
    // Turns the volume on for a drop still untaken once the item manager's flag is set; a taken
    // one is left alone.
    if (items && items->TreasureBoxItemGetFlag && !getItemFlag) TouchVolume(true);
}

engine::Routine DropItems::Item3DGetOutRtn() {
    co_await engine::Wait(1.0f);
    if (auto* loot = gameObject()->GetComponent<AnimatedLoot>()) loot->AnimationStop();
    TouchVolume(false);
    GameMaster* hub = gameMasterScript.Get();
    const engine::Vector3 p = transform()->Position();
    if (EffectManeger* fx = hub ? hub->effectManegerScript.Get() : nullptr)
        fx->EffectObjectSetNow("confetti_GetItem", p.x, p.y, p.z);
    if (AudioManeger* audio = hub ? hub->audioManegerScript.Get() : nullptr)
        audio->EnemySEPlay("Pickup&Clicks64 - Mono", p);
    // The steps add up to 0.25 + 1.5 + 0.2 = 1.95 seconds, just inside the 2 seconds before the
    // object is destroyed; lengthen one and the other must follow, or the shrink is cut off.
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(transform(), 2.0f, 0.25f))
        .AppendInterval(1.5f)
        .Append(engine::Tween::Scale(transform(), 0.0f, 0.2f))
        .Link(gameObject());
    engine::Destroy(gameObject(), 2.0f);
}
