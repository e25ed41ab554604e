// The advert-paid bonuses on the real main scene, with the advert service
// scripted: a request whose advert is not ready, fails or is skipped opens its
// error menu and grants nothing; a finished one grants exactly its bonus.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/services/ScriptedAdverts.h"
#include "engine/services/Services.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/ArenaBattleTimeCounterBoard.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/player/controller.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

using engine::ShowResult;

// Runs on the booted main scene, standing at the top menu when a test begins. The tests script the
// advert service's answer, send a request through the UI and step frames until the answer has
// arrived.
class UIManegerAdvertsTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        // A fatal failure inside a called function leaves only that function. The wrapper makes
        // this one stop too, before it looks up objects that a failed boot never made.
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(Boot());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        save = On<SaveManeger>("SaveManeger");
        ASSERT_TRUE(hub && ui && save);
        board = hub->gameObject()->GetComponent<BlackBoard>();
        ASSERT_TRUE(board);
        ASSERT_TRUE(ReachTopMenu());
        // The cast gives null when the service is not the scripted one, and the assert below then
        // stops the test before it is used.
        adverts = dynamic_cast<engine::ScriptedAdverts*>(&engine::Services::Get().adverts());
        ASSERT_TRUE(adverts) << "headless runs script their adverts";
    }
    void TearDown() override {
        // The flag is static and outlives the scene, so it is lowered here to keep a pending offer
        // out of the next test.
        UIManeger::boostChanceDispFlag = false;
        MainSceneTest::TearDown();
    }

    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    SaveManeger* save = nullptr;
    BlackBoard* board = nullptr;
    engine::ScriptedAdverts* adverts = nullptr;
};

// One way to ask for an advert: a label for failure traces, the call itself, and the menu script
// expected when the advert does not finish.
struct Request {
    const char* name;
    std::function<void(UIManeger&)> request;
    const char* errorScript;
};

// The two treasure box requests share one error menu, and so do the two boosts.
const Request kRequests[] = {
    {"heal point gift", [](UIManeger& u) { u.ShowRewardedAdSpecialBonus(); }, "Pet01HealingPointMenu000_netERR"},
    {"continue", [](UIManeger& u) { u.AdsViewFameContinue(); }, "NetErrorGameOverContinue"},
    {"double-up", [](UIManeger& u) { u.AdsTreasureBoxDoubleUp(); }, "NetErrorRewardTreasureBoxDoubleUp"},
    {"show-item", [](UIManeger& u) { u.AdsTreasureBoxShowItem(); }, "NetErrorRewardTreasureBoxDoubleUp"},
    {"SP boost", [](UIManeger& u) { u.AdsBoostChanceItemDropDouble(); }, "NetErrorBoostChance"},
    {"rank boost", [](UIManeger& u) { u.AdsBoostChanceBattleRandUp(); }, "NetErrorBoostChance"},
};

TEST_F(UIManegerAdvertsTest, AnAdvertNotFinishedOpensItsErrorMenuAndGrantsNothing) {
    for (const Request& r : kRequests) {
        SCOPED_TRACE(r.name);
        // Every round starts from values that a wrong grant would change: 3 picks would double to
        // 6, the boost counts would leave 0, and the share of 0.25 would become 1.
        board->rewardTreasureBoxMaxCount = 3;
        board->rewardTreasureBoxDoubleUpFlag = board->rewardTreasureBoxShowItemFlag = false;
        board->BoostChanceSPgetDouble = board->BoostChanceBattleRandUp = 0;
        UIManeger::boostChanceDispFlag = true;
        hub->recoverHP = 0.25;

        // Not ready: the error menu at once, and no advert is shown.
        const int shown = adverts->ShowCount(UIManeger::kAdvertPlacement);
        adverts->SetReady(UIManeger::kAdvertPlacement, false);
        r.request(*ui);
        EXPECT_EQ(ui->MenuScriptName(), r.errorScript);
        Step(2);
        // The show count runs on through the whole table, so it is compared with the number taken
        // at the start of this round.
        EXPECT_EQ(adverts->ShowCount(UIManeger::kAdvertPlacement), shown);

        // Failed, then skipped: shown, and the error menu once the advert closes.
        adverts->SetReady(UIManeger::kAdvertPlacement, true);
        for (ShowResult result : {ShowResult::Failed, ShowResult::Skipped}) {
            // The plain menu is read again before each result. Otherwise the error menu left by
            // the round before would satisfy the check without the new result having done
            // anything.
            ui->MenuPartsRead("MainTitleMenu");
            adverts->SetResult(UIManeger::kAdvertPlacement, result);
            r.request(*ui);
            EXPECT_EQ(ui->MenuScriptName(), "MainTitleMenu") << "the request returns before the result";
            // The result is delivered while frames are stepped, not inside the request.
            Step(2);
            EXPECT_EQ(ui->MenuScriptName(), r.errorScript);
        }
        // One show each for the failed and the skipped advert; the request that was not ready
        // added none.
        EXPECT_EQ(adverts->ShowCount(UIManeger::kAdvertPlacement), shown + 2);

        EXPECT_EQ(board->rewardTreasureBoxMaxCount, 3);
        EXPECT_FALSE(board->rewardTreasureBoxDoubleUpFlag);
        EXPECT_FALSE(board->rewardTreasureBoxShowItemFlag);
        EXPECT_EQ(board->BoostChanceSPgetDouble, 0);
        EXPECT_EQ(board->BoostChanceBattleRandUp, 0);
        EXPECT_TRUE(UIManeger::boostChanceDispFlag) << "the offer stays pending";
        EXPECT_DOUBLE_EQ(hub->recoverHP, 0.25);
    }
}

