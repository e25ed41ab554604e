// The heroine's chains: the option recoveries of HP and gauge, the hit chain and
// the kill chain, their HUD boards and the rewards paid when they end.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextReveal.h"
#include "game/data/LevelManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/player/controller.h"

namespace {

// Both recovery periods and the step times are counted in the same unit as dt. The first recovery
// after a restart comes a full period later, never at once.
constexpr float kHpRecoverPeriod = 10.0f;
constexpr float kGaugeRecoverPeriod = 5.0f;
constexpr float kGaugeFull = 999.0f;
constexpr float kChainFontSize = 160;
constexpr float kBoardScaleTime = 0.2f;
constexpr float kKillChainTime = 1.0f;
constexpr float kKillGauge = 25.0f;
constexpr float kHitGauge = 2.0f;
constexpr float kBonusEnemyBaseHp = 50.0f;

// The board may already be gone, in which case nothing is scaled. The tween is started and left to
// run, so callers can change their own flags straight away.
void ScaleBoard(const engine::Ref<engine::GameObject>& board, float to) {
    if (engine::GameObject* o = board.Get()) engine::Tween::Scale(o->transform(), to, kBoardScaleTime);
}

// How a new count brings its number in: the hit number types itself again only
// once its last reveal is nearly done (a burst of hits would keep it blank), the
// kill number always; a chain's final count is shown as it stands.
enum class Reveal { Keep, WhenNearlyDone, Always };
constexpr float kRevealNearlyDone = 0.8f;

// A fontSize of 0 leaves the present size alone, which is how the kill number and a chain's final
// count are drawn. The new text is set before the reveal restarts, so the reveal types the new
// number and not the old one.
void ShowNumber(const engine::Ref<engine::GameObject>& holder, int number, float fontSize, Reveal reveal) {
    engine::GameObject* o = holder.Get();
    auto* text = o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (!text) return;
    if (fontSize > 0) text->SetFontSize(fontSize);
    text->SetText(std::to_string(number));
    auto* typing = text->gameObject()->GetComponent<engine::TextReveal>();
    if (!typing || reveal == Reveal::Keep) return;
    if (reveal == Reveal::Always || typing->progress() > kRevealNearlyDone) typing->Restart();
}

}  // namespace

// A timer below zero means the option is off, since its block is then never entered. A running
// timer is refilled in the same call that takes it below zero, so it cannot switch itself off:
// 0.01 left with a dt of 0.02 gives -0.01 and then 10 again.
void controller::OptionAutoRecover(float dt) {
    if (autoRecoverHPoptionTime >= 0) {
        autoRecoverHPoptionTime -= dt;
        if (autoRecoverHPoptionTime < 0) {
            autoRecoverHPoptionTime = kHpRecoverPeriod;
            // At full HP the period still restarts, but no heal is made and no effect is queued.
            if (playerHp != playerMaxHp) {
                playerHp = std::min(playerMaxHp, playerHp + autoRecoverHPoption);
                PlayerGaugeRewrite();
                if (EffectManeger* fx = effectManegerScript.Get())
                    fx->EffectObjectQueSet("heailngRitualSmall", transform()->Position());
            }
        }
    }
    if (autoRecoverSMoptionTime >= 0) {
        autoRecoverSMoptionTime -= dt;
        if (autoRecoverSMoptionTime < 0) {
            autoRecoverSMoptionTime = kGaugeRecoverPeriod;
            if (chargeGaugeParameter != kGaugeFull)
                ChargeGaugeSet(static_cast<float>(autoRecoverSMoption) * chargeGaugeMagnificationWeapon);
        }
    }
}

