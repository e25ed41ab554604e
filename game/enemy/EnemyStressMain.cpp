/*
 * Collects two stress values and, once one reaches its threshold, plays a list of steps on the
 * boss. Start parses the command texts into step lists; Update adds position stress, calls Check
 * for both kinds, applies the relief and, while baseActionMode is 1, calls RunStep. Check copies
 * the chosen steps to psSACWork, StressActionCommandInit sets up the step at psSACIndex and picks
 * a stressActionNum, and RunStep plays that number until the step ends. The recovery step sets
 * baseActionMode and psSACIndex back to 0, which Check needs before it can start another command.
 */
#include "game/enemy/EnemyStressMain.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/enemy/BossEnemyAtkMarker.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/EnemyStressCommand.h"
#include "game/enemy/EnemySteer.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/GameMaster.h"

// The order matters: marker number n in a command shows entry n - 1, so number 1 is the first
// name.
const std::array<const char*, 17> EnemyStressMain::kMarkerSpriteNames{
    "BossAtkMaker001Round",          "BossAtkMaker002QuarterRound",      "BossAtkMaker003QuarterHarf",
    "BossAtkMaker004Donuts",         "BossAtkMaker005straightFull",      "BossAtkMaker006straightHalf",
    "BossAtkMaker007HarfRound",      "BossAtkMaker008ThisQuarterRound",  "BossAtkMaker009ThisHalfDonuts",
    "BossAtkMaker010ThinDonuts",     "BossAtkMaker011crossStraightLine", "BossAtkMaker012straightLine4",
    "BossAtkMaker013straightLine6",  "BossAtkMaker014straightLine8",     "BossAtkMaker015DonutsMiddleHole",
    "BossAtkMaker016straightLine10", "BossAtkMaker017roundFrontAtk"};

namespace {
using engine::Log;

// Five cool-down times of 0 s or more.
bool CoolDowns(const nlohmann::json& j, std::vector<float>& out, std::string& error) {
    std::vector<float> v;
    if (!engine::FromJson(j, v, error)) return false;
    bool ok = v.size() == EnemyStressMain::kLevels;
    for (float t : v) ok = ok && std::isfinite(t) && t >= 0;
    // On failure `out` keeps its earlier values, because it is assigned only after every time has
    // passed.
    if (!ok) {
        error = "five cool-down times of 0 s or more, one per level";
        return false;
    }
    out = std::move(v);
    return true;
}

// Five commands; a refused one is kept as written (the layer runs it as none)
// and reported with its level.
bool Commands(const nlohmann::json& j, std::vector<std::string>& out, std::string& error) {
    std::vector<std::string> v;
    if (!engine::FromJson(j, v, error)) return false;
    if (v.size() != EnemyStressMain::kLevels) {
        error = "five commands, one per level";
        return false;
    }
    out = v;
    for (const std::string& p : EnemyStressMain::CommandProblems(v)) error += (error.empty() ? "" : "; ") + p;
    return error.empty();
}

// A template that sets a threshold must give one above 0; leaving the field out keeps the default
// 0, which switches that kind off in Check.
bool Threshold(const nlohmann::json& j, float& out, std::string& error) {
    float t = 0;
    if (!engine::FromJson(j, t, error)) return false;
    if (!(std::isfinite(t) && t > 0)) {
        error = "a threshold above 0";
        return false;
    }
    out = t;
    return true;
}

// A missing, malformed or non-finite field reads as 0, so callers need no length check of their
// own.
float Number(const std::vector<std::string>& f, std::size_t i) {
    if (i >= f.size()) return 0;
    const auto v = engine::TextUtil::ParseFloat(f[i]);
    return v && std::isfinite(*v) ? *v : 0.0f;
}

}  // namespace

