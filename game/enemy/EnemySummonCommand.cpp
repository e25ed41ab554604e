/*
 * Turns a '/'-joined summon text into an EnemySummonCommand, or into nothing plus a reason. The
 * field count is checked first, so the fixed indices used afterwards stay in range. The floats
 * come next, then the whole numbers, and the first bad field ends the parse. The leading word is
 * stored unchecked, because Summons() judges it later.
 */
#include "game/enemy/EnemySummonCommand.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/TextUtil.h"

namespace {
// The reason is dropped when the caller passed no string for it; the result is empty either way.
std::optional<EnemySummonCommand> Refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}
}  // namespace

std::optional<EnemySummonCommand> EnemySummonCommand::Parse(std::string_view text, std::string* error) {
    using engine::Log;
    using engine::TextUtil::Escape;
    const std::vector<std::string_view> p = engine::TextUtil::Split(text, '/');
    if (p.size() != kFields)
        return Refuse(error, Log::Concat("the summon \"", Escape(text), "\" has ", p.size(),
                                         " fields; it should be CircleLine/x/y/z/radius/count/enemy index/route"));
    EnemySummonCommand c;
    c.word = std::string(p[0]);
    // In field order, so numbers[i] takes field i + 1.
    float* numbers[] = {&c.x, &c.y, &c.z, &c.radius};
    for (int i = 0; i < 4; ++i) {
        const auto v = engine::TextUtil::ParseFloat(p[static_cast<std::size_t>(i + 1)]);
        if (!v || !std::isfinite(*v))
            return Refuse(error, Log::Concat("summon field ", i + 1, " \"", Escape(p[static_cast<std::size_t>(i + 1)]),
                                             "\" is no number"));
        *numbers[i] = *v;
    }
    if (c.radius < 0) return Refuse(error, Log::Concat("the summon radius ", c.radius, " is below 0"));
    struct Whole {
        int* to;
        int max;  // exclusive
        const char* what;
    };
    // Because max is exclusive, count accepts 0 to 20, enemy index 0 to 39 and route 0 to 11; the
    // message prints max - 1.
    const Whole wholes[] = {{&c.count, kMaxCount + 1, "count"},
                            {&c.enemyIndex, kTemplateSlots, "enemy index"},
                            {&c.routeID, kRoutes, "route"}};
    for (int i = 0; i < 3; ++i) {
        const std::string_view f = p[static_cast<std::size_t>(5 + i)];
        const auto v = engine::TextUtil::ParseInt32(f);
        if (!v || *v < 0 || *v >= wholes[i].max)
            return Refuse(
                error, Log::Concat("summon ", wholes[i].what, " \"", Escape(f), "\" is not 0 to ", wholes[i].max - 1));
        *wholes[i].to = *v;
    }
    return c;
}
