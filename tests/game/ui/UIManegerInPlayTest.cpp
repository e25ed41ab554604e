// A play of the shipped first tower at 60 frames a second: the questions it
// stops for (the key door, the portal and the treasure box, each answered yes
// and no, one question at a time), the area chosen by the slider, the end menu
// behind a special move, the two continues and the portal to a random boss floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/flow/StageResultManeger.h"
#include "game/player/TapControll.h"
#include "game/stage/AreaBlockBaseMain.h"
#include "game/stage/AreaDoorMain.h"
#include "game/stage/AreaDoorMainAdvance.h"
#include "game/stage/StageMakeManeger.h"
#include "game/ui/UIManeger.h"
#include "tests/game/MainSceneFixture.h"

namespace {

// KeyDoor compares door conditions with this text and the tests look the item id up by it, so it
// must match the shipped data character for character.
constexpr const char* kKeyItem = "朽ちた尖塔の鍵";

// Starts the tower's first area straight through GameMaster, so SetUp has to leave the selection
// as a menu choice would. The tests open and answer the questions by calling UIManeger directly,
// and read from the tap and pause flags whether the play is being held.
class UIManegerInPlayTest : public gametest::MainSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainSceneTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(Boot());
        hub = On<GameMaster>("GameMaster");
        ui = On<UIManeger>("UIManeger");
        items = On<ItemManeger>("ItemManeger");
        ASSERT_TRUE(hub && ui && items);
        ReachTopMenu();
        ASSERT_FALSE(ui->stageAreaNameBuffer.empty());
        ui->MenuButtonAllScaleOut("dummy");
        // The first tower's row of the open list, as its selection would leave it.
        for (size_t i = 0; i < ui->stageAreaNameBuffer.size(); ++i)
            if (ui->stageAreaNameBuffer[i].find(",RuinedSpire,") != std::string::npos)
                ui->SelectTowerNumber = static_cast<int>(i);
        hub->waveModeFlag = 1;
        hub->isGamePlay = true;
        hub->SurvivalModeStart("RuinedSpire", "Area1", 3);
        // The play gets half a second to start before the heroine and her tap control are looked
        // up.
        Run(0.5);
        ASSERT_TRUE(hub->playerObjectNow);
        tap = hub->tapControllScript.Get();
        ASSERT_NE(tap, nullptr);
        // Drops what booting and the first start recorded, so a "play started" seen later comes
        // from the test itself.
        events.clear();
    }
    // Returns the first area object of that name, or null when there is none. References whose
    // object is gone are passed over.
    engine::GameObject* Room(const char* name) const {
        for (const auto& ref : On<StageMakeManeger>("StageMakeManeger")->areaObject)
            if (engine::GameObject* o = ref.Get(); o && o->name() == name) return o;
        return nullptr;
    }
    // Asks the hub for the condition of each door by room name and list index, and returns the
    // first door that wants the key item, or null. The room must carry an AreaBlockBaseMain.
    engine::GameObject* KeyDoor(engine::GameObject* room) const {
        auto* block = room->GetComponent<AreaBlockBaseMain>();
        for (size_t d = 0; d < block->doorList.size(); ++d)
            if (hub->DoorConditionStringGet(room->name(), static_cast<int>(d)) == kKeyItem)
                return block->doorList[d].Get();
        return nullptr;
    }
    // One enabled box is enough for the door to count as shut, so a false result means that all
    // its boxes are off.
    static bool Colliding(engine::GameObject* door) {
        for (auto* box : door->GetComponents<engine::BoxCollider>())
            if (box->IsEnabled()) return true;
        return false;
    }
    // The state after a question is answered no: none open, taps accepted and pausing allowed
    // again.
    void Closed() {
        EXPECT_FALSE(ui->doubleCheckFlag);
        EXPECT_TRUE(tap->tapOKflag);
        EXPECT_TRUE(hub->pauseOKFlag);
    }

    GameMaster* hub = nullptr;
    UIManeger* ui = nullptr;
    ItemManeger* items = nullptr;
    TapControll* tap = nullptr;
};

