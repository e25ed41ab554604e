/*
 * Checks how a damage value is split into two groups of digits with unit words, and how the pooled
 * numbers show it over an enemy. SplitValue is tested alone on a table of values; the other tests
 * run in a scene. There a hit is queued with PLayerHitDamageQueSet, and a later frame starts a
 * pooled HitDamageText, which follows the enemy, pops its digits in and parks when its time is
 * over. HitDamegeTextObjInit must have built the pool before a number can be shown, so the fixture
 * calls it first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/StrCat.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/ScreenSize.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fx/EffectManeger.h"
#include "game/fx/HitDamageText.h"
#include "game/fx/MultipleDigitsDamage.h"
#include "tests/game/fx/FxScene.h"

namespace {

using fxtest::FxScene;
using Split = MultipleDigitsDamage::Split;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// One expected split. The word fields count inside a language's own row, so the same number can be
// used for different languages, and lower is compared only when hasLower is set.
struct SplitCase {
    int country;
    int64_t value;
    int64_t upper;
    int64_t lower;
    bool hasLower;
    int upperWord;  // unit index within the language, -1 blank
    int lowerWord;
};

// A unit is used only once the value is above its bound, so 1000 stays whole while 1001 becomes 1
// and 1. In the same way 1000000 is still 1000 thousands. The lower group is the next group of
// digits and anything below it is cut: 1234567 gives 1 and 234, and the 567 is lost.
TEST(MultipleDigitsDamageSplit, EveryLanguageAndMagnitude) {
    const SplitCase cases[] = {
        // English counts by thousands.
        {0, 0, 0, 0, false, -1, -1},
        {0, 999, 999, 0, false, -1, -1},
        {0, 1000, 1000, 0, false, -1, -1},  // on a bound: written whole, it fits four places
        {0, 1001, 1, 1, true, 1, -1},
        {0, 5678, 5, 678, true, 1, -1},
        {0, 1234567, 1, 234, true, 2, 1},
        {0, 1000000, 1000, 0, true, 1, -1},
        {0, 999999999999999, 999, 999, true, 4, 3},
        {0, 1000000000000000, 1000, 0, true, 4, 3},
        // Past the table: still the last step, four upper places hold any 64-bit value.
        {0, 1000000000000001, 1, 0, true, 5, 4},
        {0, kMax, 9223, 372, true, 5, 4},
        // Japanese, Korean and Chinese count by ten-thousands.
        {1, 9999, 9999, 0, false, -1, -1},
        {1, 10000, 1, 0, true, 1, -1},  // five places would not fit: one step up
        {1, 10001, 1, 1, true, 1, -1},
        {1, 123456789, 1, 2345, true, 2, 1},
        {1, 100000000, 1, 0, true, 2, 1},
        {2, 100000000, 1, 0, true, 2, 1},
        {3, 99999999, 9999, 9999, true, 1, -1},
        {4, 1000000000000, 1, 0, true, 3, 2},
        {1, 10000000000000000, 1, 0, true, 4, 3},
        {1, 10000000000000001, 1, 0, true, 4, 3},
        {1, kMax, 922, 3372, true, 4, 3},
        // A bad language reads as English.
        {9, 1234567, 1, 234, true, 2, 1},
    };
    for (const SplitCase& c : cases) {
        const Split s = MultipleDigitsDamage::SplitValue(c.country, c.value);
        // The words lie in one flat list of nine per language. Word 2 of country 1 is entry 11,
        // and a country outside 0 to 4 falls back to the first row.
        const int row = (c.country >= 0 && c.country < 5 ? c.country : 0) * 9;
        SCOPED_TRACE(engine::StrCat("country ", std::to_string(c.country), ", value ", std::to_string(c.value)));
        EXPECT_EQ(s.upper, c.upper);
        // The upper group has four digit places, so a larger value could not be drawn.
        EXPECT_LE(s.upper, 9999);
        EXPECT_EQ(s.hasLower, c.hasLower);
        if (c.hasLower) { EXPECT_EQ(s.lower, c.lower); }
        EXPECT_EQ(s.upperWord, c.upperWord < 0 ? -1 : row + c.upperWord);
        EXPECT_EQ(s.lowerWord, c.lowerWord < 0 ? -1 : row + c.lowerWord);
    }
}

class DamageNumbersTest : public FxScene {
protected:
    // The pool is built before the enemy, and one frame passes so that the new objects have
    // started before a test uses them.
    void SetUp() override {
        FxScene::SetUp();
        fx->HitDamegeTextObjInit();
        enemy = engine.world().CreateGameObject("Enemy");
        Frames(1);
    }
    HitDamageText* Number(int i) { return fx->hitDamageSpriteBuffer[static_cast<size_t>(i)].Get(); }
    MultipleDigitsDamage* Digits(int i) { return Number(i)->multipleDigitsDamageScript.Get(); }
    // Sprite names of the four places of a group, most significant first ("-" blank).
    static std::string Places(const std::array<engine::Ref<engine::SpriteRenderer>, 4>& places,
                              const std::vector<std::shared_ptr<engine::Sprite>>& digits) {
        std::string out;
        for (int p = 3; p >= 0; --p) {
            const auto& sprite = places[static_cast<size_t>(p)]->sprite;
            char c = '-';
            for (size_t d = 0; d < digits.size(); ++d)
                if (sprite == digits[d]) c = static_cast<char>('0' + d);
            out += c;
        }
        return out;
    }
    // The two groups use different sprite sets, so each has to be looked up in its own; a digit
    // from the other set would read as blank.
    std::string Top(int i) { return Places(Digits(i)->topNumber, Digits(i)->numberSprite128); }
    std::string Bottom(int i) { return Places(Digits(i)->buttomNumber, Digits(i)->numberSprite64); }

    engine::GameObject* enemy = nullptr;
};

TEST_F(DamageNumbersTest, FiftyPooledNumbersOnTheEffectLayer) {
    for (int i = 0; i < EffectManeger::damegePartsCnt; ++i) {
        ASSERT_TRUE(Number(i));
        ASSERT_TRUE(Digits(i));
        EXPECT_EQ(fx->hitDamageSpriteObj[static_cast<size_t>(i)]->layer(), EffectManeger::kEffectLayer);
    }
    EXPECT_EQ(Digits(0)->numberSprite64.size(), 10u);
    EXPECT_EQ(Digits(0)->numberSprite128.size(), 10u);
    // 45 is five languages with nine unit words each, the layout that the row offset in the split
    // test relies on.
    EXPECT_EQ(Digits(0)->baseUnitStringSprite.size(), 45u);
    EXPECT_EQ(Number(0)->attackAttributeName.size(), 5u);
}

TEST_F(DamageNumbersTest, DigitsAndUnitWordsAreWrittenPerPlace) {
    MultipleDigitsDamage* d = Digits(0);
    d->MultipleDigitsSetSprite(1045);  // English: 1 thousand 045
    EXPECT_EQ(Top(0), "---1");
    // The lower group keeps its leading zeros, since 1 thousand 45 without them would read as 1
    // and 45. The fourth place stays blank because an English group has three digits.
    EXPECT_EQ(Bottom(0), "-045");
    EXPECT_EQ(d->ddegit2->sprite, d->baseUnitStringSprite[1]);
    // A lower group without a unit word shows entry 0 of the row, so a word left by an earlier
    // number does not remain.
    EXPECT_EQ(d->ddegit1->sprite, d->baseUnitStringSprite[0]);
    d->MultipleDigitsSetSprite(1234567);
    EXPECT_EQ(Top(0), "---1");
    EXPECT_EQ(Bottom(0), "-234");
    EXPECT_EQ(d->ddegit2->sprite, d->baseUnitStringSprite[2]);
    EXPECT_EQ(d->ddegit1->sprite, d->baseUnitStringSprite[1]);
    d->MultipleDigitsSetSprite(999);
    EXPECT_EQ(Top(0), "-999");
    EXPECT_EQ(Bottom(0), "----");
    // 0 writes nothing on place 0: the previous number's digit stays.
    d->MultipleDigitsSetSprite(0);
    // The 9 comes from the 999 just before; the other places were blanked.
    EXPECT_EQ(Top(0), "---9");
    // Japanese: ten-thousands, four lower places; 10,000 as 1万0000.
    hub->country = 1;
    // The group size follows the country only after this call: baseUnit goes to 4, and the words
    // are then taken from the second row, which begins at entry 9.
    d->MultipleDigitsInit();
    EXPECT_EQ(d->baseUnit, 4);
    d->MultipleDigitsSetSprite(10000);
    EXPECT_EQ(Top(0), "---1");
    EXPECT_EQ(Bottom(0), "0000");
    EXPECT_EQ(d->ddegit2->sprite, d->baseUnitStringSprite[9 + 1]);
}

// The sixth argument picks one of five icons. -1 and 7 lie on either side of the valid range 0 to
// 4, and both must leave the icon set by the first call, with no read outside the list.
TEST_F(DamageNumbersTest, AnUnknownAttributeKeepsTheIcon) {
    HitDamageText* n = Number(3);
    n->HitDamageSpriteStart(enemy, 0, 1, mainCamera, nullptr, 2, 10, 1);
    EXPECT_EQ(n->attackAttribute->sprite, n->attackAttributeName[2]);
    n->HitDamageSpriteStart(enemy, 0, 1, mainCamera, nullptr, -1, 10, 1);
    EXPECT_EQ(n->attackAttribute->sprite, n->attackAttributeName[2]);
    n->HitDamageSpriteStart(enemy, 0, 1, mainCamera, nullptr, 7, 10, 1);
    EXPECT_EQ(n->attackAttribute->sprite, n->attackAttributeName[2]);
}

TEST_F(DamageNumbersTest, ANumberFollowsItsEnemyForItsTimeThenParks) {
    enemy->transform()->SetPosition({1, 0, 2});
    fx->PLayerHitDamageQueSet(1234, 0.7f, enemy, 0);
    Frames(1);
    HitDamageText* n = Number(0);
    EXPECT_TRUE(n->isStart);
    // The second argument of the queue call is a height above the enemy's position, hence 0.7 for
    // y. The point goes from the main camera's view into that of the effect camera, so the
    // number's local position is compared and not the world one.
    const engine::Vector3 expected =
        EffectManeger::EffectCameraProjection(*mainCamera, *effectCamera, engine::Vector3{1, 0.7f, 2});
    EXPECT_NEAR(n->transform()->LocalPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(n->transform()->LocalPosition().y, expected.y, 1e-3f);
    // The enemy moves: the number goes with it.
    enemy->transform()->SetPosition({-2, 0, 4});
    Frames(1);
    const engine::Vector3 moved =
        EffectManeger::EffectCameraProjection(*mainCamera, *effectCamera, engine::Vector3{-2, 0.7f, 4});
    EXPECT_NEAR(n->transform()->LocalPosition().x, moved.x, 1e-3f);
    // The enemy is gone: the number stays where it was.
    engine::Destroy(enemy);
    Frames(1);
    const engine::Vector3 left = n->transform()->LocalPosition();
    Frames(5);
    EXPECT_EQ(n->transform()->LocalPosition(), left);
    // 0.65 s of game time in all, then parked.
    Frames(35);
    EXPECT_FALSE(n->isStart);
    EXPECT_EQ(n->transform()->LocalScale(), (engine::Vector3{0, 0, 0}));
    // Parking shrinks the number to nothing and moves it far out of view, but keeps the object, so
    // the pool can use it again.
    EXPECT_EQ(n->transform()->LocalPosition(), (engine::Vector3{20000, 20000, -20000}));
}

TEST_F(DamageNumbersTest, PlacesPopInOneAfterAnother) {
    fx->PLayerHitDamageQueSet(4321, 0, enemy, 0);
    Frames(1);
    HitDamageText* n = Number(0);
    // After one frame: place 0 still large, place 3 already at its size.
    const float p0 = n->topNumberObj[0]->transform()->LocalScale().x;
    const float p3 = n->topNumberObj[3]->transform()->LocalScale().x;
    EXPECT_GT(p0, 3.0f);
    EXPECT_FLOAT_EQ(p3, 1.0f);
    // Past the last place's rise (0.3 s wait and 0.15 s) every place rests.
    Frames(28);
    for (int p = 0; p < 4; ++p) {
        EXPECT_FLOAT_EQ(n->topNumberObj[p]->transform()->LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(n->topNumberObj[p]->transform()->LocalPosition().y, 0.15f);
        EXPECT_FLOAT_EQ(n->buttomNumberObj[p]->transform()->LocalPosition().y, -0.15f);
    }
    // Landscape: the number's scale is (1, 0.75, 1) times its distance factor.
    EXPECT_FLOAT_EQ(n->transform()->LocalScale().y, 0.75f * fx->scaleWork);
}

// One hit more than the pool holds. The 51st comes round to number 0 and replaces the first hit,
// and the hits in between are not shown at all.
TEST_F(DamageNumbersTest, FiftyOneInOneFrameShowOnlyTheLast) {
    for (int i = 1; i <= 51; ++i) fx->PLayerHitDamageQueSet(i, 0, enemy, 0);
    Frames(1);
    int running = 0;
    for (int i = 0; i < EffectManeger::damegePartsCnt; ++i) running += Number(i)->isStart ? 1 : 0;
    EXPECT_EQ(running, 1);
    EXPECT_TRUE(Number(0)->isStart);
    EXPECT_EQ(Number(0)->dispDamage, 51);
}

// A hit queued while time stands still is kept, not lost: no number starts in five paused frames,
// and one does on the first frame after the pause.
TEST_F(DamageNumbersTest, NumbersWaitDuringAPause) {
    engine::Time::SetTimeScale(0);
    fx->PLayerHitDamageQueSet(7, 0, enemy, 0);
    Frames(5);
    EXPECT_FALSE(Number(0)->isStart);
    engine::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_TRUE(Number(0)->isStart);
}

TEST_F(DamageNumbersTest, DistanceFactorFromTheCameraHeight) {
    struct Case {
        int w, h;
        float height, factor;
    } cases[] = {{1280, 720, 3, 1},     {1280, 720, 6, 1},  {1280, 720, 9, 0.65f},  {1280, 720, 12, 0.3f},
                 {1280, 720, 50, 0.3f}, {720, 1280, 10, 1}, {720, 1280, 15, 0.65f}, {720, 1280, 20, 0.3f}};
    for (const Case& c : cases) {
        // The size is set before the calculation because the shape of the screen decides which
        // range of heights applies.
        engine::ScreenSize::Set(c.w, c.h);
        fx->HitDamageScaleCameraDistanceCalc(c.height);
        EXPECT_NEAR(fx->scaleWork, c.factor, 1e-5f) << c.w << "x" << c.h << " at " << c.height;
    }
}

TEST_F(DamageNumbersTest, ASecondPlayStartReplacesTheNumbersItLeftBehind) {
    engine::GameObject* first = fx->hitDamageSpriteObj[0].Get();
    fx->HitDamegeTextObjInit();
    // The old numbers need this frame to leave the world; the count below would otherwise include
    // them beside the new ones.
    Frames(1);
    EXPECT_EQ(fx->hitDamageSpriteObj[0].Get() == first, false);
    int numbers = 0;
    for (engine::GameObject* o : engine.world().FindGameObjectsWithTag("Untagged"))
        if (o->name() == "HitsDamageMultipleSprite(Clone)") ++numbers;
    EXPECT_EQ(numbers, EffectManeger::damegePartsCnt);
}

// Hiding only sets the scale to zero, and a running number writes its scale anew each frame, so it
// comes back. Removal is lasting: the references turn empty, and a hit queued afterwards has to
// pass over them without using one.
TEST_F(DamageNumbersTest, TheHiddenAndTheRemovedOnes) {
    fx->PLayerHitDamageQueSet(5, 0, enemy, 0);
    Frames(1);
    fx->InfoPartsHide();
    EXPECT_EQ(fx->hitDamageSpriteObj[0]->transform()->LocalScale(), (engine::Vector3{0, 0, 0}));
    Frames(1);  // still running: it takes its scale again
    EXPECT_GT(fx->hitDamageSpriteObj[0]->transform()->LocalScale().x, 0);
    fx->InfoPartsDestory();
    Frames(1);
    fx->PLayerHitDamageQueSet(5, 0, enemy, 0);
    Frames(2);  // nothing to show it on, and nothing breaks
    EXPECT_FALSE(fx->hitDamageSpriteObj[0]);
}

}  // namespace