TEST_F(UIManegerAdvertsTest, AFinishedAdvertGrantsItsBonus) {
    // The scripted result stays in place, so setting it once serves all the requests of this test.
    adverts->SetResult(UIManeger::kAdvertPlacement, ShowResult::Finished);
    // Takes a plain function pointer, which lambdas without captures convert to, and steps two
    // frames so that the bonus has been granted when it returns.
    auto finish = [&](void (*request)(UIManeger&)) {
        request(*ui);
        Step(2);
    };

    // The heal point's gift.
    finish([](UIManeger& u) { u.ShowRewardedAdSpecialBonus(); });
    EXPECT_EQ(ui->MenuScriptName(), "Pet01HealingPointMenu004");

    // The double-up: twice the picks, at most eight, and the box screen again.
    for (auto [before, after] : {std::pair{5, 8}, std::pair{2, 4}, std::pair{4, 8}, std::pair{8, 8}}) {
        // The new count is the smaller of twice the old one and 8: 2 gives 4, 4 gives 8, 5 would
        // give 10 and is held at 8, and 8 stays.
        board->rewardTreasureBoxMaxCount = before;
        // Lowered in each round, as the flag left by the round before would hide a grant that did
        // not raise it.
        board->rewardTreasureBoxDoubleUpFlag = false;
        finish([](UIManeger& u) { u.AdsTreasureBoxDoubleUp(); });
        EXPECT_EQ(board->rewardTreasureBoxMaxCount, after) << "from " << before;
        EXPECT_TRUE(board->rewardTreasureBoxDoubleUpFlag);
        EXPECT_EQ(ui->MenuScriptName(), "RewardTreasureBoxItemGetMessage");
    }
    // Back to a count below the limit, where an unwanted doubling would show as 6.
    board->rewardTreasureBoxMaxCount = 3;
    finish([](UIManeger& u) { u.AdsTreasureBoxShowItem(); });
    EXPECT_TRUE(board->rewardTreasureBoxShowItemFlag);
    EXPECT_EQ(board->rewardTreasureBoxMaxCount, 3);
    EXPECT_EQ(ui->MenuScriptName(), "RewardTreasureBoxItemGetMessage");

    // The boosts: three plays from now, not added to a count still running; the
    // offer ends and the counters reach the store at once.
    board->BoostChanceSPgetDouble = 1;
    board->BoostChanceBattleRandUp = 0;
    UIManeger::boostChanceDispFlag = true;
    finish([](UIManeger& u) { u.AdsBoostChanceItemDropDouble(); });
    // The running count of 1 becomes 3; adding would have made it 4.
    EXPECT_EQ(board->BoostChanceSPgetDouble, 3);
    EXPECT_EQ(board->BoostChanceItemDropDouble, 0) << "the first boost advert is the SP-gain boost";
    EXPECT_EQ(board->BoostChanceBattleRandUp, 0);
    EXPECT_FALSE(UIManeger::boostChanceDispFlag);
    // The fallback values, -1 here and true below, differ from the expected ones, so a key that
    // was never written fails the check.
    EXPECT_EQ(save->Store().Load<int>("BoostChanceSPgetDouble", -1), 3);
    EXPECT_FALSE(save->Store().Load<bool>("BoostChanceDispFlag", true));

    // The first boost ended the offer, so it is raised again to see the second one end it too.
    UIManeger::boostChanceDispFlag = true;
    finish([](UIManeger& u) { u.AdsBoostChanceBattleRandUp(); });
    EXPECT_EQ(board->BoostChanceBattleRandUp, 3);
    // The second boost leaves the first one's plays as they were.
    EXPECT_EQ(board->BoostChanceSPgetDouble, 3);
    EXPECT_FALSE(UIManeger::boostChanceDispFlag);
    EXPECT_EQ(save->Store().Load<int>("BoostChanceBattleRandUp", -1), 3);

    // A result the service never gives does nothing at all.
    ui->MenuPartsRead("MainTitleMenu");
    // The handler is called directly with a number outside the advert results, and the menu read
    // just before must still be the one shown.
    ui->HandleShowResultTreasureBox(7);
    EXPECT_EQ(ui->MenuScriptName(), "MainTitleMenu");
}

