// Combos from the slot tables, driven by scripted taps on the real heroine: the
// tap-timed chain, the barrage, the taps that end a combo, the special-move hold,
// the stick that ends a step, each step's damage and attribute, and the hit box
// that lives only while a swing's window is open and she is alive.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/data/LevelManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/player/ScytheHitPosScript.h"
#include "tests/game/player/HeroinePlay.h"

class HeroineTestAccess {
public:
    static void WeaponSetUp(controller& c) { c.WeaponSetUp(); }
};

namespace heroinetest {
namespace {

using Names = std::vector<std::string>;

class ComboTest : public HeroinePlay {
protected:
    // Steps until the combo window of the running swing opens; false if it never does.
    bool UntilWindow(int limit = 120) {
        for (int i = 0; i < limit && !hero->comboHitCheckF; ++i) Step();
        return hero->comboHitCheckF;
    }
    // Steps until she is back at rest.
    void UntilIdle(int limit = 240) {
        for (int i = 0; i < limit && !(InState("Idle_C") && !hero->attackf); ++i) Step();
    }
};

TEST_F(ComboTest, TapsAfterEachMarkerPlayTheFourStepChainAndTheFifthEndsIt) {
    BlackBoard* board = hub->gameMasterBaclCoardScript.Get();
    const int turnsBefore = board->tutorialCombinationComboCount;
    const size_t from = states.size();
    TapAt(RightZone());
    EXPECT_EQ(hero->comboTypeFlag, 0);
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(UntilWindow()) << "step " << step + 1 << " opened no window";
        EXPECT_EQ(hero->comboTypeFlag, 1) << "no tap during the swing: a tap-timed combo";
        EXPECT_TRUE(hero->AttackMarkerCheck()) << "the marker shows in a tap-timed window";
        TapAt(RightZone());
    }
    UntilIdle();
    EXPECT_EQ(Visited(from), (Names{"Atk1", "Atk2", "Atk5", "AtkSp1SkillTurn"}));
    EXPECT_EQ(hero->comboCounter, 0);
    EXPECT_FALSE(hero->attackf);
    EXPECT_EQ(hero->AttackAttributeSet(), -1);
    EXPECT_EQ(hero->playerAttackNumber, 9999);
    EXPECT_EQ(board->tutorialCombinationComboCount, turnsBefore + 1) << "the turning attack counts for the tutorial";
}

TEST_F(ComboTest, TappingDuringTheFirstSwingPlaysTheBarrage) {
    const size_t from = states.size();
    TapAt(RightZone());
    Step(3);
    TapAt(RightZone());  // during the swing, before its window
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(UntilWindow()) << "step " << step + 1;
        EXPECT_EQ(hero->comboTypeFlag, 2);
        EXPECT_FALSE(hero->AttackMarkerCheck()) << "a barrage shows no marker";
        TapAt(RightZone());
    }
    UntilIdle();
    EXPECT_EQ(Visited(from), (Names{"Atk1", "Atk3leftright", "Atk4", "BalletSPAtk1"}));
    EXPECT_EQ(hero->comboCounter, 0);
}

TEST_F(ComboTest, TapTimings) {
    struct Case {
        const char* why;
        // Taps of step 2: one before its window opens, one after.
        bool early, late;
        Names visited;
    };
    const Case cases[] = {
        {"no tap after the window: the next step never starts", false, false, {"Atk1", "Atk2"}},
        {"a tap before the window and one after end a tap-timed combo", true, true, {"Atk1", "Atk2"}},
        {"one tap after the window goes on", false, true, {"Atk1", "Atk2", "Atk5"}},
    };
    for (const Case& c : cases) {
        UntilIdle();
        Step(5);
        const size_t from = states.size();
        TapAt(RightZone());
        ASSERT_TRUE(UntilWindow()) << c.why;
        TapAt(RightZone());  // on to step 2
        ASSERT_TRUE(InState("Atk2")) << c.why;
        if (c.early) TapAt(RightZone());
        ASSERT_TRUE(UntilWindow()) << c.why;
        if (c.late) TapAt(RightZone());
        Step(40);
        UntilIdle();
        EXPECT_EQ(Visited(from), c.visited) << c.why;
        EXPECT_EQ(hero->comboCounter, 0) << c.why;
    }
}

TEST_F(ComboTest, ATapWhileAnUnfinishedComboRestsOnlyResetsItsCounter) {
    hero->comboCounter = 2;
    hero->attackf = false;
    const size_t from = states.size();
    TapAt(RightZone());
    Step(5);
    EXPECT_EQ(hero->comboCounter, 0);
    EXPECT_TRUE(Visited(from).empty());
    TapAt(RightZone());
    Step(5);
    EXPECT_EQ(Visited(from), (Names{"Atk1"}));
}