void controller::HitChainStep(float dt) {
    GameMaster* hub = gameMasterScript.Get();
    // Hits are counted elsewhere and noticed here by comparing with the last count handled.
    // Several hits in one frame therefore give one refresh showing the latest total.
    if (comboHitCounter > comboHitCounterOld) {
        hitCanselFlag = false;
        comboHitCounterOld = comboHitCounter;
        chainTime = chainTimeOriginal;
        ShowNumber(hitNumText, comboHitCounter, kChainFontSize, Reveal::WhenNearlyDone);
        if (engine::GameObject* bar = hitBoardImage.Get()) {
            engine::Transform* t = bar->transform();
            // The shrink begun by the previous hit must be stopped before the bar is set back to
            // full width, or it would go on pulling the bar closed under the new one.
            engine::Tween::Kill(t);
            t->SetLocalScale({1, 1, 1});
            // The bar closes in width only, over the same span chainTime was just given, so its
            // width shows how much of the chain's time is left.
            engine::Tween::Scale(t, engine::Vector3{0, 1, 1}, chainTimeOriginal);
        }
        // The flag lets the board open, and parfectBattleExpCount rise, once per opening. Later
        // hits of the same chain only refresh the number and the bar.
        if (!hitsTxtWindowFlag) {
            if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->parfectBattleExpCount += 1;
            ScaleBoard(hitBoard, 1);
            hitsTxtWindowFlag = true;
        }
        return;
    }
    chainTime -= dt;
    // With no hits counted chainTime simply keeps falling below zero, and KillChainStep reads that
    // as the hit chain being over.
    if (comboHitCounter > 0 && chainTime < 0) {
        hitCanselFlag = false;
        if (!hitsTxtWindowFlag) return;
        ShowNumber(hitNumText, comboHitCounter, 0, Reveal::Keep);
        if (StageResultManeger* result = stageResultManegerScript.Get()) result->BattleHitCountCheck(comboHitCounter);
        ScaleBoard(hitBoard, 0);
        hitsTxtWindowFlag = false;

        // Each kill of the running kill chain adds 25 and each hit 2, then the weapon's factor is
        // applied: 3 kills and 10 hits give 75 + 20 = 95 times the factor.
        ChargeGaugeSet(chargeGaugeMagnificationWeapon * (static_cast<float>(killChainCounter) * kKillGauge +
                                                         static_cast<float>(comboHitCounterOld) * kHitGauge));
        LevelManeger* levels = levelManegerScript.Get();
        const int64_t deathHp = hub ? hub->totalEnemyDeathHP : 0;
        if (levels && hub) baseEnemyHp = levels->EnemyHpGetBaseLevel(hub->enemyHPbaseLevel + 1, kBonusEnemyBaseHp);
        // The bonus is the average HP of the dead measured against the base enemy's HP. The added
        // 1 keeps the divisor above zero in a chain without kills. With 4000 HP over 3 kills and a
        // base of 200 it is 4000 / 4 / 200 = 5.
        const int bonus = baseEnemyHp > 0 ? static_cast<int>(static_cast<double>(deathHp) /
                                                             static_cast<double>(killChainCounter + 1) /
                                                             static_cast<double>(baseEnemyHp))
                                          : 0;
        // The drain is paid once for the whole chain, from the damage summed in the hub, and
        // cannot lift her above playerMaxHp.
        if (damageAbsorptionWork != 0 && hub) {
            const float drained = static_cast<float>(hub->totalEnemyDamageHP) * damageAbsorptionWork;
            playerHp = std::min(playerMaxHp, playerHp + static_cast<int64_t>(drained));
            PlayerGaugeRewrite();
        }
        // A kill the running kill chain has already been paid for is not paid again.
        const int unpaidKills = std::max(0, killChainCounter - killChainPaidCounter);
        // The kill chain may outlive this hit chain, so the paid count is remembered and not reset
        // here. If 3 kills are paid now and the chain reaches 5, only 2 are left to pay.
        killChainPaidCounter = killChainCounter;
        if (levels) levels->ExpSPBoardIn(levels->ExpSPpointAdd(unpaidKills, comboHitCounterOld, bonus));
        // The totals are cleared only after the drain and the bonus have used them, so the next
        // chain starts from nothing.
        if (hub) {
            hub->totalEnemyDamageHP = 0;
            hub->totalEnemyDeathHP = 0;
        }
        comboHitCounter = 0;
        comboHitCounterOld = 0;
        return;
    }
    // A chain broken by a hit shows its cancel message until its second runs out, and pays nothing.
    if (hitCanselFlag && chainTime < 0) {
        ScaleBoard(hitBoard, 0);
        hitsTxtWindowFlag = false;
        hitCanselFlag = false;
    }
}

// The hub's death count is a running total, so new kills are its difference from killCounterOld:
// going from 7 to 9 adds 2 to the chain.
void controller::KillChainStep(float dt, int hitsAtFrameStart) {
    GameMaster* hub = gameMasterScript.Get();
    killTime -= dt;
    if (hub) killCounter = hub->deathEnemyCnt;
    if (killCounter > killCounterOld) {
        killTime = kKillChainTime;
        killChainCounter += killCounter - killCounterOld;
        ShowNumber(killNumText, killChainCounter, 0, Reveal::Always);
        killCounterOld = killCounter;
        if (!KillBoardTextFlag) {
            if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->parfectBattleExpCount += 1;
            ScaleBoard(killBoard, 1);
            KillBoardTextFlag = true;
        }
        return;
    }
    // Both timers must have run out. While hits keep the hit chain alive, the kill chain stays
    // open however long ago the last kill was.
    if (killTime >= 0 || chainTime >= 0) return;
    const int kills = killChainCounter;
    // The unpaid count is taken before the counters are cleared, since the payment further down
    // still needs it.
    const int unpaidKills = std::max(0, kills - killChainPaidCounter);
    killCounterOld = killCounter;
    killChainCounter = 0;
    killChainPaidCounter = 0;
    if (!KillBoardTextFlag) return;
    ScaleBoard(killBoard, 0);
    KillBoardTextFlag = false;
    // Kills with hits were paid at the hit chain's end; only kills without hits are paid here.
    if (hitsAtFrameStart != 0 || unpaidKills == 0) return;
    LevelManeger* levels = levelManegerScript.Get();
    if (!levels || !hub) return;
    baseEnemyHp = levels->EnemyHpGetBaseLevel(hub->enemyHPbaseLevel + 1, kBonusEnemyBaseHp);
    // Only the unpaid kills share the HP here: 900 HP over 2 kills with a base of 100 gives 900 /
    // 3 / 100 = 3.
    const int bonus = baseEnemyHp > 0 ? static_cast<int>(hub->totalEnemyDeathHP / (unpaidKills + 1) / baseEnemyHp) : 0;
    const float sp = static_cast<float>(levels->ExpSPpointAdd(unpaidKills, 0, bonus));
    levels->ExpSPBoardIn(static_cast<int64_t>(sp));
    hub->totalEnemyDeathHP = 0;
}
