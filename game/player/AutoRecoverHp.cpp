/*
 * Keeps a queue of HP potions between two decisions: when healing is due, and when the next potion
 * may be drunk. AutoRecoverDamageSet turns the hits reported to it into a start threshold and a
 * target level, both as shares of maximum HP. Update then checks her HP against the threshold each
 * active frame, which may queue a potion, and lets recoverItemUse take one from the front once the
 * cooldown has run out. The recovery of all queued potions is kept in recoverQueTotal, which must
 * change together with the queue, or the check queues too many or too few.
 */
#include "game/player/AutoRecoverHp.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/player/controller.h"

ENGINE_REGISTER(AutoRecoverHp) {
    r.Method("AutoRecoverInit", &AutoRecoverHp::AutoRecoverInit);
    r.Method("EffectOff", &AutoRecoverHp::EffectOff);
}

namespace {
// The division is done in double, since large HP values would lose digits in a float before it.
float Ratio(int64_t part, int64_t whole) {
    // A heroine without maximum HP has no ratio to speak of; 0 keeps every threshold at its floor.
    if (whole <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(part) / static_cast<double>(whole));
}
}  // namespace

// Fills only references that are still empty. The three managers are copied from the hub, so the
// hub has to be found first.
void AutoRecoverHp::FindReferences() {
    if (!gameMasterScript)
        if (engine::GameObject* hubObj = engine::Find("GameMaster")) {
            gameMasterScript = hubObj->GetComponent<GameMaster>();
            StageResultManegerScript = hubObj->GetComponent<StageResultManeger>();
        }
    if (!playerObjectNowScript) playerObjectNowScript = gameObject()->GetComponent<controller>();
    if (GameMaster* hub = gameMasterScript.Get()) {
        if (!ItemManegerScript) ItemManegerScript = hub->ItemManegerScript;
        if (!audioManegerScript) audioManegerScript = hub->audioManegerScript;
        if (!saveManegerScript) saveManegerScript = hub->saveManegerScript;
    }
}

void AutoRecoverHp::Start() {
    FindReferences();
    if (engine::GameObject* gauge = engine::Find(kGaugeName))
        recoverRateGuageImage = gauge->GetComponent<engine::Image>();
    AutoRecoverInit();
    // AutoRecoverInit leaves this threshold alone; half of maximum HP holds until
    // AutoRecoverDamageSet derives another from a hit.
    startRecoverRate = 0.5f;
    ItemManeger* items = ItemManegerScript.Get();
    for (int i = 0; i < kGrades; ++i) {
        const size_t g = static_cast<size_t>(i);
        // Without an item manager the ID becomes -1 as well, and StockOf then reports 0 for the
        // grade.
        recoverItemId[g] = items ? items->GetItemIDfromitemName(kPotionNames[g]) : -1;
        if (recoverItemId[g] < 0)
            engine::Log::Warning("AutoRecoverHp: the item sheet has no \"", kPotionNames[g],
                                 "\"; that grade counts as out of stock");
    }
    const GameMaster* hub = gameMasterScript.Get();
    if (hub && hub->heailngRitualObj) {
        // One effect is made as her child and kept switched off; recoverItemUse shows this same
        // object again for each potion.
        engine::GameObject* effect = engine::Instantiate(*hub->heailngRitualObj, transform());
        if (effect) {
            effect->SetActive(false);
            healingEffectParticle = effect;
        }
    }
}

void AutoRecoverHp::AutoRecoverInit() {
    maxDamage = 0;
    damageAverage = 0;
    maxRecoverRate = 0.9f;
    // Update subtracts the frame time before it tests for a value below 0, so the first queued
    // potion need not wait out a cooldown.
    itemUseZCoolTime = 0;
    recoverQueTotal = 0;
    // The queue and recoverQueTotal are emptied together, as the total has to match what is
    // queued.
    recoverPotionQue.clear();
}

void AutoRecoverHp::AutoRecoverDamageSet(int64_t damage) {
    const controller* heroine = playerObjectNowScript.Get();
    const int64_t maxHp = heroine ? heroine->playerMaxHp : 0;
    // Only a new worst hit changes maxDamageHpRate, so the ratio stays the one for the maximum HP
    // she had at that hit.
    if (damage > maxDamage) {
        maxDamage = damage;
        maxDamageHpRate = Ratio(damage, maxHp);
    }
    // The first hit is taken as it is; after that each hit counts half and the old average half.
    // Halving before adding avoids overflow, and the remainders are added back: 101 and 51 give 50
    // + 25 + 1 = 76.
    damageAverage =
        damageAverage == 0 ? damage : (damageAverage / 2 + damage / 2 + (damageAverage % 2 + damage % 2) / 2);
    damageAverageHpRate = Ratio(damageAverage, maxHp);
    // A worst hit of 30% of maximum HP starts healing below 40%. Under 15% the threshold is 20%,
    // and it never exceeds 75%.
    startRecoverRate = maxDamageHpRate < 0.15f ? 0.2f : std::min(maxDamageHpRate + 0.1f, 0.75f);
    // With an average of 20% and a worst hit of 30% the target is 70% of maximum HP; 90% is the
    // cap.
    maxRecoverRate = std::min(damageAverageHpRate + maxDamageHpRate + 0.2f, 0.9f);
}

