// Combos of up to four steps from the combo slot tables: the first tap starts
// one, taps during a swing turn it into a barrage, a single tap after the
// timing marker shows continues the tap-timed chain, anything else ends it.
// Also the damage and attribute enemies read on a hit, and the clip events.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/data/LevelManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/player/controller.h"

namespace {
constexpr float kAimDistance = 60.0f;     // squared: nearer targets are turned to at a swing's start
constexpr float kStepCancelStick = 0.9f;  // squared stick length that ends the combo after a step
// The value playerAttackNumber holds when no attack is under way. PlayerDamageSet writes the same
// 9999 as a plain number, so the two have to change together.
constexpr int kNoAttack = 9999;
}  // namespace

// The index is the skill number kept in the combo slot tables, so the order must not change. Entry
// 5 has no trigger. Entry 6 is not sent by ComboSet, which leaves it to the dash.
const std::array<const char*, controller::kSkillCount> controller::kSkillTrigger{
    "Atk1Trigger",
    "Atk2Trigger",
    "Atk4Trigger",
    "Atk5Trigger",
    "AtkSp1SkillTurnTrigger",
    nullptr,
    "AtkSp2SkillRushTrigger",
    "AtkSp3QuadComboTrigger",
    "Atk3leftTrigger",
    "Atk3rightTrigger",
    "Atk3leftrightTrigger",
    "Atk3jumpAtkTrigger",
    "ChargeSpAtkTrigger",
    "BalletSPAtk1Trigger",
    "deathExplosionTrigger",
    "holyExplosionTrigger",
};

void controller::Voice(const char* name) {
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay(name, transform()->Position());
}

// --- Starting and ending -------------------------------------------------------------------

void controller::PlayerComboStart() {
    comboHitCheckF = false;
    if (dashTime > 0) return;
    LookAtEnemyTarget();
    if (attackf || blackOutTime > 0 || comboCounter != 0) {
        comboCounter = 0;
        return;
    }
    comboCounter = 1;
    // The last combo's end may still be pending in the animator when the next one
    // starts in the same frame; taken after the first step, it would leave her
    // standing with the attack flag set and no step to clear it, for good.
    if (engine::Animator* a = anim.Get()) a->ResetTrigger("AttackReset");
    comboStartTime = engine::Time::GameTime();
    Voice("VoiceAttack002");
    // comboCounter is also the index into the slot tables, so the first step reads entry 1 and not
    // entry 0.
    attackAttributeNo = nomalComboAttributeSlot[1];
    attackf = true;
    ComboSet(nomalComboSkillSlot[1]);
    // Type 0 means not decided yet. The first ComboHitCheckStart turns it into the tap-timed chain
    // (1) or the barrage (2), depending on the taps made so far.
    comboTypeFlag = 0;
}

// Decides whether the swing is aimed and for how long she turns. A missing or dead target clears
// both. A living one keeps the targeting flag even when far away, but then the turn time is 0.
void controller::LookAtEnemyTarget() {
    enemyTargetingF = true;
    const EnemyMainAi* enemy = enemyTargetObjEnemyMainScript.Get();
    if (!enemyTargetObj || !enemy || !enemy->isLife) {
        enemyTargetingF = false;
        lookAtEnemyTargetTime = 0;
        return;
    }
    chkDis2 = Hub() ? Hub()->enemyPlayerDistance : 0.0f;
    lookAtEnemyTargetTime = chkDis2 < kAimDistance ? 0.2f : 0.0f;
}

// Ends the combo from whatever step it is in and sends her back through AttackReset. comboTypeFlag
// keeps its value until the next start sets it to 0.
void controller::AttackComboEnd() {
    tapCounter = 0;
    attackCancelFlag = true;
    comboCounter = 0;
    attackf = false;
    playerAttackNumber = kNoAttack;
    engine::Log::Debug("AttackComboEnd 初期アニメーション発動!!");
    Trigger("AttackReset");
    attackfCollision = false;
    attackAttributeNo = -1;
    enemyTargetingF = false;
}

// --- The combo window ----------------------------------------------------------------------

void controller::ComboHitCheckStart() {
    if (comboTypeFlag == 1) {
        AttackMarkerON();
    } else if (comboTypeFlag == 0) {
        if (tapCounterCombo != 0) {
            comboTypeFlag = 2;
        } else {
            comboTypeFlag = 1;
            AttackMarkerON();
        }
    }
    comboHitCheckF = true;
    oldtapCounterCombo = tapCounterCombo;
}

