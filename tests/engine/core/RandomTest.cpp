#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 100; ++i) a.push_back(Random::Range(0, 10));
    Random::Seed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 10), a[static_cast<size_t>(i)]);
    for (int i = 0; i < 10000; ++i) {
        const int r = Random::Range(-3, 4);
        EXPECT_GE(r, -3);
        EXPECT_LT(r, 4);
        const float f = Random::Range(0.5f, 0.75f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 0.75f);
        const float v = Random::Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    // An empty or inverted int range answers its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, ScriptedValuesComeFirstByKind) {
    Random::ClearScript();
    Random::ScriptInts({7, 3});
    Random::ScriptFloats({1.0f});
    EXPECT_EQ(Random::Range(0, 100), 7);
    EXPECT_FLOAT_EQ(Random::Value(), 1.0f);
    EXPECT_EQ(Random::Range(0, 100), 3);
    Random::ClearScript();
}

TEST(RandomTest, KnownPcgOutput) {
    // Reference values of PCG32 for seed 42, stream 54 guard against silent changes to the generator.
    Pcg32 g(42u, 54u);
    const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t e : expected) EXPECT_EQ(g.Next(), e);
}

TEST(RandomTest, LocalStreamRangeMapsAsTheSharedSource) {
    // A local stream seeded like the shared one gives the same range draws.
    Random::ClearScript();
    Random::Seed(9);
    Pcg32 local;
    local.Seed(9);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(local.Range(-4, 13), Random::Range(-4, 13));
    EXPECT_EQ(local.Range(3, 3), 3);
    EXPECT_EQ(local.Range(3, 1), 3);
}

TEST(RandomTest, EachEngineDrawsFromItsOwnStreamStartingWhereTheProgramsStands) {
    Random::Seed(99);
    std::vector<int> program;
    {
        Pcg32 expect(99);
        for (int i = 0; i < 5; ++i) program.push_back(static_cast<int>(expect.Next() % 1000));
    }
    std::vector<int> first, second;
    {
        Engine e;  // seeded before it was made: it carries the seed
        for (int i = 0; i < 5; ++i) first.push_back(static_cast<int>(Random::NextU32() % 1000));
        Random::ScriptInts({7});  // queued in this engine only
    }
    {
        Engine e;  // the first engine's draws and queue stayed with it
        for (int i = 0; i < 5; ++i) second.push_back(static_cast<int>(Random::NextU32() % 1000));
        EXPECT_NE(Random::Range(0, 1000000), 7);
    }
    EXPECT_EQ(first, program);
    EXPECT_EQ(second, program);
    // With no engine running, the program's own stream goes on.
    EXPECT_EQ(static_cast<int>(Random::NextU32() % 1000), program[0]);
}
