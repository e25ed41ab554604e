/*
 * Takes a room from the first collider's entry through its battle to the reopened doors. The entry
 * leads to `AreaBattleStart`, which locks touch, fits grid, map, doors and culling to the room and
 * hands the room's name to the hub. `AreaBattleClear` undoes the culling and judges the battle; a
 * perfect one passes through a timed routine first, and both ways end in
 * `AreaBattleClearParfectWaitRtn`. The object's name ties everything together: it picks the wave
 * section, the door conditions and the save key. The manager links are copied once, while the
 * heroine is fetched again when needed, as she can appear late.
 */
#include "game/stage/AreaBlockBaseMain.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/AutoRecoverHp.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/stage/AreaDoorMainAdvance.h"
#include "game/stage/MiniMapManeger.h"
#include "game/stage/StageMapCullingManeger.h"
#include "game/ui/UIManeger.h"

using engine::Log;

ENGINE_REGISTER(AreaBlockBaseMain) {
    r.Method("AreaBattleClear", &AreaBlockBaseMain::AreaBattleClear);
    r.Method("AreaBattleClearParfectWaitRtn", &AreaBlockBaseMain::AreaBattleClearParfectWaitRtn);
    r.Method("AreaDoorInit", &AreaBlockBaseMain::AreaDoorInit);
    r.Method("TriggerAreaOFF", &AreaBlockBaseMain::TriggerAreaOFF);
    r.Method("TriggerAreaON", &AreaBlockBaseMain::TriggerAreaON);
    r.Method("BossRoomClear", &AreaBlockBaseMain::BossRoomClear);
}

namespace {
// A battle with at most this many chain boards opened still counts as perfect.
constexpr int kPerfectChainLimit = 2;

}  // namespace

void AreaBlockBaseMain::Start() { FindReferences(); }

// The entry points call this again, so they also work when they run before `Start`.
void AreaBlockBaseMain::FindReferences() {
    if (referencesFound_) return;
    // Set before the search, so the search is made a single time even if something is not found; a
    // link that is missing now is not looked for again.
    referencesFound_ = true;
    const ManegerLinks links("AreaBlockBaseMain");
    if (engine::GameObject* hubObj = engine::Find("GameMaster")) gameMasterObj = hubObj;
    // The rest comes over from the hub, which found it at its own start.
    if (GameMaster* hub = links.Need(gameMasterScript, "GameMaster", "GameMaster")) {
        // These are copies of what the hub holds at this moment. Whatever it lacks now stays empty
        // here, except the heroine, whom `AreaBattleStart` and `AreaBattleClear` read from the hub
        // again.
        navigationGridManeger = hub->navigationGridManeger;
        // The culling component sits on the navigation grid's object, so it can be reached only
        // after the grid has been copied.
        if (NavigationGridManeger* nav = navigationGridManeger.Get())
            stageMapCullingManeger = nav->gameObject()->GetComponent<StageMapCullingManeger>();
        playerControllerScript = hub->playerObjectNowScript;
        playerObject = hub->playerObjectNow;
        uiManegerScript = hub->uiManegerScript;
        audioManegerScript = hub->audioManegerScript;
        gameMasterBaclCoardScript = hub->gameMasterBaclCoardScript;
        miniMapManeger = hub->miniMapManeger;
    }
    links.Need(stageResultManegerScript, "StageResultManeger", "GameMaster");
    if (!stageMapCullingManeger) Log::Error("AreaBlockBaseMain: no StageMapCullingManeger beside the navigation grid");
    links.Need(saveManegerScript, "SaveManeger", "SaveManeger");
    // Without a heroine this stays empty, and then `LockTouch` and `UnlockTouch` do nothing.
    if (engine::GameObject* heroine = playerObject.Get()) tapControllScript = heroine->GetComponent<TapControll>();
}

void AreaBlockBaseMain::OnTriggerEnter(engine::Collider*) {
    // Several colliders can enter within one physics step; only the first finds
    // the boxes still on.
    bool armed = false;
    for (auto* box : gameObject()->GetComponents<engine::BoxCollider>()) armed = armed || box->IsEnabled();
    if (!armed) return;
    AreaBattleStart();
}

// Compares whole lines with the room's name, so a script that has a line "b10" but no line "b1"
// gives no section to room "b1".
bool AreaBlockBaseMain::WaveSectionExists() const {
    const GameMaster* hub = gameMasterScript.Get();
    if (!hub) return false;
    for (const std::string& line : hub->dungeonWaveWork)
        if (line == name()) return true;
    return false;
}

