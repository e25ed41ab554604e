#pragma once
// One room of a tower floor, named "b" + its room number by the stage builder,
// which places it at the room's centre and sizes its five trigger boxes over the
// room's floor. The first collider to enter starts the room's battle: the doors
// close, the navigation grid is fitted to the room, the rest of the stage is
// hidden and the hub runs the room's section of the wave script. At the section's
// end word the hub calls `AreaBattleClear`: the battle is scored, the room clear
// recorded, the doors reopen as their conditions allow. A room fights once per
// build of its floor.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

class AudioManeger;
class BlackBoard;
class GameMaster;
class MiniMapManeger;
class NavigationGridManeger;
class SaveManeger;
class StageMapCullingManeger;
class StageResultManeger;
class TapControll;
class UIManeger;
class controller;

class AreaBlockBaseMain : public engine::Component {
public:
    static constexpr int kDoorSlotCount = 4;
    using ObjectRef = engine::Ref<engine::GameObject>;

    // Door objects by door number, in the order the doors started.
    std::array<ObjectRef, kDoorSlotCount> doorList;
    int setDoorNum = 0;
    float roomSizeX = 0;  // world units, east
    float roomSizeY = 0;  // world units, south
    float ChipBaseSize = 0;
    int roomNumber = 0;
    int roomSizeXnaviG = 0;  // chip-grid cells
    int roomSizeYnaviG = 0;
    int roomPosXnaviG = 0;  // top-left chip-grid cell
    int roomPosYnaviG = 0;
    std::string areaObjName;
    std::string textWork;

    // --- References ---------------------------------------------------------
    ObjectRef gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<NavigationGridManeger> navigationGridManeger;
    engine::Ref<StageMapCullingManeger> stageMapCullingManeger;
    engine::Ref<StageResultManeger> stageResultManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<controller> playerControllerScript;
    ObjectRef playerObject;
    engine::Ref<TapControll> tapControllScript;
    engine::Ref<MiniMapManeger> miniMapManeger;

    void Start() override;
    // Any collider entering one of the room's boxes starts the battle; the boxes
    // are switched off at once, so it happens only once.
    void OnTriggerEnter(engine::Collider* other) override;

    // Files a door under the next free number and returns it; a fifth door has no
    // slot and gets -1 (logged), so it never stands in for another door's condition.
    int DoorObjectSet(engine::GameObject* door);
    void AreaBattleClear();
    // The common end of a clear.
    void AreaBattleClearParfectWaitRtn();
    // Opens every door whose condition allows it; the others become touchable.
    void AreaDoorInit();
    void TriggerAreaOFF();
    void TriggerAreaON();
    // Records the room-clear key without the area and tower checks.
    void BossRoomClear();

    // dungeon + area + room name, the key of the room's clear record.
    std::string RoomClearKey();
    // Whether the hub's wave script has a section for this room.
    bool WaveSectionExists() const;
    // The hub's door condition of this room's door `doorNo`: true when it may open.
    bool DoorConditionOpen(int doorNo) const;

private:
    void FindReferences();
    void AreaBattleStart();
    // A room whose wave section is missing has nothing to fight: it clears on entry.
    void AreaClearWithoutBattle();
    void RecordRoomClear();
    engine::Routine AreaBattleClearParfectWait();
    void LockTouch();
    void UnlockTouch();
    // Every box collider on a door object on or off.
    static void DoorCollidersSet(engine::GameObject* door, bool on);

    bool referencesFound_ = false;
};
