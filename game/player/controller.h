#pragma once
// The heroine's controller, one per play, on her object beside `TapControll`,
// `AutoPlayControll`, `AutoRecoverHp`, `RigidbodyMoveControll`, an animator and a
// capsule collider. It owns her battle state: hit points, the freeze, knock-back,
// stun, invincibility, dash and cool-down timers, the combo and attack flags, the
// special gauge, the targeting of the nearest enemy and the steering of her
// movement. Other subsystems read her HP, alive flag, gauges and counters and
// call the entry points below.
//
// The implementation is split by topic:
//   controller.cpp        creation, the first-frame set-up, weapon, auras and gear,
//                         the area reset, HP and the HP gauge
//   controller_Frame.cpp  the frame loop, movement, target choice and the targeting turn
//   controller_Combo.cpp  combos, attack steps, hit damage, the marker and the clip events
//   controller_Gauge.cpp  the special gauge and its meters, the HUD ring and the dash
//   controller_Damage.cpp hits taken, knock-back and stun, death, revive and time over
//   controller_Special.cpp the special move from its start to its clip's end, its effects
//   controller_Chain.cpp  the option recoveries, the hit chain and the kill chain with their rewards
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class Camera;
class CapsuleCollider;
class Collider;
class Image;
}  // namespace engine
class AudioManeger;
class AutoPlayControll;
class AutoRecoverHp;
class BlackBoard;
class EffectManeger;
class EnemyMainAi;
class EquipItemControll;
class EquipOptionManeger;
class GameMaster;
class HitDamageText;
class ItemManeger;
class LevelManeger;
class NavigationGridManeger;
class RigidbodyMoveControll;
class SaveManeger;
class StageResultManeger;
class TapControll;
class ThirdPersonCamera;
class UIManeger;

