// Automatic potion use on the real heroine of the first tower floor: the
// thresholds the room's hits set, the grade chosen, the queue and its cool time.
// The component's frame is run by hand, one frame of 1/60 s each.
#include "game/player/AutoRecoverHp.h"

#include <gtest/gtest.h>

#include "game/data/ItemManeger.h"
#include "game/flow/StageResultManeger.h"
#include "tests/game/player/HeroinePlay.h"

namespace heroinetest {
namespace {

// Maximum HP is 1000, so amounts convert easily to rates: a hit of 400 is 0.4 and 300 HP left is
// 0.3. A test feeds hits through AutoRecoverDamageSet to set the thresholds, then lowers playerHp
// and runs Update.
class AutoRecoverHpTest : public HeroinePlay {
protected:
    void SetUp() override {
        HeroinePlay::SetUp();
        if (HasFatalFailure()) return;
        recover = hub->autoRecoverControllScript.Get();
        items = hub->ItemManegerScript.Get();
        ASSERT_TRUE(recover && items);
        // An ID below 0 marks a grade that the item sheet lacks. Stock and Count use these IDs
        // directly, so the three must exist before any test runs.
        for (int g = 0; g < AutoRecoverHp::kGrades; ++g) ASSERT_GE(recover->recoverItemId[g], 0);
        recover->AutoRecoverInit();
        recover->AutoRecoverFlag = true;
        hub->recoverItemUse = true;
        hero->playerMaxHp = 1000;
        hero->playerHp = 1000;
        Stock(5, 5, 5);
    }
    // Sets the exact number held of each grade and does not add to it: Stock(1, 0, 0) after the
    // set-up's 5, 5, 5 leaves a single Lv1.
    void Stock(int lv1, int lv2, int lv3) {
        items->ItemCountRewrite(recover->recoverItemId[0], lv1);
        items->ItemCountRewrite(recover->recoverItemId[1], lv2);
        items->ItemCountRewrite(recover->recoverItemId[2], lv3);
    }
    int Count(int grade) { return items->GetItemCountFromItemID(recover->recoverItemId[grade]); }
    // Calls this component's Update directly and does not step the play, so the HP a test has set
    // is not changed by other components between frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) recover->Update();
    }
    // Grades of the queued potions, first to last.
    std::vector<int> Queue() const {
        // Turns item IDs back into grade indexes 0 to 2. An ID that matches no grade adds nothing,
        // so the result can be shorter than the real queue.
        std::vector<int> out;
        for (const RecoverQueItem& q : recover->recoverPotionQue)
            for (int g = 0; g < AutoRecoverHp::kGrades; ++g)
                if (q.itemID == recover->recoverItemId[g]) out.push_back(g);
        return out;
    }

