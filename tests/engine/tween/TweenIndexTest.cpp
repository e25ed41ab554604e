/*
 * Drives TweenIndex and a std::map with the same random sets and erases, and checks that both hold
 * the same entries.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "engine/tween/TweenIndex.h"

using namespace engine;

// Removal shifts probe runs back; compare a long random churn against std::map.
TEST(TweenIndexTest, MatchesAMapUnderChurn) {
    TweenIndex index;
    std::map<std::pair<uintptr_t, int>, uint32_t> model;
    Pcg32 rng(7);
    // Serves as a source of distinct addresses; the contents are not used.
    static char objects[300];
    for (int step = 0; step < 20000; ++step) {
        const void* obj = &objects[rng.Next() % 300];
        const int prop = static_cast<int>(rng.Next() % 4) - 1;
        const auto key = std::make_pair(reinterpret_cast<uintptr_t>(obj), prop);
        // About a third of the steps erase, often a key that is absent, which must change nothing.
        if (rng.Next() % 3 == 0) {
            index.Erase(obj, prop);
            model.erase(key);
        } else {
            const uint32_t v = rng.Next() % 1000;
            index.Set(obj, prop, v);
            model[key] = v;
        }
        // A full comparison walks the whole model, so it runs on every 97th step.
        if (step % 97 == 0) {
            ASSERT_EQ(index.Size(), model.size());
            for (const auto& [k, v] : model) ASSERT_EQ(index.Find(reinterpret_cast<const void*>(k.first), k.second), v);
        }
    }
    EXPECT_EQ(index.Find(nullptr, 0), TweenIndex::None);
    EXPECT_EQ(index.Find(&objects[0], 99), TweenIndex::None);
}
