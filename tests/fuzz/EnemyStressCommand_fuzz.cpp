// The stress action command reader on any text: a command it takes is a list
// of steps that reaches "NomalActionRecover", each step up to it with a word
// and a finite time, its range attacks well formed; and the stress layer takes
// the command and runs it on a boss to its end without leaving it stuck.
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/TextUtil.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/EnemyRangeAttackCommand.h"
#include "game/enemy/EnemyStressCommand.h"
#include "game/enemy/EnemyStressMain.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {
const fuzz::Seeds kSeeds([](fuzz::Seeds& s) {
    s.Add("escape", "Escape8SAInit,2,7,8,player$TurnToPlayerSAInit,1$NomalActionRecover,0");
    s.Add("special", "DamageReactionOFF,0$AttackSAInit,1.6,AttackSpecial,1,3/3/1,2,1.2$DamageReactionON,0$"
                     "NomalActionRecover,0");
    s.Add("range", "AttackSAInit,1.8,LookAtAttackRange,1.5/FanType/RangeAttackRight/0/5/12/0,6,1/1/4,3,1.2$"
                   "NomalActionRecover,0");
    s.Add("now", "AttackSAInit,1,AttackRangeNow,0/FanOffsetType/RangeAttackLeft/0/12/30/1,4,3/3/1,0,0.6$"
                 "WaitForSecond,0.8$NomalActionRecover,0");
    s.Add("norecover", "WaitForSecond,1");
});
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    if (size > 4096) return -1;
    const std::string text = fuzz::Bytes(data, size);
    std::string why;
    const auto c = EnemyStressCommand::Parse(text, &why);
    FUZZ_CHECK(c.has_value() == why.empty(), "a refusal gives its reason: " + why);
    if (!c) return 0;
    bool recovers = false;
    for (const auto& step : c->steps) {
        FUZZ_CHECK(!step.empty(), "a step has fields");
        if (recovers) break;
        FUZZ_CHECK(step.size() >= 2, "a step has a time");
        const auto t = engine::TextUtil::ParseFloat(step[1]);
        FUZZ_CHECK(t && std::isfinite(*t), "a finite time");
        recovers = step[0] == "NomalActionRecover";
    }
    FUZZ_CHECK(recovers, "the command ends in the recovery step");
    for (int slot : c->rangeSlots) FUZZ_CHECK(slot >= 0 && slot < EnemyRangeAttackCommand::kSlots, "a range slot");

    // Run it: the boss must be back in its table once every step's time has passed.
    double total = 0;
    for (const auto& step : c->steps) {
        const auto t = step.size() > 1 ? engine::TextUtil::ParseFloat(step[1]) : std::nullopt;
        total += t && *t > 0 ? *t : 0;
        if (step[0] == "NomalActionRecover") break;
    }
    if (total > 30) return 0;
    engine::Engine engine;
    engine::GameObject* boss = engine.world().CreateGameObject("Boss");
    auto* ai = boss->AddComponent<EnemyMainAi>();
    auto* stress = boss->AddComponent<EnemyStressMain>();
    stress->attackStressThreshold = 1;
    stress->attackStressSpecialActionCommand = std::vector<std::string>(5, text);
    ai->isLife = true;
    ai->enemyStressMainScript = stress;
    engine.Step(1.0f / 60);
    ai->isLife = true;
    ai->actionType = 0;
    stress->attackStressValue = 1;
    for (int i = 0; i < static_cast<int>((total + 1) * 60) + 2; ++i) engine.Step(1.0f / 60);
    FUZZ_CHECK(ai->baseActionMode == 0, "the boss is back in its table");
    return 0;
}
