// The enemy tables of the hub: the fixed tables of every enemy kind (made when
// the hub is created) and the action tables read from "text/" at every
// `GameMasterInit`.
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/Transform.h"
#include "game/data/LevelManeger.h"
#include "game/enemy/EnemyActionTable.h"
#include "game/enemy/EnemyMainAi.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "game/flow/GameMaster.h"

namespace {
// One row per enemy kind, in AI-number order: AI name (the template name too),
// action table resource, sound set.
struct EnemyKindRow {
    // Key that `EnemyNameToEnemyAiNumberMake` stores and `EnemyAiNumberGet` looks up. The match is
    // exact and case-sensitive: `UR_k7BossHAinormal` with a small n is not found under any other
    // spelling.
    const char* aiName;
    // Bare resource name; `EnemyActionDataLoad` puts "text/" in front of it before reading.
    const char* actionTable;
    // Row of `kEnemySoundSets`, so it must stay within 0 to 10; nothing checks it at run time.
    // Kinds may share a set: `GazerAi` and `Gazer_RedAi` both name 3.
    int soundSet;
};

// A row's position is the AI number, and the same number picks the row of `kEnemyParameters`, the
// sound triple and the block of action cells. Moving or inserting a row here without the same
// change in `kEnemyParameters` gives enemies another kind's values. `GazerAi` sits at 3, so its
// parameters start at float 3 * 20 = 60 and its sounds at name 3 * 3 = 9.
constexpr EnemyKindRow kEnemyKinds[GameMaster::kEnemyKindCount] = {
    {"SkeletonNormalAi", "000enemyDataSkeleton", 0},
    {"RockGiantAi", "001enemyDataRockGiant", 1},
    {"Lich_ChaosAi", "002enemyDataLich_Chaos", 2},
    {"GazerAi", "003enemyDataGazer", 3},
    {"GoblinAi", "004enemyDataGoblin", 4},
    {"VehimorseAi", "005enemyDataVehimorse", 5},
    {"IceMagicianAi", "006enemyDataIceMagician", 6},
    {"BruceBossAi", "007enemyDataBruce", 7},
    {"Ghost_WeakAi", "008enemyDataGhost_WeakAi", 8},
    {"Gazer_RedAi", "009enemyDataGazer_RedAi", 3},
    {"Gazer_DarkAi", "010enemyDataGazer_DarkAi", 3},
    {"IceMagicianAiTutorial", "011enemyDataIceMagicianTutorial", 6},
    {"Lich_ChaosBossAi", "012enemyDataLich_ChaosBossAi", 2},
    {"Gazer_BossAi", "013enemyDataGazer_BossAi", 3},
    {"Gazer_BombAi", "014enemyDataGazer_BombAi", 3},
    {"RockGiantBombAi", "015enemyDataRockGiant_BombAi", 1},
    {"GargoyleAi", "016enemyDataGargoyle", 9},
    {"k7BossHAi", "017enemyDataK7H", 10},
    {"k7BossHAi_Normal", "018enemyDataK7HNormal", 10},
    {"k7BossHAi_Dark", "019enemyDataK7HDark", 10},
    {"Lich_ChaosBossAiNormal", "020enemyDataLich_ChaosBossAiNormal", 2},
    {"BruceBossAiNormal", "021enemyDataBruceNormal", 7},
    {"Gazer_BossAiNormal", "022enemyDataGazer_BossAiNormal", 3},
    {"k7BossHAiNormal", "023enemyDataK7HNormal", 10},
    {"k7BossHAi_NormalNormal", "024enemyDataK7HNormalNormal", 10},
    {"RockGiant_G_BossAi", "025enemyDataRockGiant_G_BossAi", 1},
    {"Lich_ChaosR_BossAi", "026enemyDataLich_ChaosR_BossAi", 2},
    {"UR_Gazer_RedAi", "027enemyDataUR_Gazer_RedAi", 3},
    {"RockGiant_G_BossAi_Normal", "028enemyDataRockGiant_G_BossAiNormal", 1},
    {"UR_SkeletonNormalAi", "029enemyDataUR_Skeleton", 0},
    {"UR_RockGiantAi", "030enemyDataUR_RockGiant", 1},
    {"UR_Lich_ChaosAi", "031enemyDataUR_Lich_ChaosAi", 2},
    {"UR_VehimorseAi", "032enemyDataUR_Vehimorse", 5},
    {"UR_Ghost_WeakAi", "033enemyDataGhost_WeakAi", 8},
    {"UR_GargoyleAi", "034enemyDataUR_Gargoyle", 9},
    {"UR_GoblinAi", "035enemyDataUR_Goblin", 4},
    {"UR_IceMagicianAi", "036enemyDataUR_IceMagician", 6},
    {"UR_IceMagicianAi_Summon", "037enemyDataUR_IceMagician_Summon", 6},
    {"UR_Lich_ChaosBossAi", "038enemyDataUR_Lich_ChaosBossAi", 2},
    {"UR_Lich_ChaosBossRAi", "039enemyDataUR_Lich_ChaosRBossAi", 2},
    {"UR_RockGiant_G_BossAi", "040enemyDataUR_RockGiant_G_BossAi", 1},
    {"UR_BruceBossAi", "041enemyDataUR_Bruce", 7},
    {"UR_Gazer_BossAi", "042enemyDataUR_Gazer_BossAi", 3},
    {"UR_k7BossHAi", "043enemyDataUR_K7H", 10},
    {"UR_k7BossHAi_Normal", "044enemyUR_DataK7HNormal", 10},
    {"UR_k7BossHAi_Dark", "045enemyDataUR_K7HDark", 10},
    {"UR_k7BossHAinormal", "046enemyDataUR_K7Hnormal", 10},
    {"UR_k7BossHAi_Normal_Normal", "047enemyUR_DataK7HNormalnormal", 10},
    {"UR_k7BossHAi_Dark_Normal", "048enemyDataUR_K7HDarknormal", 10},
    {"Lich_ChaosR_BossAiNormal", "049enemyDataLich_ChaosR_BossAiNormal", 2},
    {"UR_Lich_ChaosBossAiNormal", "050enemyDataUR_Lich_ChaosBossAiNormal", 2},
    {"UR_Lich_ChaosBossRAiNormal", "051enemyDataUR_Lich_ChaosRBossAiNormal", 2},
    {"UR_RockGiant_G_BossAiNormal", "052enemyDataUR_RockGiant_G_BossAiNormal", 1},
    {"UR_Gazer_BossAiNormal", "053enemyDataUR_Gazer_BossAiNormal", 3},
    {"UR_BruceBossAiNormal", "054enemyDataUR_BruceNormal", 7},
    {"UR_IceMagicianAiNormal", "055enemyDataUR_IceMagicianNormal", 6},
    {"Gazer_DarkAi_single", "056enemyDataGazer_DarkAi_single", 3},
    {"TutorialSkeletonBotNormalAi", "057enemyDataTutorialSkeletonBotNormalAi", 0},
    {"TutorialUR_Lich_ChaosBossAiNormal", "058enemyDataTutorialUR_Lich_ChaosBossAiNormal", 2},
};

// Right-hand attack, left-hand attack, hit.
constexpr const char* kEnemySoundSets[11][3] = {
    {"sword-gesture3", "sword-gesture3", "fracture1short"},
    {"monster-growl1", "monster-growl1", "DrawingSword&SharpenKnife03 - Mono"},
    {"Spell05 - Mono", "Spell05 - Mono", "DropClothes05 - Mono"},
    {"DropVaseJar04- Mono", "DropVaseJar04- Mono", "Sword-FleshImpact01 - Mono"},
    {"sword-gesture3", "sword-gesture3", "katana-slash5"},
    {"sword-gesture3", "sword-gesture3", "BoneExplode - Mono"},
    {"MagicRunes07", "sword-gesture3", "katana-slash5"},
    {"sword-slash5", "sword-slash5", "MetalAxe03 - Mono"},
    {"Spell05 - Mono", "Spell05 - Mono", "BreakingWoodBarrel10 - Mono"},
    {"sword-slash5", "sword-gesture3", "BoneExplode - Mono"},
    {"Ancient_Game_Monster_Attack_Breath", "Ancient_Game_Monster_Attack_Breath", "DrawingSword&SharpenKnife03 - Mono"},
};

// Walk and turn speeds, run and turn speeds, attack delay, knock-back time and
// speed, stun time, base HP, HP gauge height, sight distance and angle, attack
// range, closest approach, five attack powers, near distance.
constexpr float kEnemyParameters[GameMaster::kEnemyKindCount][20] = {
    {1.0f,  1.5f,  3.6f, 3.0f, 6.0f,  0.4f,  10.0f, 2.0f,  50.0f, 2.0f,
     10.0f, 50.0f, 2.3f, 2.2f, 15.0f, 10.0f, 10.0f, 10.0f, 10.0f, 4.5f},
    {2.0f,  3.0f,  3.0f, 3.0f, 6.0f,  0.4f,  10.0f, 2.0f,  130.0f, 1.7f,
     10.0f, 60.0f, 2.8f, 2.7f, 20.0f, 10.0f, 10.0f, 10.0f, 10.0f,  4.5f},
    {2.5f,  3.0f,  3.6f, 3.0f, 6.0f,  0.4f,  10.0f, 2.0f,  100.0f, 3.0f,
     10.0f, 75.0f, 4.5f, 4.3f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f,  4.5f},
    {2.0f,  3.0f,  2.6f, 3.0f, 6.0f, 0.4f,  10.0f, 2.0f,  35.0f, 1.7f,
     10.0f, 60.0f, 1.6f, 1.5f, 5.0f, 10.0f, 10.0f, 10.0f, 10.0f, 4.5f},
    {2.5f,  2.0f,  3.5f, 3.0f, 6.0f,  0.4f,  10.0f, 2.0f,  40.0f, 1.7f,
     10.0f, 85.0f, 2.2f, 2.1f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 4.5f},
    {2.5f,  3.0f,  3.6f, 3.0f, 6.0f,  0.4f,  10.0f, 2.0f,  180.0f, 2.5f,
     10.0f, 85.0f, 2.1f, 2.0f, 25.0f, 20.0f, 10.0f, 10.0f, 10.0f,  4.5f},
    {2.5f,  3.0f,  8.0f, 3.0f, 3.0f,  0.4f,  20.0f, 2.0f,  1550.0f, 4.0f,
     10.0f, 90.0f, 4.0f, 3.6f, 30.0f, 15.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.5f,  1.0f,  5.0f, 1.0f, 3.5f,  0.4f,  20.0f, 2.0f,  2000.0f, 4.0f,
     10.0f, 90.0f, 5.0f, 4.7f, 50.0f, 50.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {1.5f,  3.0f,  4.6f, 3.0f, 5.0f,  0.4f,  10.0f, 2.0f,  300.0f, 3.0f,
     10.0f, 75.0f, 3.5f, 3.3f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f,  4.5f},
    {2.0f,  3.0f,  4.6f, 3.0f, 6.0f, 0.4f,  10.0f, 2.0f,  35.0f, 1.7f,
     10.0f, 20.0f, 1.6f, 1.5f, 5.0f, 10.0f, 10.0f, 10.0f, 10.0f, 4.5f},
    {2.0f,  3.0f,  4.6f, 3.0f, 6.0f, 0.4f,  10.0f, 2.0f,  35.0f, 1.7f,
     10.0f, 20.0f, 1.6f, 1.5f, 5.0f, 10.0f, 10.0f, 10.0f, 10.0f, 4.5f},
    {2.0f,  2.0f,  4.0f, 2.0f, 3.0f,  0.4f,  10.0f, 2.0f,  340.0f, 1.5f,
     10.0f, 90.0f, 3.0f, 2.6f, 15.0f, 15.0f, 10.0f, 10.0f, 10.0f,  6.0f},
    {3.5f,  3.0f,  6.6f, 2.0f, 3.5f,  0.4f,  20.0f, 2.0f,  1660.0f, 1.5f,
     10.0f, 90.0f, 5.5f, 5.3f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.0f,  3.0f,  9.0f, 3.0f, 6.0f,  0.4f,  10.0f, 2.0f,  2070.0f, 1.5f,
     10.0f, 90.0f, 2.5f, 2.3f, 30.0f, 10.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.0f,  3.0f,  2.6f, 3.0f, 6.0f, 0.4f,  10.0f, 2.0f,  35.0f, 1.7f,
     10.0f, 60.0f, 1.6f, 1.5f, 5.0f, 10.0f, 10.0f, 10.0f, 10.0f, 4.5f},
    {2.0f,  3.0f,  3.0f, 3.0f, 6.0f,  0.4f,  10.0f, 2.0f,  170.0f, 1.7f,
     10.0f, 60.0f, 2.8f, 2.7f, 20.0f, 10.0f, 10.0f, 10.0f, 10.0f,  4.5f},
    {2.5f,  3.0f,  5.0f, 3.0f, 6.5f,  0.4f,  10.0f, 2.0f,  500.0f, 3.0f,
     10.0f, 88.0f, 4.0f, 3.3f, 30.0f, 10.0f, 10.0f, 10.0f, 10.0f,  4.5f},
    {1.5f,  1.0f,  3.0f, 1.0f, 4.0f,  0.4f,  20.0f, 2.0f,  1800.0f, 1.5f,
     10.0f, 90.0f, 5.0f, 4.7f, 35.0f, 40.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.0f,  1.0f,  4.0f, 1.0f, 4.0f,  0.4f,  20.0f, 2.0f,  2000.0f, 1.5f,
     10.0f, 90.0f, 5.0f, 4.7f, 40.0f, 45.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.5f,  1.0f,  4.5f, 1.0f, 4.0f,  0.4f,  20.0f, 2.0f,  2000.0f, 1.5f,
     10.0f, 90.0f, 5.0f, 4.7f, 45.0f, 50.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {3.5f,  3.0f,  6.6f, 2.0f, 3.5f,  0.4f,  20.0f, 2.0f,  860.0f, 1.5f,
     10.0f, 90.0f, 5.5f, 5.3f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f,  6.0f},
    {2.5f,  1.0f,  5.0f, 1.0f, 3.5f,  0.4f,  20.0f, 2.0f,  1000.0f, 1.5f,
     10.0f, 90.0f, 5.0f, 4.7f, 50.0f, 50.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.0f,  3.0f,  9.0f, 3.0f, 6.0f,  0.4f,  20.0f, 2.0f,  1000.0f, 1.5f,
     10.0f, 90.0f, 2.5f, 2.3f, 30.0f, 10.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {1.5f,  1.0f,  3.0f, 1.0f, 4.0f,  0.4f,  20.0f, 2.0f,  1400.0f, 1.5f,
     10.0f, 90.0f, 5.0f, 4.7f, 25.0f, 40.0f, 10.0f, 10.0f, 10.0f,   5.0f},
    {2.0f,  1.0f,  4.0f, 1.0f, 4.0f,  0.4f,  20.0f, 2.0f,  1600.0f, 1.5f,
     10.0f, 90.0f, 5.0f, 4.7f, 30.0f, 45.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.5f,  3.0f,  4.0f, 4.0f, 3.0f,  0.4f,  20.0f, 2.0f,  1800.0f, 1.5f,
     10.0f, 70.0f, 4.5f, 4.3f, 60.0f, 60.0f, 60.0f, 60.0f, 60.0f,   6.0f},
    {3.5f,  3.0f,  6.6f, 2.0f, 3.5f,  0.4f,  20.0f, 2.0f,  1660.0f, 1.5f,
     10.0f, 90.0f, 5.5f, 5.3f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.0f,  3.0f,  4.6f, 3.0f, 6.0f, 0.4f,  20.0f, 2.0f,  35.0f, 1.5f,
     10.0f, 20.0f, 1.6f, 1.5f, 5.0f, 10.0f, 10.0f, 10.0f, 10.0f, 4.5f},
    {2.5f,  3.0f,  4.0f, 4.0f, 3.0f,  0.4f,  20.0f, 2.0f,  1300.0f, 1.5f,
     10.0f, 70.0f, 4.5f, 4.3f, 40.0f, 40.0f, 40.0f, 40.0f, 50.0f,   6.0f},
    {1.0f,  1.5f,  3.6f, 3.0f, 5.0f,  0.4f,  10.0f, 2.0f,  70.0f, 2.0f,
     10.0f, 90.0f, 2.5f, 2.2f, 15.0f, 13.0f, 13.0f, 13.0f, 13.0f, 4.5f},
    {2.0f,  3.0f,  3.0f, 3.0f, 6.0f,  0.4f,  10.0f, 2.0f,  160.0f, 1.7f,
     10.0f, 60.0f, 2.8f, 2.7f, 22.0f, 22.0f, 22.0f, 22.0f, 22.0f,  4.5f},
    {2.8f,  3.0f,  3.9f, 3.0f, 5.0f,  0.4f,  10.0f, 2.0f,  120.0f, 3.0f,
     10.0f, 85.0f, 4.5f, 4.3f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f,  4.5f},
    {2.5f,  3.0f,  3.6f, 3.0f, 6.0f,  0.4f,  10.0f, 2.0f,  220.0f, 2.5f,
     10.0f, 85.0f, 2.1f, 2.0f, 27.0f, 22.0f, 10.0f, 10.0f, 10.0f,  4.5f},
    {1.5f,  3.0f,  4.6f, 3.0f, 4.5f,  0.4f,  10.0f, 2.0f,  320.0f, 3.0f,
     10.0f, 75.0f, 3.8f, 3.5f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f,  4.5f},
    {2.5f,  3.0f,  5.0f, 3.0f, 6.5f,  0.4f,  10.0f, 2.0f,  500.0f, 3.0f,
     10.0f, 88.0f, 4.0f, 3.3f, 35.0f, 10.0f, 10.0f, 10.0f, 10.0f,  4.5f},
    {2.5f,  2.0f,  3.5f, 3.0f, 6.0f,  0.4f,  10.0f, 2.0f,  40.0f, 1.7f,
     10.0f, 85.0f, 2.2f, 2.1f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 4.5f},
    {2.5f,  3.0f,  8.0f, 3.0f, 3.0f,  0.4f,  20.0f, 2.0f,  1850.0f, 1.5f,
     10.0f, 90.0f, 4.0f, 3.6f, 30.0f, 15.0f, 10.0f, 10.0f, 10.0f,   4.5f},
    {2.5f,  3.0f,  8.0f, 3.0f, 3.0f,  0.4f,  10.0f, 2.0f,  550.0f, 1.5f,
     10.0f, 90.0f, 4.0f, 3.6f, 15.0f, 15.0f, 10.0f, 10.0f, 10.0f,  4.5f},
    {3.5f,  3.0f,  6.6f, 2.0f, 3.5f,  0.4f,  20.0f, 2.0f,  1660.0f, 1.5f,
     10.0f, 90.0f, 5.5f, 5.3f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {3.5f,  3.0f,  6.6f, 2.0f, 3.5f,  0.4f,  20.0f, 2.0f,  1660.0f, 1.5f,
     10.0f, 90.0f, 5.5f, 5.3f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.5f,  3.0f,  4.0f, 4.0f, 3.0f,  0.4f,  20.0f, 2.0f,  3200.0f, 1.5f,
     10.0f, 70.0f, 4.5f, 4.3f, 60.0f, 60.0f, 60.0f, 60.0f, 60.0f,   6.0f},
    {2.5f,  1.0f,  5.0f, 1.0f, 3.5f,  0.4f,  20.0f, 2.0f,  5000.0f, 1.5f,
     10.0f, 90.0f, 5.0f, 4.7f, 50.0f, 50.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.0f,  3.0f,  9.0f, 3.0f, 6.0f,  0.4f,  20.0f, 2.0f,  4070.0f, 1.5f,
     10.0f, 90.0f, 2.5f, 2.3f, 30.0f, 10.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {1.5f,  1.0f,  3.0f, 1.0f, 4.0f,  0.4f,  20.0f, 2.0f,  3000.0f, 1.5f,
     10.0f, 90.0f, 5.0f, 4.7f, 45.0f, 50.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.0f,  1.0f,  4.0f, 1.0f, 4.0f,  0.4f,  20.0f, 2.0f,  3400.0f, 1.5f,
     10.0f, 90.0f, 5.0f, 4.7f, 40.0f, 55.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.5f,  1.0f,  4.5f, 1.0f, 4.0f,  0.4f,  20.0f, 2.0f,  4500.0f, 1.5f,
     10.0f, 90.0f, 5.0f, 4.7f, 55.0f, 60.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {1.5f,  1.0f,  3.0f, 1.0f, 4.0f,  0.4f,  20.0f, 2.0f,  1800.0f, 1.5f,
     10.0f, 90.0f, 5.0f, 4.7f, 20.0f, 23.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.0f,  1.0f,  4.0f, 1.0f, 4.0f,  0.4f,  20.0f, 2.0f,  1600.0f, 1.5f,
     10.0f, 90.0f, 5.0f, 4.7f, 20.0f, 25.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.5f,  1.0f,  4.5f, 1.0f, 4.0f,  0.4f,  20.0f, 2.0f,  2000.0f, 1.5f,
     10.0f, 90.0f, 5.0f, 4.7f, 25.0f, 30.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {3.5f,  3.0f,  6.6f, 2.0f, 3.5f,  0.4f,  20.0f, 2.0f,  1660.0f, 1.5f,
     10.0f, 90.0f, 5.5f, 5.3f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {3.5f,  3.0f,  6.6f, 2.0f, 3.5f,  0.4f,  20.0f, 2.0f,  1060.0f, 1.5f,
     10.0f, 90.0f, 5.5f, 5.3f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {3.5f,  3.0f,  6.6f, 2.0f, 3.5f,  0.4f,  20.0f, 2.0f,  1060.0f, 1.5f,
     10.0f, 90.0f, 5.5f, 5.3f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.5f,  3.0f,  4.0f, 4.0f, 3.0f,  0.4f,  20.0f, 2.0f,  2000.0f, 1.5f,
     10.0f, 70.0f, 4.5f, 4.3f, 30.0f, 30.0f, 30.0f, 30.0f, 30.0f,   6.0f},
    {2.0f,  3.0f,  9.0f, 3.0f, 6.0f,  0.4f,  20.0f, 2.0f,  3070.0f, 1.5f,
     10.0f, 90.0f, 2.5f, 2.3f, 30.0f, 10.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.5f,  1.0f,  5.0f, 1.0f, 3.5f,  0.4f,  20.0f, 2.0f,  3500.0f, 1.5f,
     10.0f, 90.0f, 5.0f, 4.7f, 30.0f, 50.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.5f,  3.0f,  8.0f, 3.0f, 3.0f,  0.4f,  20.0f, 2.0f,  1850.0f, 1.5f,
     10.0f, 90.0f, 4.0f, 3.6f, 30.0f, 15.0f, 10.0f, 10.0f, 10.0f,   6.0f},
    {2.0f,  3.0f,  4.6f, 3.0f, 6.0f, 0.4f,  10.0f, 2.0f,  35.0f, 1.5f,
     10.0f, 20.0f, 1.6f, 1.5f, 5.0f, 10.0f, 10.0f, 10.0f, 10.0f, 6.0f},
    {1.0f,  1.5f,  3.6f, 3.0f, 4.0f, 0.4f, 10.0f, 3.0f, 80000.0f, 2.0f,
     10.0f, 50.0f, 2.3f, 2.2f, 0.0f, 0.0f, 0.0f,  0.0f, 0.0f,     4.5f},
    {1.5f,  1.0f,  2.6f, 2.0f, 3.5f, 0.4f, 10.0f, 3.0f, 80000.0f, 2.5f,
     10.0f, 90.0f, 5.5f, 5.3f, 0.0f, 0.0f, 0.0f,  0.0f, 0.0f,     6.0f},
};

// Twelve patrol routes of two points; fractions of the room, y a height.
constexpr float kRoutes[12][6] = {
    {0.6f, 0, 0.6f, 0.85f, 0, 0.85f}, {0.6f, 0, 0.4f, 0.85f, 0, 0.15f}, {0.4f, 0, 0.6f, 0.15f, 0, 0.85f},
    {0.4f, 0, 0.4f, 0.15f, 0, 0.15f}, {0.2f, 0, 0.2f, 0.8f, 0, 0.2f},   {0.8f, 0, 0.2f, 0.8f, 0, 0.8f},
    {0.8f, 0, 0.8f, 0.2f, 0, 0.8f},   {0.2f, 0, 0.8f, 0.2f, 0, 0.2f},   {0.3f, 0, 0.3f, 0.7f, 0, 0.3f},
    {0.7f, 0, 0.3f, 0.7f, 0, 0.7f},   {0.7f, 0, 0.7f, 0.3f, 0, 0.7f},   {0.3f, 0, 0.7f, 0.3f, 0, 0.3f},
};
}  // namespace

// --- Fixed tables ---------------------------------------------------------------------------

std::vector<std::string> GameMaster::EnemyAiTextDataMake() {
    // Keeps the row order, because `EnemyActionDataLoad` takes the position of a name in its list
    // as the AI number to store the table under.
    std::vector<std::string> names;
    names.reserve(kEnemyKindCount);
    for (const EnemyKindRow& row : kEnemyKinds) names.emplace_back(row.actionTable);
    return names;
}

std::map<std::string, int> GameMaster::EnemyNameToEnemyAiNumberMake() {
    std::map<std::string, int> map;
    // `emplace` leaves an existing key alone, so if two rows ever carried the same AI name, the
    // first would keep its number and the second could not be reached by name.
    for (int i = 0; i < kEnemyKindCount; ++i) map.emplace(kEnemyKinds[i].aiName, i);
    return map;
}

// Lays the rows end to end in one flat vector, which `EnemyInitParameterSet` indexes as AI number
// * 20 + column. For kind 4 the base HP is at 4 * 20 + 8 = 88 and holds 40. A new column means
// changing the 20 here, in the table and in that method together.
std::vector<float> GameMaster::enemyInitParameterMake() {
    std::vector<float> table;
    table.reserve(kEnemyKindCount * 20);
    for (const auto& row : kEnemyParameters) table.insert(table.end(), std::begin(row), std::end(row));
    return table;
}

std::vector<std::string> GameMaster::enemySEnameMake() {
    std::vector<std::string> table;
    table.reserve(kEnemyKindCount * 3);
    // Expands the shared sets, so each kind gets three names of its own and readers index by AI
    // number, not by set. Kind 6 uses set 6 and fills places 18, 19 and 20 with "MagicRunes07",
    // "sword-gesture3" and "katana-slash5".
    for (const EnemyKindRow& row : kEnemyKinds)
        for (const char* name : kEnemySoundSets[row.soundSet]) table.emplace_back(name);
    return table;
}

std::vector<float> GameMaster::seaQuenceRouteInitDataMake() {
    std::vector<float> table;
    // Each route takes one count and two points of three floats, 7 in all, so the twelve routes
    // fill 84 floats.
    table.reserve(12 * 7);
    for (const auto& route : kRoutes) {
        // The count leads each record because `EnemyRouteInitDataSet` uses it to step from one
        // route to the next. It is fixed at 2 to match the six columns of `kRoutes`; a wider table
        // with the old count would throw off the start of each later route.
        table.push_back(2);  // point count
        table.insert(table.end(), std::begin(route), std::end(route));
    }
    return table;
}

std::array<std::array<std::string, 3>, 3> GameMaster::specialMovenameAllMake() {
    // The call returns a temporary array; binding it to a const reference keeps it alive until the
    // end of this method.
    const auto& only = specialMoveNameOnlyMake();
    std::array<std::array<std::string, 3>, 3> all;
    // The first index is the move and the second the level counted from 0, while the text counts
    // from 1: `all[0][2]` becomes "Lv3 演舞光輪".
    for (int move = 0; move < 3; ++move)
        for (int lv = 0; lv < 3; ++lv) all[move][lv] = engine::StrCat("Lv", std::to_string(lv + 1), " ", only[move]);
    return all;
}

// The order fixes the move index: `specialMovenameAllMake` uses it as its first index, and the
// texts of `specialMoveDescriptionMake` follow the same order. Change all of them together.
std::array<std::string, 3> GameMaster::specialMoveNameOnlyMake() { return {"演舞光輪", "暗哭瀑死", "爆裂衝波"}; }

std::array<std::string, 3> GameMaster::specialMoveDescriptionMake() {
    return {
        "周囲にダメージのある光の輪を発生させる。ダメージは低めで攻撃範囲は小さい。チャージレベルで攻撃範囲が変わる。",
        "周囲にいる敵から生命力を奪って気絶状態にする。チャージレベルで攻撃範囲が変わる。",
        "強力な炎の衝撃波を放つ。チャージレベルによって衝撃波の数が増える。"};
}

// --- Action tables ---------------------------------------------------------------------------

void GameMaster::EnemyActionDataLoad() {
    // Re-read at every top menu, overwriting the same cells.
    if (EnemyActionDataWork.size() < static_cast<std::size_t>(kEnemyKindCount * kEnemyActionCellCount))
        EnemyActionDataWork.resize(kEnemyKindCount * kEnemyActionCellCount);
    // The second bound keeps the loop inside the name list if that is shorter than the number of
    // kinds. The result of each read is ignored on purpose of the loop's flow: a table that fails
    // leaves the remaining kinds to be read as usual.
    for (int i = 0; i < kEnemyKindCount && i < static_cast<int>(EnemyAiTextData.size()); ++i)
        EnemyActionTableRead(i, "text/" + EnemyAiTextData[i]);
}

// Fills the block of one kind and leaves the other kinds' blocks alone. It returns false for a
// number out of range, for a resource that is not loaded, and when `EnemyActionTable::Parse`
// returns false; only the first of these leaves the stored cells untouched.
bool GameMaster::EnemyActionTableRead(int aiNumber, const std::string& path) {
    // Must come before `base` is computed: a negative number cast to `std::size_t` would turn into
    // a huge offset.
    if (aiNumber < 0 || aiNumber >= kEnemyKindCount) return false;
    engine::Log::Info("読み込みファイル名 ", path);
    const std::size_t base = static_cast<std::size_t>(aiNumber) * kEnemyActionCellCount;
    // Repeats the growth done in `EnemyActionDataLoad`, so that a single table can also be read on
    // its own before the full load. Growing keeps the blocks already stored.
    if (EnemyActionDataWork.size() < base + kEnemyActionCellCount)
        EnemyActionDataWork.resize(base + kEnemyActionCellCount);
    // Whatever this read refuses stays empty: never the cells of an earlier read.
    for (int c = 0; c < kEnemyActionCellCount; ++c) EnemyActionDataWork[base + c].clear();

    const engine::TextReader reader = engine::TextReader::FromResource(path);
    // Emptied before the load check, so a missing resource does not leave the raw lines of the
    // table read before it. After a full load this member holds the lines of the last table only.
    EnemyActionReadDataWork.clear();
    // The kind's cells were cleared above, so returning here leaves it with empty actions and not
    // with old ones.
    if (!reader.Loaded()) {
        engine::Log::Error(path, ": the action table is missing; the kind has no actions");
        return false;
    }
    // These raw lines are only a copy kept in the member; the parsing below works from `reader`
    // itself.
    EnemyActionReadDataWork.reserve(reader.LineCount());
    for (std::size_t l = 0; l < reader.LineCount(); ++l) EnemyActionReadDataWork.emplace_back(reader.Line(l));
    std::vector<std::string> cells;
    std::vector<EnemyActionTable::Problem> problems;
    // `cells` is indexed below up to `kEnemyActionCellCount` whatever the result is, so `Parse`
    // has to leave at least that many entries even when it returns false.
    const bool whole = EnemyActionTable::Parse(reader, cells, problems);
    // The problems only decide what is logged and at which level. The value returned to the caller
    // comes from `whole` alone, so a warning does not by itself make the read fail.
    for (const EnemyActionTable::Problem& p : problems) {
        if (p.error) engine::Log::Error(reader.Message(p.line, p.message));
        else engine::Log::Warning(reader.Message(p.line, p.message));
    }
    // Runs for a false `whole` too, so cells that `Parse` did deliver from a faulty table are
    // still used. A false result therefore does not mean that the kind has no actions.
    for (int c = 0; c < kEnemyActionCellCount; ++c) EnemyActionDataWork[base + c] = std::move(cells[c]);
    return whole;
}

// Turns a wave template slot into an AI number in two steps: the slot gives a name from
// `EnemyPopUpName`, and the name gives the number. A slot holding "GoblinAi" yields 4, whichever
// slot it is. Failure is -1, since 0 is a real kind; callers must test for it before using the
// result as an index.
int GameMaster::EnemyAiNumberGet(int num) {
    if (num < 0 || num >= static_cast<int>(EnemyPopUpName.size())) {
        engine::Log::Error("GameMaster: wave template ", num, " is outside the ", WaveScript::kTemplateSlots, " slots");
        return -1;
    }
    // `find` and not `operator[]`: the latter would insert an unknown name with the value 0, and
    // that enemy would then pass for kind 0, `SkeletonNormalAi`.
    const auto it = EnemyNameToEnemyAiNumber.find(EnemyPopUpName[num]);
    if (it == EnemyNameToEnemyAiNumber.end()) {
        engine::Log::Error("GameMaster: wave template ", num, " (\"", engine::TextUtil::Escape(EnemyPopUpName[num]),
                           "\") is no enemy kind");
        return -1;
    }
    return it->second;
}

// Takes a template slot, not an AI number, and returns a reference to the member `eData`. The next
// call overwrites the same vector, so a caller that needs the cells of two enemies at once has to
// copy the first.
std::vector<std::string>& GameMaster::EnemyActionDataGet(int num) {
    // Resets the vector to its full length of empty cells before anything can fail. Callers can
    // thus index every cell on each of the exits below, and nothing remains from the enemy asked
    // for before.
    eData.assign(kEnemyActionCellCount, std::string());
    const int ai = EnemyAiNumberGet(num);
    if (ai < 0) return eData;  // no actions: the enemy only stands
    const std::size_t base = static_cast<std::size_t>(ai) * kEnemyActionCellCount;
    // True while the store has not yet grown to this kind's block, for example before the first
    // load; the caller then gets the empty cells.
    if (EnemyActionDataWork.size() < base + kEnemyActionCellCount) return eData;
    // Copies the cells, so changes made through the returned reference do not reach the shared
    // store.
    for (int c = 0; c < kEnemyActionCellCount; ++c) eData[c] = EnemyActionDataWork[base + c];
    return eData;
}

// Gives the start of the kind's block in `EnemyActionDataWork`, for reading cells in place without
// the copy `EnemyActionDataGet` makes. Offset 0 is valid and belongs to kind 0; only -1 means that
// the slot has no kind.
int GameMaster::EnemyActionDataOffsetGet(int num) {
    const int ai = EnemyAiNumberGet(num);
    return ai < 0 ? -1 : ai * kEnemyActionCellCount;
}

// Copies one row of the fixed tables into the enemy, scaling HP and attack power by the hub's base
// levels on the way. `num` is a template slot, and the route number plays no part here; routes are
// set by `EnemyRouteInitDataSet`.
void GameMaster::EnemyInitParameterSet(EnemyMainAi* enemy, int num, int /*routeID*/) {
    if (!enemy) return;
    const int ai = EnemyAiNumberGet(num);
    if (ai < 0) return;  // logged; the enemy keeps its template's values
    // From here `p[k]` is column k of `kEnemyParameters`. For `VehimorseAi`, kind 5, `p` points at
    // float 100 and `p[8]` is its base HP of 180.
    const float* p = &enemyInitParameter[static_cast<std::size_t>(ai) * 20];
    enemy->speed = p[0];
    enemy->turnSpeed = p[1];
    enemy->speedRun = p[2];
    enemy->turnSpeedRun = p[3];
    enemy->enemyActionDelay = p[4];
    enemy->knockBackTimeInit = p[5];
    enemy->knockBackSpeed = p[6];
    enemy->blackOutTimeInit = p[7];
    // Keeps the unscaled table value, while `enemyMaxHp` below gets the value for the level.
    enemy->enemyBaseHp = p[8];
    LevelManeger* levels = levelManegerScript.Get();
    // Without a level manager the table value is used as it stands, cut to a whole number, so the
    // enemy still gets its HP.
    enemy->enemyMaxHp = levels ? levels->EnemyHpGetBaseLevel(enemyHPbaseLevel, p[8]) : static_cast<int64_t>(p[8]);
    enemy->HpGageOffset = p[9];
    enemy->rangeFindDistance = p[10];
    enemy->rangeAngle = p[11];
    // In each row of the table the closest approach, `p[13]`, is slightly less than the attack
    // range, `p[12]`: 2.3 and 2.2 for kind 0. Keep that order when tuning, so that an enemy at its
    // closest approach is within attack range.
    enemy->rangeAttack = p[12];
    enemy->rangeMinDistance = p[13];
    // Columns 14 to 18 hold the five attack powers; for kind 7 they are 50, 50, 10, 10 and 10.
    // They are scaled by `enemyATKbaseLevel`, separately from the HP level, and fall back to the
    // plain table value in the same way as the HP.
    for (int k = 0; k < 5; ++k)
        enemy->enemyDamageData[k] =
            levels ? levels->EnemyAttackPowGetBaseLevel(enemyATKbaseLevel, p[14 + k]) : static_cast<int64_t>(p[14 + k]);
    // This is the enemy's own field. The hub has one of the same name, which `NearEnemyCheck` sets
    // from the enemy it holds as nearest.
    enemy->nearDistanceEnemy = p[19];
    // Three names per kind, in the order right, left, hit. Kind 16 reads places 48, 49 and 50,
    // which come from sound set 9.
    enemy->attackSE1RightName = enemySEname[static_cast<std::size_t>(ai) * 3 + 0];
    enemy->attackSE2LeftName = enemySEname[static_cast<std::size_t>(ai) * 3 + 1];
    enemy->damageSEName = enemySEname[static_cast<std::size_t>(ai) * 3 + 2];
}

// Finds the route's record, turns its room fractions into world positions and hands them to the
// enemy. It relies on `roomSizeX`, `roomSizeY` and `areaCenterObject` describing the current room,
// so these must be set before the call.
void GameMaster::EnemyRouteInitDataSet(EnemyMainAi* enemy, int routeID) {
    if (!enemy) return;
    // Skip routeID records of 1 + 3n floats each.
    std::size_t at = 0;
    // The records have no index, so the start is found by stepping over each earlier one by its
    // own count. With two points per route a step is 7 floats, and route 5 starts at 35. The size
    // check stops the walk when the number is too high: route 12 ends at 84, the size of the
    // table, and is refused below.
    for (int r = 0; r < routeID && at < seaQuenceRouteInitData.size(); ++r)
        at += 1 + 3 * static_cast<std::size_t>(seaQuenceRouteInitData[at]);
    // A negative number needs its own test, because the loop does not run for it and `at` would
    // still point at route 0.
    if (routeID < 0 || at >= seaQuenceRouteInitData.size()) {
        engine::Log::Error("GameMaster: no patrol route ", routeID, "; the enemy has none");
        // Passes on an empty route, so the enemy is told that it has no points and not simply left
        // with whatever route it had.
        enemy->EnemySequenceRouteDataSetting(0, nullptr);
        return;
    }
    const int count = static_cast<int>(seaQuenceRouteInitData[at]);
    engine::GameObject* room = areaCenterObject.Get();
    // With no room object the points are laid out around the world origin.
    const engine::Vector3 centre = room ? room->transform()->Position() : engine::Vector3{0, 0, 0};
    engine::Vector3 points[10];
    int n = 0;
    // Three limits apply: the record's count, the 10 places of `points`, and the end of the table.
    // `at + 3 + 3 * i` is the last of the point's three floats, so a record cut short at the end
    // drops its incomplete point.
    for (int i = 0; i < count && n < 10 && at + 3 + 3 * static_cast<std::size_t>(i) < seaQuenceRouteInitData.size();
         ++i) {
        const float* q = &seaQuenceRouteInitData[at + 1 + 3 * static_cast<std::size_t>(i)];
        // Fractions run from one edge of the room to the other, so half the size is taken off to
        // centre them. The z axis is flipped: fraction 0 is the edge with the highest z. In a 20
        // by 20 room centred on the origin, (0.6, 0, 0.6) gives x = 12 - 10 = 2 and z = -12 + 10 =
        // -2. The height is used as it is, without the centre's y.
        points[n++] = {q[0] * roomSizeX + centre.x - roomSizeX * 0.5f, q[1],
                       centre.z - q[2] * roomSizeY + roomSizeY * 0.5f};
    }
    // `points` is a local array that ends with this method, so the pointer is good only during the
    // call.
    enemy->EnemySequenceRouteDataSetting(n, points);
}

// Keeps track of the enemy nearest to the player, one report at a time: each call compares a
// single enemy with the one held in `NearEnemyObj`. Distances are measured from
// `playerCheckPosition`, so that has to be up to date before the enemies report.
void GameMaster::NearEnemyCheck(engine::Vector3 pos, engine::GameObject* enemyObj, float nearDistanceData) {
    const engine::Vector3 d = pos - playerCheckPosition;
    // The distance stays squared, which is enough for comparing and saves a square root.
    // `enemyPlayerDistance` and `enemyPlayerMaximumDistance` are therefore squared too: an offset
    // of (3, 0, 4) is stored as 25, not 5.
    disF = d.x * d.x + d.y * d.y + d.z * d.z;
    engine::GameObject* holder = NearEnemyObj.Get();
    // With nobody held, the first enemy to report takes the place however far away it is.
    if (!holder) {
        nearDistanceEnemy = nearDistanceData;
        enemyPlayerDistance = disF;
        NearEnemyObj = enemyObj;
        return;
    }
    // The holder refreshes its own distance even when it has moved away; otherwise the others
    // would be measured against an old, smaller value. If it goes from 25 to 100, an enemy
    // reporting 64 can now take over.
    if (holder == enemyObj) {
        enemyPlayerDistance = disF;
        return;
    }
    // The comparison is strict, so at equal distance the current holder stays and the two do not
    // swap places on each report.
    if (disF < enemyPlayerDistance) {
        nearDistanceEnemy = nearDistanceData;
        enemyPlayerDistance = disF;
        NearEnemyObj = enemyObj;
    }
    // Reached only by an enemy that was not the holder when it reported, since the branches above
    // return first. The value only grows here.
    if (disF > enemyPlayerMaximumDistance) enemyPlayerMaximumDistance = disF;
}
