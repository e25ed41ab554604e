// An enemy template's combat check on any bytes: it either fails to parse with
// a message, or the check reports its problems, each naming a resource and a
// line inside the text, and never reads outside the template.
#include <string>

#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/enemy/EnemyTemplateCheck.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {
const fuzz::Seeds kSeeds([](fuzz::Seeds& s) {
    s.Files("assets/Prefab", "BossAi.json");
    s.Files("assets/Prefab", "BombAi.json");
    s.Files("assets/Prefab/EnemyWeapon", ".json");
});
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    if (size > 64 * 1024) return -1;
    const std::string text = fuzz::Bytes(data, size);
    std::string error;
    const auto t = engine::Template::Parse("Prefab/Fuzz", text, error);
    if (!t) {
        FUZZ_CHECK(!error.empty(), "a refusal gives its reason");
        return 0;
    }
    std::size_t lines = 1;
    for (char ch : text) lines += ch == '\n';
    EnemyTemplateCheck::TableUse use;
    use.rangeSlots = {0, 1, 4};
    for (const auto& problems :
         {EnemyTemplateCheck::Enemy(*t, text, nullptr, use), EnemyTemplateCheck::Projectile(*t, text)})
        for (const EnemyTemplateCheck::Problem& p : problems) {
            FUZZ_CHECK(!p.resource.empty() && !p.message.empty(), "a problem names its place");
            FUZZ_CHECK(p.line <= lines, "a line of the text");
        }
    return 0;
}
