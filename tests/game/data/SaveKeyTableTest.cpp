// The key table is the one description of every save key: these tests hold the
// sequences to it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/data/SaveManeger.h"
#include "tests/game/data/SaveManegerFixture.h"

namespace savetest {
namespace {

using Info = SaveManeger::SaveKeyInfo;
using Rule = SaveManeger::SaveKeyRule;
using Writer = SaveManeger::SaveKeyWriter;

using SaveKeyTable = SaveManegerFixture;

// A multiset keeps duplicates, so a key named twice, or present in both lists, counts as 2 and
// fails. The loop goes over the table and would not notice a written name that the table lacks;
// the total at the end catches that.
TEST_F(SaveKeyTable, TheFullWriteNamesExactlyTheKeysMarkedForItOnce) {
    std::multiset<std::string> written;
    for (const char* key : SaveManeger::FullWriteOrder()) written.insert(key);
    for (const char* key : SaveManeger::BoostKeys()) written.insert(key);
    for (const Info& info : SaveManeger::SaveKeyTable()) {
        const std::size_t n = written.count(info.key);
        EXPECT_EQ(n, info.writer == Writer::FullWrite ? 1u : 0u) << info.key;
        // A key the full write stores needs something to store it from.
        if (info.writer == Writer::FullWrite) { EXPECT_TRUE(info.get || info.ownSaver) << info.key; }
        // A key under one of these three rules must get a value even when the save has none, so it
        // needs either a new-game value or one that is drawn.
        if (info.rule == Rule::Required || info.rule == Rule::Defaulted || info.rule == Rule::WrittenIfAbsent) {
            EXPECT_TRUE(info.newGame || info.drawn) << info.key << " has nothing to fall back on";
        }
    }
    EXPECT_EQ(written.size(), 46u);
}

TEST_F(SaveKeyTable, MembersAndNewGameValuesHaveTheKeysType) {
    StartAndSettle();
    for (const Info& info : SaveManeger::SaveKeyTable()) {
        if (info.get) {
            const auto live = info.get(*save);
            ASSERT_TRUE(live.has_value()) << info.key;
            // A save value is a variant, and typeIndex names the alternative the key is stored
            // under. A member read as another alternative would be looked up under the wrong type.
            EXPECT_EQ(live->index(), info.typeIndex) << info.key;
            // What the member holds after a new game is what the store holds.
            EXPECT_TRUE(*live == *save->Store().GetValue(info.key, info.typeIndex)) << info.key;
        }
        if (const auto fresh = save->SaveKeyNewGameValue(info.key)) {
            EXPECT_EQ(fresh->index(), info.typeIndex) << info.key;
        }
    }
}

// Reads each member through the table, changes it, sets it back and writes. Comparing the store
// with the changed values then shows a key that is skipped or fed from the wrong member.
TEST_F(SaveKeyTable, WhatAFullWriteStoresIsEveryMembersLiveValue) {
    StartAndSettle();
    // Change every member the full write stores, through the table itself.
    std::map<std::string, SaveManeger::SaveValue> changed;
    for (const Info& info : SaveManeger::SaveKeyTable()) {
        if (info.writer != Writer::FullWrite || !info.get) continue;
        SaveManeger::SaveValue v = *info.get(*save);
        std::visit(
            [](auto& x) {
                using T = std::decay_t<decltype(x)>;
                // bool must be tested before the arithmetic branch, because it counts as
                // arithmetic too: true + 2 cast back to bool is still true, and the value would
                // not have changed.
                if constexpr (std::is_same_v<T, bool>) {
                    x = !x;
                } else if constexpr (std::is_arithmetic_v<T>) {
                    x = static_cast<T>(x + 2);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    x += "x";
                } else if constexpr (std::is_same_v<T, std::vector<int>>) {
                    x.push_back(5);
                } else if constexpr (std::is_same_v<T, std::vector<std::string>> ||
                                     std::is_same_v<T, std::vector<int64_t>>) {
                    x.emplace_back();
                } else {
                    // What remains are the maps. A new key with a default value is enough to make
                    // them differ.
                    x["changed"] = typename T::mapped_type{};
                }
            },
            v);
        ASSERT_TRUE(info.set(*save, v)) << info.key;
        changed.emplace(info.key, std::move(v));
    }
    save->SaveDataWrite();
    Frames(1);
    // The engine goes away before the store is opened on its own, so the comparison reads what was
    // written and not the live members. From here on save must not be used.
    engine.reset();
    const auto store = OpenStoreAside();
    for (const auto& [key, v] : changed) {
        const SaveManeger::SaveValue* stored = store->GetValue(key, v.index());
        ASSERT_NE(stored, nullptr) << key;
        EXPECT_TRUE(*stored == v) << key;
    }
    // Three fewer than the 46 keys of the full write: those three have no getter and depend on
    // their own saver.
    EXPECT_EQ(changed.size(), 43u);
}

}  // namespace
}  // namespace savetest
