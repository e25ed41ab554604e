/*
 * Shows the SP prices and the wallet for one piece of equipment and turns four buttons into level
 * raises and refunds. Start links the managers, resolves the template's parts and attaches the
 * buttons; StatusInit then picks the entry and NowNeedSPSet draws it. A press goes through
 * Weapon() to a weapon or armour variant, and both variants end in one shared method that takes a
 * flag. Levels, limits and prices come from EquipLevelSteps objects built by Steps(). The presses
 * share pushFlag: a paced repeat clears it while it runs, and presses are ignored until it is set
 * again.
 */
#include "game/menus/items/REItemMenuMultipleDigitsSPAll.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/LevelManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/ui/MultipleDigits.h"
#include "game/ui/UIManeger.h"

using SPBoard = REItemMenuMultipleDigitsSPAll;

ENGINE_REGISTER(REItemMenuMultipleDigitsSPAll) {
    // These names are the keys ResolveParts asks for. A name changed on one side only finds no
    // path, and that part's reference stays empty.
    PartPaths::Register(r, &SPBoard::parts,
                        {"MultipleDigitsDisplay0", "MultipleDigitsDisplay1", "MultipleDigitsDisplay2", "limitLevelText",
                         "nextLevelText", "buttonList0", "buttonList1", "buttonList2", "buttonList3"});
    r.Method("REItemMenuMultipleDigitsSPAllBack", &SPBoard::REItemMenuMultipleDigitsSPAllBack);
    r.Method("EquipLevelMaximumUpPush", &SPBoard::EquipLevelMaximumUpPush);
    r.Method("EquipLevelUpPush", &SPBoard::EquipLevelUpPush);
    r.Method("EquipLevelDownPush", &SPBoard::EquipLevelDownPush);
    r.Method("EquipLevelMinimumDownPush", &SPBoard::EquipLevelMinimumDownPush);
    r.Method("StatusInit", &SPBoard::StatusInit);
    r.Method("NowNeedSPSet", &SPBoard::NowNeedSPSet);
}

namespace {
constexpr float kPause = 0.1f;
}  // namespace

void SPBoard::ResolveParts() {
    for (size_t i = 0; i < MultipleDigitsDisplay.size(); ++i)
        parts.Get(this, MultipleDigitsDisplay[i], ("MultipleDigitsDisplay" + std::to_string(i)).c_str());
    parts.Get(this, limitLevelText, "limitLevelText");
    parts.Get(this, nextLevelText, "nextLevelText");
    for (size_t i = 0; i < buttonList.size(); ++i)
        parts.Get(this, buttonList[i], ("buttonList" + std::to_string(i)).c_str());
}

void SPBoard::Start() {
    ManegerLinks links("REItemMenuMultipleDigitsSPAll");
    links.Link(gameMasterScript, "GameMaster");
    links.Link(gameMasterBaclCoardScript, "GameMaster");
    links.Link(uiManegerScript, "UIManeger");
    links.Link(levelManegerScript, "LevelManeger");
    links.Link(saveManegerScript, "SaveManeger");
    links.Link(translattionManegerScript, "TranslattionManeger");
    if (GameMaster* hub = gameMasterScript.Get()) audioManegerScript = hub->audioManegerScript;
    pushFlag = true;
    // The parts must be resolved before the listeners are attached and before StatusInit, since
    // both skip references that are still empty.
    ResolveParts();
    // The listeners hold this reference rather than a bare pointer, so a press that comes after
    // the board is gone does nothing.
    engine::Ref<SPBoard> self(this);
    // The order must match buttonList: maximum, up, down, minimum. The listener at index i calls
    // the method at index i.
    void (SPBoard::*presses[4])() = {&SPBoard::EquipLevelMaximumUpPush, &SPBoard::EquipLevelUpPush,
                                     &SPBoard::EquipLevelDownPush, &SPBoard::EquipLevelMinimumDownPush};
    for (size_t i = 0; i < buttonList.size(); ++i)
        if (engine::Button* b = buttonList[i].Get())
            b->onClick.AddListener([self, press = presses[i]] {
                if (SPBoard* board = self.Get()) (board->*press)();
            });
    StatusInit();
}

