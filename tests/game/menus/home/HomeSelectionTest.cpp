// The road from the home menu to a play: the wheel, the tower and arena lists,
// the area pages and the arena rules, on the real main scene.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/TextUtil.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/menus/home/AreaSelectNumberBoardMain.h"
#include "game/menus/home/ArenaAbilityItemBoard.h"
#include "game/menus/home/HomeMenuBattleTowerSelectButton.h"
#include "game/menus/home/HomeMenuBattleTowerSelectButtonBoard.h"
#include "game/menus/home/HomeMenuRoundMenuRoot.h"
#include "game/menus/home/HomeMenuSelectContentMain.h"
#include "game/menus/home/PageScrollRect.h"
#include "game/menus/home/ScaleScrollMenu.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/UIButtonScript.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// Starts at the home menu of the booted main scene and walks the menus by calling the handlers of
// buttons, lists and pages directly. The chosen row travels through UIManeger's SelectTowerNumber
// and nowMenuTopNumber, the hub's arena number and the saved position, so the tests compare these
// after each move. Lists and pages react in their frame updates, which is why steps follow a
// scroll before anything is read. Most menu changes are preceded by MenuButtonAllScaleOut.
class HomeSelectionTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        gametest::MainSceneTest::SetUp();
        Boot();
        ASSERT_TRUE(ReachHomeMenu());
        ui = On<UIManeger>("UIManeger");
        hub = On<GameMaster>("GameMaster");
        save = On<SaveManeger>("SaveManeger");
        ASSERT_NE(save, nullptr);
    }
    template <typename T>
    static T* Part(const char* name) {
        return On<T>(name);
    }
    // Gives field f of a comma-separated row, or an empty string when the row has no such field.
    // The row itself is not checked: it must lie inside the list, and a negative one would turn
    // into a huge index.
    std::string Field(const std::vector<std::string>& list, int row, size_t f) const {
        return std::string(engine::TextUtil::FieldAt(list[static_cast<size_t>(row)], ',', f).value_or(""));
    }
    std::string Local(const std::string& jp) const {
        return On<TranslattionManeger>("TranslattionManeger")->TranslationMessageToLocal(jp);
    }

    UIManeger* ui = nullptr;
    GameMaster* hub = nullptr;
    SaveManeger* save = nullptr;
};

TEST_F(HomeSelectionTest, TheFrontBoardOfTheWheelOpensTheTowerSelection) {
    EXPECT_EQ(ui->nowMenuNumber, 6);
    EXPECT_EQ(ui->MenuScriptName(), "HomeMenuTopMenu");
    EXPECT_TRUE(hub->gameMasterBaclCoardScript->budButtonFlag);
    auto* front = Part<HomeMenuBattleTowerSelectButtonBoard>("HomeBoard0");
    auto* behind = Part<HomeMenuBattleTowerSelectButtonBoard>("HomeBoard1");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(behind, nullptr);
    EXPECT_TRUE(front->gameObject()->GetComponent<engine::CanvasGroup>()->interactable);
    EXPECT_FALSE(behind->gameObject()->GetComponent<engine::CanvasGroup>()->interactable);
    EXPECT_EQ(front->buttonPushMethod, "TopMenuInit");
    front->HomeMenuButtonPush();
    Run(0.5);
    // Checked at 0.5 s and again at 0.7 s, on either side of the delay, so an opening that comes
    // too early fails as well as one that never comes.
    EXPECT_EQ(ui->nowMenuNumber, 6);  // the tower selection opens 0.6 s after the press
    Run(0.2);
    EXPECT_EQ(ui->nowMenuNumber, 1);
    EXPECT_EQ(ui->oldMenuNumber, 6);
    EXPECT_EQ(ui->MenuScriptName(), "ModeSelect");
    // The back button of the tower selection leads home again.
    ui->MenuBackButtonPush();
    // No step runs between the push and this check: going back changes the menu number within the
    // call, unlike the delayed way in.
    EXPECT_EQ(ui->nowMenuNumber, 6);
}

