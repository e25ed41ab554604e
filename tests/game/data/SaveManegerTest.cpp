/*
 * Checks the save code from a first start to a menu reset: new game, reload, version change,
 * damaged file, queued and failed writes, repair of odd data. ExpectedNewGame is the yardstick,
 * and the small template helpers turn a key's table type into a typed read that can be compared
 * with it. The tests start the fixture's engine, change live objects or the store on disk, and
 * then look at both sides. Where a test edits the store between runs, the order is fixed:
 * engine.reset(), edit through OpenStoreAside, Flush, and only then Restart, which loads the
 * result.
 */
#include "game/data/SaveManeger.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "tests/game/data/SaveManegerFixture.h"

using engine::SaveStore;
using Value = SaveStore::Value;
using StringIntMap = std::map<std::string, int>;
using StringBoolMap = std::map<std::string, bool>;
using StringStringMap = std::map<std::string, std::string>;

namespace savetest {
namespace {

// What a new game must write for the fixture lists, written out by hand.
std::vector<std::pair<std::string, Value>> ExpectedNewGame() {
    // MapScale is kept in tenths as an integer: 10 stands for a scale of 1.0, and the reload test
    // stores 15 and reads 1.5 back from the board.
    const StringIntMap options = {
        {"SoundMaster", 7},    {"SoundBGM", 7},        {"SoungSE", 7},      {"SoundVOICE", 7},     {"EffectSetting", 0},
        {"Shadow", 0},         {"Bloom", 0},           {"Antialiating", 0}, {"Motionblur", 0},     {"Country", 1},
        {"ControllerFlag", 0}, {"ShoShortCutMenu", 1}, {"GuideFlag", 0},    {"ScreenRotation", 0}, {"MapScale", 10},
    };
    // The C++ type of each literal matters, since it picks the variant alternative: int64_t{1} and
    // a plain 1 are different Values and do not compare equal. A new entry must use the same type
    // as the key table. Four keys are left out on purpose: the drawn pet counter, the two
    // equipment lists and TotalPlayCount.
    return {
        {"SaveFileVersion", std::string("2018/03/18/01:54")},
        {"TowerStageVersion", std::string("T1")},
        {"ArenaStageVersion", std::string("A1")},
        {"playerBaseLavel", int64_t{1}},
        {"playerAvanceDeffenceLavel", int64_t{1}},
        {"playerAvanceWeaponLavel", int64_t{1}},
        {"totalSPExpPoint", int64_t{0}},
        {"expSPpoint", int64_t{0}},
        {"PlayWorldNumber", 0},
        {"AutoPlayFlag", false},
        {"AutoRecoverFlag", true},
        {"AutoMoveFlag", false},
        {"Pet01appearTime", std::string()},
        {"AllWalkMinimapDictionary", StringStringMap{}},
        {"AllBossKillFlag", StringBoolMap{}},
        {"AwardFlagDictionary", StringBoolMap{}},
        {"AwardItemGetFlagDictionary", StringBoolMap{}},
        {"AwardValueDictionary", StringIntMap{}},
        {"BoostChanceDispFlag", false},
        {"BoostChanceItemDropDouble", 0},
        {"BoostChanceBattleRandUp", 0},
        {"BoostChanceAttackPowerHealthDouble", 0},
        {"BoostChanceSPgetDouble", 0},
        {"StageClearDictionary", StringIntMap{}},
        {"NewStageFlagDictionary", StringBoolMap{{"TowerA", true},
                                                 {"TowerB", false},
                                                 {"TowerC", true},
                                                 {"TowerD", true},
                                                 {"ArenaKeyA", true},
                                                 {"ArenaKeyB", true},
                                                 {"ArenaKeyC", true}}},
        {"GroupNumberDictionary", StringIntMap{{"TowerA", 1},
                                               {"TowerB", 1},
                                               {"TowerC", 2},
                                               {"TowerD", 1},
                                               {"ArenaKeyA", 2},
                                               {"ArenaKeyB", 1},
                                               {"ArenaKeyC", 1}}},
        {"ChekcStageFlagDictionary", StringBoolMap{{"TowerA", true},
                                                   {"TowerB", false},
                                                   {"TowerC", true},
                                                   {"TowerD", false},
                                                   {"ArenaKeyA", true},
                                                   {"ArenaKeyB", false},
                                                   {"ArenaKeyC", true}}},
        {"AllTowerAreaClearDictionary",
         StringBoolMap{{"TowerA", false}, {"TowerB", false}, {"TowerC", false}, {"TowerD", false}}},
        {"AllTowerAreaRoomClearDictionary", StringBoolMap{}},
        {"AllAreaClearFlagDictionary", StringBoolMap{}},
        {"TowerOpenGroupCounter", std::vector<int>{1, 1}},
        {"ArenaOpenGroupCounter", 1},
        {"TreasureOpenFlag", StringIntMap{}},
        {"RareTreasureOpenFlag", StringBoolMap{}},
        {"InventroySaveData", StringIntMap{{"回復薬", 3}, {"世界のルーン", 0}, {"魂の結晶", 5}}},
        {"AllWorldConditionDataList", std::vector<int>{1, 0}},
        {"AllWorldConditionLevelData", std::vector<int>{0, 30}},
        {"AllWorldIncarnationCount", StringIntMap{{"0", 1}, {"1", 1}}},
        {"EquipGradeNumberWorld", StringIntMap{{"始界", 2}, {"終界", 4}, {"ArenaStage", 1}}},
        {"WeaponEquipNumber", 0},
        {"ArmorEquipNumber", 0},
        {"ArenaBestTime", std::map<std::string, float>{}},
        {"ArenaBestTimeEquipItem", StringStringMap{}},
        {"ArenaBestBattleScore", std::map<std::string, int64_t>{}},
        {"ArenaBestBattleScoreEquipITem", StringStringMap{}},
        {"HelpTutorialFlag", StringBoolMap{}},
        {"OptionSettingValue", options},
        {"GearEquipNumber", std::vector<int>{-1, -1, -1, -1}},
        {"TowerSelectNumberBak", std::vector<int>{0, 0}},
        {"ArenaSelectNumberBak", 0},
    };
}

// Text for failure messages only. Numbers print as such, with bools as 0 or 1, while maps and
// vectors give just their type name and size, so two containers of equal size print alike even
// when their contents differ.
std::string Describe(const Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            // Strings are caught first because the last branch would also compile for them, and
            // would then show a length in place of the text.
            if constexpr (std::is_same_v<T, std::string>) return "\"" + x + "\"";
            else if constexpr (std::is_arithmetic_v<T>) return std::to_string(x);
            else return std::string(SaveStore::TypeName(Value(x).index())) + " of " + std::to_string(x.size());
        },
        v);
}

