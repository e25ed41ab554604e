/*
 * Drives the hub's wave runner without the main scene, feeding it short scripts from memory and
 * stepping the frames by hand. Each test loads a script, which also builds the door records, and
 * those that run a section then open the hub's gate, start a room by its area name and step
 * frames. Results are read from the hub's enemy count, wave mode and flags, from a probe component
 * and from captured log lines. The hub component is disabled, so its Update runs only where the
 * frame helper calls it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"

// Counts the hub-object calls a wave-script "method" line makes.
class WaveRunnerProbe : public engine::Component {
public:
    int marks = 0;
    void WaveProbeMark() { ++marks; }
};
// Registers the method under the text a script line uses, so "method,WaveProbeMark" can find it by
// name.
ENGINE_REGISTER(WaveRunnerProbe) { r.Method("WaveProbeMark", &WaveRunnerProbe::WaveProbeMark); }

namespace {

constexpr const char* kEnemyJson = R"({"name":"SkeletonNormalAi","tag":"Enemy","components":[{"type":"EnemyMainAi"}]})";

class WaveRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key is "Prefab/" plus the name on the script's first line; a name with no such entry
        // leaves its template slot empty.
        engine::Resources::Get().AddMemory("Prefab/SkeletonNormalAi", engine::Resources::Kind::Template, kEnemyJson);
        engine::GameObject* o = engine.world().CreateGameObject("GameMaster");
        hub = o->AddComponent<GameMaster>();
        board = o->AddComponent<BlackBoard>();
        probe = o->AddComponent<WaveRunnerProbe>();
        // The runner alone: the start-up is the main scene test's business.
        hub->SetEnabled(false);
        // With the start-up left out, the hub's link to its flag board has to be set by hand.
        hub->gameMasterBaclCoardScript = board;
        room = engine.world().CreateGameObject("b1");
        hub->roomSizeX = 20;
        hub->roomSizeY = 20;
        engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { log.emplace_back(m); });
    }
    void TearDown() override {
        // The sink captures this fixture, and log is destroyed before engine because it is
        // declared later. A message during the engine's teardown would otherwise write to a dead
        // vector.
        engine::Log::SetSink(nullptr);
        // The time scale is global, so a test that changed it would stall the next one.
        engine::Time::SetTimeScale(1);
        engine::Resources::Get().ClearMemory();
        engine::Template::ClearCache();
    }
    // A second call in the same test replaces the text under the same key and stands for moving to
    // another floor.
    void Load(const std::string& text) {
        engine::Resources::Get().AddMemory("text/TestTowerArea1Wave", engine::Resources::Kind::Text, text);
        hub->DungeonWaveInit("TestTowerArea1");
        hub->MakeSceneDoorCondition();
    }
    // Sets the state the runner needs to advance. Call it again before another section, since a
    // script can switch isGamePlay or battleFlag off.
    void OpenGate() {
        hub->isGamePlay = true;
        hub->gameMode = 2;
        hub->battleFlag = true;
        hub->areaCenterObject = room;
    }
    // One frame at 60 Hz with the hub's own per-frame gate.
    void Frame() {
        engine.Step(1.0f / 60);
        hub->Update();
        ++frames;
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Empties the field through the hub's counter alone; no enemy takes damage.
    void KillAll() {
        while (hub->appearEnemyCnt > 0) hub->EnemyCounterMinus();
    }

    engine::Engine engine;
    GameMaster* hub = nullptr;
    BlackBoard* board = nullptr;
    WaveRunnerProbe* probe = nullptr;
    engine::GameObject* room = nullptr;
    std::vector<std::string> log;
    int frames = 0;
};

// The first line lists the enemy templates. Each section is an area name, four door lines, its
// commands and EndAreaWave. In a ring command the third field from the end is the number of
// enemies and the next one the template slot, so "3.0,2,0,0" spawns two of slot 0.
const std::string kScript = "SkeletonNormalAi\n"
                            "b1\nnone\n錆びた鍵\nnone\nnone\n"
                            "time,2.5,EnemyPopCircleLine,0.0,9.0,0.0,3.0,2,0,0\n"
                            "method,WaveProbeMark\n"
                            "destroy,0.0,EnemyPopQuardFill,-2.0,9.0,0.0,2.0,9.0,0.0,3,1,0,0\n"
                            "destroy,0.0,EnemyPopCircleLine,0.0,9.0,0.0,3.0,1,0,0\n"
                            "EndAreaWave\n"
                            "b2\nnone\nnone\nnone\nnone\n"
                            "destroy,0.0,EnemyPopCircleLine,0.0,9.0,0.0,3.0,1,0,0\n"
                            "EndWave\nEndAreaWave\n"
                            "b3\nnone\nnone\nnone\nnone\n"
                            "destroy,0.0,EnemyPopCircleLine,0.0,9.0,0.0,3.0,1,0,0\n"
                            "ClearWave\nEndAreaWave\n"
                            "EOF\n";

TEST_F(WaveRunnerTest, SectionRunsOnTheClockWithItsEndWord) {
    Load(kScript);
    ASSERT_EQ(hub->EnemyPopUpName[0], "SkeletonNormalAi");
    OpenGate();
    hub->DungeonAreaWaveInit("b1");
    EXPECT_EQ(hub->waveCommandMode, 2);

    // Frame at which each step is first seen, in 60 Hz frames.
    const struct {
        const char* what;
        int firstFrame;  // inclusive window [firstFrame, firstFrame + 1]
    } steps[] = {{"ring of 2 after 0.5 s", 30}, {"method 2.5 s later", 180}, {"grid of 3 the frame after", 181}};
    // The counts add up because nobody is killed yet: a ring of 2, then a grid of 3, makes 5.
    auto seen = [&](int i) {
        switch (i) {
            case 0: return hub->appearEnemyCnt == 2;
            case 1: return probe->marks == 1;
            default: return hub->appearEnemyCnt == 5;
        }
    };
    // The frame count runs on across the steps: 0.5 s is frame 30, and 2.5 s more is 150 frames,
    // giving 180. A step that does not come stops at 400 and fails the upper bound.
    for (int i = 0; i < 3; ++i) {
        while (!seen(i) && frames < 400) Frame();
        EXPECT_GE(frames, steps[i].firstFrame) << steps[i].what;
        EXPECT_LE(frames, steps[i].firstFrame + 1) << steps[i].what;
    }
    // A command's first word rules the wait after it, not before it: the grid's "destroy" spawned
    // beside the living ring and only now holds up the next command.
    EXPECT_EQ(hub->waveCommandMode, 3);

    // The second "destroy" waits for an empty field.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(hub->appearEnemyCnt, 5);
    KillAll();
    Frame();
    Frame();
    EXPECT_EQ(hub->appearEnemyCnt, 1);
    EXPECT_EQ(hub->waveCommandMode, 3);

    // The end word waits for the battle flag (the 2 s after a wave banner).
    hub->battleFlag = false;
    KillAll();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(hub->waveCommandMode, 3);
    hub->battleFlag = true;
    Frame();
    EXPECT_EQ(hub->waveCommandMode, 0);
}

TEST_F(WaveRunnerTest, EndWordsTable) {
    Load(kScript);
    const struct {
        const char* area;
        bool gamePlayAfter;
    } cases[] = {{"b2", true}, {"b3", false}};
    for (const auto& c : cases) {
        OpenGate();
        hub->DungeonAreaWaveInit(c.area);
        // The first command is due after 0.5 s, about frame 30, so 40 frames leave some slack.
        for (int i = 0; i < 40 && hub->appearEnemyCnt == 0; ++i) Frame();
        ASSERT_EQ(hub->appearEnemyCnt, 1) << c.area;
        KillAll();
        Frame();
        EXPECT_EQ(hub->waveCommandMode, 0) << c.area;
        // EndWave leaves the play running, while ClearWave ends it.
        EXPECT_EQ(hub->isGamePlay, c.gamePlayAfter) << c.area;
    }
}

TEST_F(WaveRunnerTest, GateHoldsUnlessTimeScaleIsExactlyOne) {
    Load(kScript);
    OpenGate();
    hub->DungeonAreaWaveInit("b1");
    for (float scale : {0.0f, 0.5f, 0.999f, 2.0f}) {
        engine::Time::SetTimeScale(scale);
        // 120 frames are 2 s, four times the opening delay, so even 0.999 would show a spawn if
        // the gate let it through.
        for (int i = 0; i < 120; ++i) Frame();
        EXPECT_EQ(hub->appearEnemyCnt, 0) << scale;
        EXPECT_FLOAT_EQ(hub->nextWaveTime, 0.5f) << scale;
    }
    engine::Time::SetTimeScale(1);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(hub->appearEnemyCnt, 2);
}

TEST_F(WaveRunnerTest, DoorConditionsByArea) {
    Load(kScript);
    ASSERT_EQ(hub->DoorConditionBuffer.size(), 3u);
    EXPECT_TRUE(hub->DoorConditionGet("b1", 0));
    // Doors count from 0, so the key on the second door line locks door 1.
    EXPECT_FALSE(hub->DoorConditionGet("b1", 1));
    EXPECT_EQ(hub->DoorConditionStringGet("b1", 1), "錆びた鍵");
    hub->DoorConditionSet("b1", 1);
    EXPECT_TRUE(hub->DoorConditionGet("b1", 1));
    EXPECT_FALSE(hub->DoorConditionGet("b1", 4));  // no fifth door
    EXPECT_TRUE(hub->DoorConditionGet("b9", 0));   // no record: never locked in
}

TEST_F(WaveRunnerTest, OverlongSectionIsRefusedWithFileAndLine) {
    std::string text = "SkeletonNormalAi\nb1\nnone\nnone\nnone\nnone\n";
    for (int i = 0; i < 80; ++i) text += "bossCount,1\n";
    text += "EndAreaWave\nEOF\n";
    Load(text);
    EXPECT_TRUE(Logged("text/TestTowerArea1Wave:87:")) << "the 81st command line, the end word";
    OpenGate();
    hub->DungeonAreaWaveInit("b1");
    // The room clears without a battle instead of running a cut-off section.
    EXPECT_EQ(hub->waveCommandMode, 3);
    // The refused section is replaced by its end word alone.
    EXPECT_EQ(hub->survivalWaveDataWork[0], "EndAreaWave");
    EXPECT_EQ(hub->workString.size(), 80u);
}

TEST_F(WaveRunnerTest, TemplateLineLimitsAndEmptySlots) {
    std::string names;
    // Index 39 is the 40th name and is still kept from a list of 42.
    for (int i = 0; i < 42; ++i) names += engine::StrCat(i ? "," : "", i == 1 ? "NoSuchKind" : "SkeletonNormalAi");
    Load(names + "\nEOF\n");
    EXPECT_TRUE(Logged("text/TestTowerArea1Wave:1: 42 enemy templates"));
    EXPECT_EQ(hub->EnemyPopUpName[0], "SkeletonNormalAi");
    EXPECT_EQ(hub->EnemyPopUpName[39], "SkeletonNormalAi");

    // Slot 1 had no template: empty, and stays empty on the next floor too.
    Load("SkeletonNormalAi\nEOF\n");
    EXPECT_TRUE(hub->EnemyPopUpName[1].empty());
    EXPECT_FALSE(hub->survivalWaveEnemyTemplate[1]);
    OpenGate();
    // Drops the messages from loading, so the refusal found below comes from this command.
    log.clear();
    hub->EnemyPopUpCommandLine("time,0,EnemyPopCircleLine,0,9,0,3,4,1,0");
    EXPECT_EQ(hub->appearEnemyCnt, 0);
    EXPECT_TRUE(Logged("an empty slot; refused"));
}

TEST_F(WaveRunnerTest, WaveInfoRaisesTheLevel) {
    Load("SkeletonNormalAi\nb1\nnone\nnone\nnone\nnone\nwaveInfo,3\nEndAreaWave\nEOF\n");
    OpenGate();
    hub->startTowerAreaLevel = 20;
    hub->DungeonAreaWaveInit("b1");
    // Stops on the frame the wave number changes, before the new 3 s wait has begun to run down.
    for (int i = 0; i < 40 && hub->nowWave == 0; ++i) Frame();
    EXPECT_EQ(hub->nowWave, 3);
    // The wave number is added to the starting level: 20 + 3 = 23.
    EXPECT_EQ(hub->towerAreaLevel, 23);
    EXPECT_FALSE(hub->battleFlag);
    EXPECT_FLOAT_EQ(hub->nextWaveTime, 3.0f);
}

}  // namespace
