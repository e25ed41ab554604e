// The hub's mode start on a small scene of its own: level correction, the arena's
// condition words and their time-limit boards, the tower start after an arena,
// the heroine it makes, and the auto-battle switches of a room battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/AutoRecoverHp.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/ui/EquipItemControll.h"
#include "game/ui/UIManeger.h"
#include "tests/game/TestSupport.h"

namespace {

// Boards() compares this name exactly, including the suffix of an instance.
constexpr const char* kBoardName = "ArenaBattleTimeCounterBoard(Clone)";

// Links a hub to its managers by hand, with resources in memory and saves in a temporary
// directory. The tests set the few fields a mode start reads, call the hub directly, and check its
// fields, the HUD's children and the captured event lines.
class GameMasterModeStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = gametest::MakeTempDir("vorn-modestart");
        ASSERT_FALSE(dir.empty());
        // The previous settings are kept so that TearDown can put them back; until then saves go
        // to the temporary directory.
        options = gametest::UseSaveDir(dir);
        oldRoot = gametest::UseMemoryResources();
        // Cleared after the switch of resources, so that no template cached from the earlier root
        // is handed out.
        engine::Template::ClearCache();
        gametest::CaptureEvents(events);
        engine = std::make_unique<engine::Engine>();
        engine::World& w = engine->world();

        // Every manager sits on its object with its own start switched off: the
        // hub's references are the scene's business here.
        engine::GameObject* hubObj = w.CreateGameObject("GameMaster");
        hub = hubObj->AddComponent<GameMaster>();
        hub->SetEnabled(false);
        board = hubObj->AddComponent<BlackBoard>();
        hub->gameMasterBaclCoardScript = board;
        save = w.CreateGameObject("SaveManeger")->AddComponent<SaveManeger>();
        save->SetEnabled(false);
        level = w.CreateGameObject("LevelManeger")->AddComponent<LevelManeger>();
        level->SetEnabled(false);
        ui = w.CreateGameObject("UIManeger")->AddComponent<UIManeger>();
        ui->SetEnabled(false);
        // Hub and UI manager refer to each other; this is the way back, and the hub's side is set
        // below.
        ui->gameMasterScript = hub;
        translation = w.CreateGameObject("TranslattionManeger")->AddComponent<TranslattionManeger>();
        hud = w.CreateGameObject("ParameterCanvas(Clone)");
        hub->saveManegerScript = save;
        hub->levelManegerScript = level;
        hub->uiManegerScript = ui;
        hub->translattionManeger = translation;
        hub->parameterCanvas = hud;

