#pragma once
// The heroine's progression numbers and every stat formula of the game, on the
// object "LevelManeger": EXP per base level, SP cost of an equipment level,
// maximum HP, the damage she deals, enemy HP and attack, and the SP/EXP gain of a
// battle. One gain feeds two pools at once: the EXP pool that pays for base
// levels and the SP wallet that the equipment menus spend. The battle HUD's SP
// counter, EXP gauge, level text and SP bonus board are driven from here too.
//
// Number rules of every formula: levels, pools, HP and damage are int64; a level
// enters real arithmetic as a double, a float power is widened to double, the
// products keep the grouping written in each formula and the decimal constants
// are the single-precision values (0.1 is 0.10000000149011612). "Trunc" cuts
// toward zero into int64 (saturating instead of overflowing, NaN gives 0).
//
// Split by topic:
//   LevelManeger.cpp          creation, start, references, the formulas
//   LevelManeger_Gain.cpp     battle and treasure gains, the level-up loop, the SP count-up
//   LevelManeger_Hud.cpp      the HUD boards, the EXP gauge and the level-up effect
//   LevelManeger_Links.cpp    calls into the option, item and heroine components
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/tween/Sequence.h"
#include "game/data/EquipOptionCode.h"

class AudioManeger;
class BlackBoard;
class EquipOptionManeger;
class GameMaster;
class ItemManeger;
class MultipleDigits;
class SaveManeger;
class controller;