ENGINE_REGISTER(EnemyStressMain) {
    r.CustomField("positionStressThreshold", [](EnemyStressMain& s, const nlohmann::json& j, std::string& e) {
        return Threshold(j, s.positionStressThreshold, e);
    });
    r.CustomField("attackStressThreshold", [](EnemyStressMain& s, const nlohmann::json& j, std::string& e) {
        return Threshold(j, s.attackStressThreshold, e);
    });
    r.CustomField("positionStressLevelCoolDownTime", [](EnemyStressMain& s, const nlohmann::json& j, std::string& e) {
        return CoolDowns(j, s.positionStressLevelCoolDownTime, e);
    });
    r.CustomField("attackStressLevelCoolDownTime", [](EnemyStressMain& s, const nlohmann::json& j, std::string& e) {
        return CoolDowns(j, s.attackStressLevelCoolDownTime, e);
    });
    r.CustomField("positionStressSpecialActionCommand",
                  [](EnemyStressMain& s, const nlohmann::json& j, std::string& e) {
                      return Commands(j, s.positionStressSpecialActionCommand, e);
                  });
    r.CustomField("attackStressSpecialActionCommand", [](EnemyStressMain& s, const nlohmann::json& j, std::string& e) {
        return Commands(j, s.attackStressSpecialActionCommand, e);
    });
    r.Method("StressActionCommandIndexCancel", &EnemyStressMain::StressActionCommandIndexCancel);
    r.Method("AttackMarkerFollowOff", &EnemyStressMain::AttackMarkerFollowOff);
}

// Uses the same parser as Start, so a level reported here is exactly one whose step list stays
// empty there.
std::vector<std::string> EnemyStressMain::CommandProblems(const std::vector<std::string>& commands) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        std::string why;
        if (!EnemyStressCommand::Parse(commands[i], &why))
            out.push_back(Log::Concat("level ", i, ": ", why, "; that level takes no special action"));
    }
    return out;
}

// --- Set-up --------------------------------------------------------------------------------------

void EnemyStressMain::Start() {
    started_ = true;
    enemyAtkMakerSprite.clear();
    for (const char* name : kMarkerSpriteNames)
        enemyAtkMakerSprite.push_back(engine::Sprite::Load(std::string("Sprite/") + name));
    enemyMainAiScr = gameObject()->GetComponent<EnemyMainAi>();
    animEnemy = gameObject()->GetComponent<engine::Animator>();
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    if (engine::GameObject* o = engine::Find("NavigationGridManeger"))
        navigationGridManeger = o->GetComponent<NavigationGridManeger>();
    // The hub supplies the player, and the navigation grid only when the search by name found
    // none. Without a hub playerObj is not set here, and TurnToPlayer ends at once while it is
    // null.
    if (GameMaster* hub = gameMasterScript.Get()) {
        playerObj = hub->playerObjectNow;
        if (!navigationGridManeger) navigationGridManeger = hub->navigationGridManeger;
    }
    if (engine::GameObject* marker = engine::Instantiate(kMarkerTemplate)) {
        marker->transform()->SetLocalEulerAngles({270, 0, 0});
        // At scale zero the marker cannot be seen until MarkerShow grows it.
        marker->transform()->SetLocalScale({0, 0, 0});
        enemyAtkMakerObj = marker;
        bossEnemyAtkMarkerscript = marker->GetComponent<BossEnemyAtkMarker>();
        if (BossEnemyAtkMarker* m = bossEnemyAtkMarkerscript.Get()) m->parentObj = gameObject();
    }
    psSACIndex = 0;
    // Eight directions, 45 degrees apart, along world axes and not relative to the boss's facing.
    // The 0.7 diagonals keep the length near 1: at distance 8 they reach 5.6 on each axis, about
    // 7.92 in all.
    offsetV3pos = {engine::Vector3{0, 0, 1}, {0.7f, 0, 0.7f}, {1, 0, 0},       {0.7f, 0, -0.7f}, {0, 0, -1},
                   {-0.7f, 0, -0.7f},        {-1, 0, 0},      {-0.7f, 0, 0.7f}};
    positionStressValue = attackStressValue = 0;
    positionStressLevelNow = attackStressLevelNow = 0;
    psCDTwork = CoolDownOf(positionStressLevelCoolDownTime, 0);
    asCDTwork = CoolDownOf(attackStressLevelCoolDownTime, 0);
    escapeDistance = 8;
    stressActionNum = 0;
    for (int i = 0; i < kLevels; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // Cleared first, so a level with a missing or refused command has no steps, which Check
        // reads as nothing to run.
        positionSteps[k].clear();
        attackSteps[k].clear();
        if (k < positionStressSpecialActionCommand.size())
            if (auto c = EnemyStressCommand::Parse(positionStressSpecialActionCommand[k])) positionSteps[k] = c->steps;
        if (k < attackStressSpecialActionCommand.size())
            if (auto c = EnemyStressCommand::Parse(attackStressSpecialActionCommand[k])) attackSteps[k] = c->steps;
    }
}

