/*
 * Plays out an enemy's death in two stages. EnemyAfterDeathStart spawns the effect, plays the
 * sound and starts a routine; that routine waits colliderPopTime, fires the range command or,
 * without one, spawns colliderObject, and then lowers the wave count. OnDestroy covers a body that
 * goes before the routine is done, and two flags hold the start and the count to one run each.
 */
#include "game/enemy/EnamyActionAfterDeath.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextUtil.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"

namespace {
// An empty path is valid and clears the template; a path that loads nothing is an error, with the
// reason left in `error`.
bool TemplateField(const nlohmann::json& j, std::shared_ptr<const engine::Template>& out, std::string& error) {
    if (!j.is_string()) {
        error = "a template path";
        return false;
    }
    const std::string path = j.get<std::string>();
    out = path.empty() ? nullptr : engine::Template::Load(path);
    if (!path.empty() && !out) {
        error = engine::Log::Concat("no template \"", engine::TextUtil::Escape(path), "\"");
        return false;
    }
    return true;
}
}  // namespace

ENGINE_REGISTER(EnamyActionAfterDeath) {
    r.CustomField("deathEffect", [](EnamyActionAfterDeath& a, const nlohmann::json& j, std::string& err) {
        return TemplateField(j, a.deathEffect, err);
    });
    r.Field("destroyTime", &EnamyActionAfterDeath::destroyTime);
    r.Field("deathEffectSE", &EnamyActionAfterDeath::deathEffectSE);
    r.CustomField("colliderObject", [](EnamyActionAfterDeath& a, const nlohmann::json& j, std::string& err) {
        return TemplateField(j, a.colliderObject, err);
    });
    r.CustomField("colliderPopTime", [](EnamyActionAfterDeath& a, const nlohmann::json& j, std::string& err) {
        float t = 0;
        if (!engine::FromJson(j, t, err)) return false;
        // The negated range also refuses NaN, for which both comparisons are false. 2.8 itself is
        // refused, because the body would be gone as the step falls due.
        if (!(t >= 0 && t < EnamyActionAfterDeath::kBodyLifetime)) {
            err = "a delay of 0 or more and below 2.8 s (the body is gone then)";
            return false;
        }
        a.colliderPopTime = t;
        return true;
    });
    r.Field("deathAfterRangeCommand", &EnamyActionAfterDeath::deathAfterRangeCommand);
    r.Method("DethAfterRangeWeapon", &EnamyActionAfterDeath::DethAfterRangeWeapon);
}

void EnamyActionAfterDeath::EnemyAfterDeathStart(AudioManeger* audio) {
    if (started_) return;
    started_ = true;
    const engine::Vector3 at = transform()->Position();
    if (deathEffect) {
        effectObj = engine::Instantiate(*deathEffect, at, engine::math::Identity());
        if (engine::GameObject* e = effectObj.Get()) engine::Destroy(e, destroyTime);
    }
    if (audio && !deathEffectSE.empty()) audio->EnemySEPlay(deathEffectSE, at);
    StartRoutine(colliderPop());
}

void EnamyActionAfterDeath::Update() {
    if (engine::GameObject* e = effectObj.Get()) e->transform()->SetPosition(transform()->Position());
}

engine::Routine EnamyActionAfterDeath::colliderPop() {
    co_await engine::Wait(colliderPopTime);
    if (!deathAfterRangeCommand.empty()) {
        DethAfterRangeWeapon();
    } else if (colliderObject) {
        effectObj = engine::Instantiate(*colliderObject, transform()->Position(), engine::math::Identity());
    }
    // Counting comes last, so the wave cannot drop to its end before the delayed attack or object
    // exists.
    CountOut();
}

void EnamyActionAfterDeath::DethAfterRangeWeapon() {
    EnemyMainAi* body = gameObject()->GetComponent<EnemyMainAi>();
    if (!body) return;
    body->EnemyRangeAttackInitBomb(deathAfterRangeCommand);
    body->RangeAttackInstantiate();
}

// Both the routine and OnDestroy end up here; counted_ lets the first call through, so one death
// lowers the count by one at most.
void EnamyActionAfterDeath::CountOut() {
    if (counted_) return;
    counted_ = true;
    if (GameMaster* hub = gameMasterScript.Get()) hub->EnemyCounterMinus();
}

void EnamyActionAfterDeath::OnDestroy() {
    // A body removed before its delayed step ran (the room torn down, a delay
    // too long for the body) would otherwise keep its room waiting for good.
    if (started_) CountOut();
}
