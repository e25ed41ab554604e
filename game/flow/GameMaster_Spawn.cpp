// Enemy spawning: rings and grids of the floor's enemy templates inside the
// room whose battle runs, and the counters the wave runner waits on.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/TextUtil.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/flow/GameMaster.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/stage/StageMakeManeger.h"

namespace {
// Reads one field, with 0 and a warning for text that is no number, so a typo does not stop the
// spawn. The index is not checked here; HasFields has to pass first.
float FieldFloat(const std::vector<std::string>& para, std::size_t i) {
    const auto v = engine::TextUtil::ParseFloat(para[i]);
    if (!v)
        engine::Log::Warning("GameMaster: spawn field ", i, " \"", engine::TextUtil::Escape(para[i]),
                             "\" is no number; 0");
    return v.value_or(0.0f);
}

int FieldInt(const std::vector<std::string>& para, std::size_t i) {
    const auto v = engine::TextUtil::ParseInt32(para[i]);
    if (!v)
        engine::Log::Warning("GameMaster: spawn field ", i, " \"", engine::TextUtil::Escape(para[i]),
                             "\" is no number; 0");
    return v.value_or(0);
}

// Guards the unchecked para[i] reads of the callers, which return on false before they spawn
// anything.
bool HasFields(const std::vector<std::string>& para, std::size_t count, const char* pattern) {
    if (para.size() >= count) return true;
    engine::Log::Error("GameMaster: a ", pattern, " spawn needs ", count, " fields, the command has ", para.size(),
                       "; nothing spawns");
    return false;
}
}  // namespace

// Splits a comma-separated line and copies each piece into its own string before handing the list
// to EnemyPopUpCommand.
void GameMaster::EnemyPopUpCommandLine(std::string line) {
    std::vector<std::string> para;
    for (std::string_view f : engine::TextUtil::Split(line, ',')) para.emplace_back(f);
    EnemyPopUpCommand(para);
}

// Turns one spawn command into a ring or a grid. The head fields are checked first because the
// pattern name is among them; the layout of that pattern then tells how many fields are needed and
// where the template and route numbers stand. Each refusal happens before the first enemy is made.
void GameMaster::EnemyPopUpCommand(const std::vector<std::string>& para) {
    if (!HasFields(para, WaveScript::kSpawnHeadFields, "")) return;
    // Fields 3 to 5 are the centre of a ring, or the first corner of a grid.
    workV3 = {FieldFloat(para, 3), FieldFloat(para, 4), FieldFloat(para, 5)};
    const std::string& pattern = para[WaveScript::kPatternField];
    const WaveScript::SpawnLayout layout = WaveScript::SpawnLayoutOf(pattern);
    if (layout.pattern == WaveScript::Pattern::Ring) {
        if (!HasFields(para, layout.fields, "ring")) return;
        const int num = FieldInt(para, layout.templateField);
        // Has to come before survivalWaveEnemyTemplate[num] is read, as the number comes straight
        // from the command.
        if (!EnemySlotUsable(num, "ring")) return;
        // Field 6 is the radius, field 7 the number of enemies on the ring.
        EnemyPopCircleLine(workV3, FieldFloat(para, 6), FieldInt(para, 7), survivalWaveEnemyTemplate[num],
                           areaCenterObject.Get(), num, FieldInt(para, layout.routeField));
    } else if (layout.pattern == WaveScript::Pattern::Grid || layout.pattern == WaveScript::Pattern::RandomBossGrid) {
        if (!HasFields(para, layout.fields, "grid")) return;
        // The opposite corner of the grid. Its y is parsed but not used for placing; the height
        // comes from the first corner.
        workV4 = {FieldFloat(para, 6), FieldFloat(para, 7), FieldFloat(para, 8)};
        int num = 0;
        if (layout.pattern == WaveScript::Pattern::Grid) {
            num = FieldInt(para, layout.templateField);
        } else if (StageMakeManeger* maker = stageMakeManegerScript.Get()) {
            // A random boss grid takes its template number from the stage builder instead of a
            // command field, and it passes the same slot check as a written one.
            num = maker->randomBossIndex;
        } else {
            engine::Log::Error("GameMaster: no stage builder for the random boss; nothing spawns");
            return;
        }
        if (!EnemySlotUsable(num, "grid")) return;
        // Field 9 counts the enemies along x, field 10 the rows along z.
        EnemyPopQuardFill(workV3, workV4, FieldInt(para, 9), FieldInt(para, 10), survivalWaveEnemyTemplate[num],
                          areaCenterObject.Get(), num, FieldInt(para, layout.routeField));
    } else {
        engine::Log::Warning("GameMaster: unknown spawn pattern \"", engine::TextUtil::Escape(pattern), "\"");
    }
}