void EnemyStressMain::OnDestroy() {
    // The marker belongs to its boss: it goes with it, wherever it was left.
    seq.Kill();
    if (engine::GameObject* marker = enemyAtkMakerObj.Get()) engine::Destroy(marker);
}

float EnemyStressMain::CoolDownOf(const std::vector<float>& times, int level) const {
    // A level outside the list counts as 0 s, so a short list cannot be read past its end.
    return level >= 0 && level < static_cast<int>(times.size()) ? times[static_cast<std::size_t>(level)] : 0.0f;
}

void EnemyStressMain::Emit(const std::string& what) const {
    if (engine::Log::Requested()) engine::EventLog::Emit("boss " + gameObject()->name() + " " + what);
}

// --- The frame -----------------------------------------------------------------------------------

void EnemyStressMain::Update() {
    EnemyMainAi* enemy = enemyMainAiScr.Get();
    // While time stands still or the boss is dead, stress, cool-downs and the running step all
    // stand still too.
    if (engine::Time::TimeScale() == 0 || !enemy || !enemy->isLife) return;
    const float dt = engine::Time::DeltaTime();
    if (NavigationGridManeger* nav = navigationGridManeger.Get()) {
        const engine::Vector3 p = transform()->Position();
        nowPosStress = nav->GetStressGridParameter(p.x, p.z) * dt;
        // The grid value is a rate per second. A negative one would drain the stress, but never
        // below 0.
        positionStressValue = std::max(positionStressValue + nowPosStress, 0.0f);
    }
    // Kind holds references, so Check writes straight into these members. Position stress goes
    // first: when both are full in one frame and its command takes the boss over, attack stress
    // finds baseActionMode at 1 and has to wait.
    Check({positionStressValue, positionStressThreshold, positionStressLevelNow, psCDTwork,
           positionStressLevelCoolDownTime, positionSteps, false},
          dt);
    Check({attackStressValue, attackStressThreshold, attackStressLevelNow, asCDTwork, attackStressLevelCoolDownTime,
           attackSteps, true},
          dt);
    AttackStressRelief();
    // Runs after Check, so a command started in this frame already spends this frame's dt on its
    // first step.
    if (enemy->baseActionMode == 1) RunStep(dt);
}

