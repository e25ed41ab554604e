/*
 * Keeps the running battle score and turns it into a rank. StageResultManegerGameStartInit clears
 * the totals of a run and BattleEvaluateInit the counts of one battle; kills, hit chains, damage,
 * boxes and items then move resultBattleToatalPoint up or down. BattleEvaluateCalc settles the
 * time of a tower battle, and StageBattleRankEvaluateInit reads the total last to choose the rank
 * name and stars.
 */
#include "game/flow/StageResultManeger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(StageResultManeger) {
    r.Method("StageResultManegerGameStartInit", &StageResultManeger::StageResultManegerGameStartInit);
    r.Method("BattleEvaluateInit", &StageResultManeger::BattleEvaluateInit);
    r.Method("BattleHitCountCheck", &StageResultManeger::BattleHitCountCheck);
    r.Method("PlayerDamagePointDown", &StageResultManeger::PlayerDamagePointDown);
    r.Method("BattleResultPerfectBonusPlus", &StageResultManeger::BattleResultPerfectBonusPlus);
    r.Method("BattleEvaluateCalc", &StageResultManeger::BattleEvaluateCalc);
    r.Method("TreasureBoxBonus", &StageResultManeger::TreasureBoxBonus);
    r.Method("RecoverItemUseCount", &StageResultManeger::RecoverItemUseCount);
    r.Method("ContinueItemUseEvaluate", &StageResultManeger::ContinueItemUseEvaluate);
    r.Method("StageBattleRankEvaluateInit", &StageResultManeger::StageBattleRankEvaluateInit);
}

namespace {
float GameTimeNow() { return static_cast<float>(engine::Time::GameTime()); }
}  // namespace

void StageResultManeger::Start() {
    resultBattleToatalPoint = 0;
    battleHitCountMax = 0;
    if (engine::GameObject* hub = engine::Find("GameMaster")) {
        gameMasterScript = hub->GetComponent<GameMaster>();
        gameMasterBaclCoardScript = hub->GetComponent<BlackBoard>();
    }
    // A missing manager is only logged. Without the hub no battle time is counted and
    // BattleEvaluateCalc does nothing; without the blackboard the damage flag and the rank boost
    // are skipped.
    if (!gameMasterScript) engine::Log::Error("StageResultManeger: no GameMaster on the object \"GameMaster\"");
    if (!gameMasterBaclCoardScript)
        engine::Log::Error("StageResultManeger: no BlackBoard on the object \"GameMaster\"");
    if (engine::GameObject* save = engine::Find("SaveManeger")) saveManegerScript = save->GetComponent<SaveManeger>();
    if (!saveManegerScript) engine::Log::Error("StageResultManeger: no SaveManeger on the object \"SaveManeger\"");
}

void StageResultManeger::Update() {
    // Only battle time counts: scaled time stops while paused.
    if (gameMasterScript && gameMasterScript->battleFlag) totalBattleTime += engine::Time::DeltaTime();
}

void StageResultManeger::StageResultManegerGameStartInit() {
    resultBattleToatalPoint = 0;
    totalBattleTime = 0;
    treasureBoxPoint = 0;
    useRecoverItemCount = 0;
    perfectBonusTestView = 0;
    originalBattleStartTime = GameTimeNow();
}

// The points and totalBattleTime are left alone, so they carry over from one battle to the next.
void StageResultManeger::BattleEvaluateInit() {
    battleStartTime = GameTimeNow();
    enemyDestroyHpCount = 0;
    battlePlayerDamageHitCount = 0;
    useContinueItemCount = 0;
    battleHitCountMax = 0;
}

void StageResultManeger::EnemyDestroyPointAdd(float enemyHp, bool bossFlag) {
    const float f = bossFlag ? 1.5f : 1.0f;
    // This comes to 0.522 points per HP: 1000 HP give 500 + 22 = 522, and a boss with the same HP
    // 783.
    const float p = (enemyHp * 0.5f + (enemyHp / 50.0f) * 1.1f) * f;
    resultBattleToatalPoint += p;
    // Despite its name this sums the points for kills, boss factor included, not HP.
    enemyDestroyHpCount += p;
}

float StageResultManeger::HitChainBonus(int count) {
    // Tested from the top down, so the highest tier reached wins: 49 hits give 800, 50 give 1800.
    if (count >= 100) return 2000;
    if (count >= 50) return 1800;
    if (count >= 30) return 800;
    if (count >= 20) return 500;
    if (count >= 10) return 300;
    if (count >= 6) return 100;
    return 0;
}

// The full tier is paid on each call with no memory of the chain: calls with 30 and then 50 add
// 800 + 1800.
void StageResultManeger::BattleHitCountCheck(int count) { resultBattleToatalPoint += HitChainBonus(count); }

void StageResultManeger::PlayerDamagePointDown() {
    // A hit taken sets this flag to true, so true does not stand for a battle without damage.
    if (gameMasterBaclCoardScript) gameMasterBaclCoardScript->parfectBattleFlag = true;
    battlePlayerDamageHitCount += 1;
    // The total may go below zero here; it is BattleEvaluateCalc that raises it to 0, in tower
    // mode.
    resultBattleToatalPoint -= 50;
}

void StageResultManeger::BattleResultPerfectBonusPlus() {
    resultBattleToatalPoint += 1000;
    perfectBonusTestView += 1000;
}

void StageResultManeger::BattleEvaluateCalc() {
    // The arena is scored on its own clock; only a tower battle pays for its length.
    if (!gameMasterScript || gameMasterScript->gameModeNuber != GameMaster::kTowerMode) return;
    const float t = GameTimeNow() - battleStartTime;
    // Ten seconds are neutral: a battle of 25 s costs 450 points, one of 4 s adds 180.
    resultBattleToatalPoint -= (t - 10.0f) * 30.0f;
    if (resultBattleToatalPoint < 0) resultBattleToatalPoint = 0;
}

void StageResultManeger::TreasureBoxBonus() {
    treasureBoxPoint += 1;
    resultBattleToatalPoint += 50;
}

void StageResultManeger::RecoverItemUseCount() {
    useRecoverItemCount += 1;
    resultBattleToatalPoint -= 30;
}

void StageResultManeger::ContinueItemUseEvaluate() {
    // A continue drops the points to the bottom of their band (from "S" to the
    // bottom of "A"); a total exactly on a threshold falls one band further.
    for (int i = 1; i <= 4; ++i) {
        // Starting at 1 takes even a top-rank total down to the second threshold. A total at or
        // below the last threshold stays as it is, so a continue never raises the points.
        const float t = RankThreshold(i);
        if (resultBattleToatalPoint > t) {
            resultBattleToatalPoint = t;
            return;
        }
    }
}

void StageResultManeger::StageBattleRankEvaluateInit() {
    float total = resultBattleToatalPoint;
    // The rank boost lifts only the rank; the stored points stay as they are.
    if (gameMasterBaclCoardScript && gameMasterBaclCoardScript->BoostChanceBattleRandUp != 0) total += RankThreshold(1);
    // The lowest rank is the fallback for a total under every threshold, which also keeps the
    // index valid for the name and star tables.
    int index = 4;
    for (int i = 0; i < 5; ++i) {
        // A total exactly on a threshold earns that rank, so points that a continue dropped to a
        // threshold still hold its band.
        if (total >= RankThreshold(i)) {
            index = i;
            break;
        }
    }
    stageBattleRankValue = index;
    stageBattleRankEvaluate = stageRankName[index];
    stageBattleRankStarEvaluate = stageRankStar[index];
}
