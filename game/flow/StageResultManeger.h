#pragma once
// The score of one play, on the object "GameMaster": running points fed by one
// report per event, the battle time, and the stage rank "S" to "D" with its
// stars. All point arithmetic is single precision, as the result board shows it.
// The developer debug view (`test` and its copies of the "BattleTime" counter)
// is left out: players never see it.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BlackBoard;
class GameMaster;
class SaveManeger;

class StageResultManeger : public engine::Component {
public:
    float resultBattleToatalPoint = 0;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<SaveManeger> saveManegerScript;
    float enemyDestroyHpCount = 0;
    int battleHitCountMax = 0;
    float treasureBoxPoint = 0;
    int battlePlayerDamageHitCount = 0;
    int useContinueItemCount = 0;
    int useRecoverItemCount = 0;
    float totalBattleTime = 0;
    std::string stageBattleRankEvaluate;
    std::string stageBattleRankStarEvaluate;
    int stageBattleRankValue = 0;
    engine::Ref<GameMaster> gameMasterScript;
    float battleStartTime = 0;
    float originalBattleStartTime = 0;
    float endBattleTime = 0;
    const std::array<float, 5> stageRankValue{10000, 5000, 2000, 1000, 0};
    const std::array<std::string, 5> stageRankName{"S", "A", "B", "C", "D"};
    const std::array<std::string, 5> stageRankStar{"★★★★★", "★★★★", "★★★", "★★", "★"};
    // Set by the stage builder for every floor; 1 until the first floor says otherwise,
    // so a rank asked for before any floor uses the plain thresholds.
    float stageRankMagnification = 1;
    float perfectBonusTestView = 0;

    void Start() override;
    void Update() override;

    void StageResultManegerGameStartInit();
    void BattleEvaluateInit();
    void EnemyDestroyPointAdd(float enemyHp, bool bossFlag);
    void BattleHitCountCheck(int count);
    void PlayerDamagePointDown();
    void BattleResultPerfectBonusPlus();
    void BattleEvaluateCalc();
    void TreasureBoxBonus();
    void RecoverItemUseCount();
    void ContinueItemUseEvaluate();
    void StageBattleRankEvaluateInit();

    // Points for a finished hit chain of `count` hits.
    static float HitChainBonus(int count);
    // Rank threshold i scaled by the floor's magnification.
    float RankThreshold(int i) const { return stageRankValue[i] * stageRankMagnification; }
};
