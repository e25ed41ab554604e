// The summon command reader on any text: a command it takes has eight fields,
// finite numbers, a bounded count, an enemy index inside the wave's 40 slots
// and a route of the route table.
#include <cmath>
#include <string>

#include "game/enemy/EnemySummonCommand.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {
const fuzz::Seeds kSeeds([](fuzz::Seeds& s) {
    s.Add("ring", "CircleLine/0/0.5/0/3.5/3/0/0");
    s.Add("far", "CircleLine/99/0.5/-99/3/4/2/1");
    s.Add("commas", "CircleLine,0,0.5,0,3,4,0,0");
    s.Add("other", "SquareLine/0/0/0/3/4/2/1");
});
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    const std::string text = fuzz::Bytes(data, size);
    std::string why;
    const auto c = EnemySummonCommand::Parse(text, &why);
    FUZZ_CHECK(c.has_value() == why.empty(), "a refusal gives its reason: " + why);
    if (!c) return 0;
    FUZZ_CHECK(std::isfinite(c->x) && std::isfinite(c->y) && std::isfinite(c->z) && std::isfinite(c->radius),
               "finite numbers");
    FUZZ_CHECK(c->radius >= 0, "a ring of no negative radius");
    FUZZ_CHECK(c->count >= 0 && c->count <= EnemySummonCommand::kMaxCount, "bounded count");
    FUZZ_CHECK(c->enemyIndex >= 0 && c->enemyIndex < EnemySummonCommand::kTemplateSlots, "a wave slot");
    FUZZ_CHECK(c->routeID >= 0 && c->routeID < EnemySummonCommand::kRoutes, "a route of the table");
    return 0;
}
