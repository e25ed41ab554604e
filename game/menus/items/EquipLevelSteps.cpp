/*
 * Raises and lowers the level of one weapon or armour entry in the save, taking SP from the level
 * manager's wallet and paying it back. RaiseOne and RefundOne move a single level; RaiseAll and
 * RefundAll repeat that as far as SP, limit or level 1 allow. UpPush, DownPush, ToMaximum and
 * ToMinimum add sounds, messages and text for a board. The two routines finish the whole change
 * before their first wait, so the counting that follows is display alone. They must set the
 * board's pushFlag back to true at each exit, or its buttons stay locked.
 */
#include "game/menus/items/EquipLevelSteps.h"

#include <cmath>

#include "engine/core/StrCat.h"
#include "engine/core/Log.h"
#include "engine/resources/TextUtil.h"
#include "engine/ui/Text.h"
#include "game/data/LevelManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/ui/UIManeger.h"

// A missing save reads as level 1, and Limit gives 1 as well. RaiseOne then answers AtLimit and
// RefundOne stops at once, so no SP moves.
int64_t EquipLevelSteps::Level() const {
    SaveManeger* save = save_.Get();
    if (!save) return 1;
    return weapon_ ? save->targetWeaponLeveNumlGet(entry_) : save->targetArmorLeveNumlGet(entry_);
}

int64_t EquipLevelSteps::Limit() const {
    SaveManeger* save = save_.Get();
    if (!save) return 1;
    return weapon_ ? save->targetWeaponLimitLevelNumGet(entry_) : save->targetArmorLimitLevelNumGet(entry_);
}

// The price of reaching level L from the one below. Going from 5 to 6 costs Cost(6), and going
// back from 6 to 5 returns Cost(6), so up and down cancel out.
int64_t EquipLevelSteps::Cost(int64_t L) const {
    LevelManeger* level = level_.Get();
    return level ? level->PlayerArmorWeaponLevelUpExpCalc(L) : 0;
}

void EquipLevelSteps::Store(int64_t level) const {
    SaveManeger* save = save_.Get();
    if (!save) return;
    if (weapon_) save->TargetWeaponLevelSet(entry_, level);
    else save->TargetArmorLevelSet(entry_, level);
    // The save's current parameters are worked out again just for helpers that ask for it, and
    // after the new level is stored.
    if (!refresh_) return;
    if (weapon_) save->NowWeaponParameterSet();
    else save->NowArmorParameterSet();
}

EquipLevelSteps::Raise EquipLevelSteps::RaiseOne(int64_t& work3) const {
    const int64_t L = Level();
    // Set before the checks, so that a refusal can show the price that was too high.
    work3 = Cost(L + 1);
    if (L >= Limit()) return Raise::AtLimit;
    LevelManeger* wallet = level_.Get();
    if (!wallet || wallet->expSPpoint < work3) return Raise::Short;
    wallet->expSPpoint -= work3;
    Sound(kGainSound);
    Award(1);
    Store(L + 1);
    return Raise::Gained;
}

int64_t EquipLevelSteps::RefundOne(int64_t& work3) const {
    int64_t L = Level();
    if (L > LevelManeger::kLevelCap) {
        // Only a damaged save holds such a level; walking it down level by level
        // would not end in any time a player waits, so it drops to the cap unpaid.
        engine::Log::Warning("EquipLevelSteps: entry ", entry_, " holds level ", L, " above the cap ",
                             LevelManeger::kLevelCap, "; it is lowered to the cap without a refund");
        // The ordinary paid step follows from here, so the stored level ends at kLevelCap - 1 with
        // the cap level's price returned.
        L = LevelManeger::kLevelCap;
    }
    if (L <= 1) return L;
    work3 = Cost(L);
    if (LevelManeger* wallet = level_.Get()) wallet->expSPpoint += work3;
    Award(-1);
    Store(L - 1);
    return L - 1;
}

// Buys levels until SP or the limit stops it. With prices 10, 20 and 30 for levels 2, 3 and 4 and
// 35 SP at level 1, it pays 10 and 20, stops with 5 SP left, returns 2 and leaves 30 in work3. It
// plays no sound, so the caller can play one for the whole run.
int64_t EquipLevelSteps::RaiseAll(int64_t& work3) const {
    LevelManeger* wallet = level_.Get();
    if (!wallet) return 0;
    int64_t L = Level();
    const int64_t limit = Limit();
    work3 = Cost(L + 1);
    int64_t gained = 0;
    while (L < limit && wallet->expSPpoint >= work3) {
        wallet->expSPpoint -= work3;
        ++L;
        ++gained;
        Award(1);
        Store(L);
        work3 = Cost(L + 1);
    }
    return gained;
}

int64_t EquipLevelSteps::RefundAll(int64_t& work3) const {
    int64_t lowered = 0;
    // The level is read back from the save on each turn. From level 4 it returns the prices of 4,
    // 3 and 2 and counts 3. The break ends the loop if a refund reports no lower level.
    for (int64_t before = Level(); before > 1; before = Level()) {
        if (RefundOne(work3) >= before) break;
        ++lowered;
    }
    return lowered;
}

// Raises pass 1 and refunds -1, so levels bought and given back do not add up in the achievement.
void EquipLevelSteps::Award(int value) const {
    if (!countAward_) return;
    if (SaveManeger* save = save_.Get()) save->AchivementValuePlus(kAwardKey, value);
}

void EquipLevelSteps::Sound(const char* name) const {
    if (AudioManeger* audio = audio_.Get()) audio->EnemySEPlay(name, engine::Vector3{0, 0, 0});
}