// Asks Exists before loading, so that an absent key comes back as nullopt and cannot be mistaken
// for a stored default value.
template <class T>
std::optional<Value> Stored(const SaveStore& s, const std::string& key) {
    if (!s.Exists(key)) return std::nullopt;
    return Value(s.Load<T>(key));
}

template <std::size_t... I>
std::optional<Value> StoredAt(const SaveStore& s, const std::string& key, std::size_t index,
                              std::index_sequence<I...>) {
    // Stays nullopt when the key is absent, and also when index matches no alternative.
    std::optional<Value> out;
    ((index == I ? (void)(out = Stored<std::variant_alternative_t<I, Value>>(s, key)) : void()), ...);
    return out;
}

// Reads a key with the type the key table gives it.
std::optional<Value> StoredAsTable(const SaveStore& s, const SaveManeger::SaveKeyInfo& info) {
    // Builds the sequence from the size of Value itself, so an alternative added to the variant is
    // covered without a change here.
    return StoredAt(s, info.key, info.typeIndex, std::make_index_sequence<std::variant_size_v<Value>>{});
}

}  // namespace

using SaveManegerNewGame = SaveManegerFixture;

// Ties the key table to the hand-written list: unique names, a fixed total, and the same type
// index on both sides. A key added to the table needs its count changed here and an entry in
// ExpectedNewGame, or a rule of its own.
TEST_F(SaveManegerNewGame, KeyTableHoldsEveryKeyOnce) {
    std::set<std::string> keys;
    // insert returns false in second for a name already in the set, so a duplicate is reported by
    // its key and not just as a wrong total.
    for (const auto& info : SaveManeger::SaveKeyTable()) EXPECT_TRUE(keys.insert(info.key).second) << info.key;
    // 54 is the 50 entries of ExpectedNewGame plus the four keys it leaves out.
    EXPECT_EQ(keys.size(), 54u);
    for (const auto& [key, value] : ExpectedNewGame()) {
        const SaveManeger::SaveKeyInfo* info = SaveManeger::FindSaveKey(key);
        // Has to be an ASSERT, because the next check dereferences info.
        ASSERT_NE(info, nullptr) << key;
        EXPECT_EQ(info->typeIndex, value.index()) << key << " has another type in the table";
    }
}