TEST_F(HomeSelectionTest, TheWheelStaysWithinAQuarterTurnAndFlingsOnlyAfterAQuickSwipe) {
    auto* wheel = Part<HomeMenuBattleTowerSelectButton>("DragArea");
    ASSERT_NE(wheel, nullptr);
    engine::Transform* root = wheel->menuRootObj->transform();
    // The chained assignment gives the wheel and the helper below the same centre. With different
    // centres the angles computed here would not be those the wheel measures.
    const engine::Vector3 centre = wheel->rootPos = {-700, 0, 0};
    auto at = [&](float degrees) {
        // The canvas point at `degrees` about the drag area's centre (0 is straight up).
        const float r = degrees * engine::math::Deg2Rad;
        // Angles grow counter-clockwise from straight up: 90 lies 600 to the left of the centre
        // and 180 lies 600 below it.
        return centre + engine::Vector3{-600 * std::sin(r), 600 * std::cos(r), 0};
    };
    // A slow drag follows the finger, clamped to 0..90, and does not fling.
    wheel->BeginDragAt(at(180));
    // Holding for 0.4 s before moving makes this a slow drag; the release further down must then
    // leave no fling speed.
    Run(0.4);
    wheel->DragAt(at(210));
    EXPECT_NEAR(root->LocalEulerAngles().z, 30.0f, 0.01f);
    // 300 - 180 asks for 120 degrees, which is cut to 90. The next drag asks for 170 - 180 = -10
    // and is cut to 0.
    wheel->DragAt(at(300));
    EXPECT_NEAR(root->LocalEulerAngles().z, 90.0f, 0.01f);
    wheel->DragAt(at(170));
    EXPECT_NEAR(root->LocalEulerAngles().z, 0.0f, 0.01f);
    // The angle is measured from where the drag began, not added up move by move: 230 - 180 = 50.
    // Adding the last move of 60 to the clamped 0 would give 60 and fail the check below.
    wheel->DragAt(at(230));
    wheel->EndDragNow();
    EXPECT_EQ(wheel->accelDelta, 0.0f);
    Step(10);
    EXPECT_NEAR(root->LocalEulerAngles().z, 50.0f, 0.01f);

    // A quick upward swipe flings the wheel on towards smaller angles.
    wheel->BeginDragAt(at(230));
    // Only six steps pass between press and release, which makes the swipe quick enough to leave a
    // speed behind.
    Step(6);
    wheel->DragAt(at(260));
    wheel->EndDragNow();
    EXPECT_GT(wheel->accelDelta, 200.0f);
    const float released = root->LocalEulerAngles().z;
    Step(2);
    EXPECT_LT(root->LocalEulerAngles().z, released);
    // A press stops it at once.
    wheel->PointerDownMenu();
    const float stopped = root->LocalEulerAngles().z;
    Step(5);
    EXPECT_EQ(root->LocalEulerAngles().z, stopped);
    // A positive speed lowers the angle and a negative one raises it. This one is absurdly large
    // so that a single step would overshoot, which shows that the fling is held at 90 just as the
    // drag is. The drag flag is set along with it because the press above had stopped the wheel.
    wheel->accelDelta = -1e6f;
    wheel->dragFlag = true;
    Step(30);
    EXPECT_NEAR(root->LocalEulerAngles().z, 90.0f, 1e-3f);
}

// Of the sampled angles the scale peaks at 350, not at 0. The limit for pressing lies between the
// scales of 339 and 340 degrees, 0.82 and 0.85, so one degree decides whether a board can be used.
// Changing the curve or the limit alone can break that.
TEST_F(HomeSelectionTest, BoardSizeAndAccessFollowTheAngle) {
    struct Case {
        float angle, scale;
    };
    for (const Case c : {Case{0, 0.7f}, Case{350, 1.0f}, Case{340, 0.85f}, Case{339, 0.82f}, Case{120, 0.7f}})
        EXPECT_NEAR(HomeMenuBattleTowerSelectButtonBoard::ScaleAt(c.angle), c.scale, 1e-4f) << c.angle;
    EXPECT_GE(HomeMenuBattleTowerSelectButtonBoard::ScaleAt(340),
              HomeMenuBattleTowerSelectButtonBoard::kPressableScale);
    EXPECT_LT(HomeMenuBattleTowerSelectButtonBoard::ScaleAt(339),
              HomeMenuBattleTowerSelectButtonBoard::kPressableScale);
}

