#pragma once
// A room door, on the door object inside a door chip. At its first frame it takes
// its room from the chip root's `DoorParentChip`, registers for a door number, moves
// under the room (so it is hidden and shown with it) and applies its condition:
// open when the hub's door condition says so, otherwise closed and touchable. The
// room closes it for a battle and reopens it at the clear. `DoorInit` runs again
// whenever the door is switched on again.
//
// The motion is the animator's ("Anim/Door/AreaDoor": states "Base Layer.Open" and
// "Base Layer.Close", triggers "OpenTrigger" and "CloseTrigger"), whose states
// slide the leaf (DoorLeafMotion).
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Collider;
}

class AudioManeger;
class GameMaster;
class ItemManeger;
class TranslattionManeger;
class UIManeger;

class AreaDoorMainAdvance : public engine::Component {
public:
    static constexpr const char* kOpenState = "Base Layer.Open";
    static constexpr const char* kCloseState = "Base Layer.Close";

    engine::Ref<engine::Animator> m_Animator;
    int close_animHash = 0;
    int open_animHash = 0;
    engine::Ref<engine::GameObject> setAreaObj;
    engine::Ref<engine::GameObject> parent;
    // -1 until the room has given the door a number (or when the room was full).
    int doorNumber = -1;
    bool bootFlag = false;
    std::array<std::string, 5> messageValue;
    // The texts of the last key question.
    std::string DoorMessage1;
    std::string DoorMessage2;
    static constexpr const char* doorKeyMes0 = "ターゲット：閉ざされた扉";
    static constexpr const char* doorKeyMes1 = "要求アイテム：";
    static constexpr const char* doorKeyMes2 = "(所持数：";
    static constexpr const char* doorKeyMes3 = "アイテムで扉を開けますか？";
    static constexpr const char* doorKeyMes4 = "アイテムを持っていないので扉を開けられません。";
    // The state last asked for: the one the door is in or heading for.
    std::string doorStateName = kCloseState;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<engine::GameObject> mainCameraObj;

    void Start() override;
    void OnEnable() override;
    // Touched outside a battle while locked: the camera turns to the door and the
    // door dialog asks whether to use the key item its condition names.
    void OnTriggerEnter(engine::Collider* other) override;

    void AreaDoorOpen();
    void AreaDoorClose();
    void DoorInit();

    bool IsOpen() const { return doorStateName == kOpenState; }

private:
    void StateSet(bool open);
    std::string Translate(const char* jp);
};