TEST_F(SaveManegerNewGame, WritesEveryKeyWithItsNewGameValue) {
    StartAndSettle();
    EXPECT_EQ(UIManeger::playCounterStatic, 0);
    // The two events tell the start paths apart: a new game logs the first and a loaded save the
    // second, so together they show that just one path ran.
    EXPECT_EQ(EventCount("new game written"), 1u);
    EXPECT_EQ(EventCount("save loaded"), 0u);
    // With the engine gone, the checks below can rest only on what reached the disk, not on live
    // objects.
    engine.reset();

    const auto store = OpenStoreAside();
    for (const auto& [key, expected] : ExpectedNewGame()) {
        const auto stored = StoredAsTable(*store, *SaveManeger::FindSaveKey(key));
        ASSERT_TRUE(stored.has_value()) << key << " was not written";
        EXPECT_TRUE(*stored == expected) << key << ": stored " << Describe(*stored) << ", expected "
                                         << Describe(expected);
    }
    // Drawn or per piece: checked by their own rules.
    const int pet = store->Load<int>("Pet01appearTopCounter", -1);
    // The fallback of -1 in the load lies outside 8 to 11, so a missing key fails here as well.
    EXPECT_GE(pet, 8);
    EXPECT_LE(pet, 11);
    for (const char* key : {"AllWeaponEquipData", "AllArmorEquipData"}) {
        const auto lines = store->Load<std::vector<std::string>>(key);
        // Stops the test before lines[0] is touched if the list is empty.
        ASSERT_EQ(lines.size(), 1u) << key;
        const auto piece = SaveManeger::EquipLineParse(lines[0]);
        ASSERT_TRUE(piece) << lines[0];
        // key is a const char*, so it is made a std::string to compare the text and not the
        // pointers.
        EXPECT_EQ(piece->name, std::string(key) == "AllWeaponEquipData" ? SaveManeger::kInitialWeaponName
                                                                        : SaveManeger::kInitialArmorName);
        EXPECT_LE(piece->option1Level, 1) << "grade 0 never draws level 2";
    }
    EXPECT_FALSE(store->Exists("TotalPlayCount"));
    // Every key of the table but the one no new game writes.
    for (const auto& info : SaveManeger::SaveKeyTable()) {
        if (std::string(info.key) != "TotalPlayCount") { EXPECT_TRUE(store->Exists(info.key)) << info.key; }
    }
}

