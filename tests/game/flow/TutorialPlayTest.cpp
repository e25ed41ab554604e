// The tutorial floor on the real main scene: the hub's exercise hooks (a passed
// check moves the script on, the 50-hit chain succeeds, gives a try up, restarts
// and is left) and a new game's first run played through the whole tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/data/SaveManeger.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/engine/ui/UITestDriver.h"
#include "tests/game/TestSupport.h"

namespace {

constexpr const char* kTutorialTower = "TutorialScene";
// Open ground in the touch zone of the one-hand layout (the right side), clear
// of the menu buttons and the HUD.
constexpr engine::Vector2 kGround{900, 360};
constexpr int kTapEvery = 12;

class TutorialPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = gametest::MakeTempDir("vorn-tutorial");
        ASSERT_FALSE(dir.empty());
        options = gametest::UseSaveDir(dir);
        engine::Resources::Get().ClearMemory();
        engine::Template::ClearCache();
        gametest::CaptureEvents(events);
        UIManeger::playCounterStatic = 0;
        engine = std::make_unique<engine::Engine>();
        ASSERT_TRUE(engine->scenes().LoadSceneImmediate(engine->world(), "Scene/MainScene"));
        driver = std::make_unique<engine::UITestDriver>(*engine);
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        save = On<SaveManeger>("SaveManeger");
        board = On<BlackBoard>("GameMaster");
        ASSERT_TRUE(hub && ui && save && board);
    }
    void TearDown() override {
        driver.reset();
        engine.reset();
        gametest::StopEvents();
        engine::Template::ClearCache();
        gametest::RestoreSaveDir(options, dir);
        engine::Log::SetEnabled(true);
        UIManeger::playCounterStatic = 0;
    }

    template <typename T>
    static T* On(const char* objectName) {
        engine::GameObject* o = engine::Find(objectName);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void Step(int frames = 1) { driver->Step(frames); }
    void Run(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    bool Saw(const std::string& line) const { return std::find(events.begin(), events.end(), line) != events.end(); }
    // Steps until `done` holds, at most `seconds` of game time; answers whether it came.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // A new game's first run: the screen and controller questions answered (free
    // rotation, yes, one hand on the right, yes), the first tower starts: the tutorial.
    bool StartTutorialFloor() {
        const struct {
            const char* menu;
            const char* button;
        } firstRun[] = {{"ScreenAdjustSelectMenu", "FreeChoiceButton1(Clone)"},
                        {"ScreenAdjustSelectMenuFree", "YesButton(Clone)"},
                        {"ControllerSelectSelectMenu", "FreeChoiceButton0(Clone)"},
                        {"ControllerSelectYesNoSingleRight", "YesButton(Clone)"}};
        for (const auto& step : firstRun) {
            if (!WaitMenu(step.menu, 15)) {
                ADD_FAILURE() << "no menu " << step.menu;
                return false;
            }
            Run(1);
            if (!driver->Click(step.button)) {
                ADD_FAILURE() << "no button " << step.button;
                return false;
            }
        }
        if (!RunUntil([&] { return hub->isGamePlay && Heroine() && !Rooms().empty(); }, 10)) return false;
        Run(1);
        return true;
    }
    std::vector<AreaBlockBaseMain*> Rooms() const {
        std::vector<AreaBlockBaseMain*> rooms;
        for (const auto& ref : On<StageMakeManeger>("StageMakeManeger")->areaObject)
            if (engine::GameObject* o = ref.Get()) rooms.push_back(o->GetComponent<AreaBlockBaseMain>());
        std::sort(rooms.begin(), rooms.end(), [](auto* a, auto* b) { return a->roomNumber < b->roomNumber; });
        return rooms;
    }
    AreaBlockBaseMain* Room(const std::string& name) const {
        for (AreaBlockBaseMain* r : Rooms())
            if (r->name() == name) return r;
        return nullptr;
    }
    // The heroine steps into the room; its battle starts.
    bool Enter(const std::string& name) {
        AreaBlockBaseMain* room = Room(name);
        if (!room) return false;
        const engine::Vector3 c = room->transform()->Position();
        hub->playerObjectNow->transform()->SetPosition({c.x, c.y + 0.5f, c.z});
        return RunUntil([&] { return Saw("room entered " + name); }, 2);
    }
    std::vector<engine::Ref<EnemyMainAi>> Enemies() const {
        std::vector<engine::Ref<EnemyMainAi>> out;
        for (EnemyMainAi* e : engine->world().FindObjectsOfType<EnemyMainAi>())
            if (e->gameObject()->activeInHierarchy()) out.emplace_back(e);
        return out;
    }
    int LivingEnemies() const {
        int n = 0;
        for (const auto& e : Enemies())
            if (e && e->isLife) ++n;
        return n;
    }
    // The line the runner is on, as the script has it.
    std::string Line() const {
        const int i = hub->survivalWaveIndex;
        return i >= 0 && i < static_cast<int>(hub->survivalWaveDataWork.size()) ? hub->survivalWaveDataWork[i]
                                                                                : std::string();
    }
    int LineOf(const std::string& text) const {
        const auto& lines = hub->survivalWaveDataWork;
        return static_cast<int>(std::find(lines.begin(), lines.end(), text) - lines.begin());
    }
    TapControll* Tap() const { return hub->tapControllScript.Get(); }
    controller* Heroine() const { return hub->playerObjectNowScript.Get(); }
    bool WaitMenu(const std::string& menu, double seconds = 20) {
        return RunUntil([&] { return ui->MenuScriptName() == menu; }, seconds);
    }
    // The player's finger: a short tap on open ground starts or carries on a combo.
    void TapGround() { driver->ClickAt(kGround); }
    // A quick flick across open ground: a dash.
    void Flick() { driver->Drag(kGround, {kGround.x + 200, kGround.y}, 3); }
    // The player fights with taps until `done`, at most `seconds`.
    bool Fight(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) / kTapEvery; ++i) {
            if (done()) return true;
            TapGround();
            Step(kTapEvery - 2);
        }
        return done();
    }
    // The success button, once it has grown, pressed by the player.
    bool PressSuccessButton(double seconds) {
        const bool shown = RunUntil(
            [&] {
                engine::GameObject* b = ui->tutorialSuccessButtonObj.Get();
                return b && b->transform()->LocalScale().x > 0.99f;
            },
            seconds);
        return shown && driver->Click("TutorialSuccessButton(Clone)");
    }

    std::filesystem::path dir;
    gametest::RunSettings options;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::UITestDriver> driver;
    std::vector<std::string> events;
    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    SaveManeger* save = nullptr;
    BlackBoard* board = nullptr;
};