void controller::ComboHitCheckReset() { comboHitCheckF = false; }

// Moves on as soon as the tap count passes the baseline while an attack is running. Without the
// attack flag a tap in the window does nothing here.
void controller::ComboHitCheck() {
    if (attackf && comboHitCheckF && tapCounterCombo > oldtapCounterCombo) {
        AttackMarkerOFF();
        NextComboSet();
    }
}

void controller::NextComboSet() {
    LookAtEnemyTarget();
    GameMaster* hub = Hub();
    // With a hub present the step waits for SpecialMoveReadyFlag. The window stays open in the
    // meantime, because only NextComboSetMain closes it, so the next ComboHitCheck tries again.
    if (!hub || hub->SpecialMoveReadyFlag) NextComboSetMain();
}

// Types 0 and 1 share the normal table, and so does a value outside the known types.
const std::array<int, 7>& controller::SkillTableOf(int type) const {
    if (type == 3) return runComboSkillSlot;
    if (type == 2) return barrageComboSkillSlot;
    return nomalComboSkillSlot;
}

// Clears what the last step left behind (marker, effect, window, collision), then raises the
// counter and picks the next step. Clearing comes first because ComboSet may switch the
// combination effect on again for the new step.
void controller::NextComboSetMain() {
    attackCancelFlag = true;
    AttackMarkerOFF();
    CombinationComboEffectObjOff();
    comboHitCheckF = false;
    attackfCollision = false;
    comboCounter += 1;
    const float stick = hInput * hInput + vInput * vInput;
    // Past the table's end there is no step: the combo ends there.
    const bool inTable = comboCounter >= 0 && comboCounter < static_cast<int>(nomalComboSkillSlot.size());
    // The slot is looked up before the taps are judged, so a chain at its end mark finishes
    // whatever the taps were. A counter outside the table takes the end mark too and is never used
    // as an index.
    if (comboTypeFlag >= 0 && comboTypeFlag <= 3)
        workComboSlot = inTable ? SkillTableOf(comboTypeFlag)[static_cast<size_t>(comboCounter)] : kComboEnd;
    if (workComboSlot == kComboEnd || !inTable) {
        AttackComboEnd();
        return;
    }
    const auto at = static_cast<size_t>(comboCounter);
    switch (comboTypeFlag) {
        case 2:
            // A barrage asks only that some tap is counted; when it was made does not matter.
            if (tapCounterCombo >= 1) {
                attackAttributeNo = barrageComboAttributeSlot[at];
                ComboSet(barrageComboSkillSlot[at]);
            } else {
                AttackComboEnd();
            }
            break;
        case 1:
            // The timed chain needs an untouched baseline and then a tap. With a baseline of 0 and
            // 1 tap now the next step starts; a tap made before the window opened gives a baseline
            // of 1 and ends the combo.
            if (oldtapCounterCombo == 0 && tapCounterCombo >= 1) {
                Voice("VoiceAttack001");
                attackAttributeNo = nomalComboAttributeSlot[at];
                ComboSet(nomalComboSkillSlot[at]);
            } else {
                AttackComboEnd();
            }
            break;
        case 0:
            // An undecided combo is settled by the number of taps: 3 or more take this step from
            // the barrage tables, while fewer must meet the same timing rule as type 1.
            if (tapCounterCombo >= 3) {
                Voice("VoiceAttack004");
                attackAttributeNo = barrageComboAttributeSlot[at];
                ComboSet(barrageComboSkillSlot[at]);
            } else if (oldtapCounterCombo == 0 && tapCounterCombo - oldtapCounterCombo >= 1) {
                Voice("VoiceAttack001");
                attackAttributeNo = nomalComboAttributeSlot[at];
                ComboSet(nomalComboSkillSlot[at]);
            } else {
                AttackComboEnd();
            }
            break;
        // Type 3 ends at its table's end mark like the others, but no step is started for it here.
        default: break;
    }
    // A pushed stick breaks off a step only where ComboSet left attackCancelFlag set. Skills 4, 7,
    // 11, 12, 14 and 15 clear it, so they cannot be walked out of at this point.
    if (stick > kStepCancelStick && attackCancelFlag && tapCounter == 0) AttackComboEnd();
}

// --- Skills --------------------------------------------------------------------------------

void controller::FaceForward() {
    engine::Vector3 f = transform()->Forward();
    f.y = 0;
    f = engine::math::Normalize(f) * 0.1f;
    hInput = h = f.x;
    vInput = v = f.z;
}