// Covers one value of each kind of owner: level, save, board, items and a static of UIManeger.
// Each is moved away from its new game value first, so a load that did nothing would be noticed.
TEST_F(SaveManegerNewGame, ReloadLoadsWhatWasWritten) {
    StartAndSettle();
    level->playerBaseLavel = 42;
    level->expSPpoint = 1234;
    save->stageClearDictionary["TowerAArea1"] = 3;
    save->towerOpenGroupCounter = {2, 1};
    save->OptionSettingValueSet("SoundBGM", 4);
    save->OptionSettingValueSet("MapScale", 15);
    board->BoostChanceSPgetDouble = 3;
    UIManeger::boostChanceDispFlag = true;
    items->itemAllDataSheet[0].itemCount = 9;
    save->SaveDataWrite();
    Frames(2);
    EXPECT_EQ(save->saveDataWriteCount, 2);  // the new game's flush and this write

    // Statics outlive the engine, so the flag is cleared by hand. Left at true, the check after
    // Restart would pass even if the load never set it.
    UIManeger::boostChanceDispFlag = false;
    Restart();
    // A loaded save leaves the counter at 10 and a new game leaves it at 0, which makes it a
    // second sign of the path taken.
    EXPECT_EQ(UIManeger::playCounterStatic, 10);
    EXPECT_EQ(EventCount("save loaded"), 1u);
    EXPECT_EQ(EventCount("new game written"), 0u);
    EXPECT_EQ(level->playerBaseLavel, 42);
    EXPECT_EQ(level->expSPpoint, 1234);
    EXPECT_EQ(save->stageClearDictionary.at("TowerAArea1"), 3);
    EXPECT_EQ(save->towerOpenGroupCounter, (std::vector<int>{2, 1}));
    EXPECT_EQ(save->OptionSettingValueRead("SoundBGM"), 4);
    EXPECT_FLOAT_EQ(board->minimapScale, 1.5f);
    EXPECT_EQ(gameMaster->country, 1);
    EXPECT_EQ(board->BoostChanceSPgetDouble, 3);
    EXPECT_TRUE(UIManeger::boostChanceDispFlag);
    EXPECT_EQ(items->itemAllDataSheet[0].itemCount, 9);
    ASSERT_EQ(save->weaponEquipList.size(), 1u);
    EXPECT_EQ(save->weaponEquipList[0].name, SaveManeger::kInitialWeaponName);
    EXPECT_FLOAT_EQ(level->playerWeaponInitPower, 11.0f);
}

using SaveManegerVersion = SaveManegerFixture;

// The old store differs in version, so its progress is overwritten with new game values. It is
// overwritten key by key and not deleted, which is why a few old values can still be found
// afterwards.
TEST_F(SaveManegerVersion, MismatchWritesANewGameAndKeepsOnlyWhatANewGameLeaves) {
    {
        // The inner scope closes this store before the engine opens the same directory.
        SaveStore old(dir.string());
        old.Save("SaveFileVersion", std::string("2017/01/01/00:00"));
        // The explicit int64_t keeps the stored type equal to the key table's; a bare 50 would be
        // saved as an int.
        old.Save<int64_t>("playerBaseLavel", 50);
        old.Save("TreasureOpenFlag", StringIntMap{{"box", 2}});
        old.Save("AwardFlagDictionary", StringBoolMap{{"award", true}});
        old.Save("TowerSelectNumberBak", std::vector<int>{4, 6});
        old.Save("TotalPlayCount", 77);
        ASSERT_TRUE(old.Flush());
    }
    StartAndSettle();
    EXPECT_EQ(LogCount("データファイルが更新されたので新規にデータを書き換えます!"), 1u);
    EXPECT_EQ(UIManeger::playCounterStatic, 0);
    EXPECT_EQ(level->playerBaseLavel, 1);
    engine.reset();
    const auto store = OpenStoreAside();
    EXPECT_EQ(store->Load<std::string>("SaveFileVersion"), SaveManeger::kVersionTime);
    EXPECT_EQ(store->Load<int64_t>("playerBaseLavel"), 1);
    EXPECT_TRUE(store->Load<StringIntMap>("TreasureOpenFlag").empty());
    EXPECT_TRUE(store->Load<StringBoolMap>("AwardFlagDictionary").empty());
    // A new game resets world 0's remembered tower only.
    EXPECT_EQ(store->Load<std::vector<int>>("TowerSelectNumberBak"), (std::vector<int>{0, 6}));
    // Survives because a new game does not write this key at all, so the old 77 stays in place.
    EXPECT_EQ(store->Load<int>("TotalPlayCount"), 77);
}

