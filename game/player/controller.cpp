// The heroine's creation and first-frame set-up, her weapon, power-up auras and
// gear, the reset at the start of every floor, HP changes and the HP gauge.
#include "game/player/controller.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/Image.h"
#include "game/data/EquipOptionCode.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/enemy/NavigationGridManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/fx/HitDamageText.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/AutoRecoverHp.h"
#include "game/player/RigidbodyMoveControll.h"
#include "game/player/TapControll.h"
#include "game/player/ThirdPersonCamera.h"
#include "game/ui/EquipItemControll.h"
#include "game/ui/GameMessageBackBoardManeger.h"
#include "game/ui/UIManeger.h"
#include "game/fx/PowerUpItemEffect.h"

using engine::Log;

ENGINE_REGISTER(controller) {
    r.Field("animSpeed", &controller::animSpeed);
    r.Method("PlayerParameterInitAreaStart", &controller::PlayerParameterInitAreaStart);
    r.Method("PlayerGaugeRewrite", &controller::PlayerGaugeRewrite);
    r.Method("SpecialItemLifeForceUp", &controller::SpecialItemLifeForceUp);
    r.Method("PlayerRebornContinue", &controller::PlayerRebornContinue);
    r.Method("PlayerComboStart", &controller::PlayerComboStart);
    r.Method("AttackComboEnd", &controller::AttackComboEnd);
    r.Method("ChargeGaugeSet", &controller::ChargeGaugeSet);
    r.Method("ChargeGaugeObjSet", &controller::ChargeGaugeObjSet);
    r.Method("SpMoveImageScaleInit", &controller::SpMoveImageScaleInit);
    r.Method("SpMoveImageScaleOUt", &controller::SpMoveImageScaleOUt);
    r.Method("SpMoveImageScaleIn", &controller::SpMoveImageScaleIn);
    r.Method("EnemyEangeWeaponHitsGaugePlus", &controller::EnemyEangeWeaponHitsGaugePlus);
    r.Method("SpecialMoveStockFlagReset", &controller::SpecialMoveStockFlagReset);
    // Clip events of her animator.
    r.Method("ComboHitCheckStart", &controller::ComboHitCheckStart);
    r.Method("ComboHitCheckReset", &controller::ComboHitCheckReset);
    r.Method("AttackSet", &controller::AttackSet);
    r.Method("AttackOffSet", &controller::AttackOffSet);
    r.Method("AttackAttributeNoSet", &controller::AttackAttributeNoSet);
    r.Method("SEplayPlayerSlash01", &controller::SEplayPlayerSlash01);
    r.Method("PlayerAttackNumberSet", &controller::PlayerAttackNumberSet);
    r.Method("SeplayWalk01", &controller::SeplayWalk01);
    r.Method("SeplayWalk02", &controller::SeplayWalk02);
    r.Method("ControllerAnimationReset", &controller::ControllerAnimationReset);
    r.Method("CombinationComboEffectObjOn", &controller::CombinationComboEffectObjOn);
    r.Method("CombinationComboEffectObjOff", &controller::CombinationComboEffectObjOff);
    r.Method("EnemyTargetingFlagReset", &controller::EnemyTargetingFlagReset);
    r.Method("AttackEffectStart", &controller::AttackEffectStart);
    r.Method("AttackEffectStartAtk4Right", &controller::AttackEffectStartAtk4Right);
    r.Method("AttackEffectStartAtk4Left", &controller::AttackEffectStartAtk4Left);
    r.Method("AttackEffectStartDown", &controller::AttackEffectStartDown);
    r.Method("AtkSp3QuadComboEffectSet", &controller::AtkSp3QuadComboEffectSet);
    r.Method("AtkSp3SingleComboEffectSet", &controller::AtkSp3SingleComboEffectSet);
    r.Method("ScytheColliderOn", &controller::ScytheColliderOn);
    r.Method("ScytheColliderOff", &controller::ScytheColliderOff);
    // The registered name lacks the suffix of the C++ method. Lookups by name see the quoted text,
    // so that is the part to keep when the method is renamed.
    r.Method("SphereColliderOn", &controller::SphereColliderOnEvent);
    r.Method("SphereColliderOff", &controller::SphereColliderOff);
}