class LevelManeger : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TemplateRef = std::shared_ptr<const engine::Template>;

    static constexpr int64_t kLevelCap = 9999;
    static constexpr const char* kLevelUpEffectPath = "Prefab/Effect/sacredGround";
    static constexpr const char* kLevelUpSound = "QuestComplete02 - Stereo";

    // The single-precision values of the formulas' decimal constants.
    static constexpr double c01 = static_cast<double>(0.1f);
    static constexpr double c04 = static_cast<double>(0.4f);
    static constexpr double c045 = static_cast<double>(0.45f);
    static constexpr double c005 = static_cast<double>(0.05f);
    static constexpr double c018 = static_cast<double>(0.018f);

    // The option codes of the equipment option table.
    using equipOption = EquipOptionCode::equipOption;
    using enum EquipOptionCode::equipOption;

    // --- References found at start ------------------------------------------------
    ObjectRef gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<EquipOptionManeger> EquipOptionManegerScript;  // on the object "SaveManeger"
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<SaveManeger> saveManegerScript;
    // Fetched from the hub at a level-up.
    engine::Ref<controller> playerObjectNowScript;

    // --- HUD references found by SpBounusBoardInit ------------------------------------
    engine::Ref<engine::Transform> spPointBoard;
    ObjectRef nowPlayerLevelText;
    ObjectRef ExpSpPointGaugeImage;

    // --- Levels and powers ----------------------------------------------------------
    int64_t playerBaseLavel = 1;            // P
    int64_t playerAvanceDeffenceLavel = 1;  // A: the equipped armour's level
    int64_t playerAvanceWeaponLavel = 1;    // W: the equipped weapon's level
    int64_t playerWeaponLimitLevel = 100;
    float playerWeaponInitPower = 0;  // wp: attack power + bonus power of the equipped weapon
    int64_t playerArmorLimitLevel = 100;
    float playerArmorInitPower = 0;  // attack power + bonus power of the equipped armour
    float SpecialItemLifeForce = 1;
    float SpecialItemAtk = 1;
    float SpecialItemSpGet = 1;
    int64_t towerAreaLevel = 0;  // T

    // --- SP bonus board -------------------------------------------------------------------
    // The board and the bonus number are moved through their transforms (a
    // RectTransform where the layout gives one).
    engine::Ref<engine::Transform> spBounusBoardRect;
    engine::Ref<MultipleDigits> spBounusNumMultipleDigits;
    engine::Ref<engine::Transform> spBounusNumMultipleDigitsRect;
    // Text-reveal effects of the bonus number's texts.
    ObjectRef spBounusNumTextT1;
    ObjectRef spBounusNumTextT2;
    ObjectRef spBounusNumTextT3;
    engine::Ref<MultipleDigits> spPointNumMultipleDigits;

    // --- Boosts (1, or 2 while a boost chance runs; 0 before the first play) -----------
    int64_t AttackPowerHealthDouble = 0;  // H
    int64_t SPgetDouble = 0;              // S

    // --- Pools --------------------------------------------------------------------------
    int64_t expSPpoint = 0;   // the SP wallet as shown and spent
    int64_t expEndPoint = 0;  // SP still to flow into the wallet
    int64_t workPoint = 0;
    int64_t deltaExpSP = 0;  // SP moved per physics step
    bool upDateSPFlag = false;
    int64_t totalSPExpPoint = 0;  // the EXP pool towards the next base level
    int64_t levelCap = kLevelCap;

    // --- Work -------------------------------------------------------------------------------
    engine::Vector3 newVector3Work{0, 0, 0};
    engine::Vector3 newVector3Work2{0, 0, 0};
    engine::Vector3 scaleZero{0, 0, 0};
    engine::Vector3 scaleOne{1, 1, 1};
    engine::Sequence seq;
    double workDouble1 = 0, workDouble2 = 0, workDouble3 = 0, workDouble4 = 0;
    int64_t workl1 = 0, workl2 = 0, workl3 = 0, workl4 = 0;
    engine::Vector3 workV3{0, 0, 0};
    TemplateRef sacredGroundObj;
    float div = 0;         // last EXP gauge fill
    int64_t getExpSP = 0;  // the gain being processed
    double lv = 0;         // the level last used by a formula
    int64_t baseDamage = 0;
    int64_t weaponDamage = 0;

    // --- Lifecycle ----------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // --- Formulas -------------------------------------------------------------------------------
    // Toward zero into int64; saturates out of range, NaN gives 0.
    static int64_t Trunc(double v);
    // EXP needed to pass level L.
    int64_t PlayerLevelUpExpCalc(int64_t L);
    // SP cost of raising a weapon or armour from level L.
    int64_t PlayerArmorWeaponLevelUpExpCalc(int64_t L);
    int64_t PlayerHPGetBaseLevel(int64_t P);
    // The armour part of HP with `playerArmorInitPower`, or with the given power.
    int64_t PlayerHPGetOptionLevel(int64_t A);
    int64_t PlayerHPGetOptionLevelbaseHPSET(int64_t A, float q);
    // Maximum HP of a play; stores it in the hub and resets the special-item multipliers.
    int64_t PlayerMacHpCalc();
    // Maximum HP previews (the option table is rebuilt first).
    int64_t PlayerHPGetAllArmor();
    int64_t PlayerHPGetAllItemMenuArmor(int64_t A);
    int64_t PlayerHPGetAllItemMenuWeapon(int64_t A);
    // Damage of one hit of attack power `a`; keeps its two parts in baseDamage / weaponDamage.
    int64_t PlayerToEnemyDamage(float a);
    // Attack previews (the option table is rebuilt first, except for the last).
    int64_t PlayerAtkGetAllItemMenu();
    int64_t PlayerAtkGetAllItemMenuWeapon(int64_t W);
    int64_t PlayerToEnemyDamageItemMenu(float a, int64_t W);
    int64_t EnemyHpGetBaseLevel(int64_t E, float hp);
    int64_t EnemyAttackPowGetBaseLevel(int64_t E, float ap);

    // --- Progression --------------------------------------------------------------------------
    void LevelManegerInit(int64_t towerLevel);
    // A battle gain from kills k, hits h and bonus kills b; returns the SP/EXP gained.
    int64_t ExpSPpointAdd(int k, int h, int b);
    // A fixed amount (treasure and reward boxes): only the item and boost multipliers apply.
    int64_t ExpSPpointAddTreasureBox(int64_t sp);
    // The common second half of both gains.
    int64_t ExpSPpointAddMain(int64_t gain);
    // Pays level after level out of the EXP pool; returns the new level, never above the cap.
    int64_t PLayerMainLevelUpCheck(int64_t level);

    // --- HUD ---------------------------------------------------------------------------------------
    void EXPGaugeSetUP();
    void SpBounusBoardInit();
    void HaveSPinit();
    void ExpSPBoardIn(int64_t gain);
    void LevelUpEffect();

private:
    // Calls into neighbours (LevelManeger_Links.cpp).
    enum class OptionTable { Equipped, PreviewWeapon, PreviewArmor };
    void OptionTableRebuild(OptionTable which);
    float OptionValue(int code);
    int64_t SpBonusApply(int64_t gain);
    float LifeForceFactor();
    void SpecialItemEffectsForget();
    void HeroineFullHeal(int64_t maxHp);
    void LevelUpSound(engine::Vector3 position);
    // The attack power field (without bonus) of the equipped / listed piece; 0 when missing.
    float EquippedWeaponAttackPower();
    float EquippedArmorAttackPower();
    float WeaponAttackPowerAt(int index);
    float ArmorAttackPowerAt(int index);
    int64_t EquippedWeaponLevel();
    int64_t EquippedArmorLevel();
    int PreviewIndex();

    // Formula 6 and formula 8 with explicit inputs.
    int64_t HpPreview(int64_t A, float armourPower);
    int64_t AtkPreview(float e, int64_t W);
    void ShowLevel();
};