        // The registry holds the shipped heroine and weapons, as the main scene's does.
        ASSERT_GT(gametest::PutHeroineAssets(), 0);
        equipment = save->gameObject()->AddComponent<EquipItemControll>();
        // One armour and one weapon are enough for a start. The refusal test overwrites these
        // lists to take a part away.
        equipment->gamePlayerObject = {engine::Template::Load("Prefab/Player/HeroinePlayer0")};
        equipment->gamePlayerWeaponObject = {engine::Template::Load("Prefab/Weapon/PlayWeaponScythe")};
        hub->equipItemControllScript = equipment;
    }
    void TearDown() override {
        // The engine goes first, while the event capture, the memory resources and the temporary
        // save directory are still in place for anything its objects do as they are destroyed.
        engine.reset();
        gametest::StopEvents();
        gametest::RestoreResources(oldRoot);
        engine::Template::ClearCache();
        gametest::RestoreSaveDir(options, dir);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 60);
    }
    // Replaces the whole weapon list with one entry and selects it, so the weapon level the hub
    // reads is exactly w.
    void EquipWeaponLevel(int64_t w) {
        SaveManeger::EquipItemData weapon;
        weapon.nowLevel = w;
        save->weaponEquipList = {weapon};
        save->weaponEquipNumber = 0;
    }
    // One open arena whose condition field is `conditions` (no field at all when empty).
    void OneArena(const std::string& conditions) {
        // The eighth field, 120, is the value that the tests expect back as the time limit when
        // the condition words ask for one. The words themselves form a tenth field, joined by "$".
        std::string row = "闘技場,Prev,Arena01,BossPic,ボス,7,ArenaKey01,120,3000";
        if (!conditions.empty()) row += "," + conditions;
        // "EOF" closes the list, and the stage number 0 selects the one row in front of it.
        ui->arenaStageNameBuffer = {row, "EOF"};
        hub->nowArenaStageNumber = 0;
    }
    std::vector<engine::GameObject*> Boards() const {
        std::vector<engine::GameObject*> out;
        // Looks through the HUD's direct children and does not ask the hub, whose field holds one
        // board at most and so could not reveal a duplicate.
        for (engine::Transform* t : hud->transform()->Children())
            if (t->gameObject()->name() == kBoardName) out.push_back(t->gameObject());
        return out;
    }
    // Expected texts take the same translation as the hub's own, so the comparison does not depend
    // on the language in use.
    std::string Tr(const std::string& jp) const { return translation->TranslationMessageToLocal(jp); }

    std::filesystem::path dir;
    std::filesystem::path oldRoot;
    gametest::RunSettings options;
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> events;
    // These pointers are borrowed from the engine's world and dangle once TearDown has reset the
    // engine.
    GameMaster* hub = nullptr;
    BlackBoard* board = nullptr;
    SaveManeger* save = nullptr;
    LevelManeger* level = nullptr;
    UIManeger* ui = nullptr;
    TranslattionManeger* translation = nullptr;
    EquipItemControll* equipment = nullptr;
    engine::GameObject* hud = nullptr;
    engine::test::LogCapture log;
};

TEST_F(GameMasterModeStartTest, LevelCorrectionBranches) {
    // P is the player's base level, W the level of the equipped weapon and S the level of the
    // stage; hp and atk are the enemy base levels expected from them. The A in the notes is the
    // truncated average of P and W.
    struct Case {
        int64_t P, W;
        int S;
        int64_t hp, atk;
        const char* why;
    };
    // The rows sit on both sides of the 0.8 P limit. With P = 100 and W = 120 the average A is
    // 110: S = 79 gives an attack level of (110 + 79) / 2 = 94 after truncation, while S = 80
    // already uses (120 + 80) / 2 = 100.
    const Case cases[] = {
        {100, 120, 50, 80, 80, "well below: HP 96 capped at trunc(0.8 P)"},
        {100, 80, 90, 90, 90, "at or above 0.8 P with P >= W"},
        {100, 150, 110, 135, 166, "W > P and S >= P: the square terms"},
        {100, 120, 80, 80, 100, "S = 0.8 P is not below it: ATK from (W + S) / 2"},
        {100, 120, 79, 80, 94, "just below 0.8 P: raised from (A + S) / 2"},
        {100, 100, 150, 150, 150, "W = P: both at S even above P"},
        {100, 1, 10, 10, 30, "below S: HP raised to S"},
        {100, 60, 40, 60, 60, "P >= W well below: min(W, A) is W"},
    };
    for (const Case& c : cases) {
        // Both levels must be in place before the call, which reads them to work out the enemy
        // levels.
        level->playerBaseLavel = c.P;
        EquipWeaponLevel(c.W);
        hub->LevelCorrectionInit(c.S);
        EXPECT_EQ(hub->enemyHPbaseLevel, c.hp) << c.why;
        EXPECT_EQ(hub->enemyATKbaseLevel, c.atk) << c.why;
        // The stage level is kept uncorrected, in the hub and in the level manager alike.
        EXPECT_EQ(hub->towerAreaLevel, c.S) << c.why;
        EXPECT_EQ(level->towerAreaLevel, c.S) << c.why;
        EXPECT_EQ(hub->nowWeaponLevel, c.W) << c.why;
        // Integer division drops the half: W = 1 and P = 100 give 50.
        EXPECT_EQ(hub->playerAvaregeLevel, (c.W + c.P) / 2) << c.why;
    }
}

