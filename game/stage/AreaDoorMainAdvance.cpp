/*
 * Ties a door to its room, keeps it open or locked by the room's condition and asks for the key
 * when it is touched. `Start` must find the room and get a number from it before `DoorInit` can
 * apply the condition; a door without either simply opens. The room's battle start and clear later
 * call `AreaDoorClose` and `AreaDoorOpen`, which both end in `StateSet`. There repeated requests
 * are dropped, so the sound goes with a real change of state.
 */
#include "game/stage/AreaDoorMainAdvance.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/StrCat.h"
#include "engine/resources/TextUtil.h"
#include "game/data/ItemManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/stage/DoorParentChip.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(AreaDoorMainAdvance) {
    r.Method("AreaDoorOpen", &AreaDoorMainAdvance::AreaDoorOpen);
    r.Method("AreaDoorClose", &AreaDoorMainAdvance::AreaDoorClose);
    r.Method("DoorInit", &AreaDoorMainAdvance::DoorInit);
}

void AreaDoorMainAdvance::Start() {
    m_Animator = gameObject()->GetComponent<engine::Animator>();
    // `StateSet` compares these hashes with the animator's current state, so they must be ready
    // before `DoorInit` runs at the end of `Start`.
    close_animHash = engine::Animator::StringToHash(kCloseState);
    open_animHash = engine::Animator::StringToHash(kOpenState);
    if (!m_Animator) engine::Log::Warning("AreaDoorMainAdvance: door \"", gameObject()->name(), "\" has no animator");
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (!gameMasterScript) engine::Log::Error("AreaDoorMainAdvance: no GameMaster on the object \"GameMaster\"");
    if (GameMaster* hub = gameMasterScript.Get()) {
        audioManegerScript = hub->audioManegerScript;
        uiManegerScript = hub->uiManegerScript;
        ItemManegerScript = hub->ItemManegerScript;
        translattionManeger = hub->translattionManeger;
        mainCameraObj = hub->mainCameraObj;
    }

    // Read before the door moves under its room, because after that the root is no longer the door
    // chip.
    engine::GameObject* root = transform()->Root()->gameObject();
    parent = root;
    if (auto* chip = root->GetComponent<DoorParentChip>()) setAreaObj = chip->areaObject;
    engine::GameObject* room = setAreaObj.Get();
    auto* block = room ? room->GetComponent<AreaBlockBaseMain>() : nullptr;
    // The number is the door's slot in the room's `doorList`, given in the order the doors start,
    // and it picks the door's flag in the hub's condition record.
    if (block) doorNumber = block->DoorObjectSet(gameObject());
    if (!block) engine::Log::Warning("AreaDoorMainAdvance: door \"", root->name(), "\" belongs to no room");
    // Under its room the door is hidden and shown together with it.
    if (block && doorNumber >= 0) transform()->SetParent(room->transform(), true);
    DoorInit();
    // Set last: an `OnEnable` that comes before this point does nothing, since the room and the
    // number may not be known yet.
    bootFlag = true;
}

void AreaDoorMainAdvance::OnEnable() {
    // Shown again after another room's battle: the condition may have changed.
    if (bootFlag) DoorInit();
}

// Needs `Start` to have looked for the room and number. It may run any number of times, as
// `StateSet` drops a request for the state the door already has.
void AreaDoorMainAdvance::DoorInit() {
    engine::GameObject* room = setAreaObj.Get();
    auto* block = room ? room->GetComponent<AreaBlockBaseMain>() : nullptr;
    if (!block || doorNumber < 0) {
        // No room can ever close or unlock this door, so it must not block the road.
        AreaDoorOpen();
        return;
    }
    // Asks the room, not the hub directly, so a room without a condition record leaves its doors
    // open.
    if (block->DoorConditionOpen(doorNumber)) {
        AreaDoorOpen();
        return;
    }
    AreaDoorClose();
    for (auto* box : gameObject()->GetComponents<engine::BoxCollider>()) box->SetEnabled(true);
}

std::string AreaDoorMainAdvance::Translate(const char* jp) { return ManegerLinks::Translate(translattionManeger, jp); }

