// The special gauge on the real heroine: its arithmetic with the option factor,
// the stocks and their meters, the name board and the weapon sub-level; the
// special move's stock cost, its time stop, invincibility and the hand-back of
// the controls at the clip's end; and the dash's invincibility and length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/EquipOptionCode.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/fx/Effect_Destroy.h"
#include "game/player/AutoPlayControll.h"
#include "tests/game/player/HeroinePlay.h"

namespace heroinetest {
namespace {

class SpecialMoveTest : public HeroinePlay {
protected:
    EquipOptionManeger* Options() const { return hub->EquipOptionManegerScript.Get(); }
    void GaugeOption(float v) { Options()->optionValue[EquipOptionCode::getChargeGaugePlus] = v; }
    // The gauge at `value`, set without the option factor.
    void GaugeAt(float value) {
        const float old = Options()->optionValue[EquipOptionCode::getChargeGaugePlus];
        GaugeOption(0);
        hero->ChargeGaugeSet(-999);
        hero->ChargeGaugeSet(value);
        GaugeOption(old);
    }
    // The effects of that name in the world (each removes itself whole).
    static std::vector<engine::GameObject*> Effects(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (Effect_Destroy* e : engine::Engine::Current().world().FindObjectsOfType<Effect_Destroy>())
            if (e->gameObject()->name() == name) out.push_back(e->gameObject());
        return out;
    }
    float Meter(int i) const { return hero->chageStockMeterImage[static_cast<size_t>(i)]->fillAmount(); }
    // Where the main camera shows her special-move target.
    engine::Vector2 TargetOnScreen() const {
        engine::GameObject* target = hero->transform()->Find("SpecialMoveTarget")->gameObject();
        const auto* sphere = target->GetComponent<engine::SphereCollider>();
        const auto* cam = hub->mainCameraObj->GetComponent<engine::Camera>();
        const engine::Vector3 p = cam->WorldToScreenPoint(sphere->WorldCenter());
        return {p.x, p.y};
    }
    int SpecialMovesSeen() const {
        return static_cast<int>(std::count_if(
            events.begin(), events.end(), [](const std::string& l) { return l.rfind("special move level ", 0) == 0; }));
    }
    // Starts the move and expects one of the moves' clips to play to its end and hand the controls back.
    void StartTheMoveAndSeeItThrough() {
        static const int clips[] = {engine::Animator::StringToHash("Base Layer.holyExplosion"),
                                    engine::Animator::StringToHash("Base Layer.deathExplosion"),
                                    engine::Animator::StringToHash("Base Layer.ChargeSpAtk")};
        const size_t from = states.size();
        hero->SpecialMoveStart();
        for (int i = 0; i < 600 && !hub->SpecialMoveReadyFlag; ++i) Step();
        EXPECT_TRUE(hub->SpecialMoveReadyFlag) << "the clip's end never came";
        EXPECT_TRUE(tap->tapOKflag);
        EXPECT_NE(std::find_first_of(states.begin() + static_cast<std::ptrdiff_t>(from), states.end(),
                                     std::begin(clips), std::end(clips)),
                  states.end())
            << "the move's clip never played";
        Step(60);
    }
};

TEST_F(SpecialMoveTest, GaugeChangesStayInRangeAndCountFullStocks) {
    struct Case {
        float start, plus, option;
        float gauge;
        int level;
        float meters[3];
    } const cases[] = {
        {300, 200, 0, 500, 1, {1, 167.0f / 333.0f, 0}},
        {900, 500, 0, 999, 3, {1, 1, 1}},
        {100, -400, 0, 0, 0, {0, 0, 0}},
        {500, -333, 0.2f, 100.4f, 0, {100.4f / 333.0f, 0, 0}},  // the factor applies to spending too
        {0, 100, 0.5f, 150, 0, {150.0f / 333.0f, 0, 0}},
        {665, 1, 0, 666, 2, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.plus << " with option " << c.option);
        GaugeAt(c.start);
        GaugeOption(c.option);
        hero->ChargeGaugeSet(c.plus);
        GaugeOption(0);
        EXPECT_NEAR(hero->chargeGaugeParameter, c.gauge, 1e-3);
        EXPECT_EQ(hero->chargeGaugeLevel, c.level);
        EXPECT_EQ(hero->chargeGaugeLevelOld, c.level);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(Meter(i), c.meters[i], 1e-4) << "meter " << i;
        const float aura = hero->SpecialMoveEffectObj->transform()->LocalScale().x;
        EXPECT_EQ(aura, hero->sizeSpecialMoveEffect[static_cast<size_t>(c.level)]);
    }
}

TEST_F(SpecialMoveTest, CrossingAStockShowsItsNameAndFlashesTheMeters) {
    GaugeAt(300);
    const float before = hub->totalSPpoint;
    hero->ChargeGaugeSet(200);
    EXPECT_FLOAT_EQ(hub->totalSPpoint, before + 200) << "gains count toward the weapon sub-level";
    EXPECT_EQ(hub->specialMoveLv, 1);
    Step(60);  // the board turns over and the flash of ten double steps of 0.05 s ends
    auto* text = hub->specialMoveNameText->GetComponent<engine::Text>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), hub->translattionManeger->TranslationMessageToLocal(hub->specialMoveName[0]));
    EXPECT_NE(text->text().rfind("Lv1 ", 0), std::string::npos);
    EXPECT_FLOAT_EQ(hub->specialMoveNameRect->transform()->LocalScale().x, 1.0f);
    const engine::Color c = hero->chageStockMeterImage[0]->color();
    EXPECT_FLOAT_EQ(c.g, hero->pCol01.g) << "the flash ends on the first colour";
    EXPECT_FLOAT_EQ(c.b, hero->pCol01.b);