int AutoRecoverHp::StockOf(int grade) {
    const int id = recoverItemId[static_cast<size_t>(grade)];
    ItemManeger* items = ItemManegerScript.Get();
    if (id < 0 || !items) return 0;
    return items->GetItemCountFromItemID(id);
}

void AutoRecoverHp::Update() {
    engine::Image* gauge = recoverRateGuageImage.Get();
    // Switching off empties the gauge but keeps the queue, and the cooldown stands still until the
    // switch is on again.
    if (!AutoRecoverFlag) {
        if (gauge) gauge->SetFillAmount(0);
        return;
    }
    const controller* heroine = playerObjectNowScript.Get();
    const GameMaster* hub = gameMasterScript.Get();
    if (!heroine || !heroine->isLife || (hub && hub->resultChk)) return;
    // The check comes before the drinking, so a potion queued in this frame can be drunk in the
    // same frame.
    AutoRecoverHpCheck();
    itemUseZCoolTime -= engine::Time::DeltaTime();
    if (itemUseZCoolTime < 0 && !recoverPotionQue.empty()) recoverItemUse();
    if (gauge) gauge->SetFillAmount(startRecoverRate);
}

void AutoRecoverHp::AutoRecoverHpCheck() {
    const controller* heroine = playerObjectNowScript.Get();
    if (!heroine) return;
    const float r = Ratio(heroine->playerHp, heroine->playerMaxHp);
    // Queued potions count as already healed, which stops the queue from growing every frame. At
    // 30% HP and a threshold of 40%, one Lv1 potion makes 55%, and nothing more is added.
    if (recoverQueTotal + r >= startRecoverRate) return;
    arrivedHPrate = maxRecoverRate - recoverQueTotal - r;
    for (int i = 0; i < kGrades; ++i) recoverItemCount[static_cast<size_t>(i)] = StockOf(i);
    auto inStock = [&](int g) { return recoverItemCount[static_cast<size_t>(g)] > 0; };
    int grade = -1;
    // While the worst hit is under 25% of maximum HP, the weakest grade in stock is taken.
    // Otherwise the gap to the target decides: a gap of 0.6 asks for Lv3, then Lv2, then Lv1 as
    // stock allows, while a gap of 0.4 starts at Lv2.
    if (maxDamageHpRate < 0.25f) {
        for (int g = 0; g < kGrades && grade < 0; ++g)
            if (inStock(g)) grade = g;
    } else if (arrivedHPrate > 0.5f && inStock(2)) {
        grade = 2;
    } else if (arrivedHPrate > 0.25f && inStock(1)) {
        grade = 1;
    } else if (inStock(0)) {
        grade = 0;
    }
    if (grade >= 0) RecoverItemQueAdd(grade);
}

void AutoRecoverHp::RecoverItemQueAdd(int grade) {
    const GameMaster* hub = gameMasterScript.Get();
    // A refusal here leaves the total unchanged, so the next frame's check asks again.
    if (!hub || !hub->recoverItemUse || grade < 0 || grade >= kGrades) return;
    const size_t g = static_cast<size_t>(grade);
    recoverItemwork = RecoverQueItem(recoverItemId[g], recoverItemRaito[g]);
    recoverPotionQue.push_back(recoverItemwork);
    recoverQueTotal += recoverItemwork.recoverRaito;
    engine::Log::Info("HP potion Lv", grade + 1, " 使用");
}

void AutoRecoverHp::recoverItemUse() {
    if (recoverPotionQue.empty()) return;
    const RecoverQueItem item = recoverPotionQue.front();
    recoverPotionQue.erase(recoverPotionQue.begin());
    // The potion leaves the queue and the total before the stock is tested, so one that cannot be
    // drunk does not block those behind it.
    recoverQueTotal -= item.recoverRaito;
    itemUseZCoolTime = kCoolTime;
    ItemManeger* items = ItemManegerScript.Get();
    // Queuing reserves nothing in the inventory: several entries may count on the same last
    // potion, so the stock is asked again here.
    if (!items || item.itemID < 0 || items->GetItemCountFromItemID(item.itemID) <= 0) return;
    engine::Log::Info("回復アイテムを使いました！");
    if (StageResultManeger* result = StageResultManegerScript.Get()) result->RecoverItemUseCount();
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay("PowerUp07", transform()->LocalPosition());
    items->ItemUse(item.itemID, 1);
    items->RecoverHPcalc(item.recoverRaito);
    engine::EventLog::Emit("potion used " + items->GetOriginalItemNameFromItemID(item.itemID));
    if (engine::GameObject* effect = healingEffectParticle.Get()) {
        // An effect still showing from the potion before is switched off first, so that switching
        // it on is a real change of state.
        if (effect->activeSelf()) effect->SetActive(false);
        effect->SetActive(true);
        StartRoutine(EffectOff());
    }
}

engine::Routine AutoRecoverHp::EffectOff() {
    co_await engine::Wait(kCoolTime);
    // The effect is looked up again after the wait, because it may have been destroyed in the
    // meantime.
    if (engine::GameObject* effect = healingEffectParticle.Get()) effect->SetActive(false);
}
