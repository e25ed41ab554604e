/*
 * Stateless lookups turn the words of a wave script into enum values and field indices; names must
 * match exactly, case included, and an unknown one yields None, false or an empty layout instead
 * of an error.
 */
#include "game/flow/WaveScript.h"

#include <array>
#include <utility>

#include "engine/core/StrCat.h"

namespace {
constexpr std::array<std::pair<std::string_view, WaveScript::Word>, 11> kWords{{
    {"time", WaveScript::Word::Time},
    {"destroy", WaveScript::Word::Destroy},
    {"method", WaveScript::Word::Method},
    {"bossCount", WaveScript::Word::BossCount},
    {"tutorialStart", WaveScript::Word::TutorialStart},
    {"areaBattleStartInfo", WaveScript::Word::AreaBattleStartInfo},
    {"waveInfo", WaveScript::Word::WaveInfo},
    {"bossBattleInfo", WaveScript::Word::BossBattleInfo},
    {"DummyDashTutorialStart", WaveScript::Word::DummyDashTutorialStart},
    {"DummySpecialMoveStart", WaveScript::Word::DummySpecialMoveStart},
    {"DummyCombinationComboStart", WaveScript::Word::DummyCombinationComboStart},
}};
}  // namespace

std::string WaveScript::Path(std::string_view sceneName) { return engine::StrCat("text/", sceneName, "Wave"); }

WaveScript::Word WaveScript::WordOf(std::string_view word) {
    for (const auto& [name, w] : kWords)
        if (name == word) return w;
    return Word::None;
}

bool WaveScript::IsEndWord(std::string_view word) {
    return word == "EndWave" || word == "ClearWave" || word == kSectionEnd;
}

// Indices count from the command word at 0, so `fields` is the last index plus one: a ring ends at
// route 9 and needs 10, a grid ends at route 12 and needs 13.
WaveScript::SpawnLayout WaveScript::SpawnLayoutOf(std::string_view pattern) {
    // Ring: ..., radius 6, count 7, template 8, route 9.
    if (pattern == "EnemyPopCircleLine") return {Pattern::Ring, 10, 7, 8, 9};
    // Grid: ..., far corner 6-8, counts 9 and 10, template 11, route 12.
    if (pattern == "EnemyPopQuardFill") return {Pattern::Grid, 13, 9, 11, 12};
    if (pattern == "RandomBossEnemyPopQuardFill") return {Pattern::RandomBossGrid, 13, 9, 11, 12};
    // `fields` and the indices are all 0 here, so test the pattern before using them.
    return {};
}