class controller : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TemplateRef = std::shared_ptr<const engine::Template>;

    // --- Health and life ------------------------------------------------------------
    int64_t playerHp = 0;
    int64_t playerMaxHp = 0;
    int64_t playerMaxHpBak = 0;
    bool isLife = true;
    float playerInvincibleTime = -1;
    bool reviveFlag = false;
    // The last counted hit: where its effects show, its damage after the option
    // reductions and the knock-back direction.
    engine::Vector3 hitPos{0, 0, 0};
    int64_t hitDamage = 0;
    engine::Vector3 playerknockBackV{0, 0, 0};

    // --- Timers (seconds; each counts down every frame) ---------------------------------
    float coolDownTime = -1;
    float knockBackTime = -1;
    float blackOutTime = -1;
    float damageFreezeTime = 0;
    float dashTime = -1;
    float lookAtEnemyTargetTime = -1;
    float chainTime = -1;
    float chainTimeOriginal = 2.5f;
    float killTime = -1;
    float timeDeltaTime = 0;

    // --- Input and steering ---------------------------------------------------------------
    float hInput = 0;
    float vInput = 0;
    float oldhInput = 0;
    float oldvInput = 0;
    float h = 0;
    float v = 0;
    float tapKeepTime = 0;
    engine::Vector3 inputDirection{0, 0, 0};
    engine::Vector3 rotationDirection{0, 0, 0};
    engine::Vector3 targetPos{0, 0, 0};
    engine::Vector3 myPosistion{0, 0, 0};
    std::vector<engine::Vector3> naviRoute;
    bool cutflag = false;
    float animSpeed = 1.5f;

    // --- Attack and combo state ----------------------------------------------------------------
    bool attackf = false;
    bool attackfCollision = false;
    bool attackCancelFlag = true;
    int attackAttributeNo = -1;
    int playerAttackNumber = 9999;
    int comboCounter = 0;
    int comboTypeFlag = 0;  // 0 first step, 1 tap-timed, 2 barrage, 3 special move
    int tapCounter = 0;
    int tapCounterCombo = 0;
    int oldtapCounterCombo = 0;
    bool comboHitCheckF = false;
    int workComboSlot = 0;
    float baseAttackDamage = 0;
    float attackPow = 0;
    double comboStartTime = 0;
    engine::Vector3 posWorkOrg{0, 0, 0};

    // Combo slot tables by `comboCounter`; 999 ends the combo. Index 0 is read only
    // for a hit that lands while no step runs.
    using SlotTable = std::array<int, 7>;
    static constexpr int kSkillCount = 16;
    static constexpr int kComboEnd = 999;
    static constexpr SlotTable kNomalComboSkillSlot{11, 0, 1, 3, 4, 999, 999};
    static constexpr SlotTable kNomalComboAttributeSlot{2, 0, 1, 1, 1, 999, 999};
    static constexpr SlotTable kBarrageComboSkillSlot{7, 0, 10, 2, 13, 999, 999};
    static constexpr SlotTable kBarrageComboAttributeSlot{1, 0, 1, 1, 1, 1, 1};
    static constexpr SlotTable kRunComboSkillSlot{12, 999, 999, 999, 999, 999, 999};
    static constexpr SlotTable kRunComboAttributeSlot{2, 999, 999, 999, 999, 999, 999};
    static constexpr std::array<float, kSkillCount> kComboAttackDamageCorrection{
        1.0f, 1.0f, 2.0f, 1.5f, 2.0f, 5.0f, 10.0f, 1.5f, 0.5f, 0.5f, 1.5f, 20.0f, 10.999f, 3.0f, 20.0f, 10.0f};
    SlotTable nomalComboSkillSlot = kNomalComboSkillSlot;
    SlotTable nomalComboAttributeSlot = kNomalComboAttributeSlot;
    SlotTable barrageComboSkillSlot = kBarrageComboSkillSlot;
    SlotTable barrageComboAttributeSlot = kBarrageComboAttributeSlot;
    SlotTable runComboSkillSlot = kRunComboSkillSlot;
    SlotTable runComboAttributeSlot = kRunComboAttributeSlot;
    std::array<float, kSkillCount> comboAttackDamageCorrection = kComboAttackDamageCorrection;
    // The animator trigger of each skill; skill 5 has none.
    static const std::array<const char*, kSkillCount> kSkillTrigger;

    // --- Chains, gauge and options ----------------------------------------------------------------
    int comboHitCounter = 0;
    int comboHitCounterOld = 0;
    bool hitCanselFlag = false;
    int killCounter = 0;
    int killCounterOld = 0;
    int killChainCounter = 0;
    // Kills of the running kill chain that a hit chain's end has already paid;
    // the kill chain's own end pays only the rest, so every kill pays once.
    int killChainPaidCounter = 0;
    int64_t baseEnemyHp = 0;
    float chargeGaugeParameter = 0;
    int chargeGaugeLevel = 0;
    int chargeGaugeLevelOld = 0;
    int chargeAttackLevel = 0;
    float chargeGaugeMagnificationWeapon = 1;
    std::array<float, 4> sizeSpecialMoveEffect{0, 1, 2, 3};
    int64_t autoRecoverHPoption = 0;
    float autoRecoverHPoptionTime = -1;
    int autoRecoverSMoption = 0;
    float autoRecoverSMoptionTime = -1;
    float damageAbsorptionWork = 0;
    engine::Color pCol01{1.0f, 252.0f / 255.0f, 162.0f / 255.0f, 1.0f};
    engine::Color pCol02{1, 1, 1, 1};
    engine::Vector3 scaleZero{0, 0, 0};
    engine::Vector3 scaleOne{1, 1, 1};

    // --- Targeting and dash -------------------------------------------------------------------------
    bool enemyTargetingF = false;
    ObjectRef enemyTargetObj;
    engine::Ref<EnemyMainAi> enemyTargetObjEnemyMainScript;
    float chkDis = 0;
    float chkDis2 = 0;
    engine::Vector3 dashArrivedPosition{0, 0, 0};
    bool dashApploachFlag = false;
    engine::Vector3 newRotation{0, 0, 0};

    int playerWeaponID = 0;  // set by the hub at mode start
    int nowWeaponID = 0;

    // --- Managers and scene objects ---------------------------------------------------------------------
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<StageResultManeger> stageResultManegerScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<EffectManeger> effectManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<NavigationGridManeger> navigationGridManeger;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<EquipOptionManeger> EquipOptionManegerScript;
    engine::Ref<EquipItemControll> equipItemControllScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<AutoPlayControll> autoPlayControllScript;
    engine::Ref<AutoRecoverHp> autoRecoverHpScript;
    engine::Ref<RigidbodyMoveControll> rigidbodyMoveControllScript;
    engine::Ref<TapControll> tapControllScript;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<ThirdPersonCamera> thirdPersonCamera;
    engine::Ref<engine::Camera> tapEffectCamera;

    // HUD boards found by name at set-up.
    ObjectRef hitNumText, hitBoard, hitBoardImage, killBoard, killNumText;
    ObjectRef damegeReactionBoard, damegeReactionText, damegeReactionDamageText;
    ObjectRef damageReactionNumberObj;
    engine::Ref<HitDamageText> damageReactionNumber;
    bool hitsTxtWindowFlag = false;
    bool KillBoardTextFlag = false;
    engine::Ref<engine::Image> topHpGuage;
    engine::Ref<engine::Image> topHpGuageBack;
    engine::Ref<engine::Image> comboGageParameter;
    ObjectRef SpecialMoveEffectObj;
    ObjectRef SpecialMoveButtonImageSpriteObj;
    std::array<engine::Ref<engine::Image>, 3> chageStockMeterImage;

    // Effect templates loaded at set-up.
    TemplateRef forceFieldSmallObj, reviveBellEffectObj, warpFXObj, chargeAttackRitualObj, deathExplosionBaseObj,
        holyExplosionBaseObj, AtkSp3QuadComboObj;
    ObjectRef playerAtkEffectObj, playerDefEffectObj;

    // Objects of her template, found by name at creation.
    ObjectRef WeaponRightHandsObj, AttackTurnEffect, AttackTurnEffect2, AttackTurnEffect3, CombinationComboEffectObj,
        RocketFire01Obj, blackOutStarsPlayerObj, SpecialMoveAttackEffectObj;
    engine::Ref<engine::Collider> Sp2SkillSphereCollider;
    engine::Ref<engine::Collider> playerBodyCollider;
    // The timing ring of the weapon in hand, handed over by its hit box.
    ObjectRef AttackMarkerObj;
    ObjectRef weaponObj;
    ObjectRef headGearObject, backGearObject, waistGearObject, faceGearObject;

    // Names of the template's parts (tools/datacheck checks every heroine for them).
    static constexpr const char* kWeaponHandName = "WeaponRightHands";
    static constexpr const char* kAttackTurnEffectName = "AttackTurnEffect";
    static constexpr const char* kAttackTurnEffect2Name = "AttackTurnEffect2";
    static constexpr const char* kAttackTurnEffect3Name = "AttackTurnEffect3";
    static constexpr const char* kCombinationComboEffectName = "CombinationComboEffect";
    static constexpr const char* kRocketFireName = "RocketFire01";
    static constexpr const char* kSphereColliderName = "Sp2SkillSphereCollider";
    static constexpr const char* kBodyColliderName = "PlayerBodyCollider";
    static constexpr const char* kBlackOutStarsName = "blackOutStarsPlayer";
    static constexpr const char* kSpecialMoveAttackEffectName = "SpecialMoveAttackEffect";
    static constexpr const char* kAtkSp3QuadComboPath = "Prefab/Effect/AtkSp3QuadCombo";
    static constexpr const char* kWarpFXPath = "Prefab/Effect/WarpFX";

    // Full-path hashes of the animator states the frame loop compares.
    static const int idle_cState, idle_bState, locoState, chargeState, damageState, lightDamageState, atk1State,
        atk2State, atk4State, atk5State, atkSp1SkillTurnState, atkSpSkillTurnFinishState, atkSp2SkillRushState,
        walkBackState;

    // --- Lifecycle ----------------------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;

    // --- Set-up, area reset and HP (controller.cpp) -------------------------------------------------------------
    void PlayerParameterInitAreaStart();
    void PlayerGaugeRewrite();
    void SpecialItemLifeForceUp();
    // A hit by an enemy: its attack attribute, the contact, the enemy (or its
    // projectile) and the damage. Counts only while she lives, is not
    // invincible and a room battle runs.
    void PlayerDamageSet(int atkAttribute, engine::Collider* collider, engine::GameObject* enemyObj, int64_t Damage);

    // --- Damage, death and revive (controller_Damage.cpp) ----------------------------------------------------
    void PlayerDamegeSet(int64_t damage);
    void BloodRecoverHPcalc(int64_t rHP);
    void PlayerKnockBackSet(engine::GameObject* enemyObj);
    void PlayerBlackOutkSet();
    void DamageReactionBoardSet(int atkAttribute, int64_t damage);
    void OverParaSet();
    void PlayerDieStart();
    void PlayerTimeOver();
    void PlayerRivive();
    engine::Routine PlayerReviveWait();
    void PlayerRebornContinue();
    // Whether the first-frame set-up has run (tests and the hub read it).
    bool SetUpDone() const { return setUpDone_; }

    // --- Combos (controller_Combo.cpp) ---------------------------------------------------------------------------
    void PlayerComboStart();
    void AttackComboEnd();
    int64_t AttackGamageSet();
    int AttackAttributeSet();
    void ComboHitCounterPlus();
    bool AttackMarkerCheck();
    void ComboHitCheck();
    void NextComboSet();
    void NextComboSetMain();
    void ComboSet(int combo);
    void LookAtEnemyTarget();
    void AttackMarkerON();
    void AttackMarkerOFF();
    // Clip events.
    void ComboHitCheckStart();
    void ComboHitCheckReset();
    void AttackSet();
    void AttackOffSet();
    void AttackAttributeNoSet(int No);
    void SEplayPlayerSlash01(int attackNo);
    void PlayerAttackNumberSet(int attackNo);
    void SeplayWalk01();
    void SeplayWalk02();
    void ControllerAnimationReset();
    void CombinationComboEffectObjOn();
    void CombinationComboEffectObjOff();
    void EnemyTargetingFlagReset();
    void AttackEffectStart();
    void AttackEffectStartAtk4Right();
    void AttackEffectStartAtk4Left();
    void AttackEffectStartDown();
    void AtkSp3QuadComboEffectSet();
    void AtkSp3SingleComboEffectSet();
    void ScytheColliderOn(int cNo);
    void ScytheColliderOff();

    // --- Special gauge and dash (controller_Gauge.cpp) --------------------------------------------------------------
    void ChargeGaugeSet(float plus);
    void ChargeGaugeObjSet();
    void SpMoveImageScaleInit();
    void SpMoveImageScaleOUt();
    void SpMoveImageScaleIn();
    void EnemyEangeWeaponHitsGaugePlus();
    void SpecialMoveStockFlagReset();

    // --- Special move (controller_Special.cpp) ----------------------------------------------------------------------
    void SpecialMoveStart();
    // Clip events: the end of a special-move clip, and each weapon's effect.
    void SpecialMoveAnimationEndNextComboSet();
    void ChargeSpAtkEffectSet();
    void DeathExplosionEffectSet();
    void HolyExplosionEffectSet();

    // --- Chains and option recoveries (controller_Chain.cpp); steps of the frame loop ------------------------------
    void OptionAutoRecover(float dt);
    void HitChainStep(float dt);
    // `hitsAtFrameStart`: the chain's hits before this frame's hit-chain step.
    void KillChainStep(float dt, int hitsAtFrameStart);
    void DashAttack(float dTime, float speed, bool colliderFlag);
    void SphereColliderOn(bool chkFlag);
    // The clip event form (events carry at most an int).
    void SphereColliderOnEvent(int chkFlag);
    void SphereColliderOff();
    bool SphereColliderCheck();
    // The stock meters flash between two colours after a stock changes.
    void ChargegaugeAnimation();
    engine::Routine GaugeColorAnim();

    // The animator trigger, sent only while she lives.
    void Trigger(const std::string& name);

