// Item use by name: each item row names the method that uses it, and a method of
// the same name + "Chk" leaves a refusal message when it may not be used now.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Template.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/EffectManeger.h"
#include "game/fx/upArrows.h"
#include "game/player/controller.h"
#include "game/stage/MiniMapManeger.h"

using engine::Log;

namespace {

constexpr const char* kHpFullMessage = "これ以上HPを回復できないため、回復アイテムを使用できません。";
constexpr const char* kStrongerItemMessage = "すでに効果の高いアイテムが使用されています。";
constexpr const char* kSameItemMessage = "すでに同じアイテムが使用されています。";

}  // namespace

// The method name from the item row is sent as a message, so renaming a use method means changing
// the item rows as well. No check is made here; callers wanting a refusal ask
// ItemUseCallMethodCheck first.
void ItemManeger::ItemUseCallMethod(int id) {
    const ItemSeetCell* c = Row(id, "ItemUseCallMethod");
    if (!c || c->itemUseMethod.empty()) return;
    gameObject()->SendMessage(c->itemUseMethod);
}

// An empty result means the item may be used. The message is cleared first so that an earlier
// refusal cannot leak into this answer. For "TreasureHunterScrollUse" the check called is
// "TreasureHunterScrollUseChk".
std::string ItemManeger::ItemUseCallMethodCheck(int id) {
    itemUseErrorMessage.clear();
    const ItemSeetCell* c = Row(id, "ItemUseCallMethodCheck");
    // A missing check counts as usable, so the unknown name is not logged as an error.
    const std::string check = c ? c->itemUseMethod + "Chk" : std::string();
    if (c && engine::HasMethod(*this, check)) engine::CallMethod(*this, check, {});
    return itemUseErrorMessage;
}

// Fetches the reference from the GameMaster on each call, so a replaced heroine is picked up.
// Returns null when there is none, which callers must test.
controller* ItemManeger::Heroine() {
    GameMaster* hub = gameMasterScript.Get();
    playerObjectNowScript = hub ? hub->playerObjectNowScript : engine::Ref<controller>();
    return playerObjectNowScript.Get();
}

// Heals a share of the maximum HP, rounded down: ratio 0.5 of 1001 gives 500.
void ItemManeger::RecoverHPcalc(float ratio) {
    GameMaster* hub = gameMasterScript.Get();
    controller* c = Heroine();
    if (!hub || !c) {
        Log::Warning("ItemManeger.RecoverHPcalc: no heroine in play; nothing healed");
        return;
    }
    const double heal = std::trunc(static_cast<double>(ratio) * static_cast<double>(hub->playerMaxHp));
    // A maximum near the 64-bit limit must not wrap the sum.
    const int64_t add = heal >= 9.2e18 ? INT64_MAX / 2 : static_cast<int64_t>(heal);
    // The comparison subtracts from the limit instead of adding first, because signed overflow is
    // undefined in C++.
    c->playerHp = c->playerHp > INT64_MAX - add ? INT64_MAX : c->playerHp + add;
    // The share comes from the GameMaster's maximum, but the cap is the heroine's own. The gauge
    // is redrawn after the cap so that it shows the final value.
    if (c->playerHp > c->playerMaxHp) c->playerHp = c->playerMaxHp;
    c->PlayerGaugeRewrite();
}

// Without a heroine no refusal is left; RecoverHPcalc then logs a warning and heals nothing.
void ItemManeger::RecoverHPcalcChk() {
    controller* c = Heroine();
    if (c && c->playerHp >= c->playerMaxHp) itemUseErrorMessage = Translate(kHpFullMessage);
}

// An equal strength is refused too: with 1.5 in effect, 1.2 and 1.5 leave the message and 2 does
// not.
void ItemManeger::SpecialItemRefuseIfAtLeast(float current, float value) {
    if (value <= current) itemUseErrorMessage = Translate(kStrongerItemMessage);
}

// The three checks differ only in the multiplier they compare. Without a level manager they leave
// no refusal, and the matching set methods do nothing.
void ItemManeger::SpecialItemLifeForcechk(float value) {
    if (LevelManeger* l = levelManegerScript.Get()) SpecialItemRefuseIfAtLeast(l->SpecialItemLifeForce, value);
}

void ItemManeger::SpecialItemAtkchk(float value) {
    if (LevelManeger* l = levelManegerScript.Get()) SpecialItemRefuseIfAtLeast(l->SpecialItemAtk, value);
}

void ItemManeger::SpecialItemSpGetchk(float value) {
    if (LevelManeger* l = levelManegerScript.Get()) SpecialItemRefuseIfAtLeast(l->SpecialItemSpGet, value);
}

// Only stores the ratio on the GameMaster; no HP changes here.
void ItemManeger::ContinueStrengthSet(double ratio) {
    if (GameMaster* hub = gameMasterScript.Get()) hub->recoverHP = ratio;
}