void AreaBlockBaseMain::AreaBattleStart() {
    FindReferences();
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    // Decided before anything is changed: on this way out touch is not locked, no door is shut and
    // `battleFlag` is not set, so nothing has to be undone.
    if (!WaveSectionExists()) {
        AreaClearWithoutBattle();
        return;
    }
    // The heroine may have been made after this room started.
    if (!playerObject) {
        playerObject = hub->playerObjectNow;
        playerControllerScript = hub->playerObjectNowScript;
        if (engine::GameObject* heroine = playerObject.Get()) tapControllScript = heroine->GetComponent<TapControll>();
    }

    LockTouch();  // the battle-start banner unlocks it when it has gone
    hub->LevelCorrectionInit(static_cast<int>(hub->towerAreaLevel));
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) {
        // `AreaBattleClear` judges a perfect battle from these two values. Without the reset the
        // previous battle's values would count against this one.
        board->parfectBattleFlag = false;
        board->parfectBattleExpCount = 0;
    }
    if (NavigationGridManeger* nav = navigationGridManeger.Get()) {
        // `NavigationGridInit` takes no arguments, so the room's sizes, chip size and centre have
        // to be in the grid's fields before the call.
        nav->roomSizeX = roomSizeX;
        nav->roomSizeY = roomSizeY;
        nav->ChipBaseSize = ChipBaseSize;
        nav->roomCenterPosition = transform()->Position();
        nav->NavigationGridInit();
    }
    hub->roomSizeX = roomSizeX;
    hub->roomSizeY = roomSizeY;
    if (NavigationGridManeger* nav = navigationGridManeger.Get()) nav->ObstacleSizeSet(roomNumber);
    if (MiniMapManeger* maps = miniMapManeger.Get()) maps->MiniMapOFF();
    if (controller* heroine = playerControllerScript.Get()) heroine->SpMoveImageScaleInit();
    if (engine::GameObject* heroine = playerObject.Get())
        if (auto* recover = heroine->GetComponent<AutoRecoverHp>()) recover->AutoRecoverInit();
    // From here on `OnTriggerEnter` finds no box enabled and returns, so a second collider cannot
    // start the battle again.
    TriggerAreaOFF();
    hub->areaCenterObject = gameObject();
    for (const ObjectRef& slot : doorList) {
        engine::GameObject* door = slot.Get();
        // A room may have fewer than four doors; the unused slots are empty.
        if (!door) continue;
        if (auto* leaf = door->GetComponent<AreaDoorMainAdvance>()) leaf->AreaDoorClose();
        // `AreaDoorInit` switches these boxes on again after the clear, but only for doors whose
        // condition still keeps them locked.
        DoorCollidersSet(door, false);  // no door question during the battle
    }
    if (StageMapCullingManeger* culling = stageMapCullingManeger.Get())
        culling->StageMapCullingGameObjectOFF(roomPosXnaviG, roomPosYnaviG, roomSizeXnaviG, roomSizeYnaviG);
    // The same name that `WaveSectionExists` has just found in the script, so the section is known
    // to be there.
    hub->DungeonAreaWaveInit(name());
    // While this is set, `AreaDoorMainAdvance` ignores a touch on a door.
    hub->battleFlag = true;
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->autoNavigationDispFlag = false;
    if (engine::GameObject* heroine = playerObject.Get())
        if (auto* autoPlay = heroine->GetComponent<AutoPlayControll>()) {
            autoPlay->autoNavigtionFlag = false;
            autoPlay->autoTapButton = false;
        }
    // Opens the scoring that `BattleEvaluateCalc` closes at the common end of the clear.
    if (StageResultManeger* result = stageResultManegerScript.Get()) result->BattleEvaluateInit();
    hub->AutoBattleInitChk();
    engine::EventLog::Emit(Log::Concat("room entered ", name()));
}

void AreaBlockBaseMain::AreaClearWithoutBattle() {
    // The script has no section for this room, so the runner could never reach
    // its end word and the doors would stay shut for good: clear it at once.
    Log::Warning("AreaBlockBaseMain: the wave script \"", gameMasterScript ? gameMasterScript->playSceneName : "",
                 "\" has no section for room ", name(), "; the room clears without a battle");
    // Keeps the room from clearing again at the next collider.
    TriggerAreaOFF();
    if (MiniMapManeger* maps = miniMapManeger.Get())
        if (engine::GameObject* heroine = gameMasterScript ? gameMasterScript->playerObjectNow.Get() : nullptr)
            maps->WalkMiniMapFloorMake(heroine->transform()->Position());
    RecordRoomClear();
    AreaDoorInit();
    engine::EventLog::Emit(Log::Concat("room cleared ", name()));
}

