// The world selection on the real main scene: its pages, paging and arrows, the
// information box, fixing a world (saved at once, also across a relaunch), and
// a world's level raised with a world rune and set back again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/menus/home/BattleWorldLevelUpPrintBoard.h"
#include "game/menus/home/BattleWorldSelectInArrowButton.h"
#include "game/menus/home/BattleWorldSelectInformationBox.h"
#include "game/menus/home/BattleWorldSelectNumberElement.h"
#include "game/menus/home/BattleWorldSelectScrollView.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Plays through the world selection as a player would: open the screen, page to a world, read its
// box, then fix, raise or reset it. Start boots the scene and fetches the managers, and OpenOn
// brings the view to a world and returns its box. The menus pass their state through shared
// fields: the page view writes selectWorldValue on the hub, the buttons act on it, and the level
// question keeps its world in the blackboard's selectWorldNo. Screens change over several frames,
// so each step runs some time before anything is read.
class WorldSelectionTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    // Kept apart from SetUp so that a test can call it again as a relaunch. Every manager pointer
    // is fetched anew, since the old ones belong to the run before.
    void Start() {
        ASSERT_NO_FATAL_FAILURE(Boot());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        save = On<SaveManeger>("SaveManeger");
        levels = On<LevelManeger>("LevelManeger");
        items = On<ItemManeger>("ItemManeger");
        ASSERT_TRUE(hub && ui && save && levels && items);
        board = hub->gameObject()->GetComponent<BlackBoard>();
        ASSERT_TRUE(ReachTopMenu());
        // The tests work on world 1, the second one, so there must be at least two.
        ASSERT_GE(save->selectWorldMaxCnt, 2);
        rune = items->GetItemIDfromitemName(UIManeger::kWorldRuneItem);
        // A negative number would mean that the item list does not know the rune.
        ASSERT_GE(rune, 0);
    }
    // The world selection open on world `w`, with its information box filled.
    BattleWorldSelectInformationBox* OpenOn(int w) {
        ui->BattleWorldSlectMenuInit();
        Step(2);
        // The page view opens on the play world; the player pages on to `w`.
        EXPECT_EQ(hub->selectWorldValue, hub->playWorldNumber);
        engine::GameObject* view = ui->FindShownPart("BattleWorldSelectScrollView");
        engine::Transform* content = view ? view->transform()->Find("Viewport/Content") : nullptr;
        if (!content) return nullptr;
        // Pages are 500 units wide and lie to the right, so the content moves left: world 1 is at
        // -500. The position is set directly, and the view has to derive the selected world from
        // it.
        engine::RectTransform::Of(content)->SetAnchoredPosition({-500.0f * static_cast<float>(w), 0});
        Run(1.5);
        EXPECT_EQ(hub->selectWorldValue, w);
        engine::GameObject* part = ui->FindShownPart("BattleWorldSelectInformationBox");
        return part ? part->GetComponent<BattleWorldSelectInformationBox>() : nullptr;
    }
    // A button can be hidden by being inactive or by its scale, so both are looked at; a missing
    // button counts as hidden.
    static bool Shown(engine::GameObject* button) {
        return button && button->activeSelf() && button->transform()->LocalScale().x == 1;
    }
    std::vector<std::string> BoxLines(BattleWorldSelectInformationBox* box) {
        std::vector<std::string> lines;
        for (engine::Transform* child : box->contentsObj->transform()->Children()) {
            // Lines removed by a refresh remain children until their destruction is carried out;
            // counting them would mix old lines with new.
            if (child->gameObject()->IsDestroyRequested()) continue;
            engine::Transform* t = child->Find("Text");
            if (auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr) lines.push_back(text->text());
        }
        return lines;
    }

    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    SaveManeger* save = nullptr;
    LevelManeger* levels = nullptr;
    ItemManeger* items = nullptr;
    BlackBoard* board = nullptr;
    int rune = -1;
};

TEST_F(WorldSelectionTest, ThePageUnderTheViewIsTheSelectedWorld) {
    struct Case {
        float x;
        int count;
        int world;
    };
    // The position runs from 0 to 1 over the whole row. With two worlds the change comes at 0.5
    // (0.49 is still world 0), positions outside are held to the first or last world, and a count
    // of 0 gives 0 and no negative index.
    for (const Case& c : {Case{0, 2, 0}, Case{0.49f, 2, 0}, Case{0.5f, 2, 1}, Case{1.0f, 2, 1}, Case{1.0f, 5, 4},
                          Case{-0.3f, 2, 0}, Case{1.4f, 3, 2}, Case{0.5f, 0, 0}})
        EXPECT_EQ(BattleWorldSelectScrollView::WorldAt(c.x, c.count), c.world) << c.x << " of " << c.count;
}