void EnemyStressMain::Check(Kind kind, float dt) {
    EnemyMainAi* enemy = enemyMainAiScr.Get();
    // A kind without a threshold never takes over.
    if (kind.threshold > 0 && kind.value >= kind.threshold) {
        // The boss must be in its normal mode, agree through EnemyStressActionCheck, and have no
        // command under way.
        if (enemy->baseActionMode == 0 && enemy->EnemyStressActionCheck() && psSACIndex == 0) {
            if (kind.attack) engine::Log::Debug("攻撃ストレス発動！！");
            Emit(engine::Log::Concat(kind.attack ? "attack" : "position", " stress, level ", kind.level));
            // Picked before the level is raised, so the command belongs to the level that was
            // reached, not to the next one.
            const auto& steps = kind.steps[static_cast<std::size_t>(kind.level)];
            psSACIndex = 0;
            kind.level = (kind.level + 1) % kLevels;
            kind.coolDown = CoolDownOf(kind.coolDownTimes, kind.level);
            // Stress above the threshold carries over: with a threshold of 100, a value of 130
            // leaves 30.
            kind.value -= kind.threshold;
            // A refused command spends the stress and takes nothing over.
            if (!steps.empty()) {
                psSACWork = steps;
                enemy->baseActionMode = 1;
                StressActionCommandInit();
            }
        } else {
            // While the boss is busy the value is held at the threshold. It fires as soon as the
            // boss is free, but no further triggers pile up.
            kind.value = kind.threshold;
        }
    }
    // The attack timer stands still at level 0, where there is no lower level to fall to;
    // AttackStressRelief reads it as the time left in that level.
    if (!kind.attack || kind.level > 0) {
        kind.coolDown -= dt;
        if (kind.coolDown < 0) {
            kind.level = std::max(kind.level - 1, 0);
            // The lower level starts with its own full time, so levels fall one at a time.
            kind.coolDown = CoolDownOf(kind.coolDownTimes, kind.level);
        }
    }
}

void EnemyStressMain::AttackStressRelief() {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub || hub->playerHitDamageNow == 0) return;
    const float r =
        static_cast<float>(static_cast<double>(hub->playerHitDamageNow) / static_cast<double>(hub->playerMaxHp));
    // Each 1% of her maximum HP is worth 0.3 s, up to 30 s. With a maximum of 0 the share is
    // infinite and the clamp still keeps it in range.
    const float t = std::isnan(r) ? 0.0f : std::clamp(30.0f * r, 0.0f, 30.0f);
    const auto& times = attackStressLevelCoolDownTime;
    float below = 0;
    for (int k = 0; k < attackStressLevelNow; ++k) below += CoolDownOf(times, k);
    // The levels are laid end to end as one time line. With 5 s each, level 2 with 3 s left stands
    // at 3 + 10 = 13; a hit for 20% of her HP takes 6 s off and leaves 7.
    const float p = asCDTwork + below - t;
    engine::Log::Debug("攻撃ダメージ ", hub->playerHitDamageNow);
    engine::Log::Debug("攻撃ストレス総合 ", p);
    // The top level is the answer when the loop finds no match.
    int level = kLevels - 1;
    float before = 0;  // sum of the cool-downs of the levels below `level`
    for (int k = 0; k < kLevels; ++k) {
        // Finds the level whose stretch contains p. In the example 7 is not below 5 but is below
        // 10, so the level becomes 1 with 7 - 5 = 2 s left.
        if (p < before + CoolDownOf(times, k)) {
            level = k;
            break;
        }
        if (k < kLevels - 1) before += CoolDownOf(times, k);
    }
    attackStressLevelNow = level;
    // The cap keeps the timer from exceeding the level's own cool-down when p lies beyond the end
    // of the line.
    asCDTwork = std::min(p - before, CoolDownOf(times, level));
    engine::Log::Debug("攻撃ストレスレベル（調整） ", attackStressLevelNow);
    // Marks the hit as used; otherwise the same damage would bring relief again in the next frame.
    hub->playerHitDamageNow = 0;
}

void EnemyStressMain::AttackStressDamageCalc(int64_t enemyMaxHP, int64_t hitDamage, int hitAttribute) {
    // An unknown attribute is weighted like attribute 0, with factor 1.
    const int a = hitAttribute < 0 || hitAttribute >= static_cast<int>(attributeCorrection.size()) ? 0 : hitAttribute;
    const double share = enemyMaxHP != 0 ? static_cast<double>(hitDamage) / static_cast<double>(enemyMaxHP) : 0.0;
    // At factor 1, an eighth of the boss's maximum HP fills one threshold. With threshold 100, a
    // hit for 5% with attribute 1 adds 0.05 * 100 * 1.5 * 8 = 60.
    const float add =
        static_cast<float>(share) * attackStressThreshold * attributeCorrection[static_cast<std::size_t>(a)] * 8;
    if (std::isfinite(add)) attackStressValue += add;
}

