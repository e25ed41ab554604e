#pragma once
// The boss stress layer, beside a boss's `EnemyMainAi`. Two kinds of stress
// build up: position stress while the boss stands in the room's wall band,
// attack stress with every hit the heroine lands (weighted by the hit's
// attribute). When one reaches its threshold while the boss is free, the layer
// takes the boss out of its action table and runs that kind's command of the
// current level: a scripted list of steps (an escape along the calmest route,
// a marked range attack, a special attack, a pause), the last of which hands
// the boss back. Each kind has five levels; every trigger moves one up (from 4
// back to 0), time without triggers lets the level fall, and hurting the
// heroine lets the attack level fall faster.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Animator;
class Sprite;
}  // namespace engine
class BossEnemyAtkMarker;
class EnemyMainAi;
class EnemyStressCommand;
class GameMaster;
class NavigationGridManeger;

class EnemyStressMain : public engine::Component {
public:
    static constexpr int kLevels = 5;
    static constexpr const char* kMarkerTemplate = "Prefab/BossEnemyAtkMarker";
    static const std::array<const char*, 17> kMarkerSpriteNames;

    // --- Template values -----------------------------------------------------------------
    float positionStressThreshold = 0;
    std::vector<float> positionStressLevelCoolDownTime = std::vector<float>(kLevels, 5.0f);
    std::vector<std::string> positionStressSpecialActionCommand = std::vector<std::string>(kLevels);
    float attackStressThreshold = 0;
    std::vector<float> attackStressLevelCoolDownTime = std::vector<float>(kLevels, 5.0f);
    std::vector<std::string> attackStressSpecialActionCommand = std::vector<std::string>(kLevels);

    // --- State -------------------------------------------------------------------------------
    float positionStressValue = 0;
    float attackStressValue = 0;
    int positionStressLevelNow = 0;
    int attackStressLevelNow = 0;
    float psCDTwork = 0;
    float asCDTwork = 0;
    float nowPosStress = 0;
    std::vector<std::vector<std::string>> psSACWork;  // the running command's steps, split
    int psSACIndex = 0;
    std::vector<std::string> command;
    float stressActionTime = 0;
    int stressActionNum = 0;
    float escapeDistance = 8;
    float moveSpeed = 0;
    bool lookAtF = false;
    std::vector<engine::Vector3> escapeRouteBuffer;
    int routeIndex = 0;
    engine::Vector3 escapePos{0, 0, 0};
    int direction = 0;
    float maxStrtess = 0;
    float stress = 0;
    bool cutFlag = false;
    std::array<float, 5> attributeCorrection{1, 1.5f, 2, 5, 10};
    std::array<engine::Vector3, 8> offsetV3pos{};
    engine::Ref<engine::GameObject> enemyAtkMakerObj;
    engine::Ref<BossEnemyAtkMarker> bossEnemyAtkMarkerscript;
    std::vector<std::shared_ptr<engine::Sprite>> enemyAtkMakerSprite;
    engine::Sequence seq;

    engine::Ref<NavigationGridManeger> navigationGridManeger;
    engine::Ref<EnemyMainAi> enemyMainAiScr;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<engine::GameObject> playerObj;
    engine::Ref<engine::Animator> animEnemy;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void AttackStressDamageCalc(int64_t enemyMaxHP, int64_t hitDamage, int hitAttribute);
    void StressActionCommandIndexCancel();
    void AttackMarkerFollowOff();
    // The relief of hurting the heroine: her last hit's share of her HP moves
    // the attack level back along its cool-down time line.
    void AttackStressRelief();

    // Step 0 of `command` (the command split into steps).
    void StressActionCommandInit();
    void EscapeDirectionCheck();

    // The commands of the template split into steps; a refused one is empty.
    std::array<std::vector<std::vector<std::string>>, kLevels> positionSteps;
    std::array<std::vector<std::vector<std::string>>, kLevels> attackSteps;
    // Why each refused command was refused (also logged when the template is read).
    static std::vector<std::string> CommandProblems(const std::vector<std::string>& commands);

private:
    struct Kind {
        float& value;
        float threshold;
        int& level;
        float& coolDown;
        const std::vector<float>& coolDownTimes;
        const std::array<std::vector<std::vector<std::string>>, kLevels>& steps;
        bool attack;
    };
    void Check(Kind kind, float dt);
    void RunStep(float dt);
    bool EscapeRun(float dt);
    bool TurnToPlayer(float dt);
    void MarkerShow(std::size_t k);
    void TurnToward(engine::Vector3 point, float dt);
    float CoolDownOf(const std::vector<float>& times, int level) const;
    void Emit(const std::string& what) const;
    bool started_ = false;
};