void EquipLevelSteps::Post(UIManeger* ui, engine::Ref<TranslattionManeger>& translation, const char* line1,
                           const char* line2, const std::string& tail) {
    if (!ui) return;
    ui->SPshotegeMessage1 = ManegerLinks::Translate(translation, line1);
    ui->SPshotegeMessage2 = ManegerLinks::Translate(translation, line2);
    ui->SPshotegeMessage2.append(tail);
    // Set last, when both lines are complete. The tail is joined after translation, so the price
    // is not looked up as text.
    ui->SPshotegeMessageFlag = true;
}

void EquipLevelSteps::Refuse(Raise why, int64_t cost, UIManeger* ui,
                             engine::Ref<TranslattionManeger>& translation) const {
    if (why == Raise::AtLimit) Post(ui, translation, kCannotRaise, kAtLimit);
    else if (why == Raise::Short) Post(ui, translation, kCannotRaise, kShortSP, engine::StrCat(" ", N0(cost)));
    Sound(kRefuseSound);
}

std::string EquipLevelSteps::N0(int64_t value) { return engine::TextUtil::GroupDigits(value); }

// Rounds to the nearest whole level, so 2.6 is shown as 3. The value is for display while
// counting; the routines write the exact end level themselves.
std::string EquipLevelSteps::ShownN0(float shown) { return N0(static_cast<int64_t>(std::lround(shown))); }

engine::Routine EquipLevelSteps::CountShown(engine::Ref<engine::Text> text, engine::Ref<AudioManeger> audio,
                                            float shown, float step, bool clickEveryTick, std::function<void()> done) {
    float acc = 0;
    for (int tick = 0; tick < kTicks; ++tick) {
        co_await engine::Wait(kTickTime);
        shown += step;
        if (engine::Text* t = text.Get()) t->SetText(ShownN0(shown));
        acc += std::fabs(step);
        bool click = clickEveryTick;
        // Clicks about once per level passed. With a step of 0.4 the sum goes 0.4, 0.8, 1.2, so
        // the third tick clicks and 0.2 is carried on. Steps above 1 click once per tick at most.
        if (!clickEveryTick && acc > 1) {
            click = true;
            acc -= 1;
        }
        if (click)
            if (AudioManeger* a = audio.Get()) a->EnemySEPlay(kClickSound, engine::Vector3{0, 0, 0});
    }
    if (done) done();
}

// --- The buttons of the detail boards ----------------------------------------------------------------

void EquipLevelSteps::SetText(const Board& b, const std::string& text) const {
    if (engine::Text* t = b.levelText.Get()) t->SetText(text);
}

// Tests the lock but does not take it, since the whole step ends within this call. RaiseOne plays
// the gain sound itself, so none is played here.
void EquipLevelSteps::UpPush(const Board& b) const {
    if (!*b.pushFlag) return;
    const Raise r = RaiseOne(*b.work3);
    if (r != Raise::Gained) {
        Refuse(r, *b.work3, b.ui.Get(), *b.translation);
        return;
    }
    SetText(b, N0(Level()));
    if (GameMaster* hub = b.hub.Get()) hub->HeroineBackEffectSet();
}

void EquipLevelSteps::DownPush(const Board& b) const {
    if (!*b.pushFlag) return;
    // Checked first because RefundOne's result alone would not show that nothing was lowered.
    if (Level() <= 1) {
        Sound(kRefuseSound);
        return;
    }
    *b.work1 = RefundOne(*b.work3);
    Sound(kClickSound);
    SetText(b, N0(*b.work1));
}

// Both arguments are taken by value because the routine outlives the call that made it; references
// to the callers' temporaries would dangle after the first wait.
engine::Routine EquipLevelSteps::ToMaximum(EquipLevelSteps steps, Board b, bool clickEveryTick) {
    const int64_t L0 = steps.Level();
    const float shown = static_cast<float>(L0);
    const int64_t gained = steps.RaiseAll(*b.work3);
    const int64_t reached = steps.Level();
    if (gained == 0) {
        steps.Sound(kRefuseSound);
        steps.SetText(b, std::to_string(reached));
        *b.pushFlag = true;
        co_return;
    }
    // Spreads the gain evenly: from 10 to 40 each tick adds 30 / kTicks. Float rounding may miss
    // the end slightly, so the exact level is written after the count.
    const float step = (static_cast<float>(reached) - shown) / kTicks;
    co_await CountShown(b.levelText, steps.audio_, shown, step, clickEveryTick, nullptr);
    steps.Sound(kGainSound);
    if (GameMaster* hub = b.hub.Get()) hub->HeroineBackEffectSet();
    steps.SetText(b, std::to_string(reached));
    *b.pushFlag = true;
}

engine::Routine EquipLevelSteps::ToMinimum(EquipLevelSteps steps, Board b, bool clickEveryTick) {
    const auto L0 = static_cast<int32_t>(steps.Level());
    const float shown = static_cast<float>(L0);
    steps.RefundAll(*b.work3);
    if (L0 <= 1) {
        steps.Sound(kRefuseSound);
        steps.SetText(b, "1");
        *b.pushFlag = true;
        co_return;
    }
    // The count runs from the old level towards 0, not 1, so the text set afterwards is what
    // brings it to the real lowest level.
    co_await CountShown(b.levelText, steps.audio_, shown, -shown / kTicks, clickEveryTick, nullptr);
    steps.SetText(b, "1");
    *b.pushFlag = true;
}