TEST_F(UIManegerInPlayTest, TheKeyDoorOpensOnYesAndStaysShutOnNo) {
    engine::GameObject* room = Room("b2");
    ASSERT_NE(room, nullptr);
    engine::Ref<engine::GameObject> door = KeyDoor(room);
    ASSERT_TRUE(door);
    auto* advance = door->GetComponent<AreaDoorMainAdvance>();
    ASSERT_NE(advance, nullptr);
    const int key = items->GetItemIDfromitemName(kKeyItem);
    ASSERT_NE(key, -1);
    // With exactly one key held, a used key shows as 0 and an untouched one as 1.
    items->ItemCountRewrite(key, 1);
    // UseDoorItem takes no argument, so the item it spends is named here beforehand. The older
    // door fills in the same field itself when touched.
    hub->itemPreviewNumberNow = key;

    // No: the door, the key and the room stay as they were.
    ui->DoorMessageInit(room, door.Get(), "扉", "鍵", 0);
    EXPECT_EQ(ui->MenuScriptName(), "DoorMessageMenu");
    EXPECT_TRUE(ui->doubleCheckFlag);
    EXPECT_FALSE(tap->tapOKflag);
    EXPECT_EQ(ui->nowMenuNumber, UIManeger::kInBattleMenuNumber);
    ui->MessageBackButton();
    Closed();
    // Longer than the 1.25 s that a yes holds the play, so an effect that merely came late would
    // show here.
    Run(1.5);
    EXPECT_FALSE(advance->IsOpen());
    EXPECT_TRUE(Colliding(door.Get()));
    EXPECT_EQ(items->GetItemCountFromItemID(key), 1);
    EXPECT_FALSE(hub->DoorConditionGet(room->name(), advance->doorNumber));

    // A door without its key asks with the other script.
    ui->DoorMessageInit(room, door.Get(), "扉", "鍵なし", 1);
    EXPECT_EQ(ui->MenuScriptName(), "DoorMessageMenuNoItem");
    ui->MessageBackButton();

    // Yes: the key is used, the door is marked open and opens, and play resumes 1.25 s later.
    ui->DoorMessageInit(room, door.Get(), "扉", "鍵", 0);
    // Set by hand to the opposite of what a no leaves behind, so the check further down can tell
    // whether the door's wait touches it.
    hub->pauseOKFlag = false;
    ui->UseDoorItem();
    EXPECT_EQ(items->GetItemCountFromItemID(key), 0);
    EXPECT_TRUE(hub->DoorConditionGet(room->name(), advance->doorNumber));
    // The boxes go off with the answer itself, while the door counts as open only later, when its
    // movement is through.
    EXPECT_FALSE(Colliding(door.Get()));
    // 1.2 s is just before the 1.25 s mark and 1.2 + 0.1 = 1.3 s just after it.
    Run(1.2);
    EXPECT_TRUE(ui->doubleCheckFlag);
    Run(0.1);
    EXPECT_FALSE(ui->doubleCheckFlag);
    EXPECT_TRUE(tap->tapOKflag);
    EXPECT_FALSE(hub->pauseOKFlag);  // the door's wait leaves pausing as it was
    Run(1.0);
    EXPECT_TRUE(advance->IsOpen());
}

