/*
 * Sets a door open or shut once at its start and turns a touch on it into a key question for the
 * UI. The root object's name and the door's number together pick both the condition flag and the
 * key item's name from the hub. `Start` stores the links, the state hash and the number that the
 * other methods rely on. Opening and closing just set an animator trigger and play the sound.
 */
#include "game/stage/AreaDoorMain.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "game/data/ItemManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(AreaDoorMain) {
    r.Method("AreaDoorOpen", &AreaDoorMain::AreaDoorOpen);
    r.Method("AreaDoorClose", &AreaDoorMain::AreaDoorClose);
}

namespace {

// Every `key` in `text` replaced by `value`, left to right; what was put in is not searched again.
std::string ReplaceEvery(std::string text, const std::string& key, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the key does not
    // loop. The key itself must not be empty, as an empty one is found at every position and the
    // loop would never end.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

}  // namespace

void AreaDoorMain::Start() {
    m_Animator = gameObject()->GetComponent<engine::Animator>();
    doorSound = gameObject()->GetComponent<engine::AudioSource>();
    close_animHash = engine::Animator::StringToHash(kCloseState);
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (!gameMasterScript) engine::Log::Error("AreaDoorMain: no GameMaster on the object \"GameMaster\"");
    if (GameMaster* hub = gameMasterScript.Get()) {
        uiManegerScript = hub->uiManegerScript;
        ItemManegerScript = hub->ItemManegerScript;
        mainCameraObj = hub->mainCameraObj;
    }
    // Has to be known before the condition is asked for below.
    doorNumber = UIManeger::GetDoorNuber(gameObject()->name());
    GameMaster* hub = gameMasterScript.Get();
    const std::string& room = transform()->Root()->gameObject()->name();
    // Without a hub the door counts as locked: it closes and its boxes are switched on.
    if (hub && hub->DoorConditionGet(room, doorNumber)) {
        AreaDoorOpen();
        return;
    }
    AreaDoorClose();
    for (auto* box : gameObject()->GetComponents<engine::BoxCollider>()) box->SetEnabled(true);
}

void AreaDoorMain::OnTriggerEnter(engine::Collider* /*other*/) {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    engine::GameObject* room = transform()->Root()->gameObject();
    engine::GameObject* cameraObj = mainCameraObj.Get();
    if (auto* follow = cameraObj ? cameraObj->GetComponent<ThirdPersonCamera>() : nullptr)
        follow->ObjectFocusViewSet(gameObject(), 0);
    const std::string condition = hub->DoorConditionStringGet(room->name(), doorNumber);
    ItemManeger* items = ItemManegerScript.Get();
    const int keyID = items ? items->GetItemIDfromitemName(condition) : -1;
    // Stored even when it is -1, so no item from an earlier question stays behind.
    hub->itemPreviewNumberNow = keyID;
    // A condition naming no item of the sheet is a key nobody can hold.
    const int count = items && keyID >= 0 ? items->InventoryItemCheck(keyID) : 0;
    const bool noItem = count == 0;
    if (!noItem) {
        DoorMessage = engine::StrCat(kKeyLine1, "\n", kKeyLine2, "\n", kKeyLine3);
        // "%1" occurs in two of the lines and both are filled: with the item "Key" and 2 held, the
        // second line reads "(所持品:Key/2個)".
        DoorMessage = ReplaceEvery(ReplaceEvery(DoorMessage, "%1", condition), "%2", std::to_string(count));
    } else {
        DoorMessage = engine::StrCat(ReplaceEvery(kNoKeyLine1, "%1", condition), "\n", kNoKeyLine2);
    }
    if (UIManeger* ui = uiManegerScript.Get())
        ui->DoorMessageInit(room, gameObject(), DoorMessage, DoorMessage, noItem);
}

// Makes no check of the present state, so each call plays the sound, unlike `AreaDoorClose`.
void AreaDoorMain::AreaDoorOpen() {
    if (engine::Animator* animator = m_Animator.Get()) animator->SetTrigger("OpenTrigger");
    PlaySound();
}

void AreaDoorMain::AreaDoorClose() {
    engine::Animator* animator = m_Animator.Get();
    // A door already resting in its closed state returns without a sound. Without an animator the
    // state cannot be told, and each call plays the sound.
    if (animator && animator->GetCurrentAnimatorStateInfo(0).fullPathHash == close_animHash) return;
    if (animator) animator->SetTrigger("CloseTrigger");
    PlaySound();
}

void AreaDoorMain::PlaySound() {
    if (engine::AudioSource* sound = doorSound.Get()) sound->Play();
}