TEST_F(HomeSelectionTest, TheTowerListOpensAtTheSavedTowerAndItsNextButtonOpensTheAreas) {
    ASSERT_GE(ui->AllTowerCount, 1);
    // The last tower is saved rather than the first, so that with two towers or more a list that
    // ignores the save and opens at row 0 is caught.
    const int chosen = ui->AllTowerCount - 1;
    save->TowerSelectNumberBakSave(chosen);
    ui->MenuButtonAllScaleOut("dummy");
    ui->TopMenuInit();
    Step(2);
    auto* list = Part<ScaleScrollMenu>("TowerSelectWindow(Clone)");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->startF);
    EXPECT_EQ(ui->SelectTowerNumber, chosen);
    // Slot 5 of the ten boards is the centre one when the list opens, so it must carry the saved
    // row.
    EXPECT_EQ(list->RowOf(5), chosen);
    // Before any touch the centre is the saved tower, so "next" chooses it.
    EXPECT_EQ(ui->nowMenuTopNumber, chosen);
    MiniMapManeger* maps = On<MiniMapManeger>("MiniMapManeger");
    ASSERT_NE(maps, nullptr);
    EXPECT_GT(maps->AreaSelectMinimapCnt, 0);
    ui->MenuButtonAllScaleOut("dummy");
    ui->NextMenuPartsButtonPushTowerMode();
    EXPECT_EQ(ui->nowMenuNumber, 2);
    EXPECT_EQ(ui->MenuScriptName(), "SurvivalModeSelect");
    EXPECT_EQ(save->TowerSelectNumberBakLoad(), chosen);
}