namespace {

int StateHash(const char* name) { return engine::Animator::StringToHash(name); }

// Gives null when there is no such child, so a missing part leaves its reference empty and its
// users have to check. The root itself must not be null.
engine::GameObject* ChildNamed(engine::Transform* root, const char* name) {
    engine::Transform* t = root->Find(name);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

// These hashes are computed during static initialisation, before the engine starts, so StateHash
// must not depend on anything set up later. The text is the full path with the layer; the bare
// state name would be a different string to the hash.
const int controller::idle_cState = StateHash("Base Layer.Idle_C");
const int controller::idle_bState = StateHash("Base Layer.Idle_B");
const int controller::locoState = StateHash("Base Layer.Locomotion");
const int controller::chargeState = StateHash("Base Layer.ChargeIdle");
const int controller::damageState = StateHash("Base Layer.Damaged");
const int controller::lightDamageState = StateHash("Base Layer.LightDamage");
const int controller::atk1State = StateHash("Base Layer.Atk1");
const int controller::atk2State = StateHash("Base Layer.Atk2");
const int controller::atk4State = StateHash("Base Layer.Atk4");
const int controller::atk5State = StateHash("Base Layer.Atk5");
const int controller::atkSp1SkillTurnState = StateHash("Base Layer.AtkSp1SkillTurn");
const int controller::atkSpSkillTurnFinishState = StateHash("Base Layer.AtkSpSkillTurnFinish");
const int controller::atkSp2SkillRushState = StateHash("Base Layer.AtkSp2SkillRush");
const int controller::walkBackState = StateHash("Base Layer.Walk_back");

GameMaster* controller::Hub() const { return gameMasterScript.Get(); }

// Just the hub and her own child objects are looked up here. The managers wait for Start, and
// WeaponSetUp there relies on the right hand already being found.
void controller::Awake() {
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (!gameMasterScript) Log::Error("controller: no GameMaster on the object \"GameMaster\"");
    FindTemplateParts();
}

void controller::FindTemplateParts() {
    engine::Transform* root = transform();
    WeaponRightHandsObj = ChildNamed(root, kWeaponHandName);
    AttackTurnEffect = ChildNamed(root, kAttackTurnEffectName);
    AttackTurnEffect2 = ChildNamed(root, kAttackTurnEffect2Name);
    AttackTurnEffect3 = ChildNamed(root, kAttackTurnEffect3Name);
    CombinationComboEffectObj = ChildNamed(root, kCombinationComboEffectName);
    RocketFire01Obj = ChildNamed(root, kRocketFireName);
    blackOutStarsPlayerObj = ChildNamed(root, kBlackOutStarsName);
    SpecialMoveAttackEffectObj = ChildNamed(root, kSpecialMoveAttackEffectName);
    if (engine::GameObject* sphere = ChildNamed(root, kSphereColliderName))
        Sp2SkillSphereCollider = sphere->GetComponent<engine::Collider>();
    if (engine::GameObject* body = ChildNamed(root, kBodyColliderName))
        playerBodyCollider = body->GetComponent<engine::Collider>();
    // Covers both a heroine without the body child and a child that has no collider: her own
    // capsule then stands in.
    if (!playerBodyCollider) playerBodyCollider = gameObject()->GetComponent<engine::CapsuleCollider>();
    if (!WeaponRightHandsObj) Log::Error("controller: the heroine \"", name(), "\" has no \"", kWeaponHandName, "\"");
}

// --- First-frame set-up -----------------------------------------------------------------------

void controller::Start() {
    GameMaster* hub = Hub();
    // 1. The hub and the managers it found at its own start.
    if (hub) {
        stageResultManegerScript = hub->StageResultManegerScript;
        gameMasterBaclCoardScript = hub->gameMasterBaclCoardScript;
        effectManegerScript = hub->effectManegerScript;
        audioManegerScript = hub->audioManegerScript;
        uiManegerScript = hub->uiManegerScript;
        navigationGridManeger = hub->navigationGridManeger;
        levelManegerScript = hub->levelManegerScript;
        saveManegerScript = hub->saveManegerScript;
        EquipOptionManegerScript = hub->EquipOptionManegerScript;
        ItemManegerScript = hub->ItemManegerScript;
    }
    // The equipment registry sits on the save manager's object, so without a save manager there is
    // no registry and WeaponSetUp reports a missing weapon model.
    if (SaveManeger* save = saveManegerScript.Get())
        equipItemControllScript = save->gameObject()->GetComponent<EquipItemControll>();
    autoPlayControllScript = gameObject()->GetComponent<AutoPlayControll>();
    autoRecoverHpScript = gameObject()->GetComponent<AutoRecoverHp>();
    rigidbodyMoveControllScript = gameObject()->GetComponent<RigidbodyMoveControll>();

    // 2. The advert boosts.
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    LevelManeger* levels = levelManegerScript.Get();
    if (levels) {
        // Written on both outcomes, so a boost from an earlier play does not linger, and before
        // step 15 asks the level manager for HP and weapon power. A missing board counts as no
        // boost.
        levels->AttackPowerHealthDouble = board && board->BoostChanceAttackPowerHealthDouble != 0 ? 2 : 1;
        levels->SPgetDouble = board && board->BoostChanceSPgetDouble != 0 ? 2 : 1;
    }

    // 3.
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    damageAbsorptionWork = options ? options->EquipNowOptionValueGet(EquipOptionCode::damageAbsorption) : 0.0f;
    if (hub) hub->playerHitDamageNow = 0;

    // 4. Animator, body, the two cameras, the weapon.
    anim = gameObject()->GetComponent<engine::Animator>();
    capsuleCollider = gameObject()->GetComponent<engine::CapsuleCollider>();
    if (engine::GameObject* cam = engine::FindWithTag("MainCamera")) {
        mainCamera = cam->GetComponent<engine::Camera>();
        thirdPersonCamera = cam->GetComponent<ThirdPersonCamera>();
    }
    if (engine::GameObject* tapCam = engine::Find("TapEffectObjCamera"))
        tapEffectCamera = tapCam->GetComponent<engine::Camera>();
    WeaponSetUp();

    // 5. The hit, kill and damage reaction boards start hidden.
    hitNumText = engine::Find("HitNumText");
    hitBoard = engine::Find("HitBoard");
    hitBoardImage = engine::Find("HitBoardImage");
    killBoard = engine::Find("KillBoard");
    killNumText = engine::Find("KillNumText");
    damegeReactionBoard = engine::Find("DamegeReactionBoard");
    damegeReactionText = engine::Find("DamegeReactionText");
    damegeReactionDamageText = engine::Find("DamegeReactionDamageText");
    // The boards are hidden by a scale of zero and stay active. The loop goes over addresses of
    // the members, and a board the scene lacks is passed over.
    for (const ObjectRef* b : {&hitBoard, &killBoard, &damegeReactionBoard})
        if (engine::GameObject* o = b->Get()) o->transform()->SetLocalScale(scaleZero);
    hitsTxtWindowFlag = false;
    KillBoardTextFlag = false;

    // 6. The damage reaction number, made once and reused.
    damageReactionNumberObj = engine::Instantiate("prefab/Effect/HitsDamageMultipleSpritePlayerWhite");
    if (engine::GameObject* number = damageReactionNumberObj.Get())
        damageReactionNumber = number->GetComponent<HitDamageText>();

    // 7. HP bars and the combo gauge.
    auto image = [](const char* objectName) -> engine::Image* {
        engine::GameObject* o = engine::Find(objectName);
        return o ? o->GetComponent<engine::Image>() : nullptr;
    };
    topHpGuage = image("TopHpGuage");
    topHpGuageBack = image("TopHpGuageBack");
    comboGageParameter = image("ComboGageParameter");

    // 8. The special-move aura, hidden until a stock fills.
    if (engine::GameObject* aura = engine::Instantiate("prefab/Effect/SpecialMoveEffectBlack", transform())) {
        aura->transform()->SetLocalPosition({0, 0.2f, 0});
        aura->transform()->SetLocalScale(scaleZero);
        SpecialMoveEffectObj = aura;
    }
    SpecialMoveButtonImageSpriteObj = engine::Find("HpMagicCircleSprite");

    // 9. The boards of the neighbours.
    if (hub) hub->SpecialMoveBoardInit();
    if (levels) levels->SpBounusBoardInit();
    if (options) options->EquipOptionInformationBoardInit();
    if (levels) {
        levels->HaveSPinit();
        levels->EXPGaugeSetUP();
    }

    // 10. Effect templates and the power-up auras.
    forceFieldSmallObj = engine::Template::Load("prefab/Effect/forceFieldSmall");
    reviveBellEffectObj = engine::Template::Load("prefab/Effect/ReviveBellEffect");
    warpFXObj = engine::Template::Load(kWarpFXPath);
    chargeAttackRitualObj = engine::Template::Load("Prefab/Effect/ChargeAttackRitual");
    deathExplosionBaseObj = engine::Template::Load("Prefab/Effect/deathExplosionBase");
    holyExplosionBaseObj = engine::Template::Load("Prefab/Effect/holyExplosionBase");
    AtkSp3QuadComboObj = engine::Template::Load(kAtkSp3QuadComboPath);
    PowerUpAuras();

    // 11. An empty gauge.
    chargeGaugeParameter = 0;
    chargeGaugeLevel = 0;
    chargeGaugeLevelOld = 0;
    if (hub) hub->SpecialMoveNameOut();
    ChargeGaugeSet(0);
    SpMoveImageScaleOUt();

    // 12.
    if (hub)
        if (GameMessageBackBoardManeger* messages = hub->gameMessageBackBoardManeger.Get())
            messages->GameMessageBackBoardManegerStart();
    tapControllScript = gameObject()->GetComponent<TapControll>();

    // 13. The attack circle takes the equipment's texture where the registry has one.

    // 14. Powers raised by options, then the floor reset.
    if (options) {
        options->OptionInitAttackPowerUP();
        options->OptionInitLifeForceUP();
    }
    PlayerParameterInitAreaStart();

    // 15. HP and powers.
    playerMaxHp = playerHp = playerMaxHpBak = levels ? levels->PlayerMacHpCalc() : 1;
    baseAttackDamage = levels ? levels->playerWeaponInitPower : 0.0f;
    SaveManeger* save = saveManegerScript.Get();
    chargeGaugeMagnificationWeapon = save ? save->SPecialMoveGaugeMagnificationCalc() : 1.0f;
    // Both bars are set directly, without the tween of PlayerGaugeRewrite, because a fresh start
    // shows no change of HP.
    if (engine::Image* front = topHpGuage.Get()) front->SetFillAmount(1);
    if (engine::Image* back = topHpGuageBack.Get()) back->SetFillAmount(1);
    if (hub) hub->SpecialMoveReadyFlag = true;

    // 16. Recovery options.
    const float hpOption = options ? options->EquipNowOptionValueGet(EquipOptionCode::hpAutoRecovery) : 0.0f;
    const float smOption = options ? options->EquipNowOptionValueGet(EquipOptionCode::SMGaugeAutoRecovery) : 0.0f;
    // The option is a share of the maximum HP, cut to a whole number: 2000 HP with 0.05 gives 100,
    // while 30 HP with 0.02 gives 0.6 and so 0. It has to follow step 15, where the maximum is
    // set.
    autoRecoverHPoption = static_cast<int64_t>(static_cast<float>(playerMaxHp) * hpOption);
    // The time depends on the option alone, not on the computed amount, so it can be 10 even when
    // the amount was cut to 0. Without the option it is -1.
    autoRecoverHPoptionTime = hpOption != 0.0f ? 10.0f : -1.0f;
    // The share is taken of 999 gauge points and cut down as well: 0.01 gives 9.99 and so 9.
    autoRecoverSMoption = static_cast<int>(smOption * 999.0f);
    autoRecoverSMoptionTime = smOption != 0.0f ? 5.0f : -1.0f;
    // Starts false just when the equipment has a revive value. With a value of 0, or without an
    // option manager, it starts true.
    reviveFlag = !options || options->EquipNowOptionValueGet(EquipOptionCode::reviveHP) == 0.0f;

    // 17.
    GearSetUp();
    // Set last, so code called from within Start still finds the set-up unfinished.
    setUpDone_ = true;
}

// Needs the registry from step 1 of Start and the right hand from Awake. When either is missing
// she stays without a weapon model, but the weapon number and the combo slot below are still set.
void controller::WeaponSetUp() {
    EquipItemControll* registry = equipItemControllScript.Get();
    TemplateRef weapon = registry ? registry->NowPlayWeaponObjectGet() : nullptr;
    engine::GameObject* hand = WeaponRightHandsObj.Get();
    if (!weapon || !hand) {
        // The mode start refuses a play without both; a heroine made elsewhere says so.
        Log::Error("controller: no weapon for the heroine (", weapon ? "no right hand" : "no weapon model", ")");
    } else if (engine::GameObject* w = engine::Instantiate(*weapon, hand->transform())) {
        // These values are relative to the hand, so they belong after the weapon was created under
        // it. They fit the grip of the hand object and would be off under another parent.
        w->transform()->SetLocalPosition({-0.052f, -0.035f, -0.03399f});
        w->transform()->SetLocalRotation(engine::math::Euler(55.3476f, 102.6633f, -93.1132f));
        w->transform()->SetLocalScale(scaleOne);
        weaponObj = w;
    }
    SaveManeger* save = saveManegerScript.Get();
    nowWeaponID = save ? save->NowWeaponIDGet() : 0;
    // Weapon 0 puts 15 into the first slot, weapon 1 puts 14, and any other number 12. A missing
    // save manager reads as weapon 0 and thus gives 15.
    runComboSkillSlot[0] = nowWeaponID == 0 ? 15 : nowWeaponID == 1 ? 14 : 12;
}

void controller::PowerUpAuras() {
    EquipOptionManeger* options = EquipOptionManegerScript.Get();
    if (!options) return;
    // Called before the two strengths are read below, since it is the check that deals with them.
    // A strength of 0 creates no aura at all.
    options->PlayerAtkDefEffectCheck();
    // The aura's trails are as wide as the equipment's effect is strong.
    auto aura = [this](const char* path, int strength) -> engine::GameObject* {
        engine::GameObject* o = engine::Instantiate(path, transform()->Position(), transform()->Rotation());
        if (!o) return nullptr;
        o->transform()->SetParent(transform(), true);
        if (PowerUpItemEffect* lines = o->GetComponent<PowerUpItemEffect>()) {
            // The width is set before the init call so that the init already finds it.
            lines->lineWidth = static_cast<float>(strength);
            lines->AttackPowerUpItemEffectInit();
        }
        // Grows from nothing to full size over 1.5 s. The zero scale has to come before the tween,
        // which starts from the current scale.
        o->transform()->SetLocalScale(scaleZero);
        engine::Tween::Scale(o->transform(), 1.0f, 1.5f);
        o->SetActive(true);
        return o;
    };
    if (options->playerAtkEffect != 0)
        playerAtkEffectObj = aura("prefab/Effect/PowerUpItemEffectAttack", options->playerAtkEffect);
    if (options->playerDefEffect != 0)
        playerDefEffectObj = aura("prefab/Effect/PowerUpItemEffectArmor", options->playerDefEffect);
}

void controller::GearSetUp() {
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    // The order of this list is the meaning of the slot index: entry 0 of gearEquipNumber goes to
    // the head, 1 to the back, 2 to the waist and 3 to the face. Reordering it would put gear in
    // the wrong member.
    ObjectRef* slots[4] = {&headGearObject, &backGearObject, &waistGearObject, &faceGearObject};
    // Bounded by both the four members and the saved list, so a shorter list leaves the remaining
    // slots untouched.
    for (int slot = 0; slot < 4 && slot < static_cast<int>(save->gearEquipNumber.size()); ++slot) {
        const int gear = save->gearEquipNumber[static_cast<size_t>(slot)];
        // Gear number 0 is a real piece; a negative number means an empty slot. If attaching
        // fails, the slot becomes null.
        if (gear >= 0) *slots[slot] = GearAttach(slot, save->armorEquipNumber, gear);
    }
}

// Uses the save manager without a check, because GearSetUp has already made sure of it; a new
// caller must do the same. Names and placement are looked up by armor and gear number together, so
// one gear can sit differently on each armor. The slot is used for the warning text alone.
controller::ObjectRef controller::GearAttach(int slot, int armor, int gearNumber) {
    SaveManeger* save = saveManegerScript.Get();
    const std::string objectName = save->equipGearItemInitDataObjectNameGet(armor, gearNumber);
    const std::string parentName = save->equipGearItemInitDataParentObjectNameGet(armor, gearNumber);
    engine::GameObject* gear = engine::Instantiate("Prefab/GearItemPrefab/" + objectName);
    if (!gear) {
        Log::Warning("controller: gear ", gearNumber, " of slot ", slot, " has no template \"", objectName, "\"");
        return nullptr;
    }
    // The first active object of her own hierarchy with that name, herself included.
    engine::Transform* parent = nullptr;
    // Her own object is compared first, so gear meant for the root is not attached to a child of
    // the same name.
    if (gameObject()->name() == parentName) parent = transform();
    if (!parent)
        if (engine::Transform* t = transform()->Find(parentName, false)) parent = t;
    // Without a matching parent the gear is still created and returned, but it does not follow
    // her. The placement below comes after parenting because its values are relative to the
    // parent.
    if (parent) gear->transform()->SetParent(parent, false);
    gear->transform()->SetLocalPosition(save->equipGearItemInitDataPositionV3Get(armor, gearNumber));
    gear->transform()->SetLocalEulerAngles(save->equipGearItemInitDataRotationV3Get(armor, gearNumber));
    gear->transform()->SetLocalScale(save->equipGearItemInitDataScaleV3Get(armor, gearNumber));
    return gear;
}

// --- Floor reset ----------------------------------------------------------------------------

void controller::PlayerParameterInitAreaStart() {
    comboCounter = 0;
    tapCounter = 0;
    comboHitCounter = 0;
    comboHitCounterOld = 0;
    killChainCounter = 0;
    killChainPaidCounter = 0;
    chainTime = -1;
    killTime = 2;
    // The deaths counted so far become the starting point for this floor: with 12 already counted,
    // the old counter starts at 12, so the next death differs from it by 1 and not by 13. If the
    // hub is not found, the old value stays.
    if (engine::GameObject* hubObj = engine::Find("GameMaster"))
        if (auto* hub = hubObj->GetComponent<GameMaster>()) killCounterOld = hub->deathEnemyCnt;
    coolDownTime = -1;
    knockBackTime = -1;
    blackOutTime = -1;
    damageFreezeTime = -1;
}

// --- HP ---------------------------------------------------------------------------------------

void controller::PlayerGaugeRewrite() {
    // Divided in double because 64-bit HP can be larger than a float holds exactly; 150 of 600
    // gives 0.25. A maximum of 0 gives an empty bar instead of a division by zero.
    const float ratio =
        playerMaxHp != 0 ? static_cast<float>(static_cast<double>(playerHp) / static_cast<double>(playerMaxHp)) : 0.0f;
    engine::Image* front = topHpGuage.Get();
    engine::Image* back = topHpGuageBack.Get();
    // Eases one bar to the ratio, starting 0.2 s late and lasting 0.25 s. The inner lambdas hold
    // the bar pointer by value because they run after this method has returned; a reference to the
    // parameter would dangle.
    auto follow = [ratio](engine::Image* bar) {
        if (!bar) return;
        engine::TweenTargets::Fill(
            bar, [bar] { return bar->fillAmount(); }, [bar](float f) { bar->SetFillAmount(f); }, ratio, 0.25f)
            .Delay(0.2f);
    };
    // Compares with what the bar shows now, not with the previous HP, so a bar still in motion
    // counts by its current fill. An unchanged ratio takes the other branch.
    if (front && front->fillAmount() > ratio) {
        // HP went down: the front bar jumps, the back bar follows.
        front->SetFillAmount(ratio);
        follow(back);
    } else {
        // HP went up: from 0.5 to 0.9 the back bar jumps to 0.9 and the front bar rises to meet
        // it. Without a front bar the back one is simply set.
        if (back) back->SetFillAmount(ratio);
        follow(front);
    }
}

// Raises the maximum alone; the current HP stays, so the gauge can drop. With 1000 of 1000 HP and
// a factor of 1.5, the maximum becomes 1500 and the ratio 0.67. The factor applies to the present
// maximum, so a second call would build on the first and give 2250.
void controller::SpecialItemLifeForceUp() {
    const float factor = levelManegerScript ? levelManegerScript->SpecialItemLifeForce : 1.0f;
    const float raised = static_cast<float>(playerMaxHp) * factor;
    // A factor past the 64-bit range keeps the maximum where it was.
    if (std::isfinite(raised) && std::fabs(raised) < 9.2e18f) playerMaxHp = static_cast<int64_t>(raised);
    PlayerGaugeRewrite();
}

// Once isLife is false no trigger gets through, so an animation for her death has to be started
// before the flag is cleared or without this method.
void controller::Trigger(const std::string& name) {
    if (!isLife) return;
    if (engine::Animator* a = anim.Get()) a->SetTrigger(name);
}