// The older door asks with its own untranslated text and opens with the key like the other.
TEST_F(UIManegerInPlayTest, TheOlderDoorAsksWithItsOwnTextAndOpensWithTheKey) {
    engine::GameObject* room = Room("b2");
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->transform()->Parent(), nullptr);
    engine::GameObject* keyed = KeyDoor(room);
    ASSERT_NE(keyed, nullptr);
    const int number = keyed->GetComponent<AreaDoorMainAdvance>()->doorNumber;
    const int key = items->GetItemIDfromitemName(kKeyItem);
    ASSERT_NE(key, -1);

    // The door is never told its number: the name carries it, counted from one, so number 0
    // belongs to "DoorA1".
    engine::GameObject* obj = engine->world().CreateGameObject("DoorA" + std::to_string(number + 1));
    obj->transform()->SetParent(room->transform(), false);
    auto* animator = obj->AddComponent<engine::Animator>();
    animator->SetController("Anim/Door/AreaDoor");
    auto* box = obj->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The box starts disabled, so finding it enabled after the first frame proves that the door
    // switched it on.
    box->SetEnabled(false);
    // Added last, when the parent, animator and box are already there for the door to find.
    engine::Ref<AreaDoorMain> door = obj->AddComponent<AreaDoorMain>();
    Step();
    ASSERT_TRUE(door);
    EXPECT_EQ(door->doorNumber, number);
    EXPECT_TRUE(box->IsEnabled());  // locked: closed and touchable

    struct Case {
        int held;
        const char* script;
        std::string text;
    };
    const std::string k = kKeyItem;
    // The case with keys has to come last, because its question stays open after the loop for
    // UseDoorItem to answer. Its text also shows the number held, here 2.
    const Case cases[] = {
        {0, "DoorMessageMenuNoItem", "Request item:" + k + "\nあなたは鍵を持っていないので扉を開けることはできない。"},
        {2, "DoorMessageMenu", "必要アイテム:" + k + "\n(所持品:" + k + "/2個)\n鍵を使って扉を開けますか？"},
    };
    for (const Case& c : cases) {
        items->ItemCountRewrite(key, c.held);
        door->OnTriggerEnter(nullptr);
        EXPECT_EQ(door->DoorMessage, c.text) << c.held;
        EXPECT_EQ(ui->MenuScriptName(), c.script) << c.held;
        EXPECT_EQ(ui->menuMessage1, c.text) << c.held;
        EXPECT_EQ(ui->menuMessage2, c.text) << c.held;
        EXPECT_EQ(hub->itemPreviewNumberNow, key);
        // A question still open would make the next one be ignored, so the first case is answered
        // no before the second touch.
        if (c.held == 0) ui->MessageBackButton();
    }

    ui->UseDoorItem();
    // One key is spent and not the whole stock: 2 - 1 = 1.
    EXPECT_EQ(items->GetItemCountFromItemID(key), 1);
    EXPECT_TRUE(hub->DoorConditionGet(room->name(), number));
    EXPECT_FALSE(box->IsEnabled());
    Run(1.5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Open"));
}

TEST_F(UIManegerInPlayTest, APortalMovesOnYesStaysOnNoAndASecondQuestionIsIgnored) {
    ui->PortalMessageInit("先へ", "進みますか", "RuinedSpire", "Area2");
    EXPECT_EQ(ui->MenuScriptName(), "PortalMessageMenu");
    // A box touched while the portal asks opens nothing and keeps the portal's texts.
    ui->RewardTreasureBoxMessageInit("宝箱", "開けますか", nullptr, 1);
    // Null objects will do here, since the call is turned away while the portal's question is
    // open.
    ui->DoorMessageInit(nullptr, nullptr, "扉", "鍵", 0);
    EXPECT_EQ(ui->MenuScriptName(), "PortalMessageMenu");
    EXPECT_EQ(ui->menuMessage1, "先へ");
    EXPECT_EQ(ui->nextAreaName, "Area2");

    ui->MessageBackButton();
    Closed();
    // The same 1.5 s in which a yes completes the move below, so a move started by mistake would
    // be seen.
    Run(1.5);
    EXPECT_EQ(hub->nowPlayAreaName, "Area1");
    EXPECT_FALSE(SawStarting("play started "));

    ui->PortalMessageInit("先へ", "進みますか", "RuinedSpire", "Area2");
    ui->NextAreaMove();
    ui->NextAreaMove();  // a second press moves once
    Run(1.5);
    EXPECT_TRUE(SawStarting("play started RuinedSpire Area2"));
    // rfind with position 0 matches only at the start of an event, so this counts the starts of a
    // play whatever area follows.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("play started ", 0) == 0; }),
              1);
    EXPECT_EQ(hub->nowPlayAreaName, "Area2");
    EXPECT_EQ(ui->SelectAreaNumber, 2);  // the tower's areas are Area1, Gallery, Area2
    EXPECT_FALSE(ui->doubleCheckFlag);
}

TEST_F(UIManegerInPlayTest, APortalToTheTopLeavesThePlay) {
    // "TopMenu" as the destination ends the play instead of starting another area.
    ui->PortalMessageInit("帰還", "戻りますか", "TopMenu", "TopMenu");
    ui->NextAreaMove();
    // Stops at the first sign of the top menu and gives up after 600 frames, 10 s at 60 frames a
    // second.
    for (int i = 0; i < 600 && !SawStarting("back to the top"); ++i) Step();
    EXPECT_TRUE(SawStarting("back to the top"));
    EXPECT_FALSE(SawStarting("play started "));
    EXPECT_FALSE(hub->isGamePlay);
}