    hero->ChargeGaugeSet(-200);  // back below a stock: no new name
    EXPECT_EQ(hub->specialMoveLv, 1);
    EXPECT_EQ(hero->chargeGaugeLevel, 0);
}

TEST_F(SpecialMoveTest, SpSpentInAPlayRaisesTheWeaponSubLevelUpToFour) {
    const std::pair<float, int> cases[] = {{0, 0}, {499, 0}, {500, 1}, {1499, 2}, {2000, 4}, {2600, 4}};
    for (const auto& [sp, sub] : cases) {
        hub->totalSPpoint = sp;
        hub->PlayerWeaponSubLvSet();
        EXPECT_EQ(hub->WeaponSubLevel, sub) << sp;
    }
}

TEST_F(SpecialMoveTest, TheMoveSpendsEveryFullStockAndPlaysAtThatLevel) {
    struct Case {
        float gauge;
        int level;
        float left;
    } const cases[] = {{999, 3, 0}, {700, 2, 34}, {340, 1, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gauge);
        GaugeAt(c.gauge);
        hero->SpecialMoveStart();
        EXPECT_EQ(hero->chargeAttackLevel, c.level);
        EXPECT_NEAR(hero->chargeGaugeParameter, c.left, 1e-3);
        EXPECT_EQ(hero->comboTypeFlag, 3);
        EXPECT_EQ(hero->attackAttributeNo, hero->runComboAttributeSlot[0]);
        hero->SpecialMoveAnimationEndNextComboSet();
        Step(60);
    }
}