// Does not touch psSACIndex itself: the negative time makes the next RunStep end the current step
// and move on to the following one.
void EnemyStressMain::StressActionCommandIndexCancel() { stressActionTime = -1; }

void EnemyStressMain::AttackMarkerFollowOff() {
    if (BossEnemyAtkMarker* m = bossEnemyAtkMarkerscript.Get()) m->FollowParentFOff();
}

// --- Steps ---------------------------------------------------------------------------------------

void EnemyStressMain::RunStep(float dt) {
    stressActionTime -= dt;
    bool ended = false;
    // Number 1 escapes, 3 just waits, 4 turns to the player for the whole time, and 5 turns until
    // she is faced. In each of them the time is an upper limit; any other number never ends by
    // itself.
    switch (stressActionNum) {
        case 1: ended = EscapeRun(dt) || stressActionTime < 0; break;
        case 3: ended = stressActionTime < 0; break;
        case 4:
            TurnToPlayer(dt);
            ended = stressActionTime < 0;
            break;
        case 5: ended = TurnToPlayer(dt) || stressActionTime < 0; break;
        default: break;
    }
    if (!ended) return;
    ++psSACIndex;
    StressActionCommandInit();
}

// Expects psSACWork and psSACIndex to be set. Check calls it for step 0, and RunStep after raising
// the index.
void EnemyStressMain::StressActionCommandInit() {
    EnemyMainAi* enemy = enemyMainAiScr.Get();
    if (!enemy) return;
    if (psSACIndex < 0 || psSACIndex >= static_cast<int>(psSACWork.size())) {
        // Past the end: a command always ends in the recovery step, so only a
        // cut-short one gets here; the boss goes back to its table all the same.
        enemy->baseActionMode = 0;
        psSACIndex = 0;
        return;
    }
    // Kept as a member because MarkerShow reads its fields from here.
    command = psSACWork[static_cast<std::size_t>(psSACIndex)];
    // A time of 0 lasts until the next RunStep, where subtracting dt takes it below 0.
    stressActionTime = Number(command, 1);
    const std::string& word = command[0];
    Emit("step " + word + (word == "AttackSAInit" && command.size() > 2 ? " " + command[2] : std::string()));
    engine::Animator* anim = animEnemy.Get();
    if (word == "Escape8SAInit") {
        stressActionNum = 1;
        escapeDistance = Number(command, 2);
        moveSpeed = Number(command, 3);
        lookAtF = command.size() > 4 && command[4] == "player";
        // Walking starts at the route's second point; EscapeRun brings the index back to 0 when
        // the route has only one.
        routeIndex = 1;
        // Must follow the assignment of escapeDistance, which sets how far the candidate targets
        // lie.
        EscapeDirectionCheck();
        enemy->RunAnimSet();
    } else if (word == "AttackSAInit") {
        const std::string kind = command.size() > 2 ? command[2] : std::string();
        if (kind == "AttackRight" || kind == "AttackLeft") {
            if (anim) anim->SetBool(kind == "AttackRight" ? "AttackF" : "Attack2F", true);
            stressActionNum = 3;
        } else if (kind == "AttackRange" || kind == "AttackRangeNow" || kind == "LookAtAttackRange") {
            // Field 3 holds the range command, so the marker begins at field 4; special attacks
            // have no such field and begin at 3.
            MarkerShow(4);
            enemy->EnemyRangeAttackInitSA(command.size() > 3 ? command[3] : std::string());
            if (kind == "AttackRangeNow") enemy->RangeAttackInstantiate();
            // LookAtAttackRange keeps the boss turning after her while the attack runs; the other
            // two hold its facing.
            stressActionNum = kind == "LookAtAttackRange" ? 4 : 3;
        } else if (kind == "AttackSpecial" || kind == "AttackSpecial2") {
            if (anim) anim->SetBool("Attack2F", true);
            // The same five-field limit as in the parser, so "AttackSpecial" without marker fields
            // shows none.
            if (kind == "AttackSpecial2" || command.size() >= 5) {
                engine::Log::Debug(command.size() > 3 ? command[3] : std::string());
                MarkerShow(3);
            }
            if (anim) anim->SetTrigger(kind == "AttackSpecial" ? "SpecialAttack" : "SpecialAttack2");
            engine::Log::Debug("特殊攻撃！");
            stressActionNum = 3;
        }
    } else if (word == "TurnToPlayerSAInit") {
        stressActionNum = 5;
    } else if (word == "NomalActionRecover") {
        enemy->baseActionMode = 0;
        // Check refuses to start a command unless the index is 0, so without this reset no stress
        // action would follow.
        psSACIndex = 0;
    } else if (word == "DamageReactionOFF") {
        stressActionNum = 3;
        enemy->EnemyReactionFalse();
    } else if (word == "DamageReactionON") {
        stressActionNum = 3;
        enemy->EnemyReactionTrue();
    } else if (word == "WaitForSecond") {
        stressActionNum = 3;
        enemy->IdolingAnimSet();
    }
}