TEST_F(HomeSelectionTest, AreaPagesLockUnenteredAreasAndTheStartRefusesThem) {
    // A tower of three areas or more.
    MiniMapManeger* maps = On<MiniMapManeger>("MiniMapManeger");
    // StageSelectMiniMapInit loads the areas of tower t, so after the break the mini maps still
    // describe the tower found. Three areas are the least that give one entered, one cleared and
    // one locked page; if no tower has them, t reaches the count and the assertion below stops the
    // test.
    int t = 0;
    for (; t < ui->AllTowerCount; ++t) {
        maps->StageSelectMiniMapInit(t);
        if (maps->AreaSelectMinimapCnt >= 3) break;
    }
    ASSERT_LT(t, ui->AllTowerCount);
    ui->SelectTowerNumber = t;
    const int areas = maps->AreaSelectMinimapCnt;
    const std::string tower = ui->StageAreaFolderNameGet(t);
    // Area 1 entered, area 2 entered and cleared, the others never entered.
    save->ClearStageUpdate(tower + ui->AreaNameFolderNameGet(t, 0));
    // Despite its name this call only marks the area as entered: area 1 gets nothing else and
    // shows neither a lock nor a clear text. Clearing is the separate dictionary flag set next,
    // under the same key of tower folder name directly followed by area folder name.
    save->ClearStageUpdate(tower + ui->AreaNameFolderNameGet(t, 1));
    save->allAreaClearFlagDictionary[tower + ui->AreaNameFolderNameGet(t, 1)] = true;
    ui->MenuButtonAllScaleOut("dummy");
    ui->SurvivalModeMenuInit();
    Run(0.4);
    engine::GameObject* view = engine::Find("AreaSelectPageView");
    ASSERT_NE(view, nullptr);
    engine::Transform* content = view->transform()->Find("Content");
    ASSERT_NE(content, nullptr);
    std::vector<AreaSelectNumberBoardMain*> boards;
    // Boards are gathered in child order, so the index in the vector is the area's index from 0.
    // Children without the component are passed over, and the count check below catches a missing
    // page.
    for (size_t i = 0; i < content->ChildCount(); ++i)
        if (auto* b = content->GetChild(i)->gameObject()->GetComponent<AreaSelectNumberBoardMain>())
            boards.push_back(b);
    ASSERT_EQ(static_cast<int>(boards.size()), areas);
    EXPECT_TRUE(boards[0]->StageLockText.empty());
    EXPECT_TRUE(boards[0]->clearText.empty());
    EXPECT_FALSE(boards[0]->checkMarkImage->IsEnabled());
    EXPECT_TRUE(boards[1]->StageLockText.empty());
    EXPECT_EQ(boards[1]->clearText, Local("クリア!"));
    EXPECT_TRUE(boards[1]->checkMarkImage->IsEnabled());
    EXPECT_EQ(boards[1]->StageLockGroupe->alpha, 0.0f);
    for (int a = 2; a < areas; ++a) {
        EXPECT_EQ(boards[static_cast<size_t>(a)]->StageLockText, Local("ロック!")) << a;
        EXPECT_EQ(boards[static_cast<size_t>(a)]->StageLockGroupe->alpha, 1.0f) << a;
        EXPECT_TRUE(boards[static_cast<size_t>(a)]->clearText.empty()) << a;
    }
    // Boards number their areas from 1, while the vector and SelectAreaNumber count from 0.
    EXPECT_EQ(boards[2]->areaNumber, 3);

    // The last page turns the ring to 0: the start refuses that area.
    auto* pages = On<PageScrollRect>("AreaSelectPageView");
    ASSERT_NE(pages, nullptr);
    pages->SetHorizontalNormalizedPosition(1.0f);
    Step(2);
    EXPECT_NEAR(maps->SelectAreaValue, 0.0f, 1e-4f);
    auto* start = On<UIButtonScript>("AreaSelectStartButton(Clone)");
    ASSERT_NE(start, nullptr);
    // Reset so that the refusal itself must raise it. The two assertions after it rule out that
    // the start is ignored merely because a play is running or already on its way.
    ui->SPshotegeMessageFlag = false;
    ASSERT_FALSE(ui->PlayTransitionRunning());
    ASSERT_FALSE(hub->isGamePlay);
    start->PushButton();
    EXPECT_TRUE(ui->SPshotegeMessageFlag);
    EXPECT_EQ(ui->nowMenuNumber, 2);
    EXPECT_FALSE(ui->PlayTransitionRunning());

    // The second page (entered) starts that area of the chosen tower.
    pages->SetHorizontalNormalizedPosition(1.0f / static_cast<float>(areas - 1));
    // The pages spread evenly from 0 to 1, so page i of n stands at i / (n - 1): with three areas
    // the second is at 0.5. The steps let the mini maps take over the new page before the start
    // reads it.
    Step(2);
    start->PushButton();
    EXPECT_TRUE(ui->PlayTransitionRunning());
    // The press only begins the transition; the play and its dungeon and area names are checked
    // once it has had 1.3 s.
    Run(1.3);
    ASSERT_TRUE(hub->isGamePlay);
    EXPECT_EQ(hub->nowPLayDungeonName, tower);
    EXPECT_EQ(hub->nowPlayAreaName, ui->AreaNameFolderNameGet(t, 1));
    EXPECT_EQ(ui->SelectAreaNumber, 1);
}