// Tells whether a template number can be spawned. The order matters: the range test protects the
// two lookups below it, and EnemyPopUpName is read with the same index, so the names must run
// parallel to the templates.
bool GameMaster::EnemySlotUsable(int enemyNum, const char* what) {
    if (enemyNum < 0 || enemyNum >= static_cast<int>(survivalWaveEnemyTemplate.size())) {
        engine::Log::Error("GameMaster: ", what, " spawn from template ", enemyNum, ", outside the ",
                           WaveScript::kTemplateSlots, " slots; refused");
        return false;
    }
    if (!survivalWaveEnemyTemplate[enemyNum]) {
        engine::Log::Error("GameMaster: ", what, " spawn from template ", enemyNum, ", an empty slot; refused");
        return false;
    }
    // count() looks the name up without adding it, which operator[] would do for an unknown name.
    if (!EnemyNameToEnemyAiNumber.count(EnemyPopUpName[enemyNum])) {
        engine::Log::Error("GameMaster: ", what, " spawn from template ", enemyNum, " (\"",
                           engine::TextUtil::Escape(EnemyPopUpName[enemyNum]), "\"), no enemy kind; refused");
        return false;
    }
    return true;
}

// Spreads splitCnt enemies evenly around the centre, starting at +z. Four at radius 5 have a step
// of 90 degrees and stand at x,z offsets (0,5), (5,0), (0,-5) and (-5,0).
void GameMaster::EnemyPopCircleLine(engine::Vector3 centerPos, float radius, int splitCnt, TemplateRef enemyObj,
                                    engine::GameObject* /*fieldCenterObj*/, int enemyNum, int routeID) {
    // A count of zero would divide by zero in the step.
    if (splitCnt <= 0 || !enemyObj) return;
    const float step = 360.0f / static_cast<float>(splitCnt);
    float theta = 0;
    for (int k = 0; k < splitCnt; ++k) {
        offsetPos = {std::sin(theta * engine::math::Deg2Rad) * radius, 0,
                     std::cos(theta * engine::math::Deg2Rad) * radius};
        // The clamp works on the finished position, not on the offset, so a ring near a wall is
        // flattened against it and keeps its number of enemies.
        offsetPosWork = EnemySummonClippingChk(centerPos + offsetPos);
        EnemySpawnOne(*enemyObj, offsetPosWork, enemyNum, routeID);
        theta += step;
    }
}

// Fills the rectangle between two corners row by row, both edges included. From x -6 to 6 with
// splitX 4 the step is 12 / 3 = 4, giving -6, -2, 2 and 6.
void GameMaster::EnemyPopQuardFill(engine::Vector3 leftPos, engine::Vector3 rightPos, int splitX, int splitZ,
                                   TemplateRef enemyObj, engine::GameObject* /*fieldCenterObj*/, int enemyNum,
                                   int routeID) {
    if (splitZ <= 0 || !enemyObj) return;
    // A single column has no gap to divide by, so its step is 0 and it stands at the first
    // corner's x. A splitX of zero or less makes the inner loop run no times.
    const float stepX = splitX == 1 ? 0.0f : (rightPos.x - leftPos.x) / static_cast<float>(splitX - 1);
    const float stepZ = splitZ == 1 ? 0.0f : (rightPos.z - leftPos.z) / static_cast<float>(splitZ - 1);
    float z = leftPos.z;
    for (int j = 0; j < splitZ; ++j) {
        float x = leftPos.x;
        for (int i = 0; i < splitX; ++i) {
            EnemySpawnOne(*enemyObj, {x, leftPos.y, z}, enemyNum, routeID);
            x += stepX;
        }
        z += stepZ;
    }
}

// Keeps a room-local position at least 1.5 units inside the walls, with the room's centre as
// origin. A roomSizeX of 20 gives the band -8.5 to 8.5. roomSizeY bounds z, and the height passes
// through unchanged.
engine::Vector3 GameMaster::EnemySummonClippingChk(engine::Vector3 popPos) {
    const float hx = std::fabs(roomSizeX * 0.5f) - 1.5f;
    const float hz = std::fabs(roomSizeY * 0.5f) - 1.5f;
    // A room narrower than 3 units has no inner band; its centre line stands in.
    if (hx >= 0) popPos.x = std::fmin(std::fmax(popPos.x, -hx), hx);
    else popPos.x = 0;
    if (hz >= 0) popPos.z = std::fmin(std::fmax(popPos.z, -hz), hz);
    else popPos.z = 0;
    return popPos;
}