TEST_F(GameMasterModeStartTest, ArenaConditionWords) {
    struct Case {
        const char* conditions;
        bool timeLimit;
        float limit;
        bool recover, ability;
        int other;
        const char* otherText;
        size_t boards;
    };
    // Without words both item kinds are allowed and no limit runs. The unknown word "Sideways"
    // changes nothing, not even the text for other conditions. A repeated "TimeLimit" makes a
    // second board within one call, unlike a second call, which replaces the board.
    const Case cases[] = {
        {"", false, 0, true, true, 0, "その他：なし", 0},
        {"TimeLimit$NoDamage", true, 120, true, true, 1, "その他：ノーダメージ", 1},
        {"LifeForceRecoverItemLimit$AbiliryItemLimit$Sideways", false, 0, false, false, 0, "その他：なし", 0},
        {"TimeLimit$TimeLimit", true, 120, true, true, 0, "その他：なし", 2},
    };
    for (const Case& c : cases) {
        // Each arena starts from a clean HUD.
        for (engine::GameObject* b : Boards()) engine::Destroy(b);
        // Emptied so that the next set-up does not start with a reference to a board of the
        // previous case; the frame after it lets the destruction take effect before boards are
        // counted again.
        hub->timeCounterBoardObj = nullptr;
        Frames(1);
        OneArena(c.conditions);
        hub->ArenaModeConditionInit();
        Frames(1);
        EXPECT_EQ(hub->arenaBattleTimeLimitFlag, c.timeLimit) << c.conditions;
        EXPECT_FLOAT_EQ(hub->arenaBattleTimeLimit, c.limit) << c.conditions;
        EXPECT_EQ(hub->recoverItemUse, c.recover) << c.conditions;
        EXPECT_EQ(hub->abilityItemUse, c.ability) << c.conditions;
        EXPECT_EQ(hub->otherConditionFlag, c.other) << c.conditions;
        EXPECT_EQ(hub->otherCondition, Tr(c.otherText)) << c.conditions;
        const auto boards = Boards();
        ASSERT_EQ(boards.size(), c.boards) << c.conditions;
        // Only the last board made stays in the hub's field.
        if (!boards.empty()) { EXPECT_EQ(hub->timeCounterBoardObj.Get(), boards.back()) << c.conditions; }
    }
}

TEST_F(GameMasterModeStartTest, RuleScreenTwiceLeavesOneBoard) {
    OneArena("TimeLimit");
    hub->ArenaModeConditionInit();
    // Kept only to be compared as an address. The second call replaces this board, so the pointer
    // must not be followed afterwards.
    engine::GameObject* first = hub->timeCounterBoardObj.Get();
    hub->ArenaModeConditionInit();
    Frames(1);
    ASSERT_EQ(Boards().size(), 1u);
    EXPECT_NE(Boards()[0], first);
}