void SPBoard::REItemMenuMultipleDigitsSPAllBack() {
    if (UIManeger* ui = uiManegerScript.Get()) ui->REItemMenuLevelUpReset();
}

void SPBoard::ButtonAddlistnerSet() {}

void SPBoard::StatusInit() {
    for (auto& d : MultipleDigitsDisplay)
        if (MultipleDigits* w = d.Get()) w->MultipleDigitsInit();
    if (MultipleDigits* w = MultipleDigitsDisplay[2].Get())
        if (LevelManeger* level = levelManegerScript.Get()) w->MultipleDigitsSet(level->expSPpoint);
    // The entry is taken over before NowNeedSPSet, because Steps() builds on equipNumber and would
    // otherwise price the entry chosen before.
    if (GameMaster* hub = gameMasterScript.Get()) equipNumber = hub->setCounter;
    NowNeedSPSet();
}

// Subcategory 0 is a weapon and any other is armour; without a hub the board acts as for a weapon.
bool SPBoard::Weapon() const {
    const GameMaster* hub = gameMasterScript.Get();
    return !hub || hub->itemSubCategory == 0;
}

// Binds the current equipNumber at the time of the call, so a helper built earlier does not follow
// a later StatusInit.
EquipLevelSteps SPBoard::Steps(bool weapon, bool refresh) const {
    return EquipLevelSteps(saveManegerScript, levelManegerScript, audioManegerScript, weapon, equipNumber, true,
                           refresh);
}

// Reads level and limit anew and redraws every number from them, so callers need only change the
// stored level or the wallet and then call this. It leaves work1 and work3 alone, which lets a
// running repeat call it between its steps.
void SPBoard::NowNeedSPSet() {
    const EquipLevelSteps steps = Steps(Weapon());
    nowSelectLevel = steps.Level();
    nowSelectLimitLevel = steps.Limit();
    if (engine::Text* t = limitLevelText.Get()) t->SetText("Lv " + std::to_string(nowSelectLimitLevel));
    nowSelectSP = steps.Cost(nowSelectLevel);
    MultipleDigits* toLimit = MultipleDigitsDisplay[0].Get();
    MultipleDigits* toNext = MultipleDigitsDisplay[1].Get();
    if (nowSelectLevel != nowSelectLimitLevel) {
        // Cost(L) is the price of reaching level L from the one below, so the next step is priced
        // at the current level plus one.
        plusOneNeedSP = steps.Cost(nowSelectLevel + 1);
        if (toNext) toNext->MultipleDigitsSet(plusOneNeedSP);
        if (engine::Text* t = nextLevelText.Get()) t->SetText("Lv " + std::to_string(nowSelectLevel + 1));
        workLong1 = 0;
        // A damaged entry may stand far above its limit or hold a huge limit:
        // the sum stops at the level cap, past which no level is ever paid.
        const int64_t last = std::min(nowSelectLimitLevel, LevelManeger::kLevelCap);
        // At level 3 with limit 6 this adds Cost(4), Cost(5) and Cost(6). When the level is
        // already above the limit the loop does not run and the sum is 0.
        for (int64_t L = nowSelectLevel + 1; L <= last; ++L) workLong1 += steps.Cost(L);
        maxNeedSP = workLong1;
        if (toLimit) toLimit->MultipleDigitsSet(maxNeedSP);
    } else {
        if (toNext) toNext->MultipleDigitsSet(0);
        if (toLimit) toLimit->MultipleDigitsSet(0);
        if (engine::Text* t = nextLevelText.Get()) t->SetText("Lv " + std::to_string(nowSelectLevel));
    }
    // A missing level manager counts as an empty wallet.
    const int64_t wallet = levelManegerScript ? levelManegerScript->expSPpoint : 0;
    if (MultipleDigits* w = MultipleDigitsDisplay[2].Get()) w->MultipleDigitsSet(wallet);
    if (toNext) {
        // A wallet that holds exactly the price is enough and stays white, in line with the >=
        // test in ToMaximum.
        if (wallet < plusOneNeedSP) toNext->redColorSet();
        else toNext->WhiteColorSet();
    }
    if (toLimit) {
        if (wallet < maxNeedSP) toLimit->redColorSet();
        else toLimit->WhiteColorSet();
    }
}

