/*
 * Builds a ring of signs in a routine and then animates it in Update. Start finds the managers and
 * the sign template, and BuildWhenLoaded waits for the save data, places the signs and raises
 * startFlag, before which Update does nothing. The world and level last drawn are kept in
 * oldSelectNumber and oldSelectLevel, and Update compares them with the current ones to decide on
 * a redraw.
 */
#include "game/menus/home/WorldBackBoard.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/home/WorldBackBoardOrigin.h"
#include "game/menus/home/WorldBackImagePartsButton.h"
#include "game/ui/UIManeger.h"

// The template's field "WorldBackBoardObj" fills the path string; Start loads the template of the
// same name from it.
ENGINE_REGISTER(WorldBackBoard) { r.Field("WorldBackBoardObj", &WorldBackBoard::WorldBackBoardObjPath); }

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

void WorldBackBoard::Awake() { startFlag = false; }

void WorldBackBoard::Start() {
    if (engine::GameObject* o = engine::Find("UIManeger")) UIManegerScript = o->GetComponent<UIManeger>();
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* o = gameMasterObj.Get()) gameMasterScript = o->GetComponent<GameMaster>();
    if (!WorldBackBoardObjPath.empty()) WorldBackBoardObj = engine::Template::Load(WorldBackBoardObjPath);
    workV31 = workV32 = workV33 = {0, 0, 0};
    length = kRadius;
    StartRoutine(BuildWhenLoaded());
}

// Checks once a frame until both load flags are set, since the signs show saved levels. The
// routine ends without building if the save manager or the game master is not there, and startFlag
// then stays false.
engine::Routine WorldBackBoard::BuildWhenLoaded() {
    while (true) {
        const SaveManeger* save = saveManegerScript.Get();
        if (!save) co_return;
        if (save->saveFileInitOK && save->loadCompleteFlag) break;
        co_await engine::NextFrame();
    }
    SaveManeger* save = saveManegerScript.Get();
    GameMaster* hub = gameMasterScript.Get();
    if (!save || !hub) co_return;
    workV31 = {0, 0, 0};
    // Update keeps x and z of this starting position and replaces only the height.
    workV32 = transform()->LocalPosition();
    // Taken before the signs are drawn, so the first Update sees no change and does not redraw
    // them.
    oldSelectNumber = hub->playWorldNumber;
    oldSelectLevel = save->WorldConditionLevelDataGet(oldSelectNumber);
    if (!WorldBackBoardObj) {
        engine::Log::Warning("WorldBackBoard: no sign template \"", WorldBackBoardObjPath, "\"; the ring stays empty");
    } else {
        for (int i = 0; i < kSigns; ++i) {
            // Signs stand 45 degrees apart, counting down from 360. Sign 0 is at x 0, z 45.8; sign
            // 1, at 315 degrees, is at about x -32.4, z 32.4. The same angle is used as the sign's
            // yaw, so each one has the same facing relative to the centre.
            const float a = 360.0f - 45.0f * static_cast<float>(i);
            engine::GameObject* sign = engine::Instantiate(*WorldBackBoardObj, transform());
            if (!sign) continue;
            sign->transform()->SetLocalPosition(
                {length * std::sin(a * kDegToRad), 0, length * std::cos(a * kDegToRad)});
            workV33 = {0, a, 0};
            sign->transform()->SetLocalEulerAngles(workV33);
            if (auto* button = sign->GetComponent<WorldBackImagePartsButton>()) {
                // The number must be set before the init call, which draws the sign at once. All
                // eight signs show the same world.
                button->worldNumber = oldSelectNumber;
                button->WorldBackImagePartsInit();
            }
        }
    }
    startFlag = true;
    // WorldBackBoardOrigin leaves the ring's active state alone until this flag is set, so it does
    // not hide the ring during the build.
    if (engine::GameObject* o = engine::Find("WorldBackBoardOrigin"))
        if (auto* origin = o->GetComponent<WorldBackBoardOrigin>()) origin->startFlag = true;
}

// Calls BoardSet directly, as the signs already found their managers when they were built.
void WorldBackBoard::RedrawSigns(int world) {
    for (auto* sign : gameObject()->GetComponentsInChildren<WorldBackImagePartsButton>(true)) {
        sign->worldNumber = world;
        sign->BoardSet();
    }
}

void WorldBackBoard::Update() {
    if (!startFlag) return;
    // The angle is summed up here and written as a whole, not read back from the transform. At 5
    // degrees per second a full round takes 72 seconds.
    workV31.y += engine::Time::DeltaTime() * kTurnSpeed;
    transform()->SetLocalEulerAngles({0, workV31.y, 0});
    const UIManeger* ui = UIManegerScript.Get();
    // Read each frame, so a change of screen mode moves the ring at once; without a UI manager the
    // landscape height is used.
    const bool portrait = ui && ui->screenModeFlag;
    transform()->SetLocalPosition({workV32.x, portrait ? kPortraitHeight : kLandscapeHeight, workV32.z});
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (!hub || !save) return;
    const int world = hub->playWorldNumber;
    if (world != oldSelectNumber) {
        RedrawSigns(world);
        oldSelectNumber = world;
        // The level is renewed together with the world. Otherwise the next frame would compare the
        // new world's level with the old world's and could redraw a second time.
        oldSelectLevel = save->WorldConditionLevelDataGet(world);
    } else if (const int level = save->WorldConditionLevelDataGet(world); level != oldSelectLevel) {
        RedrawSigns(world);
        oldSelectLevel = level;
    }
}