TEST_F(UIManegerInPlayTest, ATreasureBoxOpensOnYesAndStaysShutOnNo) {
    engine::Ref<engine::GameObject> box = engine->world().CreateGameObject("TreasureBoxTest");
    // No: nothing is opened or handed out.
    items->TreasureBoxItemGetFlag = false;
    ui->RewardTreasureBoxMessageInit("宝箱", "開けますか", box.Get(), 2);
    EXPECT_EQ(ui->MenuScriptName(), "TreasureBoxMessageMenu");
    EXPECT_EQ(ui->boxKindbak, 2);
    EXPECT_FALSE(tap->tapOKflag);
    ui->MessageBackButton();
    Closed();
    // Longer than the 2.5 s a box needs after a yes, so a late opening would set the flag by now.
    Run(3.0);
    EXPECT_FALSE(items->TreasureBoxItemGetFlag);

    // Yes with nothing inside: the question ends by itself 2.5 s after the box opens.
    items->maxItem = 0;
    ui->RewardTreasureBoxMessageInit("宝箱", "開けますか", box.Get(), 2);
    // Starts at false so that the end of the box can be seen to allow pausing again, unlike the
    // key door, which leaves the flag alone.
    hub->pauseOKFlag = false;
    ui->RewardTreasureBoxOpen();
    // The question itself is over at once; only the taps stay blocked until the box is done.
    EXPECT_FALSE(ui->doubleCheckFlag);
    EXPECT_FALSE(tap->tapOKflag);  // the heroine waits for the box
    // 2.4 s is just before the 2.5 s mark and 2.4 + 0.2 = 2.6 s just after it.
    Run(2.4);
    EXPECT_FALSE(items->TreasureBoxItemGetFlag);
    Run(0.2);
    EXPECT_TRUE(items->TreasureBoxItemGetFlag);
    EXPECT_TRUE(tap->tapOKflag);
    EXPECT_TRUE(hub->pauseOKFlag);

    // Yes with items: their message waits for its button.
    items->TreasureBoxItemGetFlag = false;
    items->maxItem = 2;
    ui->RewardTreasureBoxMessageInit("宝箱", "開けますか", box.Get(), 2);
    ui->TreasureBoxOpen();
    // After the same 2.6 s the empty box had already finished; with items the flag stays false
    // until the message's button is pushed.
    Run(2.6);
    EXPECT_EQ(ui->MenuScriptName(), "RewardTreasureBoxItemGetMessageGamePlay");
    EXPECT_FALSE(items->TreasureBoxItemGetFlag);
    ui->RewardTreasureBoxItemGetButtonPush();
    EXPECT_TRUE(items->TreasureBoxItemGetFlag);
    EXPECT_TRUE(tap->tapOKflag);
}

TEST_F(UIManegerInPlayTest, TheSliderGivesTheAreaWithItsTopAsAreaZero) {
    ui->AreaSelectMinimapCnt = 4;
    // With four areas each covers a quarter of the slider, and a border value belongs to the area
    // below it: 0.76 is still area 0, 0.75 already area 1. The values fit (1 - value) * 4 rounded
    // down, where 0.0 would give 4 and is held at 3.
    const std::pair<float, int> cases[] = {{1.0f, 0}, {0.76f, 0}, {0.75f, 1}, {0.5f, 2}, {0.24f, 3}, {0.0f, 3}};
    for (const auto& [value, area] : cases) {
        ui->SelectAreaValue = value;
        EXPECT_EQ(ui->AreaIndexFromSlider(), area) << value;
    }
}

TEST_F(UIManegerInPlayTest, AnEndMenuWaitsForTheSpecialMoveThenOpensTwoPointOneSecondsLater) {
    hub->SpecialMoveReadyFlag = false;
    ui->GameOverMenuStart("GameOverMenu");
    // This second does not count towards the delay, which runs from the moment the flag turns
    // true. The menu is therefore still missing 2.0 s after that and there at 2.2 s.
    Run(1.0);
    hub->SpecialMoveReadyFlag = true;
    Run(2.0);
    EXPECT_NE(ui->MenuScriptName(), "GameOverMenu");
    EXPECT_TRUE(hub->isGamePlay);
    Run(0.2);
    EXPECT_EQ(ui->MenuScriptName(), "GameOverMenu");
    EXPECT_EQ(ui->nowMenuNumber, UIManeger::kInBattleMenuNumber);
    // The play goes on during the whole wait and ends only when the menu opens, not when it was
    // asked for.
    EXPECT_FALSE(hub->isGamePlay);
}