TEST_F(WorldSelectionTest, TheScreenShowsEveryWorldAndFixesOnlyAnOpenOne) {
    BattleWorldSelectInformationBox* box = OpenOn(1);
    ASSERT_TRUE(box);
    EXPECT_EQ(ui->nowMenuNumber, 9);
    EXPECT_EQ(ui->MenuScriptName(), "WorldSelect");
    engine::GameObject* view = ui->FindShownPart("BattleWorldSelectScrollView");
    ASSERT_TRUE(view);
    const auto pages = view->GetComponentsInChildren<BattleWorldSelectNumberElement>();
    ASSERT_EQ(static_cast<int>(pages.size()), save->selectWorldMaxCnt);
    EXPECT_EQ(pages[1]->worldNumber, 1);
    // Searched for within the text, so only the number is fixed and not the words around it.
    EXPECT_NE(pages[1]->worldLevel.find(std::to_string(save->WorldConditionLevelDataGet(1))), std::string::npos);

    // A new game's second world is sealed: the box says so, lists its towers, offers no button.
    ASSERT_EQ(save->WorldConditionDataGet(1), 0);
    const std::vector<std::string> lines = BoxLines(box);
    const std::vector<std::string> towers = save->WorldToRowerDataGet(1);
    // The last entry of the tower list gets no line: a list of four gives 3 + 3 = 6 lines.
    EXPECT_EQ(lines.size(), 3 + (towers.size() - 1)) << "two headings, the state, one line per tower";
    EXPECT_FALSE(Shown(box->worldLevelUpButton.Get()));
    EXPECT_FALSE(Shown(box->worldLevelResetButton.Get()));
    ui->WorldNumberFixButton();
    EXPECT_EQ(hub->playWorldNumber, 0) << "a sealed world is refused";

    // Arrows: of two pushes 0.4 s apart only the first counts; 0.6 s apart both do.
    engine::GameObject* right = ui->FindShownPart("BattleWorldSelectRightArrow");
    auto* arrow = right ? right->GetComponent<BattleWorldSelectInArrowButton>() : nullptr;
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->scrollObj.Get(), view);
    const float before = hub->selectWorldValue;
    arrow->RightScrollButtonPush();
    // The time of the last accepted push. An unchanged value shows that a push was ignored.
    const float first = arrow->startTime;
    Run(0.4);
    arrow->RightScrollButtonPush();
    EXPECT_EQ(arrow->startTime, first);
    Run(0.2);
    // 0.6 s after the first push but only 0.2 s after the second. It counts because the ignored
    // push did not restart the wait.
    arrow->RightScrollButtonPush();
    EXPECT_GT(arrow->startTime, first);
    // The view stands on the last world: the left arrow turns it back a page.
    engine::GameObject* left = ui->FindShownPart("BattleWorldSelectLeftArrow");
    auto* back = left ? left->GetComponent<BattleWorldSelectInArrowButton>() : nullptr;
    ASSERT_TRUE(back);
    back->LeftScrollButtonPush();
    Run(1.0);
    EXPECT_LT(hub->selectWorldValue, before) << "the arrows turn the page view";

    // Opened, it becomes the play world, in the store at once and after a relaunch.
    save->allWorldConditionData[1] = 1;
    // Set by hand, because the left arrow has just turned the view away from world 1.
    hub->selectWorldValue = 1;
    ui->WorldNumberFixButton();
    EXPECT_EQ(hub->playWorldNumber, 1);
    // Read straight from the store with no full save in between; the default of -1 tells a missing
    // entry from world 0.
    EXPECT_EQ(save->Store().Load<int>("PlayWorldNumber", -1), 1);
    ASSERT_GE(ui->AllTowerCount, 1);
    EXPECT_NE(towers[0].find(ui->stageAreaNameBuffer[0]), std::string::npos) << "the open towers are the world's";
    // A relaunch on the same save. The box, view and arrow pointers above belong to the old run
    // and are not used after this.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(hub->playWorldNumber, 1);
}