TEST_F(TutorialPlayTest, APassedCheckMovesOnEmptiesTheFieldAndOnlyTheComboCheckOpensAMenu) {
    ASSERT_TRUE(StartTutorialFloor());
    ASSERT_TRUE(Enter("b2"));
    hub->waveCommandMode = GameMaster::kWaveStopped;
    Run(0.5);
    const struct {
        int state;
        const char* menu;  // the menu shown after the pass; empty: the one before stays
    } cases[] = {{GameMaster::kWaveDashTutorial, ""},
                 {GameMaster::kWaveSpecialMoveTutorial, ""},
                 {GameMaster::kWaveComboTutorial, "TutorialMenu7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        ui->MenuPartsRead("TutorialMenu3_1");  // any lesson menu before the check
        ui->MenuPartsInit();
        hub->EnemyPopUpCommandLine("enemyPopUpCommand,0.0,EnemyPopCircleLine,-0.0,9.0,0.0,04.5,03,000,0");
        Step(2);
        ASSERT_EQ(LivingEnemies(), 3);
        hub->survivalWaveIndex = 4;
        hub->waveCommandMode = c.state;
        board->tutorialSuccessFlag = true;
        engine::GameObject* button = engine::Instantiate(*engine::Template::Load("UI/TutorialSuccessButton"));
        ui->tutorialSuccessButtonObj = button;
        engine::Ref<engine::GameObject> buttonRef = button;

        hub->NowTutorialClear();
        EXPECT_EQ(hub->survivalWaveIndex, 5);
        EXPECT_EQ(hub->waveCommandMode, GameMaster::kWaveAwaitEmptyField);
        EXPECT_FALSE(board->tutorialSuccessFlag);
        EXPECT_EQ(LivingEnemies(), 0);
        EXPECT_EQ(ui->MenuScriptName(), *c.menu ? c.menu : "TutorialMenu3_1");
        Run(0.4);
        EXPECT_TRUE(buttonRef);  // it shrinks first
        Run(0.2);
        EXPECT_FALSE(buttonRef);
        hub->waveCommandMode = GameMaster::kWaveStopped;
        Run(2);
    }
}

TEST_F(TutorialPlayTest, TheChainExerciseSucceedsRetriesFromItsLineAndIsLeft) {
    ASSERT_TRUE(StartTutorialFloor());
    ASSERT_TRUE(Enter("b3"));
    // The lesson menu, then the restart line marks itself and the try spawns.
    const int restartLine = LineOf("method,Tutorial50RestartIndexGet");
    ASSERT_LT(restartLine, static_cast<int>(hub->survivalWaveDataWork.size()));
    ASSERT_TRUE(RunUntil([&] { return ui->MenuScriptName() == "TutorialMenu5"; }, 3));
    ASSERT_TRUE(RunUntil([&] { return LivingEnemies() > 0; }, 40));
    EXPECT_EQ(hub->Tutorial50RestartIndex, restartLine);
    ASSERT_TRUE(ui->Tutorial50ChainRetryButtonPLayObj);
    const int firstTry = LivingEnemies();

    // Giving the try up: every enemy of it is down before the retry menu opens.
    hub->Tutorial50FalseMenuRetryButtonPlay();
    EXPECT_EQ(hub->waveCommandMode, GameMaster::kWaveStopped);
    EXPECT_EQ(LivingEnemies(), 0);
    EXPECT_FALSE(ui->Tutorial50ChainRetryButtonPLayObj);
    EXPECT_FALSE(Tap()->tapOKflag);
    Run(0.9);
    EXPECT_NE(ui->MenuScriptName(), "Tutorial50FalseMenu");
    Run(0.2);
    EXPECT_EQ(ui->MenuScriptName(), "Tutorial50FalseMenu");

    // A restart runs the marking line again and then the spawns after it.
    hub->Tutorial50Restart();
    EXPECT_EQ(hub->survivalWaveIndex, restartLine);
    EXPECT_EQ(hub->waveCommandMode, GameMaster::kWaveNextCommand);
    EXPECT_TRUE(ui->Tutorial50ChainRetryButtonPLayObj);
    EXPECT_TRUE(Tap()->tapOKflag);
    ASSERT_TRUE(RunUntil([&] { return LivingEnemies() == firstTry; }, 5));
    EXPECT_EQ(hub->Tutorial50RestartIndex, restartLine);
    EXPECT_GT(hub->survivalWaveIndex, restartLine);

    // Each success counts once more, also at a second go.
    for (int go = 1; go <= 2; ++go) {
        SCOPED_TRACE(go);
        events.clear();
        const int before = std::max(0, save->AchivementValueRead("Chain50"));
        hub->Tutorial50CjainSuccess();
        EXPECT_EQ(save->AchivementValueRead("Chain50"), before + 1);
        EXPECT_EQ(hub->waveCommandMode, GameMaster::kWaveStopped);
        EXPECT_EQ(LivingEnemies(), 0);
        EXPECT_FALSE(ui->Tutorial50ChainRetryButtonPLayObj);
        EXPECT_FALSE(Tap()->tapOKflag);
        EXPECT_EQ(ui->MenuScriptName(), "Tutorial50ChainSuccessMessage");
        Run(2.9);
        EXPECT_FALSE(Saw("room cleared b3"));
        ASSERT_TRUE(RunUntil([&] { return Saw("room cleared b3"); }, 0.3));
        EXPECT_TRUE(Tap()->tapOKflag);
    }

    // Leaving clears the room at once.
    events.clear();
    Tap()->TapNGflagSet();
    hub->Tutorial50FalseExit();
    EXPECT_TRUE(Saw("room cleared b3"));
    EXPECT_TRUE(Tap()->tapOKflag);
}

TEST_F(TutorialPlayTest, TheChainBoardsRetryButtonGivesTheTryUp) {
    ASSERT_TRUE(StartTutorialFloor());
    ASSERT_TRUE(Enter("b3"));
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(ui->Tutorial50ChainRetryButtonPLayObj); }, 30));
    engine::Ref<engine::GameObject> chainBoard = ui->Tutorial50ChainRetryButtonPLayObj;
    EXPECT_EQ(chainBoard->transform()->LocalScale().x, 0.0f);
    Run(3.3);  // the board scales in 3 s after it is made
    ASSERT_TRUE(chainBoard);
    EXPECT_NEAR(chainBoard->transform()->LocalScale().x, 1.0f, 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return LivingEnemies() > 0; }, 10));
    ASSERT_TRUE(driver->Click("RetryButton"));
    Step();
    EXPECT_FALSE(ui->Tutorial50ChainRetryButtonPLayObj);
    EXPECT_EQ(LivingEnemies(), 0);
    EXPECT_TRUE(WaitMenu("Tutorial50FalseMenu", 1.5));
    // Its other answer leaves the exercise: the room clears.
    Run(3);
    ASSERT_TRUE(driver->Click("FreeChoiceButton1(Clone)"));
    EXPECT_TRUE(RunUntil([&] { return Saw("room cleared b3"); }, 2));
}