TEST_F(UIManegerInPlayTest, AnItemContinueLowersThePointsAndAButtonContinueDoesNot) {
    StageResultManeger* result = hub->StageResultManegerScript.Get();
    ASSERT_NE(result, nullptr);
    const float high = result->RankThreshold(1) * 2 + 100;
    result->resultBattleToatalPoint = high;
    // The button continue goes first because it must leave the points alone; the item continue
    // then starts from the same high value.
    ui->GameContinueButtonpush();
    EXPECT_FLOAT_EQ(result->resultBattleToatalPoint, high);
    ui->ItemUseGameContinue();
    EXPECT_LT(result->resultBattleToatalPoint, high);
}

TEST_F(UIManegerInPlayTest, AContinueWithAnItemNoLongerHeldIsRefusedAndTheStockStaysAtZero) {
    std::vector<int> continueItems =
        items->GetItemListFromItemCategory(GameMaster::kContinueItemCategory, GameMaster::kContinueItemSubCategory);
    // Two different items are needed: one to be used up by the presses, the other to be held at
    // the final refusal.
    ASSERT_GE(continueItems.size(), 2u);
    const int chosen = continueItems[0];
    // Empties every continue item first, since another one still in stock would change which menu
    // a refusal brings back.
    for (const int id : continueItems) items->ItemCountRewrite(id, 0);
    items->ItemCountRewrite(chosen, 1);
    hub->recoverItemUse = true;
    hub->itemPreviewNumberNow = chosen;

    // The first press spends the only item, 1 to 0, and continues. The next two find 0 and must
    // neither continue nor take the stock to -1.
    const struct {
        bool continues;
        const char* menuAfter;
    } presses[] = {{true, ""}, {false, "GameOverMenuNoContinueItem"}, {false, "GameOverMenuNoContinueItem"}};
    for (const auto& p : presses) {
        // Every press starts from the end menu with the message flag and the events cleared, so
        // what is checked below comes from that press alone.
        hub->GameOverMenuInit();
        ui->SPshotegeMessageFlag = false;
        events.clear();
        ui->ItemUseGameContinue();
        EXPECT_EQ(Saw("play continued"), p.continues);
        EXPECT_EQ(items->GetItemCountFromItemID(chosen), 0);
        EXPECT_EQ(ui->SPshotegeMessageFlag, !p.continues);
        EXPECT_EQ(Saw("continue refused"), !p.continues);
        if (!p.continues) {
            EXPECT_EQ(ui->SPshotegeMessage2, "You no longer hold this item.");
            EXPECT_EQ(ui->MenuScriptName(), p.menuAfter);
        }
    }
    // Another continue item still held: the refusal brings back the menu with the choice.
    items->ItemCountRewrite(continueItems[1], 3);
    events.clear();
    // The end menu is not opened again before this press, so the changed script name must come
    // from the refusal itself.
    ui->ItemUseGameContinue();
    EXPECT_FALSE(Saw("play continued"));
    EXPECT_EQ(ui->MenuScriptName(), "GameOverMenu");
    // The refusal does not spend the other item in place of the chosen one.
    EXPECT_EQ(items->GetItemCountFromItemID(continueItems[1]), 3);
}

TEST_F(UIManegerInPlayTest, APortalToARandomBossFloorTakesAreaOneAndLeavesItsRecord) {
    SaveManeger* save = On<SaveManeger>("SaveManeger");
    // The record may already hold a value, so the test compares with it instead of expecting zero.
    const int before = save->ClearStageDataGet("SoulCatacombRandomBossArea");
    ui->PortalMessageInit("先へ", "進みますか", "SoulCatacomb", "RandomBossArea");
    ui->NextAreaMove();
    Run(1.5);
    EXPECT_EQ(ui->SelectAreaNumber, 1);
    EXPECT_EQ(save->ClearStageDataGet("SoulCatacombRandomBossArea"), before);
    EXPECT_EQ(hub->nowPLayDungeonName, "SoulCatacomb");
    EXPECT_FALSE(ui->doubleCheckFlag);
}

}  // namespace