TEST_F(WorldSelectionTest, AWorldRuneRaisesTheWorldToThePlayerAndAResetBringsItBack) {
    save->allWorldConditionData[1] = 1;
    const int first = save->WorldInitLevelGet(1);
    ASSERT_EQ(save->WorldConditionLevelDataGet(1), first);
    // Player and world are level, which is the highest player level that is still refused.
    levels->playerBaseLavel = first;
    items->ItemCountRewrite(rune, 1);
    const int regenerations = items->GetWorldIncarnationCount(1);

    BattleWorldSelectInformationBox* box = OpenOn(1);
    ASSERT_TRUE(box);
    // Holding a rune is enough for the button to show, even with the player too low; the level is
    // checked when it is pushed.
    EXPECT_TRUE(Shown(box->worldLevelUpButton.Get()));
    EXPECT_FALSE(Shown(box->worldLevelResetButton.Get())) << "a world at its first level has nothing to reset";

    // The player is no higher than the world: refused with the short message.
    ui->BattleWorldLevelUpYesNo();
    EXPECT_TRUE(ui->SPshotegeMessageFlag);
    Run(0.5);
    EXPECT_EQ(ui->MenuScriptName(), "WorldSelect");

    // 15 levels above the world. The rune lifts the world to the player's level in one go, so the
    // board must announce first + 15 and not first + 1.
    levels->playerBaseLavel = first + 15;
    ui->BattleWorldLevelUpYesNo();
    Run(0.5);
    // The question remembers its world here, and the answer below acts on this value.
    EXPECT_EQ(board->selectWorldNo, 1);
    ASSERT_EQ(ui->MenuScriptName(), "BattleWorldLevelUpYesNo");
    engine::GameObject* confirm = ui->FindShownPart("BattleWorldLevelUpBoard");
    auto* printed = confirm ? confirm->GetComponent<BattleWorldLevelUpPrintBoard>() : nullptr;
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->originalLevel->text(), std::to_string(first));
    EXPECT_EQ(printed->uplLevel->text(), std::to_string(first + 15));

    // One answer does it all: the level rises, the rune is spent, the count goes up by one, and
    // the world becomes the play world and is stored at once.
    ui->WorldRuneUseWorldLevelUp();
    EXPECT_EQ(save->WorldConditionLevelDataGet(1), first + 15);
    EXPECT_EQ(items->GetItemCountFromItemID(rune), 0);
    EXPECT_EQ(items->GetWorldIncarnationCount(1), regenerations + 1);
    EXPECT_EQ(hub->playWorldNumber, 1);
    EXPECT_EQ(save->Store().Load<int>("PlayWorldNumber", -1), 1);
    Run(1.2);
    EXPECT_EQ(hub->selectWorldValue, 1) << "the view opens again on the new play world";
    ASSERT_EQ(ui->MenuScriptName(), "WorldSelect");
    EXPECT_EQ(ui->nowMenuNumber, 9);
    // Fetched again, because the selection screen was opened anew and the earlier box belonged to
    // the one before.
    box = ui->FindShownPart("BattleWorldSelectInformationBox")->GetComponent<BattleWorldSelectInformationBox>();
    EXPECT_FALSE(Shown(box->worldLevelUpButton.Get())) << "no rune left";
    EXPECT_TRUE(Shown(box->worldLevelResetButton.Get()));

    ui->BattleWorldLevelReset();
    Run(0.5);
    ASSERT_EQ(ui->MenuScriptName(), "BattleWorldLevelResetYesNo");
    // The reset question uses the same kind of board as the raise, and its target level is now the
    // world's first level.
    printed = ui->FindShownPart("BattleWorldLevelResetBoard")->GetComponent<BattleWorldLevelUpPrintBoard>();
    EXPECT_EQ(printed->uplLevel->text(), std::to_string(first));
    ui->WorldLevelReset();
    EXPECT_EQ(save->WorldConditionLevelDataGet(1), first);
    EXPECT_EQ(items->GetWorldIncarnationCount(1), regenerations + 1) << "a reset uses no rune";
    Run(1.2);
    EXPECT_EQ(ui->MenuScriptName(), "WorldSelect");

    // A rune gone while the question was open: the world is not raised.
    levels->playerBaseLavel = first + 15;
    // Stands for a question still open on world 1. The rune was spent above and the player is
    // again 15 levels higher, so only the missing rune can keep the level at first.
    board->selectWorldNo = 1;
    ui->WorldRuneUseWorldLevelUp();
    EXPECT_EQ(save->WorldConditionLevelDataGet(1), first);
}

}  // namespace
