// Hits taken by the heroine: the gate, the dodge, the hit chain and dash breaks,
// the reactions by attack attribute with the options that reduce or cancel them,
// the knock-back and the stun; her HP loss and drain; her death with the revive
// option, the continue that brings her back, and the arena's time over.
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/resources/Template.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/fx/HitDamageText.h"
#include "game/player/AutoRecoverHp.h"
#include "game/player/RigidbodyMoveControll.h"
#include "game/player/TapControll.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/player/controller.h"
#include "game/ui/UIManeger.h"

namespace {

constexpr int kRangedLayer = 8;
// Attribute 1, for example, is cancelled by option 27 and attribute 3 by option 29.
constexpr int kCancelCodeBase = 26;  // the reaction-cancel option of attribute a is a + 26
constexpr float kHitFreezePlain = 0.5f;
constexpr float kHitFreezeBlow = 1.0f;
constexpr float kCancelInvincible = 0.5f;
constexpr float kKnockBackTime = 0.45f;
constexpr float kKnockBackSpeed = 50;
constexpr float kKnockBackSpeedShort = 25;
constexpr float kKnockBackDrag = 10;
constexpr float kBlackOutTime = 1.4f;
constexpr float kRebornInvincible = 2;
constexpr float kReviveFirstWait = 2.0f;
constexpr float kReviveBellLife = 5.5f;
constexpr float kReviveRiseWait = 2.5f;
constexpr float kReviveStandWait = 2.5f;
constexpr const char* kChainCancelText = "<color=red>Hit Chain\nCancel!!</color>";
constexpr float kChainCancelFontSize = 100;

const engine::Vector3 kBoardLandscape{103, -101.07f, 40};
const engine::Vector3 kBoardPortrait{100.9f, -101.44f, 40};
const engine::Vector3 kPopLandscape{1.5f, 1, 1};
const engine::Vector3 kPopPortrait{1, 0.7f, 1};

engine::Vector3 Raised(engine::Vector3 p, float by) { return {p.x, p.y + by, p.z}; }

// HP after a loss, held inside the 64-bit range.
int64_t HpAfterLoss(int64_t hp, int64_t damage) {
    int64_t out = 0;
    if (!__builtin_sub_overflow(hp, damage, &out)) return out;
    return damage > 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

}  // namespace

// --- A hit --------------------------------------------------------------------------------------

void controller::PlayerDamageSet(int atkAttribute, engine::Collider* collider, engine::GameObject* enemyObj,
                                 int64_t Damage) {
    // The order of the checks decides what a hit costs. A hit stopped at the gate or dodged costs
    // nothing. One that gets further breaks the chain and the dash, and then may still be dropped
    // by the timer or the cancel option of its attribute before any HP is lost.
    GameMaster* hub = Hub();
    // playerInvincibleTime protects her while it is zero or more, so it has to fall below zero
    // before a hit counts. Outside a battle no hit counts.
    if (!isLife || !(playerInvincibleTime < 0) || !hub || !hub->battleFlag) return;
    // Under this condition a single hit is fatal whatever its damage, even where the dodge option
    // would have helped. PlayerDieStart reads the same flag to choose the menu.
    if (hub->otherConditionFlag == 1) {
        PlayerDieStart();
        return;
    }
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    const engine::Vector3 here = transform()->Position();

    // A dodged hit returns before the chain and the dash are touched, so both carry on. The shield
    // effect is removed after 0.3 seconds.
    if (options && options->OptionCanselCheck(EquipOptionManeger::damageDisabled)) {
        if (forceFieldSmallObj)
            if (engine::GameObject* fx =
                    engine::Instantiate(*forceFieldSmallObj, Raised(here, 1.5f), engine::Quaternion{1, 0, 0, 0}))
                engine::Destroy(fx, 0.3f);
        Voice("Slash1_down");
        return;
    }

    // Any hit that gets this far breaks her hit chain and her dash, counted or not.
    if (comboHitCounter > 0) {
        if (engine::GameObject* o = hitNumText.Get())
            if (auto* text = o->GetComponentInChildren<engine::Text>(true)) {
                text->SetFontSize(kChainCancelFontSize);
                text->SetText(kChainCancelText);
            }
        // Both counts must go to zero together. If the old one stayed at 12, new hits would go
        // unnoticed by HitChainStep until they passed 12.
        comboHitCounterOld = 0;
        comboHitCounter = 0;
        hitCanselFlag = true;
        // This second is how long the cancel message stays. HitChainStep closes the board when it
        // runs out, and with the hit count at 0 it takes the branch that pays nothing.
        chainTime = 1;
    }
    if (dashTime > 0) {
        dashApploachFlag = false;
        // The dash state is taken down by hand because the dash does not reach its own end: timer,
        // animation, attack flags and the sphere collider.
        dashTime = -1;
        Trigger("Sp2AttackReset");
        attackf = false;
        attackfCollision = false;
        if (SphereColliderCheck()) SphereColliderOff();
    }

    // The ranged reduction comes first and the attribute's own reduction works on what is left.
    // With factors of 0.5 and 0.75 a hit of 1000 becomes 500 and then 375.
    int64_t damage = Damage;
    if (collider && collider->gameObject() && collider->gameObject()->layer() == kRangedLayer && options &&
        options->optionValue[EquipOptionManeger::enemyToPlayerDamageMinusRange] != 0) {
        engine::Log::Info("オリジナル遠隔ダメージ ", damage);
        engine::Log::Info("オプション軽減ダメージ ",
                          options->OptionDamegeMinus(EquipOptionManeger::enemyToPlayerDamageMinusRange));
        damage = Reduced(damage, EquipOptionManeger::enemyToPlayerDamageMinusRange);
        engine::Log::Info("オプション軽減後遠隔ダメージ ", damage);
    }
    hitDamage = damage;
    hitPos = here;

    switch (atkAttribute) {
        case 0:
            // Attributes 0 and 1 share damageFreezeTime, so after either of them both are held off
            // until it is below zero. Knock-back and stun have their own timers and still get
            // through.
            if (!(damageFreezeTime < 0)) return;
            ScoreCharge();
            hitDamage = Reduced(hitDamage, EquipOptionManeger::enemyToPlayerDamageMinusNormal);
            hub->playerHitDamageNow = hitDamage;
            PlayerDamegeSet(hitDamage);
            // A plain hit never breaks a swing: during an attack she loses the HP but plays
            // neither the voice nor the flinch. The combo state is left as it is.
            if (!attackf) {
                Voice("VoiceDamage001");
                Trigger("LightDamage");
            }
            damageFreezeTime = kHitFreezePlain;
            hitPos = Raised(here, 1.15f);
            if (EffectManeger* fx = effectManegerScript.Get()) fx->EffectObjectQueSet("slash", hitPos);
            DamageReactionBoardSet(atkAttribute, hitDamage);
            return;
        case 1:
            if (!(damageFreezeTime < 0)) return;
            // The cancel option is asked after the timer and before ScoreCharge, so a cancelled
            // hit costs neither HP nor stage points. The same order holds for attributes 2 and 3.
            if (Cancelled(atkAttribute)) return;
            attackCancelFlag = true;
            comboCounter = 0;
            ScoreCharge();
            hitDamage = Reduced(hitDamage, EquipOptionManeger::enemyToPlayerDamageMinusBlow);
            hub->playerHitDamageNow = hitDamage;
            PlayerDamegeSet(hitDamage);
            attackfCollision = false;
            Trigger("Damage");
            // The same number as kNoAttack in the combo code, written here because the reaction
            // cuts off the attack.
            playerAttackNumber = 9999;
            Voice("VoiceDamage002");
            hitPos = Raised(here, 1.15f);
            damageFreezeTime = kHitFreezeBlow;
            if (EffectManeger* fx = effectManegerScript.Get()) fx->EffectObjectQueSet("slash", hitPos);
            coolDownTime = -1;
            dashApploachFlag = false;
            ReactionBreak();
            DamageReactionBoardSet(atkAttribute, hitDamage);
            return;
        case 2:
            // A push already running is not restarted by another one, and the second hit then
            // costs no HP either.
            if (knockBackTime > 0) return;
            if (Cancelled(atkAttribute)) return;
            comboCounter = 0;
            attackCancelFlag = true;
            ScoreCharge();
            hitDamage = Reduced(hitDamage, EquipOptionManeger::enemyToPlayerDamageMinusKnockBack);
            hub->playerHitDamageNow = hitDamage;
            PlayerDamegeSet(hitDamage);
            playerAttackNumber = 9999;
            attackfCollision = false;
            // A fatal hit throws nothing: the dead lie where they fell, and a revive
            // must not start with the rest of a push.
            if (isLife) PlayerKnockBackSet(enemyObj);
            hitPos = Raised(here, 0.75f);
            if (EffectManeger* fx = effectManegerScript.Get()) {
                fx->EffectObjectQueSet("slash", hitPos);
                fx->EffectObjectQueSet("HitEffect4Flash", hitPos);
            }
            coolDownTime = -1;
            dashApploachFlag = false;
            ReactionBreak();
            DamageReactionBoardSet(atkAttribute, hitDamage);
            return;
        case 3:
            if (blackOutTime > 0) return;
            if (Cancelled(atkAttribute)) return;
            attackCancelFlag = true;
            comboCounter = 0;
            ScoreCharge();
            hitDamage = Reduced(hitDamage, EquipOptionManeger::enemyToPlayerDamageMinusBlackout);
            hub->playerHitDamageNow = hitDamage;
            PlayerDamegeSet(hitDamage);
            playerAttackNumber = 9999;
            if (EffectManeger* fx = effectManegerScript.Get()) fx->EffectObjectQueSet("slash", hitPos);
            Voice("VoiceDamage001");
            dashApploachFlag = false;
            attackfCollision = false;
            // A fatal hit must not start the stun, as it would switch the stars on again just
            // after OverParaSet switched them off.
            if (isLife) PlayerBlackOutkSet();
            ReactionBreak();
            DamageReactionBoardSet(atkAttribute, hitDamage);
            return;
        // An attribute outside 0 to 3 takes no HP and shows no reaction, though the chain and the
        // dash have already been broken.
        default: return;
    }
}

// This is more than a question: when it answers true it has also made her invincible for half a
// second and played the effect and the sound. Callers must then return without applying the hit.
bool controller::Cancelled(int atkAttribute) {
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    if (!options || !options->OptionCanselCheck(atkAttribute + kCancelCodeBase)) return false;
    playerInvincibleTime = kCancelInvincible;
    hitPos = Raised(transform()->Position(), 1.5f);
    if (EffectManeger* fx = effectManegerScript.Get()) fx->EffectObjectQueSet("AttackCanselEffect", hitPos);
    Voice("Slash1_down");
    return true;
}

void controller::ScoreCharge() {
    if (StageResultManeger* result = stageResultManegerScript.Get()) result->PlayerDamagePointDown();
}

// Multiplies by the option's factor and cuts off the fraction. Without the options manager the
// damage passes unchanged.
int64_t controller::Reduced(int64_t damage, int optionCode) const {
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    if (!options) return damage;
    const float factor = options->OptionDamegeMinus(optionCode);
    // A factor of 1 returns the exact integer. Going through float would lose digits in large
    // values: 16777217 would come back as 16777216.
    if (factor == 1.0f) return damage;
    return LevelManeger::Trunc(static_cast<double>(static_cast<float>(damage) * factor));
}

// The clean-up shared by attributes 1 to 3. Closing the tap window matters most, since a late tap
// could otherwise start the next step in the middle of the reaction.
void controller::ReactionBreak() {
    lookAtEnemyTargetTime = -1;
    comboHitCheckF = false;
    AttackMarkerOFF();
    CombinationComboEffectObjOff();
    SpecialMoveStockFlagReset();
}

// --- Knock-back and stun ---------------------------------------------------------------------------

void controller::PlayerKnockBackSet(engine::GameObject* enemyObj) {
    const engine::Vector3 here = transform()->Position();
    // The push runs from the enemy to her, flattened so that a difference in height does not lift
    // her. An enemy at (0, 2, 0) and the heroine at (3, 0, 0) give (1, 0, 0). Without an enemy the
    // difference is zero and has no direction.
    engine::Vector3 away = here - (enemyObj ? enemyObj->transform()->Position() : here);
    away.y = 0;
    playerknockBackV = engine::math::Normalize(away);
    knockBackTime = kKnockBackTime;
    RigidbodyMoveControll* move = rigidbodyMoveControllScript.Get();
    float speed = kKnockBackSpeed;
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    if (options && options->OptionCanselCheck(EquipOptionManeger::knockBackDistanceDown)) {
        // The option halves both the speed and the time, so she is pushed at 25 for 0.225 seconds
        // in place of 50 for 0.45.
        speed = kKnockBackSpeedShort;
        knockBackTime *= 0.5f;
        if (EffectManeger* fx = effectManegerScript.Get())
            fx->EffectObjectQueSet("AttackCanselEffect", transform()->Position());
        Voice("Slash1_down");
    }
    // The push is carried out by the movement script, which gets speed, drag and direction from
    // here. Without it the timer and the animation still run.
    if (move) {
        move->kmphSpeedSet(speed);
        move->DragSet(kKnockBackDrag);
        move->inputVector = playerknockBackV;
    }
    Trigger("KnockBackDamage");
}

void controller::PlayerBlackOutkSet() {
    blackOutTime = kBlackOutTime;
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    if (options && options->OptionCanselCheck(EquipOptionManeger::blackoutTimeDown)) {
        // The option cuts the stun from 1.4 to 0.7 seconds. This must happen before the routine
        // starts, as its wait is worked out from the same value.
        blackOutTime *= 0.5f;
        if (EffectManeger* fx = effectManegerScript.Get())
            fx->EffectObjectQueSet("AttackCanselEffect", transform()->Position());
        Voice("Slash1_down");
    }
    Trigger("Idle_BlackOutTrigger");
    if (engine::GameObject* stars = blackOutStarsPlayerObj.Get()) stars->SetActive(true);
    // An older wait still running would put out the stars and send the reset during the new stun,
    // so it is stopped first.
    StopRoutine(blackOutWait_);
    // The routine waits 0.05 seconds longer than the stun, 1.45 in all or 0.75 with the option, so
    // the reset is sent just after the stun time.
    blackOutWait_ = StartRoutine(BlackOutEnd(blackOutTime + 0.05f));
}

engine::Routine controller::BlackOutEnd(float wait) {
    co_await engine::Wait(wait);
    Trigger("AttackReset");
    if (engine::GameObject* stars = blackOutStarsPlayerObj.Get()) stars->SetActive(false);
}

// --- The damage reaction board -----------------------------------------------------------------------

void controller::DamageReactionBoardSet(int atkAttribute, int64_t damage) {
    engine::GameObject* board = damegeReactionBoard.Get();
    if (board) engine::Tween::Kill(board->transform());
    const UIManeger* ui = uiManegerScript.Get();
    const bool portrait = ui && ui->screenModeFlag;
    engine::Vector3 at = transform()->Position() + engine::Vector3{1.35f, 0, 0};
    at.y += portrait ? 0.35f : -0.35f;
    if (engine::GameObject* number = damageReactionNumberObj.Get()) {
        engine::Transform* t = number->transform();
        t->SetPosition(portrait ? kBoardPortrait : kBoardLandscape);
        // A number still popping from the last hit is stopped first, so that two scalings do not
        // work on it at once.
        engine::Tween::Kill(t);
        if (HitDamageText* digits = damageReactionNumber.Get())
            digits->HitDamageSpriteStart(gameObject(), 0, 0, mainCamera.Get(), nullptr, atkAttribute, damage, 1);
        // The number grows in 0.1 seconds, stays for 0.5 and shrinks away in 0.15, about 0.75 in
        // all.
        engine::Sequence seq = engine::Sequence::Create();
        seq.Append(engine::Tween::Scale(t, portrait ? kPopPortrait : kPopLandscape, 0.1f));
        seq.Append(engine::Tween::Scale(t, scaleZero, 0.15f).Delay(0.5f));
    }
    if (EffectManeger* fx = effectManegerScript.Get()) fx->EffectObjectQueSet("DREffect", at);
}

// --- HP ---------------------------------------------------------------------------------------------------

void controller::PlayerDamegeSet(int64_t damage) {
    if (ThirdPersonCamera* cam = thirdPersonCamera.Get()) {
        cam->cameraShakeFlag = true;
        cam->shakeTime = 0.2f;
    }
    if (AutoRecoverHp* recover = autoRecoverHpScript.Get()) recover->AutoRecoverDamageSet(damage);
    playerHp = HpAfterLoss(playerHp, damage);
    PlayerGaugeRewrite();
    // She dies below zero and not at zero: with 100 HP a hit of 100 leaves her alive at 0, and a
    // hit of 101 kills her.
    if (playerHp < 0 && isLife) PlayerDieStart();
}

// Adds HP up to the maximum: 900 + 200 with a maximum of 1000 gives 1000. A heal too large for 64
// bits also counts as full, and a negative amount that would overflow changes nothing.
void controller::BloodRecoverHPcalc(int64_t rHP) {
    int64_t healed = 0;
    if (__builtin_add_overflow(playerHp, rHP, &healed)) healed = rHP > 0 ? playerMaxHp : playerHp;
    playerHp = std::min(playerMaxHp, healed);
    PlayerGaugeRewrite();
}

// --- Death, revive and time over ---------------------------------------------------------------------------

void controller::OverParaSet() {
    const bool wasAlive = isLife;
    Trigger("DieTrigger");
    isLife = false;
    if (AudioManeger* audio = audioManegerScript.Get()) audio->SEPlay("Voice001Die", 0);
    if (engine::GameObject* stars = blackOutStarsPlayerObj.Get()) stars->SetActive(false);
    if (engine::Collider* body = playerBodyCollider.Get()) body->SetEnabled(false);
    // Her body collider is what she stands on: she lies where she fell.
    if (engine::Rigidbody* rb = gameObject()->GetComponent<engine::Rigidbody>()) {
        // Gravity is remembered only when she was alive. A second call would find it already
        // switched off, store that, and leave her without gravity after a continue.
        if (wasAlive) gravityBeforeDeath_ = rb->useGravity;
        rb->useGravity = false;
        rb->SetVelocity({0, 0, 0});
    }
    attackfCollision = false;
    RigidbodyMoveControll* move = rigidbodyMoveControllScript.Get();
    // What is left of a push or a walk is cleared, so the movement script has no direction to
    // carry her body in.
    if (move) move->inputVector = {0, 0, 0};
    dashApploachFlag = false;
    lookAtEnemyTargetTime = -1;
    dashTime = -1;
    comboCounter = 0;
    SphereColliderOff();
    coolDownTime = -1;
    CombinationComboEffectObjOff();
    Trigger("Sp2AttackReset");
    attackf = false;
    attackfCollision = false;
    attackCancelFlag = true;
    enemyTargetingF = false;
    // Undoes the speed a knock-back may have set, so it is not still in force when she lives
    // again.
    if (move) move->NormalSpeedSet();
}

void controller::PlayerDieStart() {
    // The dead cannot die again: a second call would open the game-over menu
    // behind a revive that is already on its way.
    if (!isLife) return;
    OverParaSet();
    engine::EventLog::Emit("heroine died");
    GameMaster* hub = Hub();
    if (!hub) return;
    // This condition ends in its own menu and never leads to a revive, even with the option
    // equipped.
    if (hub->otherConditionFlag == 1) {
        hub->DamageOverMenuInit();
        return;
    }
    const EquipOptionManeger* options = EquipOptionManegerScript.Get();
    const float reviveHP = options ? options->optionValue[EquipOptionManeger::reviveHP] : 0.0f;
    // The revive needs an unused reviveFlag, an option value other than 0 and a stage without a
    // result yet; otherwise the game-over menu opens. The flag is set before the wait begins, so a
    // later death finds it used.
    if (reviveFlag || reviveHP == 0 || hub->resultChk) {
        hub->GameOverMenuInit();
        return;
    }
    reviveFlag = true;
    StopRoutine(reviveWait_);
    reviveWait_ = StartRoutine(PlayerReviveWait());
}

// Starts the same revive without asking for the option or the result, and uses up reviveFlag as
// well. A wait already running is replaced, so two revives cannot finish one after the other.
void controller::PlayerRivive() {
    reviveFlag = true;
    StopRoutine(reviveWait_);
    reviveWait_ = StartRoutine(PlayerReviveWait());
}

// The three waits add up to 7 seconds: 2 before the bell, 2.5 until she rises and 2.5 until she
// stands. isLife stays false until the end, so hits in the meantime are ignored.
engine::Routine controller::PlayerReviveWait() {
    co_await engine::Wait(kReviveFirstWait);
    if (reviveBellEffectObj)
        if (engine::GameObject* bell =
                engine::Instantiate(*reviveBellEffectObj, transform()->Position(), engine::Quaternion{1, 0, 0, 0}))
            engine::Destroy(bell, kReviveBellLife);
    co_await engine::Wait(kReviveRiseWait);
    Trigger("revive");
    co_await engine::Wait(kReviveStandWait);
    if (GameMaster* hub = Hub()) {
        const EquipOptionManeger* options = EquipOptionManegerScript.Get();
        // recoverHP must be set before PlayerRebornContinue, which reads it as the share of full
        // HP to give back.
        hub->recoverHP = options ? options->optionValue[EquipOptionManeger::reviveHP] : 0.0f;
    }
    engine::EventLog::Emit("heroine revived");
    PlayerRebornContinue();
}

void controller::PlayerTimeOver() {
    // The clock ends the play even while a revive is on its way: she must not
    // stand up again behind the time-over menu.
    StopRoutine(reviveWait_);
    // This works whether or not she is still alive, and it does not go through PlayerDieStart, so
    // no revive or game-over menu can follow from it.
    OverParaSet();
    if (GameMaster* hub = Hub()) hub->TimeOverMenuInit();
}

void controller::PlayerRebornContinue() {
    // The maximum is put back first, so the HP is a share of the stored maximum and not of one
    // changed since. With 2000 and a recoverHP of 0.5 she returns with 1000. Without a hub she
    // gets full HP.
    playerMaxHp = playerMaxHpBak;
    const double ratio = Hub() ? Hub()->recoverHP : 1.0;
    playerHp = LevelManeger::Trunc(static_cast<double>(playerMaxHp) * ratio);
    if (ItemManeger* items = ItemManegerScript.Get()) items->SpecialItemEffectAllReset();
    PlayerGaugeRewrite();
    // Sent before she lives again, so the animator leaves the death pose.
    if (engine::Animator* a = anim.Get()) a->SetTrigger("AttackReset");
    // Collider and gravity have to come back together, since gravity without the collider would
    // leave her nothing to stand on.
    if (engine::Collider* body = playerBodyCollider.Get()) body->SetEnabled(true);
    // The stored gravity is meaningful only after a death, so a heroine who is still alive keeps
    // her present setting.
    if (!isLife)
        if (engine::Rigidbody* rb = gameObject()->GetComponent<engine::Rigidbody>())
            rb->useGravity = gravityBeforeDeath_;
    isLife = true;
    // For these 2 seconds PlayerDamageSet turns hits away, so enemies still around her cannot
    // strike her the moment she stands.
    playerInvincibleTime = kRebornInvincible;
    // The tap state is reset as well, so taps from before her death do not carry over. If no
    // script reference was assigned, the component is looked up on her own object.
    if (TapControll* tap = tapControllScript ? tapControllScript.Get() : gameObject()->GetComponent<TapControll>()) {
        tap->tapMode = 0;
        tap->counter = 3;
        tap->TapOKflagSet();
    }
}