// Sets up one skill and sends its trigger. A number outside the table, such as the end mark, does
// nothing beyond making the attack cancellable again. Cases that return instead of breaking skip
// the shared trigger at the end.
void controller::ComboSet(int combo) {
    attackCancelFlag = true;
    if (combo < 0 || combo >= kSkillCount) return;
    switch (combo) {
        case 2: Voice("VoiceAttack004"); break;
        case 4:
            // This skill sends its own trigger and returns, so the shared one must not follow. The
            // effect object stays on until the next step, a reaction to a hit or her death
            // switches it off.
            attackCancelFlag = false;
            enemyTargetingF = false;
            CombinationComboEffectObjOn();
            Trigger(kSkillTrigger[4]);
            Voice("VoiceSPAttack002");
            if (BlackBoard* board = gameMasterBaclCoardScript.Get()) {
                board->tutorialCombinationComboFlag = true;
                board->tutorialCombinationComboCount += 1;
            }
            return;
        case 5: return;
        case 6:
            // The rush comes with the dash, which sets its own trigger.
            DashAttack(0.5f, 2.0f, true);
            Voice("VoiceSPAttack001");
            return;
        case 7: {
            attackCancelFlag = false;
            enemyTargetingF = false;
            // She faces the stick at once, or the last way it pointed.
            engine::Vector3 d{hInput, 0, vInput};
            if (d.x == 0 && d.z == 0) d = {oldhInput, 0, oldvInput};
            // If neither the present stick nor the last one gives a direction, her rotation is
            // kept, because a zero vector cannot be turned into one.
            if (d.x != 0 || d.z != 0) transform()->SetRotation(engine::math::LookRotation(engine::math::Normalize(d)));
            break;
        }
        case 10: Voice("VoiceAttack004"); break;
        case 11:
            attackCancelFlag = false;
            // This replaces the turn time LookAtEnemyTarget chose before the step, so here she
            // turns towards the target for longer and at any distance.
            lookAtEnemyTargetTime = 0.5f;
            Voice("VoiceSPAttack001");
            break;
        case 12:
            attackCancelFlag = false;
            FaceForward();
            Voice("SpecialMoveBakuretuShouha");
            break;
        case 13:
            lookAtEnemyTargetTime = 0.25f;
            Voice("VoiceSPAttack001");
            break;
        case 14:
            attackCancelFlag = false;
            FaceForward();
            Voice("SpecialMove02_DeathExplosionB");
            break;
        case 15:
            attackCancelFlag = false;
            FaceForward();
            Voice("SpecialMove03_EnbukourinA");
            break;
        default: break;
    }
    if (const char* trigger = kSkillTrigger[static_cast<size_t>(combo)]) Trigger(trigger);
}

// --- What an enemy reads on a hit ------------------------------------------------------------

int64_t controller::AttackGamageSet() {
    const std::array<int, 7>& table = SkillTableOf(comboTypeFlag == 3 ? 3 : comboTypeFlag == 2 ? 2 : 0);
    // A counter outside the table reads entry 0, so the lookup stays in bounds.
    const int index = comboCounter >= 0 && comboCounter < static_cast<int>(table.size()) ? comboCounter : 0;
    const int skill = table[static_cast<size_t>(index)];
    // A 999 slot (past the chain's end) has no correction of its own; the table's first skill stands in.
    const int s = skill >= 0 && skill < kSkillCount ? skill : table[0];
    const float correction = s >= 0 && s < kSkillCount ? comboAttackDamageCorrection[static_cast<size_t>(s)] : 1.0f;
    const int subLevel = Hub() ? Hub()->WeaponSubLevel : 0;
    attackPow = (1.0f + 0.1f * static_cast<float>(subLevel)) * (baseAttackDamage * correction);
    LevelManeger* levels = levelManegerScript.Get();
    return levels ? levels->PlayerToEnemyDamage(attackPow) : static_cast<int64_t>(attackPow);
}

int controller::AttackAttributeSet() { return attackAttributeNo; }

// Only the count and the timer change here. HitChainStep notices the higher count and does the
// display, and the refilled timer keeps the chain from running out before that.
void controller::ComboHitCounterPlus() {
    comboHitCounter += 1;
    chainTime = chainTimeOriginal;
}

// --- Attack marker -------------------------------------------------------------------------

