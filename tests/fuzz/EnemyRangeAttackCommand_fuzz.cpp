// The range attack command reader on any text: a command it takes has seven
// fields, a known kind, an animator bool, a slot of 0 to 4, a bounded count
// and finite numbers, and the table reader agrees with it.
#include <cmath>
#include <string>

#include "game/enemy/EnemyActionTable.h"
#include "game/enemy/EnemyRangeAttackCommand.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {
const fuzz::Seeds kSeeds([](fuzz::Seeds& s) {
    s.Add("fan", "1.5/FanType/RangeAttackRight/0/3/20/0");
    s.Add("ring", "2/FanOffsetType/RangeAttackLeft/2/8/45/1");
    s.Add("laser", "1.5/FixLaserType/RangeAttackRight/2/1/0/0");
    s.Add("inject", "2/FixInjectionType/RangeAttackRight/0/8/45/0");
    s.Add("short", "1/FanType/B/0");
});
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    const std::string text = fuzz::Bytes(data, size);
    std::string why;
    const auto c = EnemyRangeAttackCommand::Parse(text, &why);
    FUZZ_CHECK(c.has_value() == why.empty(), "a refusal gives its reason: " + why);
    const auto shape = EnemyActionTable::FindCommand("EnemyRangeAttackInit");
    FUZZ_CHECK(shape.has_value(), "the range attack command is known");
    FUZZ_CHECK(EnemyActionTable::ArgumentProblem(*shape, text).has_value() == !c.has_value(),
               "the table reader agrees");
    if (!c) return 0;
    FUZZ_CHECK(c->slot >= 0 && c->slot < EnemyRangeAttackCommand::kSlots, "slot in range");
    FUZZ_CHECK(c->count >= 0 && c->count <= EnemyRangeAttackCommand::kMaxCount, "bounded count");
    FUZZ_CHECK(!c->animatorBool.empty(), "an animator bool");
    FUZZ_CHECK(std::isfinite(c->time) && std::isfinite(c->angle) && std::isfinite(c->offsetOrTilt), "finite numbers");
    return 0;
}
