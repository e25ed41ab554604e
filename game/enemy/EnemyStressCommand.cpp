/*
 * Parses a stress command in one pass: Parse splits the text into steps and fields, StepProblem
 * checks each step up to the recovery, and MarkerProblem checks the marker fields inside an attack
 * step. The checkers return a reason instead of a flag, and Parse turns the first reason into a
 * refusal that names the step. StepProblem also collects range slots and animator bools while it
 * checks.
 */
#include "game/enemy/EnemyStressCommand.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/TextUtil.h"
#include "game/enemy/EnemyRangeAttackCommand.h"

namespace {
using engine::Log;
using engine::TextUtil::Escape;

// Infinity and NaN are turned down as well, since these fields end up in timers, distances and
// scales.
bool Number(std::string_view s) {
    const auto v = engine::TextUtil::ParseFloat(s);
    return v && std::isfinite(*v);
}

// Why the marker fields from index k (number, scale x/y/z, distance, hold) do not fit.
std::optional<std::string> MarkerProblem(const std::vector<std::string>& f, std::size_t k) {
    // The marker takes f[k] to f[k + 3], so with k = 4 a step needs eight fields.
    if (f.size() < k + 4) return std::string("the marker needs number, scale, distance and hold time");
    const auto m = engine::TextUtil::ParseInt32(f[k]);
    if (!m || *m < 0 || *m > EnemyStressCommand::kMarkers)
        return Log::Concat("marker number \"", Escape(f[k]), "\" is not 0 to ", EnemyStressCommand::kMarkers);
    const std::vector<std::string_view> scale = engine::TextUtil::Split(f[k + 1], '/');
    if (scale.size() != 3 || !Number(scale[0]) || !Number(scale[1]) || !Number(scale[2]))
        return Log::Concat("marker scale \"", Escape(f[k + 1]), "\" should be three numbers x/y/z");
    for (std::size_t i : {k + 2, k + 3})
        if (!Number(f[i])) return Log::Concat("marker field \"", Escape(f[i]), "\" is no number");
    return std::nullopt;
}

// Why one step cannot run, or nothing.
std::optional<std::string> StepProblem(const std::vector<std::string>& f, EnemyStressCommand& out) {
    // This holds for the recovery step too: "NomalActionRecover" without a time is refused.
    if (f.size() < 2 || !Number(f[1])) return std::string("a step needs a word and a time in seconds");
    const std::string& word = f[0];
    if (word == "TurnToPlayerSAInit" || word == "NomalActionRecover" || word == "DamageReactionOFF" ||
        word == "DamageReactionON" || word == "WaitForSecond")
        return std::nullopt;
    if (word == "Escape8SAInit") {
        // The facing must be present, but its word is not checked; the layer only compares it with
        // "player".
        if (f.size() < 5 || !Number(f[2]) || !Number(f[3]))
            return std::string("an escape needs distance, speed and facing");
        return std::nullopt;
    }
    if (word != "AttackSAInit") return Log::Concat("\"", Escape(word), "\" is no step word");
    if (f.size() < 3) return std::string("an attack step names no attack kind");
    const std::string& kind = f[2];
    if (kind == "AttackRight" || kind == "AttackLeft") return std::nullopt;
    if (kind == "AttackRange" || kind == "AttackRangeNow" || kind == "LookAtAttackRange") {
        if (f.size() < 8) return std::string("a range step needs command, marker number, scale, distance and hold");
        std::string why;
        const auto c = EnemyRangeAttackCommand::Parse(f[3], &why);
        if (!c) return why;
        // One entry per range step, so a slot fired twice is listed twice.
        out.rangeSlots.push_back(c->slot);
        out.rangeBools.push_back(c->animatorBool);
        return MarkerProblem(f, 4);
    }
    // Under five fields the special attack simply has no marker. From five on the marker must be
    // complete, which takes seven fields.
    if (kind == "AttackSpecial") return f.size() < 5 ? std::nullopt : MarkerProblem(f, 3);
    if (kind == "AttackSpecial2") return MarkerProblem(f, 3);
    return Log::Concat("\"", Escape(kind), "\" is no attack kind");
}
}  // namespace

std::optional<EnemyStressCommand> EnemyStressCommand::Parse(std::string_view text, std::string* error) {
    auto refuse = [error](std::string why) -> std::optional<EnemyStressCommand> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.empty()) return refuse("the command is empty");
    EnemyStressCommand c;
    bool recovers = false;
    int index = 0;
    for (std::string_view step : engine::TextUtil::Split(text, '$')) {
        std::vector<std::string> fields;
        for (std::string_view f : engine::TextUtil::Split(step, ',')) fields.emplace_back(f);
        // Steps behind the recovery never run, so they are stored without a check.
        if (!recovers)
            if (std::optional<std::string> bad = StepProblem(fields, c))
                return refuse(Log::Concat("step ", index, " \"", Escape(step), "\": ", *bad));
        // Set only after the check above, so the recovery step itself is still checked.
        recovers = recovers || fields[0] == "NomalActionRecover";
        c.steps.push_back(std::move(fields));
        ++index;
    }
    if (!recovers) return refuse("the command never reaches \"NomalActionRecover\"; the boss would not act again");
    return c;
}
