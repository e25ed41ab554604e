// The gear sheet, its keys and its lookups.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"
#include "engine/resources/TextReader.h"
#include "game/data/EquipGearItemTable.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"

namespace {

using Table = EquipGearItemTable::Dictionary;

const char* kSheet = "ID,Key,GearType,Parent,Position,Rotation,Scale,Opt1,Opt1Lv,Prefab\n"
                     "0,5/1/120,0,Head,0/0.1/0,-90/0/0,1/1/1,0,0,GearTiara\n"
                     "1,5/2/120,0,HeadTop,0/0.25/0,0/0/0,2/2/2,3,1,GearTiaraBig\n"
                     "2,5/1/121,2,Hips,0.15/0/-0.02,0/90/5,0.5/0.5/0.5,0,0,GearPouch,extra,columns";

// Two armours of category 5 that differ in the sub column, 1 and 2. Those two numbers form the
// first two parts of a gear key.
const char* kItems = "a,b,c,d,itemID,category,sub,count,max,preview,method,name,description,icon,sell,buy\n"
                     "a,b,c,d,0,5,1,1,1,none,none,灰の鎧,説明,none,0,0\n"
                     "a,b,c,d,1,5,2,1,1,none,none,影の外套,説明,none,0,0";

class GearEquipItemTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(true);
        // Messages logged once per process run would stay silent if an earlier test had caused
        // them, so that memory is cleared here.
        engine::Log::ResetOnce();
        // The text arrives as a view, and emplace_back makes a string of its own from it. The sink
        // holds `this`, so TearDown has to remove it before the fixture is gone.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { log.emplace_back(m); });
    }
    void TearDown() override { engine::Log::SetSink({}); }

    size_t ReadText(const std::string& text) {
        // The name given to the reader appears in its messages, as in gear-test:5:, and Logged
        // looks for that.
        return EquipGearItemTable::Read(table, workV3, engine::TextReader("gear-test", text));
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    Table table;
    // Starts with values that no row contains, so a test can see that reading has overwritten it.
    engine::Vector3 workV3{9, 9, 9};
    std::vector<std::string> log;
};