// A file that cannot be read as a store must not block the start: it is renamed, a new game is
// written, and the open result tells callers what happened.
TEST_F(SaveManegerVersion, DamagedFileIsSetAsideAndANewGameStarts) {
    std::ofstream(dir / SaveStore::kDefaultFileName, std::ios::binary) << std::string(4096, '\x5a');
    StartAndSettle();
    EXPECT_EQ(save->SaveStoreOpenResult(), SaveStore::OpenResult::ResetAfterCorruption);
    EXPECT_EQ(EventCount("new game written"), 1u);
    EXPECT_GE(LogCount("a new game starts"), 1u);
    bool aside = false;
    // rfind with position 0 can match only at the start of the name, so it works as a prefix test.
    // The rest of the name is left open.
    for (const auto& e : fs::directory_iterator(dir))
        aside |= e.path().filename().string().rfind("save.db.corrupt-", 0) == 0;
    EXPECT_TRUE(aside);
}

using SaveManegerWrite = SaveManegerFixture;

// Each request must commit the values as they stood when it was made or came to run in turn: level
// 5 first, then 6. Merging the two into one write would lose the 5.
TEST_F(SaveManegerWrite, TwoWritesAskedInOneFrameBothLandInOrder) {
    StartAndSettle();
    std::vector<int64_t> committedLevels;
    // The hook runs after the values are put into the store and before they are committed, so Load
    // here shows what is about to land. Returning true lets the commit go on.
    save->Store().SetBeforeCommitHook([&] {
        committedLevels.push_back(save->Store().Load<int64_t>("playerBaseLavel"));
        return true;
    });
    level->playerBaseLavel = 5;
    save->SaveDataWrite();
    level->playerBaseLavel = 6;
    save->SaveDataWrite();
    EXPECT_TRUE(save->saveDataCompleteFlag);
    Frames(3);
    EXPECT_EQ(committedLevels, (std::vector<int64_t>{5, 6}));
    EXPECT_EQ(EventCount("save written"), 2u);
}

TEST_F(SaveManegerWrite, WriteAskedDuringAnotherWaitsForIt) {
    StartAndSettle();
    int commits = 0;
    // The captured counter makes only the first commit ask again; without that condition every
    // write would request another.
    save->Store().SetBeforeCommitHook([&] {
        // A second request made from inside a running write.
        if (++commits == 1) save->SaveDataWrite();
        return true;
    });
    save->SaveDataWrite();
    // The first write has already committed inside the call, with no frame needed. The nested
    // request has not run within it, or the count would be 2.
    EXPECT_EQ(commits, 1);
    Frames(2);
    // The waiting request is carried out while the frames run.
    EXPECT_EQ(commits, 2);
    EXPECT_TRUE(save->saveDataCompleteFlag);
}

TEST_F(SaveManegerWrite, FailedWriteKeepsTheLastSavedStateAndTheNextOneCarriesTheChanges) {
    StartAndSettle();
    // A hook that returns false makes the commit fail, which stands in for a disk error.
    save->Store().SetBeforeCommitHook([] { return false; });
    level->playerBaseLavel = 30;
    save->SaveDataWrite();
    // The flag means that the write has ended, not that it succeeded, so code waiting on it is not
    // held up by a failure.
    EXPECT_TRUE(save->saveDataCompleteFlag);
    EXPECT_GE(LogCount("the save could not be written"), 1u);
    // A second store reads the disk while the engine still runs: it shows the new game's level 1,
    // not the 30 that failed to land.
    EXPECT_EQ(OpenStoreAside()->Load<int64_t>("playerBaseLavel"), 1);

    // An empty hook takes the failing one away, so the next commit can go through.
    save->Store().SetBeforeCommitHook({});
    save->BoostChanceInformationSave();  // any later flush carries the pending changes
    ASSERT_TRUE(save->Store().Flush());
    EXPECT_EQ(OpenStoreAside()->Load<int64_t>("playerBaseLavel"), 30);
}

