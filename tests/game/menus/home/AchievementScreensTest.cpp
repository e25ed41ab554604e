// The achievement screens of the real main scene: the records list read by
// index from the save manager's current award list, its trophy, counter and
// reward button, and the result box's pager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/menus/home/AchievementDataElement.h"
#include "game/menus/home/AchievementItemGetOkButton.h"
#include "game/menus/home/AchievementNumberImage.h"
#include "game/menus/home/AchievementSelectContent.h"
#include "game/menus/home/AchievementSelectScrollView.h"
#include "game/menus/home/AchievementSystemMessageBox.h"
#include "game/menus/home/AchievementTrophyPreview3DObjectUI.h"
#include "game/menus/home/PageScrollRect.h"
#include "game/ui/SystemMessageManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Fixture for the achievement screens in the booted main scene. Top() brings the game to its top
// menu and fetches the three shared objects, so a scene test calls it first; the pointers are null
// before that.
class AchievementScreensTest : public gametest::MainSceneTest {
protected:
    void Top() {
        Boot();
        ASSERT_TRUE(ReachTopMenu());
        ui = On<UIManeger>("UIManeger");
        save = On<SaveManeger>("SaveManeger");
        // The BlackBoard sits on the GameMaster object, so it is looked up under that name.
        board = On<BlackBoard>("GameMaster");
        ASSERT_TRUE(ui && save && board);
    }
    template <typename T>
    std::vector<T*> All() const {
        return engine->world().FindObjectsOfType<T>();
    }
    template <typename T>
    T* One() const {
        const auto all = All<T>();
        // Takes the last object found, or null if there is none. Where several may exist, callers
        // depend on the order FindObjectsOfType returns.
        return all.empty() ? nullptr : all.back();
    }
    static std::string TextOf(engine::Component* c, const char* name) {
        engine::Transform* t = c->transform()->Find(name);
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // The trophy shown by the stand: the name of its one child, or "".
    std::string Trophy() const {
        auto* stand = One<AchievementTrophyPreview3DObjectUI>();
        // No stand and an empty stand both give "", so a check for "" can be made before the
        // screen has built its stand.
        return stand && stand->oldTrophy ? stand->oldTrophy->name() : "";
    }

    UIManeger* ui = nullptr;
    SaveManeger* save = nullptr;
    BlackBoard* board = nullptr;
};

// Checks the pure mapping from scroll position to entry, which needs no scene. The expected values
// match position times count, rounded down and held between 0 and count - 1: 0.99 of 12 is 11.88,
// so 11, while 1.0 gives 12 and is held at 11. A count of zero gives 0. The product for 1e30 does
// not fit an int, so the limit has to apply before the conversion.
TEST(AchievementScrollIndexTest, PositionsNameTheirEntryAndNeverOneOutside) {
    struct Case {
        float x;
        int count;
        int index;
    };
    for (const Case c : {Case{0.0f, 12, 0}, Case{0.5f, 12, 6}, Case{0.99f, 12, 11}, Case{1.0f, 12, 11},
                         Case{1.4f, 12, 11}, Case{-0.3f, 12, 0}, Case{0.7f, 0, 0}, Case{1e30f, 3, 2}})
        EXPECT_EQ(AchievementSelectScrollView::IndexAt(c.x, c.count), c.index) << c.x << " of " << c.count;
}

TEST_F(AchievementScreensTest, RecordsListEveryAchievementWithRankLockAndReward) {
    Top();
    const int all = save->NowAwardListGet();
    // Entries 0, 1 and 2 stand for the three states below, so fewer than three awards would leave
    // one untested.
    ASSERT_GE(all, 3);
    // Entry 0 earned with its reward waiting, entry 1 earned and taken, the rest locked.
    save->AwardConditionFlagSet(save->NewAwardNameGet(0), true);
    save->AwardConditionFlagSet(save->NewAwardNameGet(1), true);
    save->AwardGetItemConditionSet(save->NewAwardNameGet(1));

    ui->ArchiveRecordsInit();
    EXPECT_EQ(ui->nowMenuNumber, 24);
    // Two frames are far less than the half second the list waits; the Run below takes the time
    // past it.
    Step(2);
    EXPECT_TRUE(All<AchievementDataElement>().empty()) << "the list waits half a second";
    EXPECT_EQ(Trophy(), "");
    Run(0.6);
    const auto elements = All<AchievementDataElement>();
    ASSERT_EQ(static_cast<int>(elements.size()), all);
    EXPECT_TRUE(board->trophyViewStartFlag);

    // The list's own scroll names the page shown: its very end is the last entry.
    auto* view = One<AchievementSelectScrollView>();
    ASSERT_TRUE(view && view->PGrect);
    // The scroll is moved as a player would move it, and the board picks up the index on the next
    // step. Position 1.0 must give the last entry and not one beyond it.
    view->PGrect->SetHorizontalNormalizedPosition(1.0f);
    Step();
    EXPECT_EQ(board->newAchievementIndex, all - 1);
    view->PGrect->SetHorizontalNormalizedPosition(0.0f);
    Step();
    EXPECT_EQ(board->newAchievementIndex, 0);

    for (AchievementDataElement* e : elements) {
        // The element's own index names its award. Its place in the search result is not used, as
        // that order need not be the list's.
        const int i = e->newAchievementIndex;
        ASSERT_GE(i, 0);
        ASSERT_LT(i, all);
        EXPECT_EQ(TextOf(e, "AchievementPointNum"), std::to_string(save->NewAwardPointGet(i)));
        // Entries 0 and 1 were earned above. A taken reward does not dim an entry, so both expect
        // full alpha and no lock label.
        const bool locked = i >= 2;
        EXPECT_FLOAT_EQ(e->gameObject()->GetComponent<engine::CanvasGroup>()->alpha,
                        locked ? AchievementDataElement::kLockedAlpha : 1.0f)
            << i;
        EXPECT_EQ(TextOf(e, "AchievementEngObj"), locked ? "Achievement lock" : "") << i;
    }

    // Rank by points: below 10 bronze, below 20 silver, else gold.
    for (int i = 0; i < all; ++i) {
        // Writes the index straight to the board without moving the scroll, so the stand and the
        // counter are tested as readers of the board. A step lets them catch up. The limits belong
        // to the higher rank: 10 points is silver and 20 is gold.
        board->newAchievementIndex = i;
        Step();
        const int points = save->NewAwardPointGet(i);
        const char* expected = points < 10   ? "AchievementBronze(Clone)"
                               : points < 20 ? "AchievementSilver(Clone)"
                                             : "AchievementGold(Clone)";
        EXPECT_EQ(Trophy(), expected) << i << " with " << points << " points";
        // The counter shows the index plus one, so entry 0 reads "1".
        EXPECT_EQ(TextOf(One<AchievementNumberImage>(), "nowNumber"), std::to_string(i + 1));
    }
    EXPECT_EQ(TextOf(One<AchievementNumberImage>(), "totalNumber"), std::to_string(all));
    const std::string last = Trophy();
    board->newAchievementIndex = all;  // past the end: the stand keeps what it shows
    Step();
    EXPECT_EQ(Trophy(), last);

    // The reward button: usable only for an earned entry whose reward is still there.
    auto* button = One<AchievementItemGetOkButton>();
    ASSERT_TRUE(button);
    auto* group = button->gameObject()->GetComponent<engine::CanvasGroup>();
    const auto shown = [&](int index) {
        board->newAchievementIndex = index;
        // The button fades, so it gets 0.3 seconds to settle before its alpha is read. Usable
        // means both clickable and fully visible.
        Run(0.3);
        return group->interactable && group->alpha > 0.99f;
    };
    EXPECT_FALSE(shown(1)) << "reward taken";
    EXPECT_FALSE(shown(2)) << "locked";
    // Entry 0 is asked last on purpose: the board still points at it when the button is pushed
    // below, and the push takes the reward of the shown entry.
    EXPECT_TRUE(shown(0));
    ui->AchievementItemGetOkButtonPush();
    EXPECT_TRUE(save->AwardGetItemConditionCheck(save->NewAwardNameGet(0)));
    Run(0.3);
    // The index has not changed since the push, so the button must react to the reward being taken
    // and not just to a new page.
    EXPECT_FALSE(group->interactable) << "the push makes the button look again";
    EXPECT_LT(group->alpha, 0.01f);
}

TEST_F(AchievementScreensTest, AnEmptyNewAchievementListShowsNothingAndCountsOneOfNone) {
    Top();
    // Makes sure of the premise: a fresh start has no new awards, so the menu opened here has an
    // empty list.
    EXPECT_EQ(save->NewAwardCheck(), 0);
    ui->MenuPartsRead("AchievementMenu");
    ui->MenuPartsInit();
    // Well beyond the half second the list waits, so the empty result is not just a list still to
    // come.
    Run(1.2);
    EXPECT_TRUE(All<AchievementDataElement>().empty());
    EXPECT_EQ(Trophy(), "");
    auto* counter = One<AchievementNumberImage>();
    ASSERT_TRUE(counter);
    // The index stays at 0 with no entries, and the counter adds one to it whatever the total is.
    // The reward button must not act on that index, since it names no award.
    EXPECT_EQ(TextOf(counter, "nowNumber"), "1");
    EXPECT_EQ(TextOf(counter, "totalNumber"), "0");
    auto* button = One<AchievementItemGetOkButton>();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->gameObject()->GetComponent<engine::CanvasGroup>()->interactable);
}