// --- Single steps ------------------------------------------------------------------------------------------

void SPBoard::EquipLevelUpPush() {
    if (Weapon()) WeaponLevelUpPush();
    else ArmorLevelUpPush();
}
void SPBoard::EquipLevelDownPush() {
    if (Weapon()) WeaponLevelDownPush();
    else ArmorLevelDownPush();
}
void SPBoard::EquipLevelMaximumUpPush() {
    if (Weapon()) WeaponLevelMaximumUpPush();
    else ArmorLevelMaximumUpPush();
}
void SPBoard::EquipLevelMinimumDownPush() {
    if (Weapon()) WeaponLevelMinimumDownPush();
    else ArmorLevelMinimumDownPush();
}
void SPBoard::WeaponLevelUpPush() { LevelUp(true); }
void SPBoard::ArmorLevelUpPush() { LevelUp(false); }
void SPBoard::WeaponLevelDownPush() { LevelDown(true); }
void SPBoard::ArmorLevelDownPush() { LevelDown(false); }
void SPBoard::Weapon1LvDown() { RefundPart(true); }
void SPBoard::Armor1LvDown() { RefundPart(false); }

void SPBoard::LevelUp(bool weapon) {
    // A running repeat keeps its level and next price in work1 and work3; a single step in between
    // would overwrite them.
    if (!pushFlag) return;
    const EquipLevelSteps steps = Steps(weapon, true);
    const EquipLevelSteps::Raise r = steps.RaiseOne(work3);
    if (r == EquipLevelSteps::Raise::Gained) {
        // The level is read after the raise, so the blackboard gets the new one.
        if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->REitemDetailNowLevel = steps.Level();
        if (GameMaster* hub = gameMasterScript.Get()) hub->HeroineBackEffectSet();
    } else {
        steps.Refuse(r, work3, uiManegerScript.Get(), translattionManegerScript);
    }
    NowNeedSPSet();
}

// Takes back one level and leaves the result in work1 and on the blackboard. It neither tests
// pushFlag nor redraws: LevelDown does both around it, and ToMinimum redraws only at its pauses
// and at the end.
void SPBoard::RefundPart(bool weapon) {
    work1 = Steps(weapon).RefundOne(work3);
    if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->REitemDetailNowLevel = work1;
}

void SPBoard::LevelDown(bool weapon) {
    if (!pushFlag) return;
    const EquipLevelSteps steps = Steps(weapon);
    // Level 1 is the floor: from 2 one refund is made, from 1 only the refusal sounds.
    if (steps.Level() <= 1) {
        steps.Sound(EquipLevelSteps::kRefuseSound);
        return;
    }
    RefundPart(weapon);
    NowNeedSPSet();
    steps.Sound(EquipLevelSteps::kClickSound);
}

// --- Paced repeats -------------------------------------------------------------------------------------------

void SPBoard::WeaponLevelMaximumUpPush() {
    if (!pushFlag) return;
    // Cleared before the routine starts, so a second press during its pauses cannot start another
    // repeat over the same members. Each way out of the routine sets it again.
    pushFlag = false;
    work1 = Steps(true).Level();
    StartRoutine(WLvUp());
}
void SPBoard::ArmorLevelMaximumUpPush() {
    if (!pushFlag) return;
    pushFlag = false;
    work1 = Steps(false).Level();
    StartRoutine(AMLvUp());
}
void SPBoard::WeaponLevelMinimumDownPush() {
    if (!pushFlag) return;
    pushFlag = false;
    // ToMinimum takes its starting level from work1, so this has to be set before the routine
    // starts.
    work1 = Steps(true).Level();
    StartRoutine(WLvDown());
}
void SPBoard::ArmorLevelMinimumDownPush() {
    if (!pushFlag) return;
    pushFlag = false;
    work1 = Steps(false).Level();
    StartRoutine(AMLvDown());
}
engine::Routine SPBoard::WLvUp() { return ToMaximum(true); }
engine::Routine SPBoard::AMLvUp() { return ToMaximum(false); }
engine::Routine SPBoard::WLvDown() { return ToMinimum(true); }
engine::Routine SPBoard::AMLvDown() { return ToMinimum(false); }

