/*
 * Walks the effect and sound content and puts what it finds into a Report; CheckEffects drives the
 * work and the small helpers each test one path. The pooled table comes first, because the
 * template names gathered there decide whether the requested effects exist. A set of resource keys
 * then runs through the template passes, so that the sweep of the effect folder takes just what
 * the two lists did not cover. Sheets, numbered pictures and sounds follow and do not depend on
 * that set.
 */
#pragma once
// Effects and sound: the 24 pooled effect templates and every other template
// under "Prefab/Effect/" built the way the game builds them, the overlay
// templates and sprite sheets the effect manager loads, the effect names the
// game requests, and every music and sound name of the sound manager's tables
// read the way the sound manager reads them.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/StrCat.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Template.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/fx/UIeffectContoll.h"
#include "tools/datacheck/DataCheck.h"

namespace datacheck {

namespace effects {

using engine::Log;
using Kind = engine::Resources::Kind;

// The names the game asks the effect pool for.
inline const std::vector<std::string>& RequestedEffects() {
    // Matched against a template's Name(), not its path, so a spelling difference here counts as a
    // missing effect. The static list is built on the first call, and the returned reference stays
    // valid after it.
    static const std::vector<std::string> names{"slash",
                                                "HitEffect4Flash",
                                                "HitEffect1Flash",
                                                "AttackCanselEffect",
                                                "DREffect",
                                                "heailngRitualSmall",
                                                "AttackMarkerEffectOverLayer",
                                                "Spark",
                                                "confetti_GetItem",
                                                "arcaneFlash_UseItem",
                                                "ExpStar"};
    return names;
}

// Other templates the effect manager and the heroine load by path.
inline const std::vector<std::string>& NamedTemplates() {
    // Listing these paths lets an absent file be reported, since the folder sweep in CheckEffects
    // sees just what is there. The list also covers "Prefab/EnemyLockOnMaker", which lies outside
    // the effect folder.
    static const std::vector<std::string> paths{"Prefab/Effect/EnemyHpGage",
                                                "Prefab/Effect/EnemyRaderParticle",
                                                "Prefab/EnemyLockOnMaker",
                                                "Prefab/Effect/HitsDamageMultipleSprite",
                                                "prefab/Effect/HitsDamageMultipleSpritePlayerWhite",
                                                "Prefab/Effect/OptionEffectEnemyPowerUp",
                                                "Prefab/Effect/heailngRitual",
                                                "Prefab/Effect/sacredGround",
                                                "prefab/Effect/upArrowsLifeForce",
                                                "prefab/Effect/upArrowsAtk",
                                                "prefab/Effect/upArrowsSpGet",
                                                "prefab/Effect/PowerUpItemEffectAttack",
                                                "prefab/Effect/PowerUpItemEffectArmor",
                                                "prefab/Effect/SpecialMoveEffectBlack",
                                                "prefab/Effect/forceFieldSmall",
                                                "prefab/Effect/ReviveBellEffect",
                                                "Prefab/Effect/WarpFX",
                                                "Prefab/Effect/ChargeAttackRitual",
                                                "Prefab/Effect/deathExplosionBase",
                                                "Prefab/Effect/holyExplosionBase"};
    return paths;
}

// The pooled flag goes straight to the effect manager's own checker, and each string that comes
// back becomes one error on the .json file. An absent text has to return early, because the call
// below dereferences it.
inline void CheckTemplate(Report& report, const std::string& path, bool pooled) {
    const auto text = engine::Resources::Get().LoadText(path, Kind::Template);
    if (!text) {
        report.FileError(engine::StrCat(path, ".json"), "the template is missing");
        return;
    }
    for (const std::string& p : EffectManeger::CheckEffectTemplate(path, *text, pooled))
        report.FileError(engine::StrCat(path, ".json"), p);
}

// The needed count is a minimum: with 10 needed, a sheet of 9 sprites is an error and one of 12
// passes. A missing picture returns at once, so it is not reported a second time as a short sheet.
inline void CheckSheet(Report& report, const std::string& path, size_t need) {
    if (!Exists(path, Kind::Texture)) {
        report.FileError(engine::StrCat(path, ".png"), "the picture is missing");
        return;
    }
    const size_t n = engine::Sprite::LoadAll(path).size();
    if (n < need)
        report.FileError(engine::StrCat(path, "@sprites.json"),
                         Log::Concat("holds ", n, " sprites, ", need, " are needed"));
}

// An absent sound is only a warning, while a sound that is there but fails CheckClip is an error.
inline void CheckSound(Report& report, const std::string& path) {
    auto& res = engine::Resources::Get();
    if (!Exists(path, Kind::Audio)) {
        report.FileWarning(path, "no sound file (the sound stays silent)");
        return;
    }
    const auto file = res.FindFile(path, Kind::Audio);
    const std::string shown = file ? file->string() : path;
    const auto bytes = res.LoadBytes(path, Kind::Audio);
    // Bytes that could not be loaded reach CheckClip as an empty string, so a single call covers
    // unreadable and malformed clips.
    if (auto problem = AudioManeger::CheckClip(bytes ? *bytes : std::string())) report.FileError(shown, *problem);
}

inline void CheckEffects(Report& report) {
    // Templates build objects, which need an engine of their own here.
    engine::Engine engine;
    std::set<std::string> pooledNames;
    for (const char* path : EffectManeger::kEffectTemplates) {
        CheckTemplate(report, path, true);
        // A template that does not load adds no name. If the game requests that effect, the next
        // loop reports it too, so one broken file can show up twice.
        if (auto t = engine::Template::Load(path)) pooledNames.insert(t->Name());
    }
    for (const std::string& name : RequestedEffects())
        if (!pooledNames.count(name))
            report.FileError("Prefab/Effect", Log::Concat("the game requests the effect \"", name,
                                                          "\", which no pooled template is named"));
    // Holds resource keys rather than paths, so "Prefab/Effect/..." and "prefab/Effect/..." count
    // as the same place. The pooled paths go in first; otherwise the sweep would check them again
    // with the pooled flag off.
    std::set<std::string> seen;
    for (const char* path : EffectManeger::kEffectTemplates) seen.insert(*engine::Resources::Key(path));
    for (const std::string& path : NamedTemplates()) {
        seen.insert(*engine::Resources::Key(path));
        CheckTemplate(report, path, false);
    }
    // Everything else in the effect folder is content too: it must build.
    for (const std::string& path : engine::Resources::Get().List(Kind::Template)) {
        const std::string key = engine::Resources::Key(path).value_or("");
        // The rfind call with position 0 is a starts-with test on the lower-case key. Names with
        // "@sprites" are sprite sheet data, not templates that can be built, so they are left out.
        if (key.rfind("prefab/effect/", 0) != 0 || key.find("@sprites") != std::string::npos) continue;
        if (seen.insert(key).second) CheckTemplate(report, path, false);
    }
    CheckSheet(report, "Sprite/enemyHP", 32);
    CheckSheet(report, "Sprite/DamageDigits64", 10);
    CheckSheet(report, "Sprite/DamageDigits128", 10);
    CheckSheet(report, "Sprite/DamageUnitWords", 45);
    CheckSheet(report, "Sprite/AttackAttributeIcons", 5);
    // The pictures are named by number from 0 to kFrames - 1, and each gap gets its own error.
    for (int i = 0; i < UIeffectContoll::kFrames; ++i) {
        const std::string path = Log::Concat(UIeffectContoll::kFolder, "/", i);
        if (!Exists(path, Kind::Texture))
            report.FileError(engine::StrCat(path, ".png"), "a death-explosion picture is missing");
    }
    // The enemies' sounds are named in the flow master's table; each must be one the sound manager has.
    const std::vector<std::string> enemySounds = GameMaster::enemySEnameMake();
    // An empty entry is passed over without a report; the index in the message points to the entry
    // in the table.
    for (size_t i = 0; i < enemySounds.size(); ++i)
        if (!enemySounds[i].empty() && !AudioManeger::IsSEName(enemySounds[i]))
            report.FileError("GameMaster.enemySEname", Log::Concat("entry ", i, ": \"", enemySounds[i],
                                                                   "\" is not a sound of the sound manager's table"));
    for (const char* name : AudioManeger::allBGMName) CheckSound(report, engine::StrCat("BGM/", name));
    for (const char* name : AudioManeger::allSEName) CheckSound(report, engine::StrCat("SE/", name));
}

}  // namespace effects

// The inline variable is one object however many sources include this header. It hands over the
// check as a function pointer, and nothing in this header calls CheckEffects directly.
inline const RegisterCheck kEffectsCheck{"effects and sound", &effects::CheckEffects};

}  // namespace datacheck
