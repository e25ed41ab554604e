// The special move: touching the target with a full stock spends every full
// stock, makes her invincible, stops the world for the staged start and plays the
// equipped weapon's move, whose clip events place its effect sized by the stocks
// spent; the clip's last event hands the controls back.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/TapControll.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/player/controller.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(controller) {
    r.Method("SpecialMoveStart", &controller::SpecialMoveStart);
    r.Method("SpecialMoveAnimationEndNextComboSet", &controller::SpecialMoveAnimationEndNextComboSet);
    r.Method("ChargeSpAtkEffectSet", &controller::ChargeSpAtkEffectSet);
    r.Method("DeathExplosionEffectSet", &controller::DeathExplosionEffectSet);
    r.Method("HolyExplosionEffectSet", &controller::HolyExplosionEffectSet);
}

namespace {
constexpr float kSpecialMoveInvincible = 4.2f;
constexpr float kStockPoints = 333.0f;
constexpr float kStartEffectHold = 1.0f;
constexpr float kStartEffectOut = 0.2f;
constexpr float kTimeStop = 0.7f;
constexpr float kTimeStopEffect = 1.0f;
}  // namespace

void controller::SpecialMoveStart() {
    GameMaster* hub = Hub();
    UIManeger* ui = uiManegerScript.Get();
    if (!hub || !hub->SpecialMoveReadyFlag || (ui && ui->menuCommandMode != 0) || !isLife) return;

    hub->SpecialMoveReadyFlag = false;
    if (TapControll* tap = tapControllScript.Get()) tap->TapNGflagSet();
    if (ThirdPersonCamera* cam = thirdPersonCamera.Get()) cam->SpecialMoveCameraInit();

    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) {
        board->tutorialSpecialMoveFlag = true;
        board->tutorialSpecialMoveCount += 1;
    }
    playerInvincibleTime = kSpecialMoveInvincible;

    if (engine::GameObject* flash = SpecialMoveAttackEffectObj.Get()) {
        engine::Tween::Kill(flash->transform());
        flash->transform()->SetLocalScale(scaleOne);
        engine::Tween::Scale(flash->transform(), 0.0f, kStartEffectOut).Delay(kStartEffectHold);
    }
    if (AudioManeger* audio = audioManegerScript.Get())
        audio->EnemySEPlay("DrawingSword&SharpenKnife02 - Mono", transform()->Position());

    attackf = true;
    attackfCollision = false;

    // Every full stock is spent; a partial stock above them stays.
    chargeAttackLevel = chargeGaugeLevel;
    ChargeGaugeSet(static_cast<float>(chargeGaugeLevel) * -kStockPoints);

    engine::EventLog::Emit(engine::StrCat("special move level ", std::to_string(chargeAttackLevel)));

    // A combo end still pending in the animator (the battle banner's, a dash's),
    // or the reaction to a hit that landed in the frame the move began, would take
    // her out of the move's clip at once, and the clip's end, which hands the
    // controls back, would never come: the battle would wait for it for ever.
    if (engine::Animator* a = anim.Get())
        for (const char* pending : {"AttackReset", "Sp2AttackReset", "LightDamage", "Damage", "KnockBackDamage"})
            a->ResetTrigger(pending);
    attackAttributeNo = runComboAttributeSlot[0];
    comboTypeFlag = 3;
    ComboSet(runComboSkillSlot[0]);
    comboCounter = 0;

    if (EffectManeger* fx = effectManegerScript.Get())
        fx->TimeScaleZeroEffectInit(kTimeStop, kTimeStopEffect, SpecialMoveAttackEffectObj.Get());
    if (ui) ui->SpecialMoveNameStartInit();
}

void controller::SpecialMoveAnimationEndNextComboSet() {
    if (TapControll* tap = tapControllScript.Get()) {
        tap->specialMoveStockFlag = false;
        tap->TapOKflagSet();
    }
    if (GameMaster* hub = Hub()) hub->SpecialMoveReadyFlag = true;
    if (AutoPlayControll* autoPlay = autoPlayControllScript.Get())
        if (autoPlay->playAutoFlag) autoPlay->AutoPlayVarInit();
    AttackComboEnd();
}

// --- The effects of the three moves -----------------------------------------------------------------

void controller::HolyExplosionEffectSet() {
    const engine::Vector3 at = transform()->Position() + engine::Vector3{0, 1.6f, 0};
    if (holyExplosionBaseObj)
        if (engine::GameObject* ring = engine::Instantiate(*holyExplosionBaseObj, at, transform()->Rotation())) {
            const float L = static_cast<float>(chargeAttackLevel);
            const float s = (0.08f * L + 0.3f) * (0.5f * L + 0.5f);
            ring->transform()->SetLocalScale({s, s, s});
        }
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay("OpenningPortal04 - Mono", at);
}

void controller::DeathExplosionEffectSet() {
    const engine::Vector3 at = transform()->Position() + engine::Vector3{0, 0.3f, 0};
    if (deathExplosionBaseObj)
        if (engine::GameObject* burst = engine::Instantiate(*deathExplosionBaseObj, at, transform()->Rotation())) {
            const float s = 2.0f * static_cast<float>(chargeAttackLevel);
            burst->transform()->SetLocalScale({s, s, s});
        }
    if (AudioManeger* audio = audioManegerScript.Get())
        audio->EnemySEPlay("Ancient_Game_Monster_Voice_Snarl_4_Deep_Long", at);
}

void controller::ChargeSpAtkEffectSet() {
    // One shock wave per stock spent: ahead; then ahead and behind; then three a third of a turn apart.
    static constexpr float kTurns[4][3] = {{}, {0}, {0, 180}, {0, 120, 240}};
    const int waves = std::clamp(chargeAttackLevel, 0, 3);
    const engine::Quaternion heading = transform()->Rotation();
    for (int i = 0; i < waves && chargeAttackRitualObj; ++i) {
        const engine::Quaternion q = heading * engine::math::Euler(0, kTurns[waves][i], 0);
        const engine::Vector3 at =
            transform()->Position() + (q * engine::Vector3{0, 0, 1}) * 2.0f + engine::Vector3{0, 0.3f, 0};
        engine::Instantiate(*chargeAttackRitualObj, at, q);
    }
    if (AudioManeger* audio = audioManegerScript.Get())
        audio->EnemySEPlay("BigBluntingImpact - Mono", transform()->Position());
}
