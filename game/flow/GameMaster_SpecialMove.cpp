// The special-move name board of the battle HUD, the names and descriptions of
// the three weapons' special moves, and the weapon sub-level that the gauge
// gains of a play raise.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"

// Swaps the text of the name board while it is shrunk away: SpecialMoveNameSet stores the level
// and scales the board to nothing, then SpecialMoveNameSetNew writes the name and scales it up
// again. These methods work on the objects that SpecialMoveBoardInit finds, and do without
// whichever is missing. The name and description getters translate a key, or return the key itself
// when there is no translation manager. Apart from the board, the points in totalSPpoint become a
// weapon sub-level that sets the number of particles.
ENGINE_REGISTER(GameMaster) {
    r.Method("SpecialMoveBoardInit", &GameMaster::SpecialMoveBoardInit);
    r.Method("SpecialMoveNameSet", &GameMaster::SpecialMoveNameSet);
    r.Method("SpecialMoveNameSetNew", &GameMaster::SpecialMoveNameSetNew);
    r.Method("SpecialMoveNameOut", &GameMaster::SpecialMoveNameOut);
    r.Method("PlayerWeaponSubLvSet", &GameMaster::PlayerWeaponSubLvSet);
    r.Method("PlayerWeaponSubLvInit", &GameMaster::PlayerWeaponSubLvInit);
}

namespace {
constexpr float kBoardOutTime = 0.05f;
constexpr float kBoardInTime = 0.1f;
constexpr float kSpPerSubLevel = 500.0f;
// The sub-level is an index into WeaponSubLevelEffCnt, so that table needs five entries, 0 to 4.
constexpr int kSubLevelMax = 4;
}  // namespace

void GameMaster::SpecialMoveBoardInit() {
    specialMoveNameText = engine::Find("SpecialMoveMessageText");
    specialMoveNameRect = engine::Find("SpecialMoveMessageBackBoard");
    if (!specialMoveNameText || !specialMoveNameRect)
        engine::Log::Once(engine::LogLevel::Warning, "GameMaster:SpecialMoveBoard",
                          "GameMaster: the HUD has no special-move name board");
}

// Without a board there is nothing to shrink, and the text is set at once.
void GameMaster::SpecialMoveNameSet(int level) {
    specialMoveLv = level;
    engine::GameObject* board = specialMoveNameRect.Get();
    if (!board) {
        SpecialMoveNameSetNew();
        return;
    }
    // Stops a scale still running from an earlier call, so that two do not pull at the same board.
    engine::Tween::Kill(board->transform());
    engine::Ref<GameMaster> self = this;
    engine::Tween::Scale(board->transform(), 0.0f, kBoardOutTime).OnComplete([self] {
        // The callback runs later, when the hub may be gone, so it asks the reference again
        // instead of using this.
        if (GameMaster* hub = self.Get()) hub->SpecialMoveNameSetNew();
    });
}

// Reads the stored level, not one carried by the callback, so the latest of two quick calls is
// shown. Levels start at 1 and the table at 0: level 1 takes entry 0. A level outside the table
// returns before the scale-up, which leaves a shrunk board hidden.
void GameMaster::SpecialMoveNameSetNew() {
    // Only the levels of a full stock have a name.
    if (specialMoveLv < 1 || specialMoveLv > static_cast<int>(specialMoveName.size())) return;
    const std::string& key = specialMoveName[static_cast<size_t>(specialMoveLv - 1)];
    if (engine::GameObject* textObj = specialMoveNameText.Get())
        if (auto* text = textObj->GetComponent<engine::Text>()) {
            TranslattionManeger* words = translattionManeger.Get();
            text->SetText(words ? words->TranslationMessageToLocal(key) : key);
        }
    if (engine::GameObject* board = specialMoveNameRect.Get())
        engine::Tween::Scale(board->transform(), 1.0f, kBoardInTime);
}

void GameMaster::SpecialMoveNameOut() {
    engine::GameObject* board = specialMoveNameRect.Get();
    if (!board) return;
    engine::Tween::Kill(board->transform());
    engine::Tween::Scale(board->transform(), 0.0f, kBoardOutTime);
}

// The ID starts at 0, unlike the level of the board; one outside the table gives an empty string.
std::string GameMaster::SpecialMoveNameOnlyGet(int ID) {
    if (ID < 0 || ID >= static_cast<int>(specialMoveNameOnly.size())) return {};
    const std::string& key = specialMoveNameOnly[static_cast<size_t>(ID)];
    TranslattionManeger* words = translattionManeger.Get();
    return words ? words->TranslationMessageToLocal(key) : key;
}

std::string GameMaster::SpecialMoveDescriptionGet(int ID) {
    if (ID < 0 || ID >= static_cast<int>(specialMoveDescription.size())) return {};
    const std::string& key = specialMoveDescription[static_cast<size_t>(ID)];
    TranslattionManeger* words = translattionManeger.Get();
    return words ? words->TranslationMessageToLocal(key) : key;
}

// Each full 500 points make one sub-level: 1250 / 500 = 2.5 gives 2, and 2000 or more gives 4.
// Negative or non-finite totals give 0.
void GameMaster::PlayerWeaponSubLvSet() {
    const float steps = std::isfinite(totalSPpoint) ? std::max(0.0f, totalSPpoint / kSpPerSubLevel) : 0.0f;
    // Compared as a float before the cast, because converting a float too large for an int is
    // undefined.
    WeaponSubLevel = steps >= static_cast<float>(kSubLevelMax) ? kSubLevelMax : static_cast<int>(steps);
    engine::GameObject* particles = WeaponParticleObjLv.Get();
    auto* ps = particles ? particles->GetComponent<engine::ParticleSystem>() : nullptr;
    // The level is already stored here; without particles just the effect is skipped.
    if (!ps) return;
    ps->maxParticles = WeaponSubLevelEffCnt[static_cast<size_t>(WeaponSubLevel)];
    ps->Play();
}

// Silences the effect but leaves WeaponSubLevel as it is.
void GameMaster::PlayerWeaponSubLvInit() {
    engine::GameObject* particles = WeaponParticleObjLv.Get();
    auto* ps = particles ? particles->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!ps) return;
    ps->Stop();
    ps->maxParticles = 0;
}
