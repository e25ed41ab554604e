// The special gauge (0 to 999 in three stocks of 333) with its meters and the
// HUD ring, and the dash that a flick, the dash button or skill 6 starts.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/data/EquipOptionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/player/RigidbodyMoveControll.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/ui/HpMagicCircleSprite.h"

namespace {
constexpr float kGaugeMax = 999.0f;
constexpr float kStock = 333.0f;
constexpr int kFlashCount = 10;
// Ten rounds of two such waits make a flash of about one second.
constexpr float kFlashStep = 0.05f;

// The meter frames are named by stock; their images are the meters.
constexpr const char* kMeters[3] = {"ChargeStockMeter000", "ChargeStockMeter111", "ChargeStockMeter222"};
}  // namespace

// --- The gauge --------------------------------------------------------------------------------

void controller::ChargeGaugeSet(float plus) {
    GameMaster* hub = Hub();
    // A NaN would pass through the clamp and stay in the gauge, and its conversion to int below
    // would be undefined.
    if (!std::isfinite(plus)) {
        engine::Log::Warning("controller: a gauge change that is not a number is ignored");
        return;
    }
    // Gains alone count toward the total, in their raw size before the option bonus.
    // SpecialMoveStart spends stocks through this same method with a negative value.
    if (plus > 0 && hub) {
        hub->totalSPpoint += plus;
        hub->PlayerWeaponSubLvSet();
    }
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    const float change = options ? options->ChargeGaugeBonusPlus(plus) : plus;
    chargeGaugeParameter = std::clamp(chargeGaugeParameter + change, 0.0f, kGaugeMax);
    // A gauge of 700 gives 2.1 and so level 2; 999 gives 3. The range 0 to 3 also bounds the index
    // into sizeSpecialMoveEffect.
    chargeGaugeLevel = std::clamp(static_cast<int>(chargeGaugeParameter / kStock), 0, 3);
    if (engine::GameObject* aura = SpecialMoveEffectObj.Get()) {
        const float s = sizeSpecialMoveEffect[static_cast<size_t>(chargeGaugeLevel)];
        aura->transform()->SetLocalScale({s, s, s});
    }
    if (chargeGaugeLevel != 0 && chargeGaugeLevel != chargeGaugeLevelOld) {
        if (hub) hub->SpecialMoveNameSet(chargeGaugeLevel);
        ChargegaugeAnimation();
    }
    if (hub && hub->battleFlag) {
        // At level 0 the name and ring are sent out on each call in battle, but the ring comes in
        // only on the step up from 0.
        if (chargeGaugeLevel == 0) {
            hub->SpecialMoveNameOut();
            SpMoveImageScaleOUt();
        } else if (chargeGaugeLevelOld == 0) {
            SpMoveImageScaleIn();
        }
    }
    // Must follow the comparisons above, which need the level of the previous call. It is also
    // updated outside battle.
    chargeGaugeLevelOld = chargeGaugeLevel;
    ChargeMeterDraw();
}

void controller::ChargeMeterDraw() {
    for (int i = 0; i < 3; ++i) {
        engine::Image* meter = chageStockMeterImage[static_cast<size_t>(i)].Get();
        if (!meter) continue;
        // At 500 the level is 1: the first meter is full, the second shows 167 / 333, about half,
        // and the third is empty. At 999 the level is 3 and all are full.
        if (i < chargeGaugeLevel) meter->SetFillAmount(1);
        else if (i == chargeGaugeLevel) meter->SetFillAmount(std::fmod(chargeGaugeParameter, kStock) / kStock);
        else meter->SetFillAmount(0);
    }
}

void controller::ChargeGaugeObjSet() {
    GameMaster* hub = Hub();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* meter = engine::Find(kMeters[i]);
        // The hub receives the result even when it is null, so it holds no meter from an earlier
        // HUD.
        if (hub) hub->chageStockMeter[static_cast<size_t>(i)] = meter;
        if (!meter) {
            // The key contains the meter's name, so each missing meter has a warning of its own.
            engine::Log::Once(engine::LogLevel::Warning, std::string("controller:meter:") + kMeters[i],
                              engine::Log::Concat("controller: the HUD has no \"", kMeters[i], "\""));
            continue;
        }
        engine::Image* image = meter->GetComponent<engine::Image>();
        chageStockMeterImage[static_cast<size_t>(i)] = image;
        if (image) image->SetFillAmount(0);
    }
}

// At a magnification of 1, and before the option bonus, ten hits give 330 and the eleventh
// completes the first stock.
void controller::EnemyEangeWeaponHitsGaugePlus() { ChargeGaugeSet(chargeGaugeMagnificationWeapon * 33.0f); }

void controller::MeterColor(engine::Color c) {
    for (const auto& meter : chageStockMeterImage)
        if (engine::Image* image = meter.Get()) image->SetColor(c);
}