void AreaBlockBaseMain::AreaBattleClear() {
    FindReferences();
    GameMaster* hub = gameMasterScript.Get();
    if (!hub) return;
    // The heroine may be another object than at the battle's start, so all three references are
    // taken anew. `tapControllScript` is emptied first, so that without a heroine no old one is
    // left behind.
    playerObject = hub->playerObjectNow;
    playerControllerScript = hub->playerObjectNowScript;
    tapControllScript = nullptr;
    if (engine::GameObject* heroine = playerObject.Get()) tapControllScript = heroine->GetComponent<TapControll>();

    // Brings back the rest of the stage that `AreaBattleStart` hid. It comes before the perfect
    // check, so both ways out have it.
    if (StageMapCullingManeger* culling = stageMapCullingManeger.Get()) culling->StageMapCullingGameObjectON();

    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    // Perfect needs a board, the flag still false as the battle's start left it, and few chain
    // boards: with a count of 2 the battle passes, with 3 it does not. The tutorial dungeon is
    // left out even when all of that holds.
    const bool perfect = board && !board->parfectBattleFlag && board->parfectBattleExpCount <= kPerfectChainLimit &&
                         hub->nowPLayDungeonName != "TutorialScene";
    // An ordinary clear finishes within this same call, without the message, the bonus or the
    // pause.
    if (!perfect) {
        AreaBattleClearParfectWaitRtn();
        return;
    }
    // Paired with the `UnlockTouch` inside the routine started below; without that routine touch
    // would stay locked.
    LockTouch();
    if (UIManeger* ui = uiManegerScript.Get()) {
        ui->MenuPartsRead("PerfectMessageMenu");
        ui->MenuPartsInit();
    }
    // The bonus is added before the common end calls `BattleEvaluateCalc`, which for a perfect
    // battle comes after the routine's waits.
    if (StageResultManeger* result = stageResultManegerScript.Get()) result->BattleResultPerfectBonusPlus();
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay("Sword Sharp", engine::Vector3{0, 0, 0});
    StartRoutine(AreaBattleClearParfectWait());
}

// Touch returns after 1.5 seconds and the common end follows at 1.5 + 0.5 + 0.3 = 2.3 seconds.
// Until then `battleFlag` stays set, the doors stay shut and the room is not yet recorded as
// cleared.
engine::Routine AreaBlockBaseMain::AreaBattleClearParfectWait() {
    co_await engine::Wait(1.5);
    UnlockTouch();
    co_await engine::Wait(0.5);
    co_await engine::Wait(0.3);
    AreaBattleClearParfectWaitRtn();
}

// Reached directly from an ordinary clear and through the routine from a perfect one. The hub is
// tested at each use instead of once at the top, so the steps that do not need it still run when
// it is missing.
void AreaBlockBaseMain::AreaBattleClearParfectWaitRtn() {
    FindReferences();
    GameMaster* hub = gameMasterScript.Get();
    if (StageResultManeger* result = stageResultManegerScript.Get()) result->BattleEvaluateCalc();
    if (MiniMapManeger* maps = miniMapManeger.Get())
        if (engine::GameObject* heroine = hub ? hub->playerObjectNow.Get() : nullptr)
            maps->WalkMiniMapFloorMake(heroine->transform()->Position());
    RecordRoomClear();
    if (controller* heroine = hub ? hub->playerObjectNowScript.Get() : nullptr) heroine->SpMoveImageScaleOUt();
    // Uses the same room number that `ObstacleSizeSet` was given at the battle's start.
    if (NavigationGridManeger* nav = navigationGridManeger.Get()) nav->ObstacleObjectStop(roomNumber);
    if (hub) {
        hub->AutoBattleEndChk();
        // Has to be false again for the doors that `AreaDoorInit` makes touchable below, since
        // they ignore touches during a battle.
        hub->battleFlag = false;
    }
    AreaDoorInit();
    if (MiniMapManeger* maps = miniMapManeger.Get()) maps->MiniMapON();
    engine::EventLog::Emit(Log::Concat("room cleared ", name()));
}