// k is the index of the marker number; scale, distance and hold follow it. The fields
// "3,4/4/4,2,1" mean marker 3, scale 4 on each axis, 2 units ahead, held for 1 s.
void EnemyStressMain::MarkerShow(std::size_t k) {
    BossEnemyAtkMarker* marker = bossEnemyAtkMarkerscript.Get();
    engine::GameObject* obj = enemyAtkMakerObj.Get();
    if (!marker || !obj || command.size() < k + 4) return;
    engine::Log::Debug("スケール値 ", command[k + 1]);
    marker->FollowParentFOn();
    const auto m = engine::TextUtil::ParseInt32(command[k]);
    // Number 0 is valid in a command and means that no marker is shown.
    if (!m || *m <= 0 || *m > static_cast<int>(kMarkerSpriteNames.size())) return;
    const float ahead = Number(command, k + 2);
    engine::Vector3 offset{0, 0, 0};
    if (ahead != 0) {
        // Uses the boss's facing at this moment; clearing y keeps the marker level with the boss
        // even if it is tilted.
        offset = transform()->Forward() * ahead;
        offset.y = 0;
    }
    marker->OffsetposSet(offset.x, offset.y, offset.z);
    if (engine::SpriteRenderer* r = obj->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        const std::size_t i = static_cast<std::size_t>(*m - 1);
        if (i < enemyAtkMakerSprite.size()) r->sprite = enemyAtkMakerSprite[i];
    }
    const std::vector<std::string_view> s = engine::TextUtil::Split(command[k + 1], '/');
    engine::Vector3 scale{0, 0, 0};
    for (std::size_t i = 0; i < 3 && i < s.size(); ++i)
        scale[static_cast<int>(i)] = engine::TextUtil::ParseFloat(s[i]).value_or(0.0f);
    const float hold = Number(command, k + 3);
    // Ends the previous marker's tweens first, or two sequences would set the same scale.
    seq.Kill();
    // Grows in 0.2 s, holds, and shrinks in 0.2 s: a hold of 1 makes 1.4 s in all.
    seq = engine::Sequence::Create()
              .Append(engine::Tween::Scale(obj->transform(), scale, 0.2f))
              .Append(engine::Tween::Scale(obj->transform(), engine::Vector3{0, 0, 0}, 0.2f).Delay(hold))
              .Link(obj);
}

// --- Escape and turning ------------------------------------------------------------------------------

