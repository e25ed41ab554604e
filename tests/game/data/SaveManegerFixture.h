#pragma once
// A small main scene for the save manager: the managers it talks to on their
// usual objects, fixture lists and sheets in memory, and a save folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StrCat.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Locale.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"
#include "tests/game/TestSupport.h"

namespace savetest {

namespace fs = std::filesystem;
using Kind = engine::Resources::Kind;

inline const char* kWorldList = "始界,0,Thumb0,TowersA,なし,bgmA,2\n"
                                "終界,30,Thumb1,TowersB,終界の鍵,bgmB,4";
// Groups 1, 1, 2; the second row has no trailing ',' after its last chip size.
inline const char* kTowersA = "0,true,1,true/塔A,TowerA,1,Area1,2.5,\n"
                              "1,false,1,false/塔B,TowerB,3,Area1,2.5,Area2,2.5\n"
                              "2,true,2,true/塔C,TowerC,10,Area1,2.5,\n";
// Its last line is a real tower, which is never read.
inline const char* kTowersB = "3,true,1,false/塔D,TowerD,5,Area1,2.5,\n"
                              "4,true,2,true/塔E,TowerE,9,Area1,2.5,";
// Not in group order: the first row opens last.
inline const char* kArenas = "0,true,2,true,bgmX/闘技場甲,PrevA,ArenaA,BossPicA,ボスA,5,ArenaKeyA,180,3000\n"
                             "1,true,1,false,bgmY/闘技場乙,PrevB,ArenaB,BossPicB,ボスB,8,ArenaKeyB,120,5000,TimeLimit\n"
                             "2,true,1,true,bgmZ/闘技場丙,PrevC,ArenaC,BossPicC,ボスC,9,ArenaKeyC,100,6000\n";
inline const char* kItems = "a,b,c,d,itemID,category,sub,count,max,preview,method,name,description,icon,sell,buy\n"
                            "a,b,c,d,0,1,0,3,99,none,none,回復薬,説明,none,10,20\n"
                            "a,b,c,d,1,2,0,0,99,none,none,世界のルーン,説明,none,0,0\n"
                            "a,b,c,d,2,3,0,5,99,none,none,魂の結晶,説明,none,1,1";
inline const char* kEquipment = "ID,name,level,limit,power,grade,gauge\n"
                                "0,ヴォルンホロウ GⅠ,1,10,11,0,1\n"
                                "0,ヴォルンホロウアーマー GⅠ,1,10,0.3,0,1";

inline std::string OptionSheet() {
    std::string s = "ID,Overlay,Name,Lv1,Lv2,Lv3,Description,LvDescription,category";
    for (int k = 0; k < EquipOptionManeger::kOptionCodeCount; ++k)
        s += engine::StrCat("\n", std::to_string(k), ",false,オプション", std::to_string(k), ",0.1,0.2,0.3,説明,Lv,1");
    return s;
}

class SaveManegerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = gametest::MakeTempDir("vorn-savemgr");
        ASSERT_FALSE(dir.empty());
        options = gametest::UseSaveDir(dir);
        engine::Log::ResetOnce();
        engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { log.emplace_back(m); });
        gametest::CaptureEvents(events);
        oldRoot = gametest::UseMemoryResources();
        engine::Locale::SetOverride(engine::SystemLanguage::Japanese);
        engine::Random::Seed(7);
        UIManeger::playCounterStatic = -1;
        UIManeger::boostChanceDispFlag = false;
        Put("QRVInitFile", "TowerStageVersion,T1\nArenaStageVersion,A1\nOtherKey,x\n");
        Put("AllWorldInitData", kWorldList);
        Put("Text/TowersA", kTowersA);
        Put("Text/TowersB", kTowersB);
        Put("Text/AllArenaStageInit", kArenas);
        Put(ItemManeger::kItemSheetPath, kItems);
        Put(EquipOptionManeger::kOptionSheetPath, OptionSheet());
        Put(SaveManeger::kEquipSheetPath, kEquipment);
    }

    void TearDown() override {
        engine.reset();
        gametest::RestoreResources(oldRoot);
        engine::Locale::Reset();
        engine::Log::SetSink({});
        gametest::StopEvents();
        UIManeger::playCounterStatic = 0;
        UIManeger::boostChanceDispFlag = false;
        gametest::RestoreSaveDir(options, dir);
    }

    static void Put(const std::string& path, const std::string& text) { gametest::PutText(path, text); }

    // The managers the save manager finds at start. The hub is there for its
    // fields; its own start-up (canvases, enemy tables, backdrop) is not this
    // fixture's business, so it never starts.
    void StartScene() {
        engine = std::make_unique<engine::Engine>();
        engine::World& w = engine->world();
        engine::GameObject* hub = w.CreateGameObject("GameMaster");
        gameMaster = hub->AddComponent<GameMaster>();
        gameMaster->SetEnabled(false);
        board = hub->AddComponent<BlackBoard>();
        engine::GameObject* levelObj = w.CreateGameObject("LevelManeger");
        level = levelObj->AddComponent<LevelManeger>();
        level->SetEnabled(false);
        items = w.CreateGameObject("ItemManeger")->AddComponent<ItemManeger>();
        engine::GameObject* saveObj = w.CreateGameObject("SaveManeger");
        save = saveObj->AddComponent<SaveManeger>();
        equipOptions = saveObj->AddComponent<EquipOptionManeger>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 60);
    }

    // Start-up until the state is ready, and a few frames more for the sequences
    // that follow the flags.
    void StartAndSettle() {
        StartScene();
        for (int i = 0; i < 60 && !(save->saveFileInitOK && save->loadCompleteFlag); ++i) Frames(1);
        ASSERT_TRUE(save->saveFileInitOK && save->loadCompleteFlag) << "the save never became ready";
        Frames(3);
    }

    void Restart() {
        engine.reset();
        events.clear();
        StartAndSettle();
    }

    // A store on the same file, outside the game (the scene must be gone or idle).
    std::unique_ptr<engine::SaveStore> OpenStoreAside() { return std::make_unique<engine::SaveStore>(dir.string()); }

    std::size_t LogCount(const std::string& part) const {
        std::size_t n = 0;
        for (const std::string& l : log) n += l.find(part) != std::string::npos;
        return n;
    }
    std::size_t EventCount(const std::string& line) const {
        std::size_t n = 0;
        for (const std::string& e : events) n += e == line;
        return n;
    }

    fs::path dir;
    fs::path oldRoot;
    gametest::RunSettings options;
    std::vector<std::string> log;
    std::vector<std::string> events;
    std::unique_ptr<engine::Engine> engine;
    GameMaster* gameMaster = nullptr;
    BlackBoard* board = nullptr;
    LevelManeger* level = nullptr;
    ItemManeger* items = nullptr;
    SaveManeger* save = nullptr;
    EquipOptionManeger* equipOptions = nullptr;
};

}  // namespace savetest