// Her body carries the special-move target: a finger on her starts the move once
// a stock is full during a room battle, under auto play as well.
TEST_F(SpecialMoveTest, TouchingHerStartsTheMoveOnlyWithAFullStockInABattle) {
    struct Case {
        const char* what;
        float gauge;
        bool battle, autoPlay, starts;
    } const cases[] = {
        {"a finger, three stocks", 999, true, false, true},
        {"a finger, no full stock", 200, true, false, false},
        {"a finger, out of battle", 999, false, false, false},
        {"a finger under auto play, one stock", 400, true, true, true},
    };
    AutoPlayControll* driver = hub->autoPlayControllScript.Get();
    ASSERT_TRUE(driver);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GaugeAt(c.gauge);
        hub->battleFlag = c.battle;
        driver->playAutoFlag = c.autoPlay;
        events.clear();
        const engine::Vector2 at = TargetOnScreen();
        At().Tap(at, 2);
        Step(4);
        EXPECT_EQ(SpecialMovesSeen(), c.starts ? 1 : 0);
        EXPECT_EQ(hub->SpecialMoveReadyFlag, !c.starts);
        if (c.starts) EXPECT_LT(hero->chargeGaugeParameter, 333.0f) << "every full stock is spent";
        else EXPECT_NEAR(hero->chargeGaugeParameter, c.gauge, 1e-3);
        for (int i = 0; i < 600 && !hub->SpecialMoveReadyFlag; ++i) Step();
        ASSERT_TRUE(hub->SpecialMoveReadyFlag);
        Step(30);
    }
    driver->playAutoFlag = false;
    hub->battleFlag = false;
}

// The target is there for the touch ray alone: a wall that overlaps it, but not
// her body, does not push her.
TEST_F(SpecialMoveTest, HerSpecialMoveTargetMeetsNoCollider) {
    const engine::Vector3 from = hero->transform()->Position();
    engine::GameObject* wall = engine->world().CreateGameObject("TestWall");
    wall->transform()->SetPosition(from + engine::Vector3{0.7f, 1.0f, 0});
    wall->AddComponent<engine::BoxCollider>()->size = {0.2f, 2.0f, 4.0f};
    Step(30);
    EXPECT_NEAR(hero->transform()->Position().x, from.x, 1e-3) << "the wall pushed her away";
    EXPECT_NEAR(hero->transform()->Position().z, from.z, 1e-3);
}

TEST_F(SpecialMoveTest, TheMoveStopsTheWorldKeepsHerInvincibleAndHandsTheControlsBack) {
    BlackBoard* board = hub->gameMasterBaclCoardScript.Get();
    const int tutorialCount = board->tutorialSpecialMoveCount;
    GaugeAt(999);
    hero->SpecialMoveStart();
    EXPECT_FALSE(hub->SpecialMoveReadyFlag);
    EXPECT_FALSE(tap->tapOKflag);
    EXPECT_FLOAT_EQ(hero->playerInvincibleTime, 4.2f);
    EXPECT_TRUE(hero->attackf);
    EXPECT_EQ(board->tutorialSpecialMoveCount, tutorialCount + 1);
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the world stands still for the start";

    hero->SpecialMoveStart();  // a second start while the first runs does nothing
    EXPECT_EQ(hero->chargeAttackLevel, 3);

    bool invincibleThroughout = true, timeRanAgain = false;
    int frames = 0;
    for (; frames < 600 && !hub->SpecialMoveReadyFlag; ++frames) {
        invincibleThroughout = invincibleThroughout && hero->playerInvincibleTime >= 0;
        timeRanAgain = timeRanAgain || engine::Time::TimeScale() == 1.0f;
        Step();
    }
    ASSERT_TRUE(hub->SpecialMoveReadyFlag) << "the clip's end event never came";
    EXPECT_TRUE(timeRanAgain);
    EXPECT_TRUE(invincibleThroughout) << "invincible for the whole move";
    EXPECT_TRUE(tap->tapOKflag);
    EXPECT_FALSE(hero->attackf);
    EXPECT_EQ(hero->comboCounter, 0);
    EXPECT_EQ(hero->attackAttributeNo, -1);
}