// A ring asked for by a caller instead of the script; the slot check stands first here too,
// because the template is indexed right after it.
void GameMaster::EnemySummonCircleLine(engine::Vector3 centerPos, float radius, int splitCnt, int enemyNum,
                                       int routeID) {
    if (!EnemySlotUsable(enemyNum, "summon")) return;
    EnemyPopCircleLine(centerPos, radius, splitCnt, survivalWaveEnemyTemplate[enemyNum], areaCenterObject.Get(),
                       enemyNum, routeID);
}

// Makes one enemy, sets it up, places it in the room, counts it and starts it, in that order. A
// refusal or a failed instantiation returns before the count goes up, so the room does not wait
// for an enemy that isn't there.
void GameMaster::EnemySpawnOne(const engine::Template& enemyObj, engine::Vector3 localPos, int enemyNum, int routeID) {
    engine::GameObject* room = areaCenterObject.Get();
    if (!room) {
        engine::Log::Once(engine::LogLevel::Error, "GameMaster:spawn-noroom",
                          "GameMaster: a spawn outside a room battle is refused");
        return;
    }
    engine::GameObject* enemy = engine::Instantiate(enemyObj);
    if (!enemy) return;
    EnemyMainAi* ai = enemy->GetComponent<EnemyMainAi>();
    if (!ai) {
        // Without its controller the enemy could never count itself out, and the
        // room would wait for it for good.
        engine::Log::Error("GameMaster: the template of \"", enemy->name(), "\" has no EnemyMainAi; refused");
        world().DestroyImmediate(enemy);
        return;
    }
    enemy->SetActive(true);
    // A boss takes over the camera's focus; if several spawn, the last one holds it.
    if (ai->bossFlag)
        if (engine::GameObject* cam = mainCameraObj.Get())
            if (auto* follow = cam->GetComponent<ThirdPersonCamera>()) {
                follow->bossCameraFlag = true;
                follow->forcusBossObject = enemy;
            }
    ai->enemyNumber = enemyNum;
    ai->routeID = routeID;
    enemy->transform()->SetParent(room->transform(), false);
    // Set after the parent, so localPos is measured from the room and not from the world.
    enemy->transform()->SetLocalPosition(localPos);
    if (engine::GameObject* heroine = playerObjectNow.Get()) {
        const engine::Vector3 d = heroine->transform()->Position() - enemy->transform()->Position();
        // With the heroine straight above or below there is no direction to face, and the rotation
        // stays as it is.
        if (d.x != 0 || d.z != 0) {
            // Yaw 0 looks along +z, hence x before z: a heroine 3 units away on +x gives atan2(3,
            // 0), which is 90 degrees. Height is left out so that the enemy does not tilt.
            const float yaw = std::atan2(d.x, d.z) / engine::math::Deg2Rad;
            enemy->transform()->SetRotation(engine::math::Euler(0, yaw, 0));
        }
    }
    // Counted before EnemyActionStart, so an enemy that ended during its own start would already
    // be in the number it is taken from.
    ++appearEnemyCnt;
    ai->fieldCenterPositon = room->transform()->Position();
    ai->EnemyActionStart(this);
}

// The counterpart of the increment in EnemySpawnOne; it must run once per spawned enemy, or the
// count no longer matches the field.
void GameMaster::EnemyCounterMinus() { --appearEnemyCnt; }

void GameMaster::DeathEnemyCounterPlus() { ++deathEnemyCnt; }

void GameMaster::DeathEnemyHPAdd(int64_t hp) { totalEnemyDeathHP += hp; }

// Empties the field without bypassing the enemies' own deaths: the living get lethal damage, those
// already dying are left to finish, and tagged objects without an EnemyMainAi are destroyed
// directly.
void GameMaster::FieldEnemyObjectAllErase() {
    for (engine::GameObject* o : world().FindGameObjectsWithTag("Enemy")) {
        EnemyMainAi* ai = o->GetComponent<EnemyMainAi>();
        if (!ai) {
            engine::Destroy(o);
        } else if (ai->isLife) {
            // One more than it has left: 120 points take 121.
            ai->TutorialEnemyDamageCheck(ai->enemyHpNow + 1);
        }
    }
}