// The numbers are redrawn before each pause and at the end: between those,
// levels change within one frame and nothing in between is ever shown.
engine::Routine SPBoard::ToMaximum(bool weapon) {
    const EquipLevelSteps steps = Steps(weapon);
    work1 = steps.Level();
    const auto Org = static_cast<int32_t>(work1);
    const int64_t limit = steps.Limit();
    // The first pause distance is a fixed fraction of the climb. It doubles at each pause, so a
    // long climb pauses only a few times.
    float delta = (static_cast<float>(limit) - static_cast<float>(work1)) / EquipLevelSteps::kTicks;
    work3 = steps.Cost(work1 + 1);
    if (work1 >= limit) {
        steps.Sound(EquipLevelSteps::kRefuseSound);
        NowNeedSPSet();
        // The press cleared the flag, so this early exit must set it too or the buttons would stay
        // dead.
        pushFlag = true;
        co_return;
    }
    // The wallet is fetched anew each round because the manager may be gone after a pause. The
    // climb ends at the limit or when the next price, kept in work3, is more than the wallet
    // holds.
    for (LevelManeger* wallet = levelManegerScript.Get(); wallet && work1 < limit && wallet->expSPpoint >= work3;
         wallet = levelManegerScript.Get()) {
        wallet->expSPpoint -= work3;
        ++work1;
        if (BlackBoard* board = gameMasterBaclCoardScript.Get()) board->REitemDetailNowLevel = work1;
        if (SaveManeger* save = saveManegerScript.Get()) save->AchivementValuePlus(EquipLevelSteps::kAwardKey, 1);
        // The payment, the new level and its storing are all done before any pause, so a repeat
        // cut short there leaves no level paid for but not stored.
        steps.Store(work1);
        work3 = steps.Cost(work1 + 1);
        // From level 1 with a first delta of 2 the pauses fall at level 4, then at 6, 10 and 18,
        // as delta grows to 4, 8 and 16.
        if (static_cast<float>(work1) > static_cast<float>(Org) + delta) {
            steps.Sound(EquipLevelSteps::kGainSound);
            if (GameMaster* hub = gameMasterScript.Get()) hub->HeroineBackEffectSet();
            delta *= 2;
            NowNeedSPSet();
            co_await engine::Wait(kPause);
        }
    }
    NowNeedSPSet();
    pushFlag = true;
}

engine::Routine SPBoard::ToMinimum(bool weapon) {
    const EquipLevelSteps steps = Steps(weapon);
    // The cap bounds the number of rounds below when a stored level is far too high.
    const auto L0 = static_cast<int32_t>(std::min<int64_t>(work1, LevelManeger::kLevelCap));
    float delta = static_cast<float>(L0) / EquipLevelSteps::kTicks;
    if (L0 <= 1) {
        steps.Sound(EquipLevelSteps::kRefuseSound);
        NowNeedSPSet();
        pushFlag = true;
        co_return;
    }
    // Runs once per level above 1, so a start at 20 makes 19 refunds and ends at 1.
    for (int32_t i = L0; i > 1; --i) {
        RefundPart(weapon);
        // The count falls while delta doubles, so the pauses come at the start. With L0 at 20 and
        // a first delta of 2 they follow the refunds at i = 20, 19, 18 and 17; delta is then 32
        // and the rest runs without a pause.
        if (static_cast<float>(i) > delta) {
            steps.Sound(EquipLevelSteps::kClickSound);
            delta *= 2;
            NowNeedSPSet();
            co_await engine::Wait(kPause);
        }
    }
    // Shows the levels refunded since the last pause, which have not been drawn yet.
    NowNeedSPSet();
    pushFlag = true;
}