using SaveManegerLoad = SaveManegerFixture;

// Damage to single keys does not throw the save away: it still counts as loaded, and just the keys
// concerned fall back to their new game values, with a log line for the missing ones.
TEST_F(SaveManegerLoad, MissingRequiredKeysGetTheirNewGameValue) {
    StartAndSettle();
    engine.reset();
    {
        auto store = OpenStoreAside();
        for (const char* key : {"playerBaseLavel", "TowerOpenGroupCounter", "NewStageFlagDictionary",
                                "InventroySaveData", "AllWorldConditionLevelData"})
            store->Delete(key);
        // A value of the wrong type is treated like a missing one, so the counter comes back as 1.
        store->Save("ArenaOpenGroupCounter", std::string("not a number"));
        ASSERT_TRUE(store->Flush());
    }
    Restart();
    EXPECT_EQ(EventCount("save loaded"), 1u);
    EXPECT_EQ(level->playerBaseLavel, 1);
    EXPECT_EQ(save->towerOpenGroupCounter, (std::vector<int>{1, 1}));
    EXPECT_EQ(save->arenaOpenGroupCounter, 1);
    EXPECT_EQ(save->newStageFlagDictionary.at("TowerB"), false);
    EXPECT_EQ(save->allWorldConditionLevelData, (std::vector<int>{0, 30}));
    EXPECT_EQ(items->itemAllDataSheet[2].itemCount, 5);
    EXPECT_GE(LogCount("\"playerBaseLavel\" is missing"), 1u);
    EXPECT_GE(LogCount("\"TowerOpenGroupCounter\" is missing"), 1u);
}

// The fixture has two worlds, so every per-world list must end with two entries. Short lists are
// filled with that world's new game value and long ones are cut, while the entries that fit are
// kept.
TEST_F(SaveManegerLoad, PerWorldListsAreFittedToTheWorldList) {
    StartAndSettle();
    engine.reset();
    {
        auto store = OpenStoreAside();
        store->Save("TowerOpenGroupCounter", std::vector<int>{3});
        store->Save("AllWorldConditionDataList", std::vector<int>{1, 1, 0});
        // Holds world 0 only. World 1 gets its own starting level, so {12} becomes {12, 30} and
        // not {12, 0}.
        store->Save("AllWorldConditionLevelData", std::vector<int>{12});
        store->Save("TowerSelectNumberBak", std::vector<int>{2, 1, 5, 9});
        // This one is a map keyed by the world number as text; the missing "1" is read as 1.
        store->Save("AllWorldIncarnationCount", StringIntMap{{"0", 4}});
        ASSERT_TRUE(store->Flush());
    }
    Restart();
    EXPECT_EQ(save->towerOpenGroupCounter, (std::vector<int>{3, 1}));
    EXPECT_EQ(save->allWorldConditionData, (std::vector<int>{1, 1}));
    EXPECT_EQ(save->allWorldConditionLevelData, (std::vector<int>{12, 30}));
    EXPECT_EQ(save->towerSelectNumberBak, (std::vector<int>{2, 1}));
    EXPECT_EQ(items->GetWorldIncarnationCount(0), 4);
    EXPECT_EQ(items->GetWorldIncarnationCount(1), 1);
}