void controller::AttackMarkerON() {
    engine::GameObject* marker = AttackMarkerObj.Get();
    if (!marker) return;
    marker->SetActive(true);
    // The place is kept in posWorkOrg and the effect is queued there, after the marker has been
    // switched on.
    posWorkOrg = marker->transform()->Position();
    if (EffectManeger* fx = effectManegerScript.Get())
        fx->EffectObjectQueSet("AttackMarkerEffectOverLayer", posWorkOrg);
}

void controller::AttackMarkerOFF() {
    if (engine::GameObject* marker = AttackMarkerObj.Get()) marker->SetActive(false);
}

bool controller::AttackMarkerCheck() {
    engine::GameObject* marker = AttackMarkerObj.Get();
    return marker && marker->activeSelf();
}

// --- Clip events ---------------------------------------------------------------------------

void controller::AttackSet() { attackf = true; }

// Ends the swing but leaves the combo counter and the tap state alone, unlike AttackComboEnd.
void controller::AttackOffSet() {
    attackf = false;
    attackfCollision = false;
}

// Overrides the attribute the combo step chose. The last value written is what AttackAttributeSet
// returns to an enemy.
void controller::AttackAttributeNoSet(int No) { attackAttributeNo = No; }

void controller::SEplayPlayerSlash01(int attackNo) {
    if (AudioManeger* audio = audioManegerScript.Get()) audio->SEPlay("sword-gesture1", 1);
    playerAttackNumber = attackNo;
}

void controller::PlayerAttackNumberSet(int attackNo) { playerAttackNumber = attackNo; }

void controller::SeplayWalk01() {
    if (AudioManeger* audio = audioManegerScript.Get()) audio->SEPlay("walk01", 1);
}

void controller::SeplayWalk02() {
    if (AudioManeger* audio = audioManegerScript.Get()) audio->SEPlay("walk02", 1);
}

// Sends only the animator back; the attack flags and the combo counter keep their values.
void controller::ControllerAnimationReset() {
    engine::Log::Debug("ControllerAnimationReset 初期アニメーション発動!!");
    Trigger("AttackReset");
}

void controller::CombinationComboEffectObjOn() {
    if (engine::GameObject* o = CombinationComboEffectObj.Get()) o->SetActive(true);
}

void controller::CombinationComboEffectObjOff() {
    if (engine::GameObject* o = CombinationComboEffectObj.Get()) o->SetActive(false);
}

void controller::EnemyTargetingFlagReset() { enemyTargetingF = false; }

// The angle is set before the particles start, so they begin in the right direction. Stop comes
// before Play so that an effect still running starts over.
void controller::PlayEffectAt(const ObjectRef& effect, engine::Vector3 localEuler) {
    engine::GameObject* o = effect.Get();
    if (!o) return;
    o->transform()->SetLocalEulerAngles(localEuler);
    if (auto* ps = o->GetComponent<engine::ParticleSystem>()) {
        ps->Stop();
        ps->Play();
    }
}

void controller::AttackEffectStart() { PlayEffectAt(AttackTurnEffect, {0, 180, 0}); }
void controller::AttackEffectStartAtk4Right() { PlayEffectAt(AttackTurnEffect, {0, 180, 200}); }
// The left swing has an effect object of its own, so it does not cut off a right swing still
// playing. The plain swing and the right one share an object, and each restarts the other.
void controller::AttackEffectStartAtk4Left() { PlayEffectAt(AttackTurnEffect2, {0, 180, -20}); }
void controller::AttackEffectStartDown() { PlayEffectAt(AttackTurnEffect3, {25, 180, 95}); }

void controller::AtkSp3QuadComboEffectSet() {
    if (!AtkSp3QuadComboObj) return;
    // The effect goes 2 units ahead of her and half a unit up: from the origin with a forward of
    // (0, 0, 1) that is (0, 0.5, 2).
    const engine::Vector3 at = transform()->Position() + transform()->Forward() * 2.0f + engine::Vector3{0, 0.5f, 0};
    engine::Instantiate(*AtkSp3QuadComboObj, at, transform()->Rotation());
}

void controller::AtkSp3SingleComboEffectSet() {
    if (!warpFXObj) return;
    const engine::Vector3 at = transform()->Position() + transform()->Forward() * 2.0f + engine::Vector3{0, 0.3f, 0};
    engine::Instantiate(*warpFXObj, at, transform()->Rotation());
}

// The argument is not used. The flag is also cleared at a combo's end and by the heavier hits, so
// it does not depend on ScytheColliderOff alone.
void controller::ScytheColliderOn(int) { attackfCollision = true; }
void controller::ScytheColliderOff() { attackfCollision = false; }
