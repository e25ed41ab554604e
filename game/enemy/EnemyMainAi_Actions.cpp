// The action table executor: one run moves the enemy the way its action type
// moves, counts the action's time down and tries the seven checks of that
// action type's row in order; the first that is switched on and holds sends
// its command, by name, to the enemy's object.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Time.h"
#include "game/enemy/EnemyActionTable.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/EnemySteer.h"
#include "game/flow/GameMaster.h"

// Runs one step of an enemy's current action and picks the command that may replace it. The row of
// actionType is read check by check through EnemyInterruptActionCheck, and a check that holds
// passes its command and argument to EnemyCommandSend. The checks rest on state written elsewhere:
// actionTypeTime by attacks and reactions, enemyDamegeFlag by accepted hits. RandomActionChoice
// ends in the same send, after drawing one of two commands packed into its argument.
void EnemyMainAi::enemyBasicActionMain() {
    MovementStep();
    actionTypeTime -= engine::Time::DeltaTime();
    if (actionType >= 0 && actionType < EnemyActionTable::kActionTypes) {
        for (int c = 0; c < EnemyActionTable::kChecks; ++c) {
            const std::size_t cell = static_cast<std::size_t>(EnemyActionTable::Cell(actionType, c, 0));
            // Only the exact text "true" switches a check on. The two cells after it hold the
            // command and its argument.
            if (enemyActionData[cell + 1] != "true") continue;
            if (!EnemyInterruptActionCheck(c)) continue;
            EnemyCommandSend(enemyActionData[cell + 2], enemyActionData[cell + 3]);
            break;
        }
    }
    // Cleared even when an earlier check won or the action type has no row, so a hit can interrupt
    // in one run only.
    enemyDamegeFlag = false;
}

bool EnemyMainAi::EnemyInterruptActionCheck(int checkNo) {
    switch (checkNo) {
        // Exactly 0 does not count as expired, which is why cancelled attacks set the time to -0.1
        // and a finished knock-back sets -1.
        case 0: return actionTypeTime < 0;
        case 1: return enemyDamegeFlag;
        case 2: return PLayerSearch();
        case 3: return !PLayerSearch();
        case 4:
            // With rangeAttack 2 this holds below 2.2, and the player must also be within 15
            // degrees of straight ahead.
            return PLayerSearch() &&
                   static_cast<double>(enemyToPlayerDistance()) < static_cast<double>(rangeAttack) + 0.2 &&
                   PLayerSearchFront();
        // With rangeAttack 2 this needs a distance of 1.8 or less, with the player outside the
        // view angle.
        case 5:
            return !PLayerSearch() &&
                   static_cast<double>(enemyToPlayerDistance()) <= static_cast<double>(rangeAttack) - 0.2;
        case 6: return positionToPlayerDistance(arrivedPostion) < 1.8f;
        default: return false;
    }
}

bool EnemyMainAi::PLayerSearch() {
    return EnemySteer::AngleBetween(transform()->Forward(), PlayerPosition() - transform()->Position()) < rangeAngle;
}

bool EnemyMainAi::PLayerSearchFront() {
    return EnemySteer::AngleBetween(transform()->Forward(), PlayerPosition() - transform()->Position()) < 15.0f;
}

float EnemyMainAi::enemyToPlayerDistance() const {
    return engine::math::Distance(transform()->Position(), PlayerPosition());
}

float EnemyMainAi::positionToPlayerDistance(engine::Vector3 p) const {
    return engine::math::Distance(transform()->Position(), p);
}

bool EnemyMainAi::EnemyCommandSend(const std::string& command, const std::string& argument) {
    if (engine::Log::Requested()) engine::EventLog::Emit("enemy action " + gameObject()->name() + " " + command);
    return EnemyActionTable::Send(*gameObject(), command, argument);
}

void EnemyMainAi::RandomActionChoice(std::string para) {
    const std::vector<std::string_view> p = engine::TextUtil::Split(para, '#');
    if (p.size() < 4) {
        engine::Log::Once(engine::LogLevel::Warning, "EnemyMainAi:choice:" + para,
                          engine::Log::Concat("EnemyMainAi: RandomActionChoice \"", engine::TextUtil::Escape(para),
                                              "\" needs command#argument#command#argument"));
        return;
    }
    const float r = engine::Random::Value();
    // At 30 of 100 HP the fraction is 0.3, so a draw of 0.5 takes the first pair. A maximum of 0
    // gives 0 instead of dividing by it.
    const double fraction = enemyMaxHp != 0 ? static_cast<double>(enemyHpNow) / static_cast<double>(enemyMaxHp) : 0.0;
    const GameMaster* hub = gameMasterScript.Get();
    const int present = hub ? hub->appearEnemyCnt : 0;
    // The lower the HP, the likelier the first branch; never with 20 or more enemies about.
    if (static_cast<double>(r) > fraction && present < 20) {
        engine::Log::Debug("敵を召喚するよーん");
        EnemyCommandSend(std::string(p[0]), std::string(p[1]));
    } else {
        engine::Log::Debug("通常行動だよん");
        EnemyCommandSend(std::string(p[2]), std::string(p[3]));
    }
}

void EnemyMainAi::EnemyActionContinue() { actionTypeTime = 2; }