TEST_F(AchievementScreensTest, ResultPagerPagesThroughTheMessagesAndRefusesPastTheEnds) {
    Top();
    auto* queue = On<SystemMessageManeger>("UIManeger");
    ASSERT_TRUE(queue);
    const auto open = [&](const std::vector<std::string>& lines) {
        // The queue is initialised before it is filled, so the second opening counts its own
        // single line and not the three from before. The box is opened after the lines are in,
        // then given time to show the first one.
        queue->SystemMessageManegerInit();
        for (const std::string& l : lines) queue->SystemMessageSet(l);
        ui->ResultAchieveMessageSet();
        Run(0.4);
        return One<AchievementSystemMessageBox>();
    };
    // The pager hides a button by scaling it to 0. A missing button gives -1, so it cannot pass
    // for a hidden one.
    const auto scale = [](engine::GameObject* o) { return o ? o->transform()->LocalScale().x : -1.0f; };
    const auto page = [](AchievementSystemMessageBox* b) { return b->messageBox ? b->messageBox->text() : "<none>"; };

    AchievementSystemMessageBox* box = open({"a", "b", "c"});
    ASSERT_TRUE(box);
    // The maximum is the number of messages, while the current index runs from 0 to 2.
    EXPECT_EQ(box->maxMessIndex, 3);
    EXPECT_EQ(page(box), "a");
    EXPECT_EQ(scale(box->NextButtonObj.Get()), 1.0f);
    // Page 0 has nothing before it, so the back button is hidden; the last page mirrors this with
    // the next button.
    EXPECT_EQ(scale(box->PreviusButtonObj.Get()), 0.0f);
    box->MessageNextButton();
    box->MessageNextButton();
    EXPECT_EQ(page(box), "c");
    // The pager writes its index to the board as well, which is how the counter and the trophy
    // stand can follow it.
    EXPECT_EQ(board->newAchievementIndex, 2);
    EXPECT_EQ(scale(box->NextButtonObj.Get()), 0.0f);
    EXPECT_EQ(scale(box->PreviusButtonObj.Get()), 1.0f);
    // Called directly although the button is hidden, so the limit has to be held by the method
    // itself.
    box->MessageNextButton();
    EXPECT_EQ(box->nowMessIndex, 2) << "nothing past the last";
    EXPECT_EQ(page(box), "c");
    box->MessagePreviusButton();
    EXPECT_EQ(page(box), "b");
    EXPECT_EQ(board->newAchievementIndex, 1);

    ui->MenuButtonAllScaleOut("dummy");
    // The first menu gets time to scale out before the second opens, and the box is then looked up
    // again instead of reusing the old pointer.
    Run(0.7);
    box = open({"only"});
    ASSERT_TRUE(box);
    EXPECT_EQ(page(box), "only");
    EXPECT_EQ(scale(box->NextButtonObj.Get()), 0.0f);
    EXPECT_EQ(scale(box->PreviusButtonObj.Get()), 0.0f);
    // With one message both calls meet a limit at once, and index and text must stay put.
    box->MessageNextButton();
    box->MessagePreviusButton();
    EXPECT_EQ(box->nowMessIndex, 0);
    EXPECT_EQ(page(box), "only");
    EXPECT_EQ(TextOf(One<AchievementNumberImage>(), "totalNumber"), "1");
}