void controller::ChargegaugeAnimation() {
    // Two flashes at once would overwrite each other's colours. One stopped halfway may leave
    // pCol02 behind, but the new one ends on pCol01.
    if (gaugeFlash_) StopRoutine(gaugeFlash_);
    gaugeFlash_ = StartRoutine(GaugeColorAnim());
}

engine::Routine controller::GaugeColorAnim() {
    for (int i = 0; i < kFlashCount; ++i) {
        co_await engine::Wait(kFlashStep);
        MeterColor(pCol01);
        co_await engine::Wait(kFlashStep);
        MeterColor(pCol02);
    }
    MeterColor(pCol01);
}

// --- The HUD ring -------------------------------------------------------------------------------

void controller::SpMoveImageScaleInit() {
    // A stock gained outside battle has already raised chargeGaugeLevelOld, so ChargeGaugeSet
    // would not see a step up from 0 and would not bring the ring in.
    if (chargeGaugeLevel >= 1) SpMoveImageScaleIn();
}

void controller::SpMoveImageScaleOUt() {
    if (engine::GameObject* ring = SpecialMoveButtonImageSpriteObj.Get())
        if (auto* sprite = ring->GetComponent<HpMagicCircleSprite>()) sprite->SpMoveImageScaleOut();
}

void controller::SpMoveImageScaleIn() {
    if (engine::GameObject* ring = SpecialMoveButtonImageSpriteObj.Get())
        if (auto* sprite = ring->GetComponent<HpMagicCircleSprite>()) sprite->SpMoveImageScaleIn();
}

void controller::SpecialMoveStockFlagReset() {
    engine::Log::Debug("controller: special-move stock released");
    if (TapControll* tap = tapControllScript.Get()) {
        tap->specialMoveStockFlag = false;
        tap->TapOKflagSet();
    }
    // SpecialMoveStart lowers this flag and refuses to run while it is down, so a stick cancel has
    // to raise it again.
    if (GameMaster* hub = Hub()) hub->SpecialMoveReadyFlag = true;
}

// --- Dash ----------------------------------------------------------------------------------------

void controller::DashAttack(float dTime, float speed, bool colliderFlag) {
    tapCounter = 0;
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->tutorialDashCount += 1;
    // A dash of 0.3 s protects her for 1.35 s. The maximum keeps a longer protection, such as that
    // of a special move, from being cut short.
    playerInvincibleTime = std::max(playerInvincibleTime, dTime * 4.5f);
    // The stick cannot cancel a combo again until DashEnd restores this.
    attackCancelFlag = false;

    // Heading: the stick, or the last way it pointed when it rests.
    engine::Vector3 d{hInput, 0, vInput};
    if (d.x == 0 && d.z == 0) d = {oldhInput, 0, oldvInput};
    // If the stick has not been moved at all, she dashes the way she faces.
    if (d.x != 0 || d.z != 0) {
        const engine::Quaternion q = engine::math::LookRotation(engine::math::Normalize(d));
        newRotation = engine::math::EulerAngles(q);
        transform()->SetRotation(q);
    }
    // Read after the rotation is set, so it follows the new heading. The arrival point lies 7.5
    // units ahead, and Update reports it to the hub while dashTime runs.
    const engine::Vector3 ahead = transform()->TransformDirection({0, 0, 1}) * 2.5f;
    dashArrivedPosition = transform()->Position() + ahead * 3.0f;
    const engine::Vector3 n = engine::math::Normalize(ahead);
    // The heading is stored as steering too, so after the dash she carries on that way until the
    // stick takes over.
    h = n.x;
    v = n.z;
    inputDirection = {n.x, 0, n.z};
    if (RigidbodyMoveControll* move = rigidbodyMoveControllScript.Get()) {
        move->inputVector = n;
        move->DashSpeedValuSet(speed);
    }
    SphereColliderOn(colliderFlag);
    Trigger("AtkSp2SkillRushTrigger");
    dashTime = dTime;
    TargetChoice();
}

// The flag decides about the collider alone. The marker is switched on either way, so a dash
// without a hit area still counts as a dash in Update.
void controller::SphereColliderOn(bool chkFlag) {
    attackfCollision = false;
    if (engine::Collider* sphere = Sp2SkillSphereCollider.Get()) sphere->SetEnabled(chkFlag);
    if (engine::GameObject* marker = RocketFire01Obj.Get()) marker->SetActive(true);
}

void controller::SphereColliderOnEvent(int chkFlag) { SphereColliderOn(chkFlag != 0); }

void controller::SphereColliderOff() {
    if (engine::Collider* sphere = Sp2SkillSphereCollider.Get()) sphere->SetEnabled(false);
    if (engine::GameObject* marker = RocketFire01Obj.Get()) marker->SetActive(false);
    // Ending the dash also releases the lock, and the next TargetChoice may take another enemy.
    enemyTargetingF = false;
}

bool controller::SphereColliderCheck() {
    engine::Collider* sphere = Sp2SkillSphereCollider.Get();
    return sphere && sphere->IsEnabled();
}
