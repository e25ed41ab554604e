/*
 * Turns levels, equipment power and option bonuses into level-up costs, HP and damage, and holds
 * the multipliers of the special items. The menu methods first rebuild the option table for the
 * equipped or previewed pieces, then read power and level from the save manager and pass them to a
 * common preview formula. That order matters, because the option values come from the table last
 * built. Most formulas work in doubles and go through Trunc, and many overwrite the shared scratch
 * field lv. Start looks up the other managers, and the methods here fall back to defaults when one
 * is absent.
 */
#include "game/data/LevelManeger.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"

// Makes these methods callable by name. The strings are what callers use, so a renamed C++ method
// should keep its string unless those callers change too.
ENGINE_REGISTER(LevelManeger) {
    r.Method("SpBounusBoardInit", &LevelManeger::SpBounusBoardInit);
    r.Method("HaveSPinit", &LevelManeger::HaveSPinit);
    r.Method("EXPGaugeSetUP", &LevelManeger::EXPGaugeSetUP);
    r.Method("LevelUpEffect", &LevelManeger::LevelUpEffect);
    r.Method("PlayerMacHpCalc", &LevelManeger::PlayerMacHpCalc);
    r.Method("PlayerHPGetAllArmor", &LevelManeger::PlayerHPGetAllArmor);
    r.Method("PlayerAtkGetAllItemMenu", &LevelManeger::PlayerAtkGetAllItemMenu);
}

// --- Lifecycle ---------------------------------------------------------------------------

void LevelManeger::Awake() {
    levelCap = kLevelCap;
    // Set at creation rather than at start: the save manager may hand the
    // equipped pieces over during its own start, which can run first.
    playerWeaponLimitLevel = 100;
    playerArmorLimitLevel = 100;
    // 1 is the neutral multiplier. The item methods accept only a value above the current one, so
    // starting here lets the first real bonus through.
    SpecialItemLifeForce = 1;
    SpecialItemAtk = 1;
    SpecialItemSpGet = 1;
}

// Lookups wait until Start and are not made in Awake. A reference that stays empty is tested
// before use in the formulas below.
void LevelManeger::Start() {
    const ManegerLinks links("LevelManeger");
    gameMasterObj = engine::Find("GameMaster");
    links.Need(gameMasterScript, "GameMaster", "GameMaster");
    if (gameMasterObj) gameMasterBaclCoardScript = gameMasterObj->GetComponent<BlackBoard>();
    links.Link(audioManegerScript, "AudioManeger");
    // One object carries both the save manager and the option manager, so a single lookup serves
    // both.
    if (engine::GameObject* o = links.Find("SaveManeger")) {
        saveManegerScript = o->GetComponent<SaveManeger>();
        EquipOptionManegerScript = o->GetComponent<EquipOptionManeger>();
    }
    links.Link(ItemManegerScript, "ItemManeger");

    sacredGroundObj = engine::Template::Load(kLevelUpEffectPath);
    upDateSPFlag = false;
    seq = engine::Sequence::Create();
}

// --- Formulas ------------------------------------------------------------------------------