void AreaDoorMainAdvance::OnTriggerEnter(engine::Collider* /*other*/) {
    GameMaster* hub = gameMasterScript.Get();
    engine::GameObject* room = setAreaObj.Get();
    // A door without a room or number has no condition to ask about, and during a battle the doors
    // stay shut whatever the heroine holds.
    if (!hub || !room || doorNumber < 0 || hub->battleFlag) return;
    engine::GameObject* cameraObj = mainCameraObj.Get();
    auto* follow = cameraObj ? cameraObj->GetComponent<ThirdPersonCamera>() : nullptr;
    if (follow && follow->viewFocusFlag) return;  // the camera already shows something else
    if (follow) follow->ObjectFocusViewSet(gameObject(), 0);
    const std::string condition = hub->DoorConditionStringGet(room->name(), doorNumber);
    // Kept untranslated, because the item search below goes by this name; only the text shown to
    // the player is translated.
    messageValue[0] = condition;
    ItemManeger* items = ItemManegerScript.Get();
    const int keyID = items ? items->GetItemIDfromitemName(condition) : -1;
    // Written before the key is counted, so it is -1 when the condition names no item.
    hub->itemPreviewNumberNow = keyID;
    // A condition naming no item of the sheet is a key nobody can hold.
    const int count = items && keyID >= 0 ? items->InventoryItemCheck(keyID) : 0;
    if (keyID < 0)
        engine::Log::Warning("AreaDoorMainAdvance: door ", doorNumber, " of \"", room->name(), "\" asks for \"",
                             engine::TextUtil::Escape(condition), "\", which is no item; it cannot be opened");
    // `doorKeyMes2` ends in an open bracket that is closed here: with 3 held, the last line reads
    // "(所持数：3)".
    DoorMessage1 = engine::StrCat(Translate(doorKeyMes0), "\n", Translate(doorKeyMes1),
                                  ManegerLinks::Translate(translattionManeger, condition), "\n", Translate(doorKeyMes2),
                                  std::to_string(count), ")\n");
    // Zero stands both for a known item that is not held and for a name that is no item, so both
    // get the refusal text.
    const bool noItem = count == 0;
    DoorMessage2 = Translate(noItem ? doorKeyMes4 : doorKeyMes3);
    if (UIManeger* ui = uiManegerScript.Get())
        ui->DoorMessageInit(room, gameObject(), DoorMessage1, DoorMessage2, noItem);
}

void AreaDoorMainAdvance::AreaDoorOpen() { StateSet(true); }

void AreaDoorMainAdvance::AreaDoorClose() { StateSet(false); }

// Records the wish first and then starts the move if one is needed. `IsOpen` therefore tells what
// was last asked for, even while the leaf is still sliding.
void AreaDoorMainAdvance::StateSet(bool open) {
    // Kept because the next line overwrites it; without an animator it is the one way to notice a
    // repeated request.
    const std::string before = doorStateName;
    doorStateName = open ? kOpenState : kCloseState;
    engine::Animator* animator = m_Animator.Get();
    if (animator) {
        const char* trigger = open ? "OpenTrigger" : "CloseTrigger";
        // The last request of a frame wins: a move asked for and not yet begun is called off.
        animator->ResetTrigger(open ? "CloseTrigger" : "OpenTrigger");
        // The reset above has to come first. If an open door is told to close and then to open
        // within one frame, the second call takes back "CloseTrigger", finds the door still in its
        // open state and returns, so the door never moves.
        if (animator->GetCurrentAnimatorStateInfo(0).fullPathHash == (open ? open_animHash : close_animHash)) return;
        if (animator->GetBool(trigger)) return;  // already on its way this frame
        animator->SetTrigger(trigger);
    } else if (before == doorStateName) {
        // `doorStateName` starts as closed, so without an animator a first request to close makes
        // no sound.
        return;
    }
    // Reached only when a move was newly asked for, which gives one sound for each move.
    if (AudioManeger* audio = audioManegerScript.Get())
        audio->EnemySEPlay("SlidingWoodenDoor1", transform()->Position());
}