TEST_F(HomeSelectionTest, TheArenaListFollowsItsCentreAndTheInformationStartsThatArena) {
    ASSERT_GE(ui->AllArenaCount, 2);
    save->ArenaSelectNumberBakSave(1);
    ui->MenuButtonAllScaleOut("dummy");
    ui->BattleArenaSelectMenuInit();
    Step(2);
    EXPECT_EQ(ui->nowMenuNumber, 4);
    EXPECT_EQ(ui->SelectTowerNumber, 1);
    EXPECT_EQ(hub->nowArenaStageNumber, 1);
    EXPECT_EQ(ui->nowMenuTopNumber, 1);
    // The list scrolled one row on: the arena under the centre line follows.
    auto* list = Part<ScaleScrollMenu>("ArenaSelectWindow(Clone)");
    ASSERT_NE(list, nullptr);
    // The list rests at -300 and its rows are 100 apart, so -200 is one row further on.
    list->contentParentRect->SetAnchoredPosition({0, -200});
    Step(2);
    // The list is a ring: with just two arenas the row after 1 is (1 + 1) % 2 = 0.
    const int next = (1 + 1) % ui->AllArenaCount;
    EXPECT_EQ(hub->nowArenaStageNumber, next);
    // The stage preview follows the centred arena.
    engine::GameObject* holder = engine::Find("ArenaStageBlockMenu(Clone)");
    ASSERT_NE(holder, nullptr);
    // Exactly one child means the preview of the arena centred before was removed, not merely
    // covered by the new one.
    ASSERT_EQ(holder->transform()->ChildCount(), 1u);
    EXPECT_EQ(holder->transform()->GetChild(0)->gameObject()->name(),
              Field(ui->arenaStageNameBuffer, next, 1) + "(Clone)");
    // Back at the resting position, so that the next button opens the information of arena 1, the
    // one whose time limit is compared below.
    list->contentParentRect->SetAnchoredPosition({0, -300});
    Step(2);
    ui->MenuButtonAllScaleOut("dummy");
    ui->NextMenuPartsButtonPushArenaMode();
    Step();
    EXPECT_EQ(ui->nowMenuNumber, 8);
    EXPECT_EQ(save->ArenaSelectNumberBakLoad(), 1);
    auto* rules = Part<ArenaAbilityItemBoard>("ArenaRuleBoard(Clone)");
    ASSERT_NE(rules, nullptr);
    // Arena 1 has a limit (its row's field 7, in seconds).
    EXPECT_EQ(rules->timeCountText, ArenaAbilityItemBoard::TimeLimitText(
                                        engine::TextUtil::ParseFloatOr(Field(ui->arenaStageNameBuffer, 1, 7), 0)));
    ui->MenuButtonAllScaleOut("dummy");
    ui->ArenaModeGameStartPush();
    Run(1.2);
    ASSERT_TRUE(hub->isGamePlay);
    EXPECT_EQ(hub->nowArenaStageNumber, 1);
    EXPECT_EQ(hub->nowPLayDungeonName, "ArenaStage");
}

// Both lists use the same SelectTowerNumber, so each switch has to store the position of the list
// being left and bring back that of the list being opened. The numbers are written by hand here in
// place of scrolling.
TEST_F(HomeSelectionTest, SwitchingListsKeepsBothPositions) {
    ASSERT_GE(ui->AllTowerCount, 1);
    ui->MenuButtonAllScaleOut("dummy");
    ui->TopMenuInit();
    ui->SelectTowerNumber = ui->AllTowerCount - 1;
    ui->MenuButtonAllScaleOut("dummy");
    ui->TowerToArenaMode();
    ui->SelectTowerNumber = 1;
    ui->MenuButtonAllScaleOut("dummy");
    ui->ArenaToTowerMode();
    EXPECT_EQ(ui->SelectTowerNumber, ui->AllTowerCount - 1);
    ui->MenuButtonAllScaleOut("dummy");
    ui->BattleArenaSelectMenuInit();
    EXPECT_EQ(ui->SelectTowerNumber, 1);
}