// Saves with three gear slots get a fourth holding -1, the value a new game gives to each slot.
// Four slots pass unchanged, and an absent key gives four times -1.
TEST_F(SaveManegerLoad, GearSlotsOfAnOlderSaveAreWidened) {
    struct Case {
        std::optional<std::vector<int>> stored;
        std::vector<int> loaded;
    };
    const Case cases[] = {
        {std::vector<int>{2, 0, 1}, {2, 0, 1, -1}},
        {std::vector<int>{2, 0, 1, 3}, {2, 0, 1, 3}},
        {std::nullopt, {-1, -1, -1, -1}},
    };
    StartAndSettle();
    for (const Case& c : cases) {
        engine.reset();
        {
            auto store = OpenStoreAside();
            if (c.stored) {
                store->Save("GearEquipNumber", *c.stored);
            } else {
                store->Delete("GearEquipNumber");
            }
            ASSERT_TRUE(store->Flush());
        }
        Restart();
        EXPECT_EQ(save->gearEquipNumber, c.loaded);
        // Loading also puts the key back into the store, which matters for the case where it was
        // deleted.
        EXPECT_TRUE(save->Store().Exists("GearEquipNumber"));
    }
}

// Removing entries from the stored map makes TowerC and ArenaKeyC look like stages added after the
// save was made. The refresh has to fill such gaps without touching stages it already knows.
TEST_F(SaveManegerLoad, StageRefreshAddsNewStagesAndKeepsKnownOnes) {
    StartAndSettle();
    engine.reset();
    {
        auto store = OpenStoreAside();
        StringBoolMap fresh = store->Load<StringBoolMap>("NewStageFlagDictionary");
        fresh.erase("TowerC");
        fresh.erase("ArenaKeyC");
        fresh["TowerA"] = false;  // seen already: a refresh must not mark it new again
        store->Save("NewStageFlagDictionary", fresh);
        StringIntMap groups = store->Load<StringIntMap>("GroupNumberDictionary");
        // The stage list says group 1 for TowerA; a 7 that is still there after loading proves
        // that the stored value wins over the list.
        groups["TowerA"] = 7;
        store->Save("GroupNumberDictionary", groups);
        ASSERT_TRUE(store->Flush());
    }
    Restart();
    EXPECT_TRUE(save->newStageFlagDictionary.at("TowerC"));
    EXPECT_EQ(save->groupNumberDictionary.at("TowerC"), 2);
    EXPECT_FALSE(save->allTowerAreaClearDictionary.at("TowerC"));
    EXPECT_TRUE(save->newStageFlagDictionary.at("ArenaKeyC"));
    // Only towers have areas to clear, so an arena stage must not get an entry in this map.
    EXPECT_EQ(save->allTowerAreaClearDictionary.count("ArenaKeyC"), 0u);
    EXPECT_FALSE(save->newStageFlagDictionary.at("TowerA"));
    EXPECT_EQ(save->groupNumberDictionary.at("TowerA"), 7);
}

// The item sheet decides which items exist and the save only supplies counts. An item unknown to
// the sheet is dropped, and one the save lacks takes the sheet's count.
TEST_F(SaveManegerLoad, InventoryFollowsTheSheet) {
    StartAndSettle();
    engine.reset();
    {
        auto store = OpenStoreAside();
        store->Save("InventroySaveData", StringIntMap{{"回復薬", 8}, {"消えた道具", 4}});
        ASSERT_TRUE(store->Flush());
    }
    Restart();
    EXPECT_EQ(items->itemAllDataSheet[0].itemCount, 8);
    EXPECT_EQ(items->itemAllDataSheet[2].itemCount, 5);  // not in the save: the sheet's count
    // The store itself is read here: loading has already brought the saved map into line with the
    // sheet, with no SaveDataWrite asked for by this test.
    const auto stored = save->Store().Load<StringIntMap>("InventroySaveData");
    EXPECT_EQ(stored, (StringIntMap{{"回復薬", 8}, {"世界のルーン", 0}, {"魂の結晶", 5}}));
}

