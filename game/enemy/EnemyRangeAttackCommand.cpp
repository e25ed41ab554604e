/*
 * Turns one slash-separated line of text into a range attack command, or refuses it with a reason.
 * Parse checks the field count first, then kind, animator bool, slot and count, and the three
 * decimal numbers last; the first failure ends it, so the reason names one fault. The command is
 * handed out only after every check has passed, so a caller never sees a half-filled one. For
 * example "1.5/FanType/Shot/2/5/60/0" gives time 1.5, a fan, slot 2, count 5, angle 60 and a last
 * value of 0.
 */
#include "game/enemy/EnemyRangeAttackCommand.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/TextUtil.h"

namespace {
// Lets each check fail in a single return; a caller that passes no error string just loses the
// reason.
std::optional<EnemyRangeAttackCommand> Refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

// Rejects infinity and NaN as well as text that is no number, since either would spread through
// later arithmetic.
std::optional<float> Finite(std::string_view s) {
    const std::optional<float> v = engine::TextUtil::ParseFloat(s);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}
}  // namespace

std::optional<EnemyRangeAttackCommand> EnemyRangeAttackCommand::Parse(std::string_view text, std::string* error) {
    using engine::Log;
    using engine::TextUtil::Escape;
    const std::vector<std::string_view> p = engine::TextUtil::Split(text, '/');
    if (p.size() != 7)
        return Refuse(error, Log::Concat("the range attack \"", Escape(text),
                                         "\" should be t/kind/animator bool/slot/count/spread/tilt"));
    EnemyRangeAttackCommand c;
    static constexpr std::array<std::pair<std::string_view, Kind>, 4> kKinds{{{"FanType", Kind::Fan},
                                                                              {"FanOffsetType", Kind::FanOffset},
                                                                              {"FixInjectionType", Kind::FixInjection},
                                                                              {"FixLaserType", Kind::FixLaser}}};
    bool known = false;
    for (const auto& [word, kind] : kKinds)
        if (p[1] == word) {
            c.kind = kind;
            known = true;
        }
    if (!known) return Refuse(error, Log::Concat("\"", Escape(p[1]), "\" is no range attack kind"));
    c.kindName = std::string(p[1]);
    if (p[2].empty()) return Refuse(error, "the range attack names no animator bool");
    c.animatorBool = std::string(p[2]);
    const auto slot = engine::TextUtil::ParseInt32(p[3]);
    if (!slot || *slot < 0 || *slot >= kSlots)
        return Refuse(error, Log::Concat("range attack slot \"", Escape(p[3]), "\" is not 0 to 4"));
    c.slot = *slot;
    const auto count = engine::TextUtil::ParseInt32(p[4]);
    if (!count || *count < 0 || *count > kMaxCount)
        return Refuse(error,
                      Log::Concat("range attack count \"", Escape(p[4]), "\" is no whole number of 0 to ", kMaxCount));
    c.count = *count;
    const auto t = Finite(p[0]);
    const auto angle = Finite(p[5]);
    const auto last = Finite(p[6]);
    // Each value is paired with its source text so that the message can quote the field at fault.
    // Past this loop all three hold a value, which the dereferences below rely on.
    for (const auto& [v, s] : {std::pair{t, p[0]}, std::pair{angle, p[5]}, std::pair{last, p[6]}})
        if (!v) return Refuse(error, Log::Concat("\"", Escape(s), "\" in the range attack is no number"));
    c.time = *t;
    c.angle = *angle;
    c.offsetOrTilt = *last;
    return c;
}
