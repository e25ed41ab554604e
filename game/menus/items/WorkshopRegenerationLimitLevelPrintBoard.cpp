/*
 * Fills three texts when the component starts: the work entry's present limit level, that limit
 * plus the gain for its grade, and the range of levels. armorFlag picks the armour or the weapon
 * getters for all the figures. Nothing here refreshes them later, so a change of work entry does
 * not reach this board.
 */
#include "game/menus/items/WorkshopRegenerationLimitLevelPrintBoard.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/SaveManeger.h"
#include "game/menus/items/WorkshopPartTools.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(WorkshopRegenerationLimitLevelPrintBoard) {
    using C = WorkshopRegenerationLimitLevelPrintBoard;
    r.Field("originalLimitLevel", &C::originalLimitLevel);
    r.Field("newLimitLevel", &C::newLimitLevel);
    r.Field("uplLevel", &C::uplLevel);
    r.Field("armorFlag", &C::armorFlag);
}

// The high end is the level itself and the low end is the level times the grade's share, cut
// toward zero. Level 50 with a share of 0.5 gives "25  ~  50"; when both ends are equal, as at
// level 0, one number is printed.
std::string WorkshopRegenerationLimitLevelPrintBoard::LevelRangeText(int64_t level, int grade) {
    const int v = static_cast<int>(level);
    // The clamp keeps a grade outside 0 to 4 from indexing past those five entries.
    const float share = UIManeger::regenerationMinimumLevelTable[std::clamp(grade, 0, 4)];
    const int a = static_cast<int>(std::trunc(static_cast<float>(v) * share));
    return a == v ? engine::Log::Concat(a) : engine::Log::Concat(a, "  ~  ", v);
}

void WorkshopRegenerationLimitLevelPrintBoard::Start() {
    if (GameMaster* hub = workshop::Hub()) {
        saveManegerScript = hub->saveManegerScript;
        uiManegerScript = hub->uiManegerScript;
    }
    SaveManeger* save = saveManegerScript.Get();
    UIManeger* ui = uiManegerScript.Get();
    if (!save || !ui) return;
    const int64_t L = armorFlag ? save->NowArmorLimitLevelGet() : save->NowWeaponLimitLevelGet();
    const int grade = armorFlag ? save->NowArmorGradeGet() : save->NowWeaponGradeGet();
    const int64_t level = armorFlag ? save->NowArmorLevelGet() : save->NowWeaponLevelGet();
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, originalLimitLevel), engine::Log::Concat(L));
    // The grade's table value is a gain on top of the current limit: limit 60 with a gain of 10
    // shows 70.
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, newLimitLevel),
                      engine::Log::Concat(L + ui->limitLevelGradeTableGet(grade)));
    workString = LevelRangeText(level, grade);
    workshop::SetText(workshop::ChildComponent<engine::Text>(*this, uplLevel), workString);
}