// Both continues are called directly, with no advert played. The plain button leaves the share at
// 0.25, while the rewarded one sets it to 1.
TEST_F(UIManegerAdvertsTest, TheAdvertContinueRevivesWholeThePlainOneKeepsTheShare) {
    hub->recoverHP = 0.25;
    ui->GameContinueButtonpush();
    EXPECT_DOUBLE_EQ(hub->recoverHP, 0.25);
    ui->RewardContinue();
    EXPECT_DOUBLE_EQ(hub->recoverHP, 1.0);
}

// An arena lost to its clock: a failed advert leaves her down behind the error
// menu; a finished one stands her up whole with the arena's limit given again.
TEST_F(UIManegerAdvertsTest, AnArenaLostToItsClockContinuesAfterAFinishedAdvert) {
    int arena = -1;
    for (size_t i = 0; i < ui->arenaStageNameBuffer.size(); ++i) {
        std::string& row = ui->arenaStageNameBuffer[i];
        // The commas at both ends tie the match to the whole name and limit fields. The limit is
        // cut from 180 to 3, so the clock runs out within the frames the test allows.
        const std::string from = ",ArenaGoblinDen,180,";
        const size_t at = row.find(from);
        if (at == std::string::npos) continue;
        row.replace(at, from.size(), ",ArenaGoblinDen,3,");
        arena = static_cast<int>(i);
    }
    ASSERT_GE(arena, 0) << "the goblin arena is not open in a new game";
    // The stage number goes in first, since the two calls below take no argument that names the
    // arena.
    hub->nowArenaStageNumber = arena;
    hub->ArenaModeConditionInit();
    ui->ArenaModeGameStartPush();
    // Steps until the condition holds or the frame limit is reached. The last evaluation also
    // counts a condition that came true on the final frame.
    auto until = [&](auto done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Step();
        return done();
    };
    ASSERT_TRUE(until([&] { return SawStarting("play started ArenaStage"); }, 60 * 5));
    engine::Ref<controller> she = hub->playerObjectNowScript.Get();
    ASSERT_TRUE(she);
    // If no battle begins by itself within 600 frames, she is put into the room with the lowest
    // number, which must start one.
    if (!until([&] { return hub->battleFlag; }, 60 * 10)) {
        AreaBlockBaseMain* first = nullptr;
        for (const auto& ref : On<StageMakeManeger>("StageMakeManeger")->areaObject)
            if (engine::GameObject* o = ref.Get())
                if (auto* room = o->GetComponent<AreaBlockBaseMain>(); !first || room->roomNumber < first->roomNumber)
                    first = room;
        ASSERT_TRUE(first);
        const engine::Vector3 c = first->transform()->Position();
        // Set half a unit above the room's position.
        hub->playerObjectNow->transform()->SetPosition({c.x, c.y + 0.5f, c.z});
        ASSERT_TRUE(until([&] { return hub->battleFlag; }, 60 * 10));
    }
    // Blows must not bring her down first, so that the clock is what ends the arena.
    she->playerInvincibleTime = 1e6f;
    ASSERT_TRUE(until([&] { return ui->MenuScriptName() == "GameOverMenuTimeOver"; }, 60 * 10));
    ASSERT_FALSE(she->isLife);
    ASSERT_TRUE(ui->FindShownPart("GameOverAdvertContinueButton")) << "the time-over menu offers the advert";

    adverts->SetResult(UIManeger::kAdvertPlacement, ShowResult::Failed);
    // The failed advert comes first, while she is down: she must stay down with no continue
    // logged, so the same request can be made again.
    ui->AdsViewFameContinue();
    Step(3);
    EXPECT_EQ(ui->MenuScriptName(), "NetErrorGameOverContinue");
    EXPECT_FALSE(she->isLife);
    EXPECT_EQ(Seen("play continued"), 0u);

    hub->recoverHP = 0.25;  // a continue item's share from before
    adverts->SetResult(UIManeger::kAdvertPlacement, ShowResult::Finished);
    ui->AdsViewFameContinue();
    Step(3);
    ASSERT_TRUE(she);
    EXPECT_TRUE(she->isLife);
    // Full health shows that the finished advert set aside the share of 0.25.
    EXPECT_EQ(she->playerHp, she->playerMaxHp);
    EXPECT_EQ(Seen("play continued"), 1u);
    // Logged once; without a new limit she would stand up in an arena whose time is already spent.
    EXPECT_EQ(Seen("arena time limit restarted"), 1u);
}

}  // namespace