TEST_F(TutorialPlayTest, ANewGamesFirstRunPlaysTheTutorialFromItsStartToItsEnd) {
    ASSERT_TRUE(StartTutorialFloor());
    EXPECT_EQ(hub->nowPLayDungeonName, kTutorialTower);
    EXPECT_EQ(UIManeger::playCounterStatic, 1);

    // Walking and attacking: the pointer shows them as touches, then the player fights.
    ASSERT_TRUE(Enter("b1"));
    ASSERT_TRUE(WaitMenu("TutorialStartMenu", 3));
    Run(4);
    ASSERT_TRUE(driver->Click("FreeChoiceButton0(Clone)"));
    ASSERT_TRUE(WaitMenu("TutorialMenu0", 3));
    EXPECT_TRUE(Tap()->dummyPointerFlag);
    // The pointer's slide walks her right, left and right again.
    const engine::Vector3 start = Heroine()->transform()->Position();
    float farthest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            farthest = std::max(farthest, engine::math::Magnitude(Heroine()->transform()->Position() - start));
            return ui->MenuScriptName() == "TutorialMenu1";
        },
        20));
    EXPECT_GT(farthest, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return LivingEnemies() == 3; }, 30));
    EXPECT_FALSE(Tap()->dummyPointerFlag);
    ASSERT_TRUE(Fight([&] { return LivingEnemies() == 0; }, 120));

    // The dash check: four flicks pass it and the room clears.
    ASSERT_TRUE(WaitMenu("TutorialMenu2"));
    ASSERT_TRUE(RunUntil([&] { return hub->waveCommandMode == GameMaster::kWaveDashTutorial; }, 30));
    for (int i = 0; i < 6 && !Saw("room cleared b1"); ++i) {
        Flick();
        Run(1);
    }
    EXPECT_GE(board->tutorialDashCount, 4);
    ASSERT_TRUE(RunUntil([&] { return Saw("room cleared b1"); }, 5));

    // The reactions on the lesson's sorcerer: blows, knock-backs, stuns, each
    // passed with the success button.
    ASSERT_TRUE(Enter("b2"));
    ASSERT_TRUE(WaitMenu("TutorialMenu3", 3));
    ASSERT_TRUE(RunUntil([&] { return LivingEnemies() == 1 && !Tap()->dummyPointerFlag; }, 30));
    engine::Ref<EnemyMainAi> sorcerer = Enemies().front();
    ASSERT_TRUE(ui->tutorialCounterBoardObj);
    // The plain combo's steps blow him away.
    ASSERT_TRUE(Fight([&] { return board->tutorialSuccessFlag; }, 60));
    EXPECT_EQ(board->tutorialAttibuteNowCounter, 7);
    EXPECT_EQ(board->tutorialAttibuteTargetCounter, 6);
    ASSERT_TRUE(PressSuccessButton(2));
    ASSERT_TRUE(WaitMenu("TutorialMenu3_0", 3));
    // The combo's knock-back steps: her clip marks the hit as a knock-back.
    ASSERT_TRUE(RunUntil([&] { return !Tap()->dummyPointerFlag; }, 20));
    ASSERT_TRUE(Fight(
        [&] {
            Heroine()->AttackAttributeNoSet(2);
            return board->tutorialSuccessFlag;
        },
        60));
    EXPECT_EQ(board->attributgeNameText, "Knock Back");
    ASSERT_TRUE(PressSuccessButton(2));
    ASSERT_TRUE(WaitMenu("TutorialMenu3_1", 3));
    // Against the stun lesson every plain hit stuns.
    ASSERT_TRUE(RunUntil([&] { return !Tap()->dummyPointerFlag; }, 20));
    ASSERT_TRUE(Fight([&] { return board->tutorialSuccessFlag; }, 60));
    EXPECT_EQ(board->attributgeNameText, "BlackOut");
    ASSERT_TRUE(PressSuccessButton(2));
    ASSERT_TRUE(RunUntil([&] { return !sorcerer || !sorcerer->isLife; }, 2));
    EXPECT_FALSE(ui->tutorialCounterBoardObj);

    // The special-move check: the heroine's special moves count on the flag board
    // as the controller counts them; three pass it and no menu follows.
    ASSERT_TRUE(WaitMenu("TutorialMenu4", 3));
    ASSERT_TRUE(RunUntil([&] { return hub->waveCommandMode == GameMaster::kWaveSpecialMoveTutorial; }, 30));
    for (int i = 0; i < 3; ++i) {
        Run(1);
        board->tutorialSpecialMoveFlag = true;
        board->tutorialSpecialMoveCount += 1;
    }
    ASSERT_TRUE(RunUntil([&] { return hub->waveCommandMode != GameMaster::kWaveSpecialMoveTutorial; }, 2));
    EXPECT_EQ(ui->MenuScriptName(), "TutorialMenu4");

    // The combination combo: a tap the moment the attack marker shows links it.
    ASSERT_TRUE(WaitMenu("TutorialMenu6", 5));
    ASSERT_TRUE(RunUntil([&] { return hub->waveCommandMode == GameMaster::kWaveComboTutorial; }, 30));
    for (int f = 0; f < 60 * 90 && ui->MenuScriptName() != "TutorialMenu7"; f += 6) {
        if (Heroine()->AttackMarkerCheck() || !Heroine()->attackf) {
            TapGround();
            Step(4);
        } else {
            Step(6);
        }
    }
    ASSERT_EQ(ui->MenuScriptName(), "TutorialMenu7");
    EXPECT_GE(board->tutorialCombinationComboCount, 3);
    ASSERT_TRUE(RunUntil([&] { return Saw("room cleared b2"); }, 5));

    // The 50-hit chain: the player tries, gives up with the board's button and moves on.
    ASSERT_TRUE(Enter("b3"));
    ASSERT_TRUE(WaitMenu("TutorialMenu5", 3));
    ASSERT_TRUE(RunUntil([&] { return LivingEnemies() > 0 && !Tap()->dummyPointerFlag; }, 40));
    Fight([&] { return false; }, 5);
    ASSERT_TRUE(driver->Click("RetryButton"));
    ASSERT_TRUE(WaitMenu("Tutorial50FalseMenu", 2));
    Run(3);
    ASSERT_TRUE(driver->Click("FreeChoiceButton1(Clone)"));
    ASSERT_TRUE(RunUntil([&] { return Saw("room cleared b3"); }, 2));

    // The tower's master: the player holds out until the button shows and ends the lesson.
    ASSERT_TRUE(Enter("b4"));
    ASSERT_TRUE(WaitMenu("TutorialMenu3_2", 3));
    ASSERT_TRUE(RunUntil([&] { return LivingEnemies() == 1 && !Tap()->dummyPointerFlag; }, 30));
    EXPECT_TRUE(ui->timeCounterBoardObj);
    ASSERT_TRUE(PressSuccessButton(25));
    ASSERT_TRUE(WaitMenu("TutorialMenu8", 3));
    ASSERT_TRUE(RunUntil([&] { return Saw("floor cleared TutorialSceneArea1"); }, 30));
    EXPECT_TRUE(WaitMenu("GameClearMenu", 5));
    EXPECT_FALSE(hub->isGamePlay);
    EXPECT_TRUE(save->allBossKillFlag.count("TutorialSceneArea1氷の魔女"));
    EXPECT_TRUE(Heroine()->isLife || !hub->isGamePlay);
}

}  // namespace