// Checks indexes after the lists are parsed, since dropping a bad line can make a stored index
// invalid.
TEST_F(SaveManegerLoad, EquipmentIndexesOutsideTheListsLoadAsZero) {
    StartAndSettle();
    engine.reset();
    {
        auto store = OpenStoreAside();
        store->Save("AllWeaponEquipData",
                    std::vector<std::string>{"0,甲,1,10,11,0,2,0,3,1,4,0,0,1", "1,乙,5,50,0.3,0,2,0,3,1,4,0,1,1E+07",
                                             "broken,line"});
        // Index 2 would fit the three stored lines, but the third cannot be parsed, so the list
        // has two pieces and the index falls back to 0.
        store->Save("WeaponEquipNumber", 2);
        store->Save("ArmorEquipNumber", -1);
        ASSERT_TRUE(store->Flush());
    }
    Restart();
    ASSERT_EQ(save->weaponEquipList.size(), 2u);  // the broken line is dropped
    EXPECT_EQ(save->weaponEquipNumber, 0);
    EXPECT_EQ(save->armorEquipNumber, 0);
    EXPECT_EQ(save->Store().Load<int>("WeaponEquipNumber"), 0);
    EXPECT_FLOAT_EQ(save->weaponEquipList[1].attackPower, 0.3f);
    EXPECT_FLOAT_EQ(save->weaponEquipList[1].SMGspeed, 1e7f);
    // Writing the parsed piece again must give the same text, down to 0.3 and the exponent form
    // 1E+07.
    EXPECT_EQ(save->SaveWeaponEquipListPartMake(1), "1,乙,5,50,0.3,0,2,0,3,1,4,0,1,1E+07");
}

using SaveManegerReset = SaveManegerFixture;

// SaveDataInit has to reset the live objects and not just the stored keys, because a later full
// write copies the live values into the store. Every value set below differs from its new game
// value, so one that is left out shows up.
TEST_F(SaveManegerReset, ProgressResetFromTheMenusResetsWhatANewGameResets) {
    StartAndSettle();
    Restart();  // a loaded save, as when the settings menu is open
    items->itemAllDataSheet[0].itemCount = 50;
    items->itemAllDataSheet[1].itemCount = 2;
    items->treasureBoxOpenFlag["box"] = 1;
    items->rareTreasureBoxOpenFlag["rare"] = true;
    board->BoostChanceItemDropDouble = 2;
    board->BoostChanceSPgetDouble = 3;
    board->pet01appearTime = "2024/01/01/01/01/01";
    UIManeger::boostChanceDispFlag = true;
    level->playerBaseLavel = 80;

    save->SaveDataInit();
    Frames(2);
    // Restart had brought this to 10 by loading a save; 0 is what a new game leaves.
    EXPECT_EQ(UIManeger::playCounterStatic, 0);
    // Counts return to those of the item sheet, not to zero: the first item starts with 3 and the
    // second with 0.
    EXPECT_EQ(items->itemAllDataSheet[0].itemCount, 3);
    EXPECT_EQ(items->itemAllDataSheet[1].itemCount, 0);
    EXPECT_TRUE(items->treasureBoxOpenFlag.empty());
    EXPECT_TRUE(items->rareTreasureBoxOpenFlag.empty());
    EXPECT_EQ(board->BoostChanceItemDropDouble, 0);
    EXPECT_EQ(board->BoostChanceSPgetDouble, 0);
    EXPECT_EQ(board->pet01appearTime, "");
    EXPECT_FALSE(UIManeger::boostChanceDispFlag);
    EXPECT_EQ(level->playerBaseLavel, 1);

    // The next full write stores the reset state, not the old live values.
    save->SaveDataWrite();
    Frames(1);
    const SaveStore& s = save->Store();
    EXPECT_EQ(s.Load<StringIntMap>("InventroySaveData").at("回復薬"), 3);
    EXPECT_TRUE(s.Load<StringIntMap>("TreasureOpenFlag").empty());
    EXPECT_EQ(s.Load<int>("BoostChanceSPgetDouble"), 0);
    EXPECT_EQ(s.Load<std::string>("Pet01appearTime"), "");
    // The pet counter is drawn at random, so the stored value is compared with the live one and
    // not with a fixed number.
    EXPECT_EQ(s.Load<int>("Pet01appearTopCounter"), board->pet01appearTopCounter);
}

}  // namespace savetest