// A use without its check (a continue, an arena drop) never weakens an item in
// effect: the stronger multiplier stays, with the refusal left for the caller.
void ItemManeger::SpecialItemLifeForceSet(float value, float size) {
    LevelManeger* l = levelManegerScript.Get();
    if (!l) return;
    if (value <= l->SpecialItemLifeForce) {
        SpecialItemRefuseIfAtLeast(l->SpecialItemLifeForce, value);
        return;
    }
    // Stored before the heroine is told below, so that her update can already read the new
    // multiplier.
    l->SpecialItemLifeForce = value;
    specialItemUseEffectSet(0, size);
    if (controller* c = Heroine()) c->SpecialItemLifeForceUp();
}

// Follows the same steps as the life item, with effect slot 1 and without a call to the heroine.
void ItemManeger::SpecialItemAtkSet(float value, float size) {
    LevelManeger* l = levelManegerScript.Get();
    if (!l) return;
    if (value <= l->SpecialItemAtk) {
        SpecialItemRefuseIfAtLeast(l->SpecialItemAtk, value);
        return;
    }
    l->SpecialItemAtk = value;
    specialItemUseEffectSet(1, size);
}

void ItemManeger::SpecialItemSpGetSet(float value, float size) {
    LevelManeger* l = levelManegerScript.Get();
    if (!l) return;
    if (value <= l->SpecialItemSpGet) {
        SpecialItemRefuseIfAtLeast(l->SpecialItemSpGet, value);
        return;
    }
    // Effect slot 2 belongs to this multiplier; the slot numbers index both effect arrays.
    l->SpecialItemSpGet = value;
    specialItemUseEffectSet(2, size);
}

void ItemManeger::TreasureHunterScrollUse() {
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (board) board->TreasureHuntFlag = true;
    GameMaster* hub = gameMasterScript.Get();
    // During a battle the map is left alone, while the flag set above still marks the scroll as in
    // effect.
    if (hub && !hub->battleFlag)
        if (engine::GameObject* mapObj = engine::Find("MiniMapManeger"))
            if (auto* miniMap = mapObj->GetComponent<MiniMapManeger>()) miniMap->MiniMapON();
    // The method takes no argument, so it names its own item ID here. Another item row using this
    // method would act on the scroll's stock.
    ItemUse(kTreasureHunterScrollID, -1);
}

// The flag set by the use doubles as the check, so a second scroll is refused while the first is
// in effect.
void ItemManeger::TreasureHunterScrollUseChk() {
    BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (board && board->TreasureHuntFlag) itemUseErrorMessage = Translate(kSameItemMessage);
}

// Keeps one effect object per slot. If it still exists it is restarted with the new size;
// otherwise one is created on the heroine's transform and remembered. With no heroine nothing is
// shown, though the multiplier already set stays.
void ItemManeger::specialItemUseEffectSet(int number, float size) {
    if (number < 0 || number >= kSpecialItemEffects) return;
    engine::GameObject* effect = specialItemUseEffectObj[number].Get();
    if (!effect) {
        GameMaster* hub = gameMasterScript.Get();
        engine::GameObject* heroine = hub ? hub->playerObjectNow.Get() : nullptr;
        if (!heroine) return;
        effect = engine::Instantiate(specialItemUseEffect[number], heroine->transform());
        if (!effect) return;
        specialItemUseEffectObj[number] = effect;
    }
    if (auto* arrows = effect->GetComponent<upArrows>()) {
        arrows->particleSisze = size;
        arrows->upArrowStart();
    }
}

// Ends all three item effects: the visible objects are destroyed and the multipliers return to 1,
// which changes nothing when multiplied.
void ItemManeger::SpecialItemEffectAllReset() {
    for (auto& slot : specialItemUseEffectObj) {
        if (engine::GameObject* o = slot.Get()) engine::Destroy(o);
        slot = nullptr;
    }
    if (LevelManeger* l = levelManegerScript.Get()) {
        l->SpecialItemLifeForce = 1;
        l->SpecialItemAtk = 1;
        l->SpecialItemSpGet = 1;
    }
}

// Drops the references without destroying the objects or touching the multipliers, so the next use
// creates a fresh effect.
void ItemManeger::specialItemUseEffectObjReset() {
    for (auto& slot : specialItemUseEffectObj) slot = nullptr;
}

void ItemManeger::ItemUseEffect() {
    GameMaster* hub = gameMasterScript.Get();
    EffectManeger* fx = effectManegerScript.Get();
    if (!hub || !fx) return;
    const engine::Vector3 p = hub->itemPreviewObjectPos;
    fx->EffectObjectSetNow("arcaneFlash_UseItem", p.x, p.y, p.z);
}

// Creates its own instance at the preview position and hands it to the effect manager. Without
// that manager the effect still appears and is still removed.
void ItemManeger::PauseItemUseEffect() {
    GameMaster* hub = gameMasterScript.Get();
    if (!hub || useItemEffectObj.empty()) return;
    engine::GameObject* effect =
        engine::Instantiate(useItemEffectObj, hub->itemPreviewObjectPos, engine::Quaternion{1, 0, 0, 0});
    if (!effect) return;
    if (EffectManeger* fx = effectManegerScript.Get()) fx->TimeScaleZeroEffectInit(0.6f, 0.6f, effect);
    // The delayed destroy ends the effect, so no reference to it has to be kept.
    engine::Destroy(effect, 0.1f);
}