TEST_F(GearEquipItemTableTest, ReadsEveryColumnAndIgnoresExtraOnes) {
    EXPECT_EQ(ReadText(kSheet), 3u);
    ASSERT_EQ(table.size(), 3u);
    const EquipGearItemData& tiara = table.at("5/1/120");
    EXPECT_EQ(tiara.ID, 0);
    EXPECT_EQ(tiara.gearType, 0);
    EXPECT_EQ(tiara.parentObjectName, "Head");
    // The example placement: (0, 0.1, 0), -90 degrees about x, scale 1.
    EXPECT_EQ(tiara.gearSetPosition, engine::Vector3(0, 0.1f, 0));
    EXPECT_EQ(tiara.gearSetRotation, engine::Vector3(-90, 0, 0));
    EXPECT_EQ(tiara.gearSetScale, engine::Vector3(1, 1, 1));
    EXPECT_EQ(tiara.itemPrefabName, "GearTiara");
    // The sheet has no column for this field, so it stays at its default.
    EXPECT_TRUE(tiara.name.empty());

    const EquipGearItemData& big = table.at("5/2/120");
    EXPECT_EQ(big.option1ID, 3);
    EXPECT_EQ(big.option1Level, 1);
    const EquipGearItemData& pouch = table.at("5/1/121");
    EXPECT_EQ(pouch.gearType, 2);
    EXPECT_EQ(pouch.gearSetRotation, engine::Vector3(0, 90, 5));
    EXPECT_EQ(pouch.itemPrefabName, "GearPouch");
    // The scratch vector keeps the last row's scale.
    EXPECT_EQ(workV3, engine::Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(GearEquipItemTableTest, BadRowsAreSkippedWithTheirLine) {
    const std::string sheet = std::string(kSheet) +
                              "\n3,5/1/122,0,Head,0/0/0,0/0/0,1/1/1,0,0\n"           // 9 columns
                              "4,5/1/123,0,Head,0/0,0/0/0,1/1/1,0,0,GearA\n"         // two numbers
                              "5,5/1/124,x,Head,0/0/0,0/0/0,1/1/1,0,0,GearB\n"       // gear type
                              "6,5/1/120,0,Other,0/0/0,0/0/0,1/1/1,0,0,GearC\n"      // repeated key
                              "7,5/1/125,1,Spine,0/0/-0.1,0/0/0,1/1/1,0,0,GearD\n";  // then an empty last line
    EXPECT_EQ(ReadText(sheet), 4u);
    EXPECT_EQ(table.count("5/1/122") + table.count("5/1/123") + table.count("5/1/124"), 0u);
    EXPECT_EQ(table.at("5/1/120").parentObjectName, "Head");  // the first row stays
    EXPECT_EQ(table.at("5/1/125").itemPrefabName, "GearD");
    for (int line : {5, 6, 7, 8, 10}) EXPECT_TRUE(Logged("gear-test:" + std::to_string(line) + ":")) << line;
}

TEST_F(GearEquipItemTableTest, ReadEmptiesTheTableFirst) {
    ReadText(kSheet);
    ReadText("header\n9,5/1/200,3,Head,0/0/0,0/0/0,1/1/1,0,0,GearE");
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.count("5/1/200"), 1u);
}

TEST_F(GearEquipItemTableTest, MissingKeyGivesAnEmptyRecordAndOneLogLine) {
    ReadText(kSheet);
    // Filled with a real record first, so the test shows that a failed Fetch clears the old values
    // instead of leaving them.
    EquipGearItemData gWork = table.at("5/1/120");
    EXPECT_FALSE(EquipGearItemTable::Fetch(table, "5/1/999", gWork));
    EXPECT_EQ(gWork, EquipGearItemData{});
    EXPECT_TRUE(gWork.itemPrefabName.empty());  // the dresser skips this gear
    EXPECT_FALSE(EquipGearItemTable::Fetch(table, "5/1/999", gWork));
    int lines = 0;
    // Adds 1 for each message that names the key. Two failed fetches must leave one message.
    for (const auto& l : log) lines += l.find("5/1/999") != std::string::npos;
    EXPECT_EQ(lines, 1);

    EXPECT_TRUE(EquipGearItemTable::Fetch(table, "5/1/121", gWork));
    EXPECT_EQ(gWork.parentObjectName, "Hips");
}

TEST_F(GearEquipItemTableTest, KeysComeFromTheArmoursItemRow) {
    // A key is category, sub category and gear number joined by slashes.
    EXPECT_EQ(EquipGearItemTable::KeyMake(5, 1, 120), "5/1/120");
    engine::Engine e;
    auto* items = e.world().CreateGameObject("ItemManeger")->AddComponent<ItemManeger>();
    items->ItemDataSheetRead("items", kItems);
    ReadText(kSheet);

    // One gear, two armours of different item rows: two placements.
    const std::string ash = EquipGearItemTable::KeyForArmour(*items, "灰の鎧", 120);
    const std::string shadow = EquipGearItemTable::KeyForArmour(*items, "影の外套", 120);
    EXPECT_EQ(ash, "5/1/120");
    EXPECT_EQ(shadow, "5/2/120");
    EquipGearItemData gWork;
    EquipGearItemTable::Fetch(table, ash, gWork);
    EXPECT_EQ(gWork.parentObjectName, "Head");
    EquipGearItemTable::Fetch(table, shadow, gWork);
    EXPECT_EQ(gWork.parentObjectName, "HeadTop");

    // An armour without an item row gets an empty key and a log message.
    EXPECT_EQ(EquipGearItemTable::KeyForArmour(*items, "無い鎧", 120), "");
    EXPECT_TRUE(Logged("無い鎧"));
}

TEST_F(GearEquipItemTableTest, KeyOfAnArmourListEntry) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "vorn-gear-XXXXXX").string();
    // mkdtemp writes the final name into the buffer, so dir must be a modifiable string and holds
    // the real path afterwards.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string oldFolder = engine::DataFolder::ChosenPath();
    // Set before the engine and the save object exist, so they work in the temporary folder and
    // not in the user's own.
    engine::DataFolder::SetPath(dir);
    {
        engine::Engine e;
        auto* items = e.world().CreateGameObject("ItemManeger")->AddComponent<ItemManeger>();
        items->ItemDataSheetRead("items", kItems);
        auto* save = e.world().CreateGameObject("SaveManeger")->AddComponent<SaveManeger>();
        save->ItemManegerScript = items;
        SaveManeger::EquipItemData armour;
        armour.name = "影の外套";
        save->armorEquipList = {armour};
        EXPECT_EQ(EquipGearItemTable::KeyGet(*save, 0, 121), "5/2/121");
        // A bad list position gives an empty key and is not clamped to a neighbour, since a
        // neighbour's key would place the gear for the wrong armour.
        EXPECT_EQ(EquipGearItemTable::KeyGet(*save, 1, 121), "");
        EXPECT_EQ(EquipGearItemTable::KeyGet(*save, -1, 121), "");
        save->ItemManegerScript = nullptr;
        EXPECT_EQ(EquipGearItemTable::KeyGet(*save, 0, 121), "");
    }
    engine::DataFolder::SetPath(oldFolder);
    fs::remove_all(dir);
}

TEST_F(GearEquipItemTableTest, ShippedSheetIsClean) {
    const engine::TextReader sheet = engine::TextReader::FromResource(EquipGearItemTable::kSheetPath);
    ASSERT_TRUE(sheet.Loaded());
    const size_t rows = EquipGearItemTable::Read(table, workV3, sheet);
    // One line is the header. Equality means that no row was skipped and that the file has no
    // empty last line.
    EXPECT_EQ(rows, sheet.LineCount() - 1);
    EXPECT_EQ(sheet.WarningCount(), 0u);
    // Twelve pieces to find, and eleven that come as gifts of the first results.
    EXPECT_EQ(rows, 23u);
    int perSlot[4] = {0, 0, 0, 0};
    for (const auto& [key, gear] : table) {
        // rfind with start 0 matches only at the front, so this tests for the prefix.
        EXPECT_EQ(key.rfind("5/1/", 0), 0u) << key;
        EXPECT_FALSE(gear.itemPrefabName.empty()) << key;
        EXPECT_FALSE(gear.parentObjectName.empty()) << key;
        // These two must be ASSERT, because the value indexes perSlot just below.
        ASSERT_GE(gear.gearType, 0);
        ASSERT_LE(gear.gearType, 3);
        ++perSlot[gear.gearType];
    }
    // The four counts add up to the 23 rows: 10 + 4 + 4 + 5.
    EXPECT_EQ(perSlot[0], 10);  // head
    EXPECT_EQ(perSlot[1], 4);   // back
    EXPECT_EQ(perSlot[2], 4);   // waist
    EXPECT_EQ(perSlot[3], 5);   // face
}

}  // namespace
