/*
 * Shows an item's preview model and uses the item the moment an object tagged "Player" touches it.
 * Start finds the managers, switches the sphere collider off, builds the model and starts
 * TouchOnRtn, which switches the collider on again after a second. OnTriggerEnter then works once:
 * it uses the item, plays the sound and the effect, and lifts the pickup away before destroying
 * it.
 */
#include "game/stage/DropItemsArenaTreasure.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/stage/DropItems.h"

ENGINE_REGISTER(DropItemsArenaTreasure) { r.Field("itemID", &DropItemsArenaTreasure::itemID); }

void DropItemsArenaTreasure::Start() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (GameMaster* hub = gameMasterScript.Get()) itemManegerScript = hub->ItemManegerScript;
    if (!itemManegerScript)
        if (engine::GameObject* o = engine::Find("ItemManeger")) itemManegerScript = o->GetComponent<ItemManeger>();
    if (!parentName) {
        engine::Transform* holder = transform()->Find(DropItems::kHolderName);
        parentName = holder ? holder->gameObject() : gameObject();
    }
    if (!sphereCollider) sphereCollider = gameObject()->GetComponent<engine::SphereCollider>();
    // Must be off before TouchOnRtn starts waiting, or the pickup could be used as soon as it
    // appears.
    if (engine::SphereCollider* c = sphereCollider.Get()) c->SetEnabled(false);
    if (ItemManeger* items = itemManegerScript.Get()) dropObj = items->GetPreviewItemObject(itemID);
    if (!dropObj.empty()) {
        // Created directly under the holder, so the local values below place it 0.9 above that
        // object.
        if (engine::GameObject* model = engine::Instantiate(dropObj, parentName->transform())) {
            model->transform()->SetLocalPosition({0, 0.9f, 0});
            model->transform()->SetLocalRotation(engine::math::Identity());
            model->transform()->SetLocalScale({1, 1, 1});
            DropItems::TakeLayer(model, parentName->layer());
            myNewDrop = model;
        }
    }
    StartRoutine(TouchOnRtn());
}

engine::Routine DropItemsArenaTreasure::TouchOnRtn() {
    co_await engine::Wait(1.0f);
    if (engine::SphereCollider* c = sphereCollider.Get()) c->SetEnabled(true);
}

void DropItemsArenaTreasure::OnTriggerEnter(engine::Collider* other) {
    // Colliders without the tag return before used_ is set, so they do not spend the pickup.
    if (used_ || !other || !other->gameObject()->CompareTag("Player")) return;
    // Touched again while rising away: the item was used already.
    used_ = true;
    if (ItemManeger* items = itemManegerScript.Get()) {
        items->ItemUseCallMethod(itemID);
        engine::EventLog::Emit(engine::Log::Concat("arena item used: ", items->GetOriginalItemNameFromItemID(itemID)));
    }
    GameMaster* hub = gameMasterScript.Get();
    if (AudioManeger* audio = hub ? hub->audioManegerScript.Get() : nullptr)
        audio->EnemySEPlay("PowerUp07", transform()->Position());
    engine::GameObject* heroine = hub ? hub->playerObjectNow.Get() : nullptr;
    // The effect appears where the heroine stands, not at the pickup, and has its own 1.5-second
    // life, so it outlasts the pickup's 0.3.
    if (hub && hub->heailngRitualObj && heroine)
        if (engine::GameObject* ritual =
                engine::Instantiate(*hub->heailngRitualObj, heroine->transform()->Position(), engine::math::Identity()))
            engine::Destroy(ritual, 1.5f);
    engine::Vector3 up = transform()->Position();
    // An absolute height, not a rise: a pickup at y 0.2 ends at 1.5, not 1.7.
    up.y = 1.5f;
    engine::Tween::Move(transform(), up, 0.3f);
    // Matches the length of the move, so the object goes as the rise ends.
    engine::Destroy(gameObject(), 0.3f);
}