// The parts are joined without a separator: dungeon "Tower", area "Area2" and room "b3" give
// "TowerArea2b3". Without a hub just the room's name is left, but both callers return before that
// can happen. `textWork` keeps the last key built.
std::string AreaBlockBaseMain::RoomClearKey() {
    textWork.clear();
    if (const GameMaster* hub = gameMasterScript.Get()) textWork = hub->nowPLayDungeonName + hub->nowPlayAreaName;
    textWork += name();
    return textWork;
}

void AreaBlockBaseMain::RecordRoomClear() {
    const GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    // Rooms of "RandomArea" leave no clear record.
    if (!hub || !save || hub->nowPlayAreaName == "RandomArea") return;
    // The room's flag is set first, so that the two checks after it run with this room already
    // recorded.
    save->AllTowerAreaRoomClearFlagSet(RoomClearKey());
    save->AllRoomClearCheck();
    save->AllTowerAreaClearCheck(hub->nowPLayDungeonName);
}

void AreaBlockBaseMain::BossRoomClear() {
    FindReferences();
    const GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    // The same cases are skipped as in `RecordRoomClear`.
    if (!hub || !save || hub->nowPlayAreaName == "RandomArea") return;
    save->AllTowerAreaRoomClearFlagSet(RoomClearKey());
}

// `setDoorNum` is both the count of doors filed and the next free number, so the doors get 0 to 3.
// A repeated door is not noticed and would take a second slot, so each door should register once.
int AreaBlockBaseMain::DoorObjectSet(engine::GameObject* door) {
    if (setDoorNum >= kDoorSlotCount) {
        Log::Warning("AreaBlockBaseMain: room ", name(), " already has ", kDoorSlotCount, " doors; door \"",
                     door ? door->name() : std::string("?"), "\" is ignored");
        return -1;
    }
    doorList[setDoorNum] = door;
    return setDoorNum++;
}

// The slot index is also the door number in the hub's conditions, so the order in `doorList` must
// not change after the doors have registered. Doors that open here keep their boxes as they are.
void AreaBlockBaseMain::AreaDoorInit() {
    areaObjName = name();
    for (int i = 0; i < kDoorSlotCount; ++i) {
        engine::GameObject* door = doorList[i].Get();
        if (!door) continue;
        if (DoorConditionOpen(i)) {
            if (auto* leaf = door->GetComponent<AreaDoorMainAdvance>()) leaf->AreaDoorOpen();
        } else {
            DoorCollidersSet(door, true);  // locked: it can be touched for its key
        }
    }
}

// The first record bearing the room's name decides. A missing hub or a number outside 0 to 3
// answers false, which keeps the door locked, while a room without a record answers true.
bool AreaBlockBaseMain::DoorConditionOpen(int doorNo) const {
    const GameMaster* hub = gameMasterScript.Get();
    if (!hub || doorNo < 0 || doorNo >= kDoorSlotCount) return false;
    for (const GameMaster::DoorCondition& record : hub->DoorConditionBuffer)
        if (record.areaName == name()) return record.openFlag[doorNo];
    // A room the script does not know has no condition that could keep its
    // doors shut; locking the heroine in for good would be the worse answer.
    engine::Log::Once(
        engine::LogLevel::Warning, "AreaBlockBaseMain:no-doors:" + name(),
        Log::Concat("AreaBlockBaseMain: the wave script has no door lines for room ", name(), "; its doors open"));
    return true;
}

void AreaBlockBaseMain::TriggerAreaOFF() {
    for (auto* box : gameObject()->GetComponents<engine::BoxCollider>()) box->SetEnabled(false);
}

// Arms the room again: with its boxes on, the next collider to enter starts the battle through
// `OnTriggerEnter`.
void AreaBlockBaseMain::TriggerAreaON() {
    for (auto* box : gameObject()->GetComponents<engine::BoxCollider>()) box->SetEnabled(true);
}

void AreaBlockBaseMain::DoorCollidersSet(engine::GameObject* door, bool on) {
    for (auto* box : door->GetComponents<engine::BoxCollider>()) box->SetEnabled(on);
}

// Each lock needs a later unlock from somewhere: the banner after a battle's start, the routine
// after a perfect clear.
void AreaBlockBaseMain::LockTouch() {
    if (TapControll* tap = tapControllScript.Get()) tap->TapNGflagSet();
}

void AreaBlockBaseMain::UnlockTouch() {
    if (TapControll* tap = tapControllScript.Get()) tap->TapOKflagSet();
}