    AutoRecoverHp* recover = nullptr;
    ItemManeger* items = nullptr;
};

TEST_F(AutoRecoverHpTest, TheRoomsHitsSetTheThresholds) {
    // The start rate is the largest hit's share of maximum HP plus 0.1, here 0.1 + 0.1. The upper
    // rate is the average share plus the largest share plus 0.2, here 0.1 + 0.1 + 0.2.
    recover->AutoRecoverDamageSet(100);
    EXPECT_FLOAT_EQ(recover->startRecoverRate, 0.2f);
    EXPECT_FLOAT_EQ(recover->maxRecoverRate, 0.4f);
    recover->AutoRecoverDamageSet(400);
    EXPECT_FLOAT_EQ(recover->startRecoverRate, 0.5f);
    // The mean of the two hits so far: (100 + 400) / 2.
    EXPECT_EQ(recover->damageAverage, 250);
    EXPECT_FLOAT_EQ(recover->maxRecoverRate, 0.85f) << "0.25 + 0.4 + 0.2";
    // 0.9 + 0.1 would give 1.0, so the limit of 0.75 applies.
    recover->AutoRecoverDamageSet(900);
    EXPECT_FLOAT_EQ(recover->startRecoverRate, 0.75f) << "capped";
}

TEST_F(AutoRecoverHpTest, TheGradeFollowsTheHitsAndTheStock) {
    struct Case {
        const char* why;
        int64_t hit;
        int64_t hp;
        std::array<int, 3> stock;
        int grade;  // -1: nothing queued
    };
    // A hit of 400 starts recovery below 0.5, so HP at 0.3 queues a potion and HP at 0.6 does not.
    // The hit of 200 gives a start rate of 0.3, which HP at 0.15 is under.
    const Case cases[] = {
        {"a hit of 40 % and HP at 30 %: Lv3", 400, 300, {5, 5, 5}, 2},
        {"no Lv3: Lv2", 400, 300, {5, 5, 0}, 1},
        {"only Lv1", 400, 300, {5, 0, 0}, 0},
        {"small hits only: Lv1 first even with Lv3 in stock", 200, 150, {5, 5, 5}, 0},
        {"above the start rate: nothing", 400, 600, {5, 5, 5}, -1},
        {"nothing in stock: nothing", 400, 300, {0, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        recover->AutoRecoverInit();
        // The start rate follows the largest hit, so one left over from an earlier row would spoil
        // the next: 0.4 kept during the row with a hit of 200 would give 0.5 instead of 0.3.
        recover->maxDamageHpRate = 0;
        recover->AutoRecoverDamageSet(c.hit);
        Stock(c.stock[0], c.stock[1], c.stock[2]);
        hero->playerHp = c.hp;
        recover->itemUseZCoolTime = 10;  // nothing is drunk in these frames
        Frames(1);
        const std::vector<int> queue = Queue();
        if (c.grade < 0) {
            EXPECT_TRUE(queue.empty()) << c.why;
        } else {
            // Has to be fatal, because front() on an empty vector is undefined.
            ASSERT_FALSE(queue.empty()) << c.why;
            EXPECT_EQ(queue.front(), c.grade) << c.why;
        }
    }
}

TEST_F(AutoRecoverHpTest, AQueueLongerThanTheStockDropsWhatIsGone) {
    recover->AutoRecoverDamageSet(400);  // start rate 0.5
    // One Lv1 is in stock, yet two get queued: queuing does not reserve a potion, and the stock
    // still reads 1 until the first is drunk.
    Stock(1, 0, 0);
    hero->playerHp = 100;
    recover->itemUseZCoolTime = 0.5f;
    Frames(2);
    EXPECT_EQ(Queue(), (std::vector<int>{0, 0})) << "0.25 + 0.1 is below 0.5, 0.5 + 0.1 is not";
    StageResultManeger* result = hub->gameObject()->GetComponent<StageResultManeger>();
    ASSERT_TRUE(result);
    const int used = result->useRecoverItemCount;
    // The cool time of 0.5 s is 30 frames, two of which have already run. The limit of 60 makes a
    // potion that is not drunk fail the test instead of looping forever.
    int frames = 0;
    while (Count(0) > 0 && frames < 60) Frames(1), ++frames;
    EXPECT_EQ(Count(0), 0) << "the cool time runs out: the first is drunk";
    EXPECT_EQ(recover->recoverPotionQue.size(), 1u);
    EXPECT_EQ(result->useRecoverItemCount, used + 1);
    frames = 0;
    while (!recover->recoverPotionQue.empty() && frames < 200) Frames(1), ++frames;
    // 1.5 s at 60 frames per second is 90 frames; the margin of 2 absorbs rounding in the summed
    // frame times.
    EXPECT_NEAR(frames, 90, 2) << "the next waits 1.5 s";
    EXPECT_TRUE(recover->recoverPotionQue.empty()) << "the second is dropped: the stock is empty";
    // The total is the recovery still promised by the queue, 0.5 with two Lv1. A dropped potion
    // must give its share back, or later frames would count on HP that never comes.
    EXPECT_NEAR(recover->recoverQueTotal, 0, 1e-6);
    EXPECT_EQ(result->useRecoverItemCount, used + 1);
}

TEST_F(AutoRecoverHpTest, AQueuedPotionIsDrunkInTheSameFrameOnceTheCoolTimeHasRunOut) {
    recover->AutoRecoverDamageSet(400);
    hero->playerHp = 100;
    // With no wait left, a single Update has to queue the Lv3 and drink it. The cool time is then
    // compared with its full value, so the frame that starts it must not also shorten it.
    recover->itemUseZCoolTime = 0;
    const int before = Count(2);
    Frames(1);
    EXPECT_EQ(Count(2), before - 1);
    EXPECT_FLOAT_EQ(recover->itemUseZCoolTime, AutoRecoverHp::kCoolTime);
}

TEST_F(AutoRecoverHpTest, APlayThatForbidsRecoveryItemsQueuesNothing) {
    hub->recoverItemUse = false;
    recover->AutoRecoverDamageSet(400);
    hero->playerHp = 100;
    Frames(5);
    EXPECT_TRUE(recover->recoverPotionQue.empty());
    EXPECT_EQ(Count(2), 5);
}

TEST_F(AutoRecoverHpTest, APotionMissingFromTheSheetIsNeverInStock) {
    // Changed after the set-up has stocked the grades, since Stock would otherwise write a count
    // under ID -1.
    recover->recoverItemId[2] = -1;
    recover->AutoRecoverDamageSet(400);
    hero->playerHp = 100;
    recover->itemUseZCoolTime = 10;
    Frames(1);
    EXPECT_EQ(Queue(), (std::vector<int>{1})) << "Lv3 counts as out of stock";
    for (const RecoverQueItem& q : recover->recoverPotionQue) EXPECT_GE(q.itemID, 0);
}

}  // namespace
}  // namespace heroinetest