TEST_F(AchievementScreensTest, ResultBoxShowsTheTrophyOfTheShownAchievementAndFollowsThePager) {
    Top();
    auto* queue = On<SystemMessageManeger>("UIManeger");
    auto* words = On<TranslattionManeger>("TranslattionManeger");
    ASSERT_TRUE(queue && words);
    // Three result achievements of this play (bronze, gold, silver by their points),
    // queued after a stage the clear opened, with a reward notice between them.
    save->checkAchiveData.clear();
    queue->SystemMessageManegerInit();
    queue->SystemMessageSet("ダンジョン更新情報!");
    // The queue becomes stage notice, 5 points, 25 points, reward notice, 15 points. Page and
    // award numbers therefore drift apart: the 15-point award is third in checkAchiveData but on
    // the fifth page, so counting pages would pick the wrong trophy.
    for (const int points : {5, 25, 15}) {
        SaveManeger::AwardData a;
        a.awardPoint = points;
        a.awardKey = "result " + std::to_string(points);
        a.awardDescription = "points " + std::to_string(points);
        save->checkAchiveData.push_back(a);
        // The queue is given text alone, so the translated description is what ties a page to its
        // award. It has to go through the same translation the game uses.
        queue->SystemMessageSet(words->TranslationMessageToLocal(a.awardDescription));
        if (points == 25) queue->SystemMessageSet("reward waits");
    }
    ui->ResultAchieveMessageSet();
    Step(2);
    auto* stand = One<AchievementTrophyPreview3DObjectUI>();
    ASSERT_TRUE(stand);
    EXPECT_FALSE(stand->startF) << "the stand waits until the first message is shown";
    Run(0.4);
    auto* box = One<AchievementSystemMessageBox>();
    ASSERT_TRUE(box);
    // Confirms that the stand found is the one inside the result box, as the checks below read
    // whichever stand One() returns.
    EXPECT_TRUE(stand->transform()->IsChildOf(box->transform()));
    EXPECT_TRUE(stand->startF);
    EXPECT_EQ(Trophy(), "") << "the opened stage's page has no trophy";
    auto* counter = One<AchievementNumberImage>();
    ASSERT_TRUE(counter && counter->transform()->IsChildOf(box->transform()));
    // Three awards and two notices: the counter covers the messages, not just the achievements.
    EXPECT_EQ(TextOf(counter, "totalNumber"), "5");

    struct Page {
        bool next;
        const char* trophy;
        const char* number;
    };
    // Four steps forward reach page 5, and the fifth is refused, so its row repeats the silver
    // trophy and number. Four steps back then end on page 1. Going through the notice pages both
    // ways shows that a trophy is taken away there and brought back afterwards.
    for (const Page p :
         {Page{true, "AchievementBronze(Clone)", "2"}, Page{true, "AchievementGold(Clone)", "3"}, Page{true, "", "4"},
          Page{true, "AchievementSilver(Clone)", "5"}, Page{true, "AchievementSilver(Clone)", "5"},
          Page{false, "", "4"}, Page{false, "AchievementGold(Clone)", "3"},
          Page{false, "AchievementBronze(Clone)", "2"}, Page{false, "", "1"}}) {
        if (p.next) box->MessageNextButton();
        else box->MessagePreviusButton();
        Step();
        EXPECT_EQ(Trophy(), p.trophy) << "page " << box->nowMessIndex;
        EXPECT_EQ(TextOf(counter, "nowNumber"), p.number);
        // Checked after a single step, so an old trophy must be gone by the time its successor
        // stands there.
        EXPECT_LE(stand->transform()->ChildCount(), 1u) << "one trophy at a time";
    }
}

}  // namespace