int64_t LevelManeger::Trunc(double v) {
    // Out-of-range values saturate: a runaway level must not turn into a
    // negative HP or damage through an undefined conversion.
    if (std::isnan(v)) return 0;
    // The limit is 2^63, which a double holds exactly while the largest int64_t does not fit one;
    // hence the comparison includes equality.
    if (v >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    // Here equality is left out, since -2^63 is itself a valid int64_t.
    if (v < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// The cost grows with the cube of the level, and only that part is truncated. For L = 10 it is
// 160000 * c04, cut to a whole number, plus 650.
int64_t LevelManeger::PlayerLevelUpExpCalc(int64_t L) {
    lv = static_cast<double>(L);
    return Trunc((lv * (lv * (lv * 160.0))) * c04) + 50 * L + 150;
}

// A quarter of the player's cubic factor but a much higher floor: L = 10 gives 40000 * c04, cut to
// a whole number, plus 15400. The SP bags of the item manager are priced from this too.
int64_t LevelManeger::PlayerArmorWeaponLevelUpExpCalc(int64_t L) {
    lv = static_cast<double>(L);
    return Trunc((lv * (lv * (lv * 40.0))) * c04) + 40 * L + 15000;
}

// Pure integer arithmetic, so no rounding occurs: P = 10 gives 10 * 3015 + 600 = 30750.
int64_t LevelManeger::PlayerHPGetBaseLevel(int64_t P) { return P * (300 * P + 15) + 600; }

int64_t LevelManeger::PlayerHPGetOptionLevel(int64_t A) {
    return PlayerHPGetOptionLevelbaseHPSET(A, playerArmorInitPower);
}

// Armour share of the HP, growing with the cube of its level. For A = 10 and q = 1.5 the bracket
// is 3000 + 3000 * c01 + 5, then multiplied by h.
int64_t LevelManeger::PlayerHPGetOptionLevelbaseHPSET(int64_t A, float q) {
    lv = static_cast<double>(A);
    const double h = static_cast<double>(AttackPowerHealthDouble);
    const double qd = static_cast<double>(q);
    // Keep the grouping of the factors: doubles round at each step, and another order could change
    // the truncated result by one.
    return Trunc(h * ((300.0 * lv + (lv * c01) * (lv * (lv * (qd + qd)))) + 5.0));
}

// Recalculating the maximum also ends the special items: their multipliers return to 1 before
// LifeForceFactor is read. The result is both returned and stored on the GameMaster; current HP is
// not touched here.
int64_t LevelManeger::PlayerMacHpCalc() {
    SpecialItemLifeForce = 1;
    SpecialItemAtk = 1;
    SpecialItemSpGet = 1;
    SpecialItemEffectsForget();
    const int64_t sum = PlayerHPGetBaseLevel(playerBaseLavel) + PlayerHPGetOptionLevel(playerAvanceDeffenceLavel);
    const float factor = LifeForceFactor();
    // The life factor multiplies in single precision, so very large sums keep
    // only float precision; that is how maximum HP has always come out.
    const float product = static_cast<float>(sum) * factor;
    const int64_t maxHp = Trunc(static_cast<double>(product));
    engine::Log::Debug("生命力オリジナル ", sum);
    engine::Log::Debug("生命力増加分 ", maxHp);
    if (auto* hub = gameMasterScript.Get()) hub->playerMaxHp = maxHp;
    return maxHp;
}

// Needs the option table rebuilt beforehand. It multiplies in double precision, so for large sums
// it can differ slightly from PlayerMacHpCalc, and it changes neither the multipliers nor the
// GameMaster.
int64_t LevelManeger::HpPreview(int64_t A, float armourPower) {
    // The armour bonus raises the power, not the finished HP: a bonus of 0.2 turns power 1.5 into
    // 1.8 before the cubic formula.
    const float q = (1.0f + OptionValue(armorPlus)) * armourPower;
    const int64_t total = PlayerHPGetBaseLevel(playerBaseLavel) + PlayerHPGetOptionLevelbaseHPSET(A, q);
    const float factor = 1.0f + OptionValue(lifeForcePlus);
    return Trunc(static_cast<double>(total) * static_cast<double>(factor));
}

int64_t LevelManeger::PlayerHPGetAllArmor() {
    OptionTableRebuild(OptionTable::Equipped);
    return HpPreview(EquippedArmorLevel(), EquippedArmorAttackPower());
}

// A is the level to show for the armour at the preview position, which need not be the equipped
// one.
int64_t LevelManeger::PlayerHPGetAllItemMenuArmor(int64_t A) {
    OptionTableRebuild(OptionTable::PreviewArmor);
    return HpPreview(A, ArmorAttackPowerAt(PreviewIndex()));
}

// A weapon can change HP only through its options, so the equipped armour's power is kept and just
// the table differs. A must be an armour level, since HpPreview puts it in the armour formula.
int64_t LevelManeger::PlayerHPGetAllItemMenuWeapon(int64_t A) {
    OptionTableRebuild(OptionTable::PreviewWeapon);
    return HpPreview(A, EquippedArmorAttackPower());
}

// The base part depends on the player level and the weapon part on the weapon level. Both are
// truncated before they are added, and both stay in member fields. For p = 10 and wp = 2 the base
// is 50 + 200 + 20 = 270.
int64_t LevelManeger::PlayerToEnemyDamage(float a) {
    const double p = static_cast<double>(playerBaseLavel);
    const double w = static_cast<double>(playerAvanceWeaponLavel);
    const double wp = static_cast<double>(playerWeaponInitPower);
    const double ad = static_cast<double>(a);
    lv = p;
    baseDamage = Trunc((p * 5.0 + p * (p * wp)) + 20.0);
    weaponDamage = Trunc((w * 5.0 + (w * (w * (w * (ad * wp)))) * c018) + 5.0);
    return (baseDamage + weaponDamage) * AttackPowerHealthDouble;
}

// Same formula as PlayerToEnemyDamage with e in place of both a and the weapon power, hence the
// square in the weapon part. For W = 10 and e = 2 that part is 50 + 4000 * c018 + 5. The parts are
// locals, so a menu preview leaves baseDamage and weaponDamage alone.
int64_t LevelManeger::AtkPreview(float e, int64_t W) {
    const double p = static_cast<double>(playerBaseLavel);
    const double w = static_cast<double>(W);
    const double ed = static_cast<double>(e);
    lv = p;
    const int64_t base = Trunc((p * 5.0 + p * (ed * p)) + 20.0);
    const int64_t weapon = Trunc((w * 5.0 + (w * (w * ((ed * ed) * w))) * c018) + 5.0);
    const int64_t total = (base + weapon) * AttackPowerHealthDouble;
    engine::Log::Debug("基礎攻撃力 ", base);
    engine::Log::Debug("武器攻撃力 ", weapon);
    engine::Log::Debug("合計攻撃力 ", total);
    return total;
}

int64_t LevelManeger::PlayerAtkGetAllItemMenu() {
    // Must come before OptionValue, or the bonus would be that of the table built by the previous
    // call.
    OptionTableRebuild(OptionTable::Equipped);
    const float e = (1.0f + OptionValue(atkPowerPlus)) * EquippedWeaponAttackPower();
    return AtkPreview(e, EquippedWeaponLevel());
}

// W is the level to show, while the power comes from the weapon at the preview position.
int64_t LevelManeger::PlayerAtkGetAllItemMenuWeapon(int64_t W) {
    OptionTableRebuild(OptionTable::PreviewWeapon);
    const float e = (1.0f + OptionValue(atkPowerPlus)) * WeaponAttackPowerAt(PreviewIndex());
    return AtkPreview(e, W);
}

// Passes a on unchanged, without adding option bonuses or rebuilding the table, so any bonus must
// already be in it.
int64_t LevelManeger::PlayerToEnemyDamageItemMenu(float a, int64_t W) { return AtkPreview(a, W); }

// hp counts twice, as the starting amount and as the factor of the cubic part: E = 10 and hp = 50
// give 50 + 800 + 50000 * c01.
int64_t LevelManeger::EnemyHpGetBaseLevel(int64_t E, float hp) {
    const double e = static_cast<double>(E);
    const double h = static_cast<double>(hp);
    lv = e;
    return Trunc(h + (e * 80.0 + (e * (e * (e * h))) * c01));
}

int64_t LevelManeger::EnemyAttackPowGetBaseLevel(int64_t E, float ap) {
    // Without this an enemy with no attack power would still hit for 80 per level plus 5.
    if (ap == 0.0f) return 0;
    const double e = static_cast<double>(E);
    const double a = static_cast<double>(ap);
    lv = e;
    return Trunc((e * 80.0 + (e * (e * (e * a))) * c01) + 5.0);
}

// --- Equipped pieces ------------------------------------------------------------------------

namespace {
// Returns null for an index outside the list, so the callers need no bounds check of their own.
// The pointer holds only until the list changes.
const SaveManeger::EquipItemData* Entry(const std::vector<SaveManeger::EquipItemData>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}
}  // namespace

// The menu's position is kept on the GameMaster. Without one the first entry is previewed.
int LevelManeger::PreviewIndex() {
    auto* hub = gameMasterScript.Get();
    return hub ? hub->setCounter : 0;
}

// With no piece equipped the power is 0, so the power terms of the formulas drop out and their
// level terms remain.
float LevelManeger::EquippedWeaponAttackPower() {
    auto* save = saveManegerScript.Get();
    const auto* e = save ? Entry(save->weaponEquipList, save->weaponEquipNumber) : nullptr;
    return e ? e->attackPower : 0.0f;
}

float LevelManeger::EquippedArmorAttackPower() {
    auto* save = saveManegerScript.Get();
    const auto* e = save ? Entry(save->armorEquipList, save->armorEquipNumber) : nullptr;
    return e ? e->attackPower : 0.0f;
}

// A bad position is logged here, unlike for the equipped pieces, where having none is an ordinary
// state. The warning also appears when there is no save manager.
float LevelManeger::WeaponAttackPowerAt(int index) {
    auto* save = saveManegerScript.Get();
    const auto* e = save ? Entry(save->weaponEquipList, index) : nullptr;
    if (!e) engine::Log::Warning("LevelManeger: no weapon at list position ", index, " to preview");
    return e ? e->attackPower : 0.0f;
}

float LevelManeger::ArmorAttackPowerAt(int index) {
    auto* save = saveManegerScript.Get();
    const auto* e = save ? Entry(save->armorEquipList, index) : nullptr;
    if (!e) engine::Log::Warning("LevelManeger: no armour at list position ", index, " to preview");
    return e ? e->attackPower : 0.0f;
}

// Falls back to this manager's own weapon level when no entry is found, so a preview still has a
// level to work with although the power is then 0.
int64_t LevelManeger::EquippedWeaponLevel() {
    auto* save = saveManegerScript.Get();
    const auto* e = save ? Entry(save->weaponEquipList, save->weaponEquipNumber) : nullptr;
    return e ? e->nowLevel : playerAvanceWeaponLavel;
}

// The armour counterpart, falling back to the same level that PlayerMacHpCalc uses.
int64_t LevelManeger::EquippedArmorLevel() {
    auto* save = saveManegerScript.Get();
    const auto* e = save ? Entry(save->armorEquipList, save->armorEquipNumber) : nullptr;
    return e ? e->nowLevel : playerAvanceDeffenceLavel;
}
