#pragma once
// A room door, on the door object inside a door chip. At its first frame it takes
// its room from the chip root's `DoorParentChip`, registers for a door number, moves
// under the room (so it is hidden and shown with it) and applies its condition:
// open when the hub's door condition says so, otherwise closed and touchable. The
// room closes it for a battle and reopens it at the clear. `DoorInit` runs again
// whenever the door is switched on again.
//
// The state names below stand for the animator's states, and a child named
// "DoorLeaf" (the solid leaf) is shown while closed.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AudioManeger;
class GameMaster;

class AreaDoorMainAdvance : public engine::Component {
public:
    static constexpr const char* kOpenState = "Base Layer.Open";
    static constexpr const char* kCloseState = "Base Layer.Close";

    engine::Ref<engine::GameObject> setAreaObj;
    engine::Ref<engine::GameObject> parent;
    // -1 until the room has given the door a number (or when the room was full).
    int doorNumber = -1;
    bool bootFlag = false;
    std::array<std::string, 5> messageValue;
    // The state the door is in or heading for.
    std::string doorStateName = kCloseState;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<AudioManeger> audioManegerScript;

    void Start() override;
    void OnEnable() override;

    void AreaDoorOpen();
    void AreaDoorClose();
    void DoorInit();

    bool IsOpen() const { return doorStateName == kOpenState; }

private:
    void StateSet(const char* state);
};