TEST_F(ComboTest, NoStepStartsWhileASpecialMoveHoldsTheBattle) {
    TapAt(RightZone());
    ASSERT_TRUE(UntilWindow());
    hub->SpecialMoveReadyFlag = false;
    hero->tapCounter += 1;  // a tap that the held input never sees
    const size_t from = states.size();
    Step(60);
    EXPECT_TRUE(Visited(from).empty() || Visited(from) == Names{"Atk1"});
    hub->SpecialMoveReadyFlag = true;
}

TEST_F(ComboTest, AStickPushedFarEndsTheComboAfterACancellableStep) {
    hero->comboCounter = 1;
    hero->attackf = true;
    hero->comboTypeFlag = 1;
    hero->oldtapCounterCombo = 0;
    hero->tapCounterCombo = 1;
    hero->tapCounter = 0;
    hero->hInput = 1;
    hero->NextComboSetMain();
    EXPECT_EQ(hero->comboCounter, 0) << "squared stick 1 > 0.9 with no tap counted";

    hero->comboCounter = 1;
    hero->attackf = true;
    hero->tapCounter = 1;
    hero->tapCounterCombo = 1;
    hero->NextComboSetMain();
    EXPECT_EQ(hero->comboCounter, 2) << "a counted tap keeps the step";
    hero->hInput = 0;
    hero->AttackComboEnd();
}

TEST_F(ComboTest, DamageAndAttributeOfEachStep) {
    LevelManeger* levels = hub->levelManegerScript.Get();
    ASSERT_TRUE(levels);
    struct Case {
        int type, counter, subLevel;
        float power;  // the attack power PlayerToEnemyDamage is asked for
    };
    const Case cases[] = {
        {2, 2, 2, 1.2f * (100 * 1.5f)},  // barrage step 2 (skill 10)
        {1, 1, 0, 100 * 1.0f},           // Atk1
        {1, 4, 1, 1.1f * (100 * 2.0f)},  // the turning attack
        {0, 0, 0, 100 * 20.0f},          // a hit outside a step: skill 11
        {2, 0, 0, 100 * 1.5f},           // outside a barrage step: skill 7
    };
    hero->baseAttackDamage = 100;
    for (const Case& c : cases) {
        hero->comboTypeFlag = c.type;
        hero->comboCounter = c.counter;
        hub->WeaponSubLevel = c.subLevel;
        EXPECT_EQ(hero->AttackGamageSet(), levels->PlayerToEnemyDamage(c.power)) << c.type << "/" << c.counter;
    }
    hub->WeaponSubLevel = 0;
    hero->comboCounter = 0;
}

TEST_F(ComboTest, EnteringIdleSwitchesTheHitBoxOffOnTheHeroineOfThePlay) {
    // Her object is a copy ("...(Clone)"); the idle state finds her through the hub.
    ASSERT_NE(hero->gameObject()->name().find("(Clone)"), std::string::npos);
    TapAt(RightZone());
    Step(5);
    hero->attackfCollision = true;
    hero->Trigger("AttackReset");
    Step(2);
    EXPECT_TRUE(InState("Idle_C"));
    EXPECT_FALSE(hero->attackfCollision);
    hero->AttackComboEnd();
}

TEST_F(ComboTest, TheSpecialMoveSlotFollowsTheWeapon) {
    ASSERT_FALSE(save->weaponEquipList.empty());
    const int expected[] = {15, 14, 12, 12};
    for (int id = 0; id < 4; ++id) {
        save->weaponEquipList[static_cast<size_t>(save->weaponEquipNumber)].ID = id;
        HeroineTestAccess::WeaponSetUp(*hero);
        EXPECT_EQ(hero->runComboSkillSlot[0], expected[id]) << "weapon " << id;
    }
}

TEST_F(ComboTest, TheHitBoxLivesOnlyInTheSwingsWindowAndNeverWhenSheIsDead) {
    auto* hit = hero->gameObject()->GetComponentInChildren<ScytheHitPosScript>();
    ASSERT_TRUE(hit);
    engine::BoxCollider* box = hit->ScytheCollider.Get();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->IsEnabled()) << "at rest";
    TapAt(RightZone());
    int live = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        EXPECT_EQ(box->IsEnabled(), hero->attackfCollision);
        live += box->IsEnabled();
    }
    EXPECT_GT(live, 3) << "the swing's window opened the box";
    UntilIdle();
    EXPECT_FALSE(box->IsEnabled());

    hero->attackfCollision = true;
    hero->isLife = false;
    Step(2);
    EXPECT_FALSE(box->IsEnabled()) << "the dead cannot hit";
    hero->isLife = true;
    hero->attackfCollision = false;
}

}  // namespace
}  // namespace heroinetest