private:
    friend class HeroineTestAccess;
    GameMaster* Hub() const;
    // Set-up steps.
    void FindTemplateParts();
    void WeaponSetUp();
    void PowerUpAuras();
    void GearSetUp();
    ObjectRef GearAttach(int slot, int armor, int gearNumber);
    // Frame loop steps.
    void TargetChoice();
    void Movement();
    void TargetingTurn();
    void DashEnd();
    void TurnTowards(engine::Vector3 direction, float factor);
    // Combo helpers.
    const std::array<int, 7>& SkillTableOf(int type) const;
    void FaceForward();
    void PlayEffectAt(const ObjectRef& effect, engine::Vector3 localEuler);
    void Voice(const char* name);
    void ChargeMeterDraw();
    void MeterColor(engine::Color c);

    bool setUpDone_ = false;
    // The "Speed" last given to the animator: it is written only when it changes.
    float speedParameter_ = -1;
    void SpeedParameterSet(float speed);
    engine::RoutineId gaugeFlash_;
    engine::RoutineId reviveWait_;
    // Her gravity from before her death: with her body collider off she would
    // otherwise fall through the floor while she lies dead.
    bool gravityBeforeDeath_ = true;
    engine::RoutineId blackOutWait_;
    engine::Routine BlackOutEnd(float wait);
    // The reaction of a hit of attribute 1 to 3 that was not cancelled.
    void ReactionBreak();
    void ScoreCharge();
    int64_t Reduced(int64_t damage, int optionCode) const;
    bool Cancelled(int atkAttribute);
};