TEST_F(HomeSelectionTest, TheListRecyclesItsTenBoardsAsItScrolls) {
    // Three rows (a new game opens two; the third is a copy of the second).
    ASSERT_GE(ui->AllTowerCount, 2);
    MiniMapManeger* maps = On<MiniMapManeger>("MiniMapManeger");
    // UIManeger and the mini maps each hold their own copy of the table, and both need the extra
    // row; otherwise the third tower would exist for one and not for the other.
    for (std::vector<std::string>* rows : {&ui->stageAreaNameBuffer, &maps->stageAreaNameBuffer})
        if (rows->size() == 3) rows->insert(rows->begin() + 2, (*rows)[1]);
    ASSERT_EQ(ui->stageAreaNameBuffer.size(), 4u);
    // The count is not derived from the table again after the insert, so it is raised by hand
    // before the list is built from it.
    ui->AllTowerCount = 3;
    save->TowerSelectNumberBakSave(1);
    ui->MenuButtonAllScaleOut("dummy");
    ui->TopMenuInit();
    Step();
    auto* list = Part<ScaleScrollMenu>("TowerSelectWindow(Clone)");
    ASSERT_NE(list, nullptr);
    // Slot 5 holds the saved tower 1 and the other slots count on from it round the ring of three:
    // slot i shows (i - 4) modulo 3, so slot 0 shows 2 and slot 7 shows 0.
    const std::vector<int> rows{2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(list->RowOf(i), rows[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(ui->nowMenuTopNumber, 1);
    const int centre = list->centerMenuNumberOld;
    EXPECT_EQ(centre, 5);

    // Up by 250: two boards move from the top to the bottom.
    engine::RectTransform* content = list->contentParentRect.Get();
    const float top = list->topSetPosition.y;
    // 250 is two and a half rows. Only whole rows are recycled, so two boards move and the top
    // shifts by 200, while the leftover half row puts the centre line exactly between two boards.
    content->SetAnchoredPosition({0, -300 + 250});
    Step();
    EXPECT_FLOAT_EQ(list->topSetPosition.y, top + 200);
    EXPECT_EQ(list->topPartsIndex, 2);
    // The published centre follows at once, the mini maps wait for the list to stand still.
    EXPECT_EQ(ui->nowMenuTopNumber, list->RowOf(7));  // a tie of slots 7 and 8: the lower slot wins
    EXPECT_EQ(list->centerMenuNumberOld, centre);
    // The content did not move during this step, which is what counts as standing still.
    Step();
    EXPECT_NE(list->centerMenuNumberOld, centre);
    // Down by 250 again: two boards go back to the top.
    content->SetAnchoredPosition({0, -300});
    Step(2);
    EXPECT_FLOAT_EQ(list->topSetPosition.y, top);
    EXPECT_EQ(list->topPartsIndex, 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(list->RowOf(i), rows[static_cast<size_t>(i)]) << i;
    // Only the centred board can be pressed.
    int pressable = 0;
    // The bool adds as 0 or 1, so the sum is the number of boards that can be pressed.
    for (int i = 0; i < 10; ++i)
        pressable += list->menuPartsBuffer[static_cast<size_t>(i)]->GetComponent<engine::CanvasGroup>()->interactable;
    EXPECT_EQ(pressable, 1);
}

TEST_F(HomeSelectionTest, TheRoundMenuRootAndTheBoardStripFollowTheViewPosition) {
    engine::GameObject* o = engine::Engine::Current().world().CreateGameObject("RoundRoot");
    auto* round = o->AddComponent<HomeMenuRoundMenuRoot>();
    Step();
    // Too early: the component ignores updates at first, which updateF shows. The 0.6 s below gets
    // past that wait, and from then on each call takes the angle from the view position on the
    // BlackBoard.
    round->UpdateDummy();
    EXPECT_FALSE(round->updateF);
    Run(0.6);
    hub->gameMasterBaclCoardScript->homeMenuViewPositoin = {-750, 0, 0};
    round->UpdateDummy();
    EXPECT_EQ(round->selectNumber, 2);
    EXPECT_NEAR(o->transform()->LocalEulerAngles().z, 45.0f, 1e-3f);
    hub->gameMasterBaclCoardScript->homeMenuViewPositoin = {-1800, 0, 0};
    round->UpdateDummy();
    EXPECT_EQ(round->selectNumber, 1);
    EXPECT_NEAR(o->transform()->LocalEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(HomeSelectionTest, AWheelBoardIsIgnoredWhileTheTutorialHoldsPresses) {
    auto* front = Part<HomeMenuBattleTowerSelectButtonBoard>("HomeBoard0");
    ASSERT_NE(front, nullptr);
    hub->gameMasterBaclCoardScript->tutorialSkipFlag = false;
    front->HomeMenuButtonPush();
    // Longer than the 0.6 s a wheel board takes to open its menu, so a press that was only delayed
    // and not ignored would show up here.
    Run(0.8);
    EXPECT_EQ(ui->nowMenuNumber, 6);
    EXPECT_EQ(ui->MenuScriptName(), "HomeMenuTopMenu");
}

TEST_F(HomeSelectionTest, ASavedPositionFarOutsideTheListStillShowsRowsOfIt) {
    // The smallest int is the hardest case: negating it overflows, and the remainder of a negative
    // number is itself negative or zero in C++, for example -4 % 3 = -1. A row taken straight from
    // such a remainder would fall outside the list.
    save->TowerSelectNumberBakSave(std::numeric_limits<int>::min());
    ui->MenuButtonAllScaleOut("dummy");
    ui->TopMenuInit();
    Step();
    auto* list = Part<ScaleScrollMenu>("TowerSelectWindow(Clone)");
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 10; ++i) {
        EXPECT_GE(list->RowOf(i), 0) << i;
        EXPECT_LT(list->RowOf(i), ui->AllTowerCount) << i;
    }
}

TEST_F(HomeSelectionTest, TheBoardStripWrapsRoundInBothDirections) {
    engine::World& w = engine::Engine::Current().world();
    engine::GameObject* view = w.CreateGameObject("HomeMenuSelectTouchScrollView(Clone)");
    view->AddComponent<engine::RectTransform>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::GameObject* contentObj = w.CreateGameObject("StripContent", view->transform());
    auto* content = contentObj->AddComponent<engine::RectTransform>();
    auto* strip = contentObj->AddComponent<HomeMenuSelectContentMain>();
    scroll->SetContent(content);
    // Other movement types would pull the content back into bounds, and inertia would let it drift
    // on with the speeds set below. With both out of the way only posUpdate moves the strip.
    scroll->movementType = engine::MovementType::Unrestricted;
    scroll->inertia = false;
    Step();
    strip->posUpdate();  // inert for its first half second
    Run(0.6);
    ASSERT_TRUE(strip->updateFlag);
    struct Case {
        float x, vx, after;
    };
    // A wrap shifts the strip by 1500 and needs both a position at an end and a speed towards that
    // end: 50 moving right becomes -1450, and -1500 moving left becomes 0. The last two stay put,
    // being between the ends. The y of 7 shows that a wrap leaves the height alone.
    for (const Case c : {Case{50, 100, -1450}, Case{-1500, -100, 0}, Case{-700, 100, -700}, Case{-20, 0, -20}}) {
        content->SetAnchoredPosition({c.x, 7});
        scroll->SetVelocity({c.vx, 0});
        strip->posUpdate();
        EXPECT_FLOAT_EQ(content->AnchoredPosition().x, c.after) << c.x;
        EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 7.0f) << c.x;
    }
}

// Needs no scene because the formatter is static. Seconds are cut off, not rounded: 59.9 stays at
// 59 and does not become a minute. A negative time counts as zero.
TEST(ArenaRulesTest, TimeLimitIsWholeMinutesAndSeconds) {
    EXPECT_EQ(ArenaAbilityItemBoard::TimeLimitText(150), "02'30''");
    EXPECT_EQ(ArenaAbilityItemBoard::TimeLimitText(90), "01'30''");
    EXPECT_EQ(ArenaAbilityItemBoard::TimeLimitText(59.9f), "00'59''");
    EXPECT_EQ(ArenaAbilityItemBoard::TimeLimitText(-5), "00'00''");
}

TEST_F(HomeSelectionTest, ArenaArrowsWrapAndTheRulesOfAnArenaWithoutConditions) {
    // The ring is shortened to two arenas so that a single press wraps: right from 1 gives 0, and
    // left from 0 gives 1.
    hub->ArenaStageNumberMax = 2;
    hub->nowArenaStageNumber = 1;
    ui->BattleArenaSelectArrowRightButtonPush();
    EXPECT_EQ(hub->nowArenaStageNumber, 0);
    ui->BattleArenaSelectArrowLeftButtonPush();
    EXPECT_EQ(hub->nowArenaStageNumber, 1);
    // Arena 0 has no condition list: a dash, both yes icons, "none".
    hub->nowArenaStageNumber = 0;
    ui->MenuButtonAllScaleOut("dummy");
    ui->SelectTowerNumber = 0;
    ui->BattleArenaLevelSelectMenuInit();
    Step();
    auto* rules = Part<ArenaAbilityItemBoard>("ArenaRuleBoard(Clone)");
    ASSERT_NE(rules, nullptr);
    // A dash means no limit, which differs from the "00'00''" that a limit of zero would show.
    EXPECT_EQ(rules->timeCountText, "ー");
    EXPECT_EQ(rules->recoverItemUseImage->sprite(), "Sprite/yes001");
    EXPECT_EQ(rules->abiliryItemUseImage->sprite(), "Sprite/yes001");
    EXPECT_EQ(rules->otherConditionText->text(), Local("その他：なし"));
}

}  // namespace