TEST_F(GameMasterModeStartTest, TowerStartAfterArenaClearsItsConditionsAndMakesTheHeroine) {
    OneArena("TimeLimit$LifeForceRecoverItemLimit$NoDamage");
    hub->ArenaModeConditionInit();
    // Set by hand, since the condition set-up alone is not relied on to enter the arena mode. The
    // tower start has to bring it back to 0, along with the conditions left by the arena.
    hub->gameModeNuber = 1;
    hub->SurvivalModeStart("NoTower", "Area1", 3);
    Frames(1);

    EXPECT_TRUE(Boards().empty());
    EXPECT_FALSE(hub->timeCounterBoardObj);
    EXPECT_FALSE(hub->arenaBattleTimeLimitFlag);
    EXPECT_TRUE(hub->recoverItemUse);
    EXPECT_EQ(hub->otherConditionFlag, 0);
    EXPECT_EQ(hub->gameModeNuber, 0);
    EXPECT_EQ(hub->startTowerAreaLevel, 3);
    // A running play shows as isGamePlay with gameMode 2; a refused start leaves false and 0, as
    // the refusal test checks.
    EXPECT_TRUE(hub->isGamePlay);
    EXPECT_EQ(hub->gameMode, 2);
    // Tower and area are joined without a separator here, whereas the start event below puts
    // spaces between them.
    EXPECT_EQ(hub->NowPlayTowerAndAreaNameGet(), "NoTowerArea1");
    EXPECT_TRUE(board->tutorialSkipFlag);
    EXPECT_NE(std::find(events.begin(), events.end(), "play started NoTower Area1 level 3"), events.end());

    // The armour's heroine, with every part the rooms and the hub reach for.
    engine::GameObject* heroine = hub->playerObjectNow.Get();
    ASSERT_NE(heroine, nullptr);
    EXPECT_TRUE(heroine->CompareTag("Player"));
    // The hub's script reference must point to the controller on this very heroine, not to one
    // left from elsewhere.
    EXPECT_EQ(hub->playerObjectNowScript.Get(), heroine->GetComponent<controller>());
    EXPECT_TRUE(hub->playerObjectNowScript->isLife);
    EXPECT_NE(hub->tapControllScript.Get(), nullptr);
    EXPECT_NE(hub->autoPlayControllScript.Get(), nullptr);
    EXPECT_NE(hub->autoRecoverControllScript.Get(), nullptr);
    EXPECT_NE(heroine->GetComponent<engine::CapsuleCollider>(), nullptr);
    ASSERT_NE(heroine->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(heroine->GetComponent<engine::Rigidbody>()->isKinematic);  // physics moves her
    EXPECT_NE(heroine->transform()->Find("CamPos"), nullptr);
    // The suffix shows that the hub holds an instance made from the equipped armour's template.
    EXPECT_EQ(heroine->name(), "HeroinePlayer0(Clone)");
}

// Each case takes one part away and expects the start to be given up as a whole: no heroine left
// behind, no play state, and the reason given both as an event and in the log.
TEST_F(GameMasterModeStartTest, AHeroineUnfitToPlayIsRefusedAndTheMenusCome) {
    struct Case {
        const char* why;
        const char* heroine;  // template text, or null for none at all
        bool weapon;
        const char* said;
    };
    const Case cases[] = {
        {"no template", nullptr, true, "no heroine template for the equipped armour"},
        {"no weapon", "", false, "no weapon model for the equipped weapon"},
        {"no controller", R"({"name": "Bare", "tag": "Player", "components": [{"type": "Rigidbody"}]})", true,
         "Prefab/Player/Bare: /components: no controller on the heroine's root"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that an event or a heroine from an earlier one cannot satisfy
        // the checks.
        events.clear();
        hub->playerObjectNow = nullptr;
        // The list keeps one entry that is null, so the slot exists but holds no template. The
        // branches below fill it unless the case wants it missing.
        equipment->gamePlayerObject = {nullptr};
        // Three choices in one field: null keeps the slot empty, a text is parsed into a heroine
        // of its own, and an empty text loads the shipped heroine so that only the weapon is
        // missing.
        if (c.heroine && *c.heroine) {
            std::string error;
            // The path given here comes back at the front of the expected message, which names the
            // template and the place in it.
            equipment->gamePlayerObject = {engine::Template::Parse("Prefab/Player/Bare", c.heroine, error)};
            ASSERT_TRUE(equipment->gamePlayerObject[0]) << error;
        } else if (c.heroine) {
            equipment->gamePlayerObject = {engine::Template::Load("Prefab/Player/HeroinePlayer0")};
        }
        equipment->gamePlayerWeaponObject = {c.weapon ? engine::Template::Load("Prefab/Weapon/PlayWeaponScythe")
                                                      : nullptr};
        hub->SurvivalModeStart("NoTower", "Area1", 1);
        Frames(1);
        EXPECT_FALSE(hub->playerObjectNow) << c.why;
        EXPECT_FALSE(hub->isGamePlay) << c.why;
        EXPECT_EQ(hub->gameMode, 0) << c.why;
        EXPECT_NE(std::find(events.begin(), events.end(), std::string("play refused: ") + c.said), events.end())
            << c.why << ": " << (events.empty() ? "" : events.back());
        EXPECT_EQ(std::find(events.begin(), events.end(), "play started NoTower Area1 level 1"), events.end());
        // The capture runs on across the cases, but each one has its own message, so an earlier
        // refusal cannot be counted for a later one.
        EXPECT_GT(log.Count(c.said), 0u) << c.why;
    }
}

TEST_F(GameMasterModeStartTest, AutoBattleSwitchesFollowTheSaveOutsideTheTutorial) {
    struct Case {
        bool autoPlay, autoRecover;
        const char* dungeon;
        bool wantPlay, wantRecover;
    };
    // In the tutorial automatic play stays off even when the save asks for it, while automatic
    // recovery follows the save there too.
    const Case cases[] = {
        {true, true, "RuinedSpire", true, true},
        {true, false, "TutorialScene", false, false},
        {false, true, "TutorialScene", false, true},
    };
    // The start makes the heroine, and with her the two scripts whose switches are tested.
    hub->SurvivalModeStart("NoTower", "Area1", 1);
    AutoPlayControll* autoPlay = hub->autoPlayControllScript.Get();
    AutoRecoverHp* recover = hub->autoRecoverControllScript.Get();
    ASSERT_TRUE(autoPlay && recover);
    for (const Case& c : cases) {
        save->AutoPlayFlag = c.autoPlay;
        save->AutoRecoverFlag = c.autoRecover;
        hub->nowPLayDungeonName = c.dungeon;
        // A value other than the expected 0.2, to show that the set-up resets the delay, even when
        // automatic play stays off.
        autoPlay->attackDelay = 5;
        hub->AutoBattleInitChk();
        EXPECT_EQ(autoPlay->playAutoFlag, c.wantPlay) << c.dungeon;
        EXPECT_EQ(recover->AutoRecoverFlag, c.wantRecover) << c.dungeon;
        EXPECT_FLOAT_EQ(autoPlay->attackDelay, 0.2f);
        // The end of the battle turns both switches off whatever the save says; the next case then
        // starts from off.
        hub->AutoBattleEndChk();
        EXPECT_FALSE(autoPlay->playAutoFlag);
        EXPECT_FALSE(recover->AutoRecoverFlag);
    }
}

TEST_F(GameMasterModeStartTest, EndWordsStopTheRunnerAndReportTheFloor) {
    struct Case {
        const char* word;
        const char* event;
        bool playing;
    };
    // Both words stop the runner and report the floor, but only "ClearWave" also ends the play and
    // clears the heroine's isLife; after "EndWave" both stay on.
    const Case cases[] = {
        {"ClearWave", "floor cleared RuinedSpireArea2", false},
        {"EndWave", "floor ended RuinedSpireArea2", true},
    };
    // Needed for the heroine's script, whose isLife is set and read in the loop.
    hub->SurvivalModeStart("NoTower", "Area1", 1);
    for (const Case& c : cases) {
        // Names other than those of the start, so the event has to be built from the current
        // fields.
        hub->nowPLayDungeonName = "RuinedSpire";
        hub->nowPlayAreaName = "Area2";
        // Play state and isLife are set again in each round, because "ClearWave" turns both off
        // and "EndWave" is expected to leave them on.
        hub->isGamePlay = true;
        hub->playerObjectNowScript->isLife = true;
        // The script is the end word alone, read from index 0. With no enemies counted and the
        // next wave time below zero, one call of the runner is enough to reach it.
        hub->survivalWaveDataWork = {c.word};
        hub->survivalWaveIndex = 0;
        hub->appearEnemyCnt = 0;
        hub->nextWaveTime = -1;
        hub->waveCommandMode = 3;
        hub->WaveCommandRun();
        EXPECT_EQ(hub->waveCommandMode, 0) << c.word;
        EXPECT_EQ(events.back(), c.event) << c.word;
        EXPECT_EQ(hub->isGamePlay, c.playing) << c.word;
        EXPECT_EQ(hub->playerObjectNowScript->isLife, c.playing) << c.word;
    }
}

}  // namespace