void EnemyStressMain::EscapeDirectionCheck() {
    NavigationGridManeger* nav = navigationGridManeger.Get();
    const engine::Vector3 s = transform()->Position();
    // A start value far above a usual route's stress, so that the first candidate replaces it.
    maxStrtess = 100000000.0f;
    escapeRouteBuffer.clear();
    escapePos = s;
    direction = 0;
    // Without a grid the route stays empty, and EscapeRun then ends the step at once.
    if (!nav) return;
    std::vector<engine::Vector3> route;
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 target = s + offsetV3pos[static_cast<std::size_t>(i)] * escapeDistance;
        cutFlag = false;
        const engine::Vector3 clipped = nav->RoomScaleClippingCalc(s, target, cutFlag);
        nav->NavigationGridRouteGet(s, clipped, route);
        // The penalty makes a direction cut short by the room a last resort: a clipped route of
        // stress 10 counts as 10009 and loses to an open one of 50.
        stress = nav->RouteStressCalc(route) + (cutFlag ? 9999.0f : 0.0f);
        // Strictly less, so on a tie the earlier direction in offsetV3pos wins.
        if (stress < maxStrtess) {
            maxStrtess = stress;
            escapeRouteBuffer = route;
            escapePos = route.empty() ? s : route.back();
            direction = i;
        }
    }
}

void EnemyStressMain::TurnToward(engine::Vector3 point, float dt) {
    const engine::Quaternion current = transform()->Rotation();
    // With the point straight above or below there is no yaw to compute, so the current one is
    // kept.
    const float yaw = EnemySteer::YawToward(transform()->Position(), point, engine::math::EulerAngles(current).y);
    // Covers 20 * dt of the remaining turn, about a third per frame at 60 frames per second; from
    // dt = 0.05 on it turns all the way at once.
    transform()->SetRotation(
        engine::math::Slerp(current, engine::math::Euler(0, yaw, 0), std::clamp(20.0f * dt, 0.0f, 1.0f)));
}

bool EnemyStressMain::EscapeRun(float dt) {
    const int count = static_cast<int>(escapeRouteBuffer.size());
    if (count == 0) return true;
    routeIndex = std::clamp(routeIndex, 0, count - 1);
    const engine::Vector3 point = escapeRouteBuffer[static_cast<std::size_t>(routeIndex)];
    const engine::Vector3 here = transform()->Position();
    // Within 0.5 units a point counts as reached. That frame only moves the index on, and the boss
    // walks again in the next one.
    if (engine::math::Distance(here, point) <= 0.5f) {
        ++routeIndex;
        return routeIndex >= count;
    }
    engine::Vector3 step;
    // Without lookAtF the boss walks along its own facing and so curves into the route; with it,
    // the boss faces the player and moves straight to the point.
    if (!lookAtF) {
        TurnToward(point, dt);
        step = transform()->Forward() * moveSpeed * dt;
    } else {
        if (engine::GameObject* heroine = playerObj.Get()) TurnToward(heroine->transform()->Position(), dt);
        step = engine::math::Normalize(point - here) * moveSpeed * dt;
    }
    transform()->SetLocalPosition(transform()->LocalPosition() + step);
    return false;
}

bool EnemyStressMain::TurnToPlayer(float dt) {
    engine::GameObject* heroine = playerObj.Get();
    if (!heroine) return true;
    const engine::Vector3 f = transform()->Forward();
    const engine::Vector3 d = heroine->transform()->Position() - transform()->Position();
    const float lf = engine::math::Magnitude(f), ld = engine::math::Magnitude(d);
    // A zero length would divide by zero and counts as already facing her. The clamp stops
    // rounding from pushing the cosine past 1, where acos gives NaN.
    const float angle = lf == 0 || ld == 0
                            ? 0.0f
                            : std::acos(std::clamp(glm::dot(f, d) / (lf * ld), -1.0f, 1.0f)) * engine::math::Rad2Deg;
    // Each turn covers only a part of the remaining angle, so within 3 degrees is taken as done.
    if (angle <= 3) return true;
    TurnToward(heroine->transform()->Position(), dt);
    return false;
}