// She stands idle with a combo end still pending in her animator (a room
// battle's banner ends her combo, a dash ends with its own reset): the move
// plays its clip to the end and hands the controls back.
TEST_F(SpecialMoveTest, AComboEndPendingInTheAnimatorDoesNotCutTheMoveShort) {
    for (const char* pending : {"AttackReset", "Sp2AttackReset"}) {
        SCOPED_TRACE(pending);
        ASSERT_TRUE(InState("Idle_C"));
        anim->SetTrigger(pending);
        Step();
        ASSERT_TRUE(anim->GetBool(pending)) << "an idle heroine keeps the reset pending";
        GaugeAt(666);
        StartTheMoveAndSeeItThrough();
    }
}

// A hit lands in the frame her move begins, before her invincibility: its
// reaction is still pending when the move's clip starts. The clip plays to its
// end and hands the controls back (auto play waited for them for ever).
TEST_F(SpecialMoveTest, AHitInTheFrameTheMoveBeginsDoesNotCutTheMoveShort) {
    for (const char* reaction : {"LightDamage", "Damage", "KnockBackDamage"}) {
        SCOPED_TRACE(reaction);
        ASSERT_TRUE(InState("Idle_C"));
        GaugeAt(666);
        anim->SetTrigger(reaction);
        StartTheMoveAndSeeItThrough();
    }
}

TEST_F(SpecialMoveTest, EachWeaponsEventPlacesItsEffectSizedByTheStocksSpent) {
    struct Case {
        void (*event)(controller&);
        const char* clone;
        int level;
        int count;
        float scale;
    } const cases[] = {
        {[](controller& h) { h.HolyExplosionEffectSet(); }, "holyExplosionBase(Clone)", 1, 1, 0.38f},
        {[](controller& h) { h.HolyExplosionEffectSet(); }, "holyExplosionBase(Clone)", 3, 1, 1.08f},
        {[](controller& h) { h.DeathExplosionEffectSet(); }, "deathExplosionBase(Clone)", 2, 1, 4.0f},
        {[](controller& h) { h.ChargeSpAtkEffectSet(); }, "ChargeAttackRitual(Clone)", 1, 1, 1.0f},
        {[](controller& h) { h.ChargeSpAtkEffectSet(); }, "ChargeAttackRitual(Clone)", 3, 3, 1.0f},
        {[](controller& h) { h.ChargeSpAtkEffectSet(); }, "ChargeAttackRitual(Clone)", 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clone << " at level " << c.level);
        Step(200);  // the previous case's effects are gone
        hero->chargeAttackLevel = c.level;
        c.event(*hero);
        const std::vector<engine::GameObject*> made = Effects(c.clone);
        ASSERT_EQ(static_cast<int>(made.size()), c.count);
        for (engine::GameObject* o : made) EXPECT_NEAR(o->transform()->LocalScale().x, c.scale, 1e-4);
    }
}

TEST_F(SpecialMoveTest, DashesAreInvincibleForFourAndAHalfTimesTheirLength) {
    struct Case {
        float time, speed;
        bool sphere;
        float invincible;
    } const cases[] = {{0.18f, 0.8f, false, 0.81f}, {0.5f, 2.0f, true, 2.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        hero->playerInvincibleTime = -1;
        const engine::Vector3 from = hero->transform()->Position();
        hero->DashAttack(c.time, c.speed, c.sphere);
        EXPECT_NEAR(hero->playerInvincibleTime, c.invincible, 1e-5);
        EXPECT_EQ(hero->SphereColliderCheck(), c.sphere);
        EXPECT_TRUE(hero->RocketFire01Obj->activeSelf());
        const engine::Vector3 d = hero->dashArrivedPosition - from;
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), 7.5f, 1e-3);
        int frames = 0;
        while (hero->RocketFire01Obj->activeSelf() && frames < 120) {
            Step();
            ++frames;
        }
        EXPECT_NEAR(frames, c.time * 60, 1.5) << "the dash lasts its time";
        EXPECT_FALSE(hero->SphereColliderCheck());
        Step(60);
    }
}

}  // namespace
}  // namespace heroinetest
