// Animator controllers: the reader, then a machine built from what it accepted,
// stepped with parameters, plays and step lengths taken from the input's tail.
// Every step must end (libFuzzer's timeout catches a hang), whatever the
// lengths, speeds and event times.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

const fuzz::Seeds kSeeds([](fuzz::Seeds& s) {
    s.Files("assets", ".anim.json");
    s.Files("tests/fixtures/anim", ".json");
});

// Bytes from the end of the input drive the machine.
struct Tail {
    // A reference, so the string must outlive the Tail; here it is an element of parts, which
    // lives for the whole run.
    const std::string& bytes;
    std::size_t at = 0;
    // Past the end this yields zeros, so a short input still runs every step.
    uint8_t Byte() { return at < bytes.size() ? static_cast<uint8_t>(bytes[at++]) : 0; }
    float Float() {
        uint32_t bits = 0;
        // The first byte becomes the highest: 3F 80 00 00 reads as 1.0. Every bit pattern is
        // possible, NaN and infinities included.
        for (int i = 0; i < 4; ++i) bits = bits << 8 | Byte();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::BeginInput();
    const std::vector<std::string> parts = fuzz::Parts(data, size, 2);
    const std::string& json = parts[0];
    std::string error;
    const auto controller = engine::AnimatorController::Parse("Anim/Fuzz", json, error);
    if (!controller) {
        FUZZ_CHECK(error.rfind("Anim/Fuzz: ", 0) == 0, "an error that does not name the file: " + error);
        return 0;
    }
    // The Play call below also relies on this, since it takes a byte modulo the number of states.
    FUZZ_CHECK(!controller->States().empty(), "a controller without states was accepted");

    // Every input uses the same resource path, so both stores are emptied before the new text is
    // registered; a controller left from an earlier input could otherwise answer for this one.
    engine::Resources::Get().ClearMemory();
    engine::AnimatorController::ClearCache();
    engine::Resources::Get().AddMemory("Anim/Fuzz", engine::Resources::Kind::AnimController, json);
    engine::Engine engine;
    engine::GameObject* o = engine.world().CreateGameObject("Animated");
    engine::Animator* a = o->AddComponent<engine::Animator>();
    a->SetController("Anim/Fuzz");
    Tail tail{parts[1]};
    const auto& params = controller->Parameters();
    const auto& states = controller->States();
    for (int step = 0; step < 64; ++step) {
        const uint8_t op = tail.Byte();
        if (!params.empty()) {
            const auto& p = params[tail.Byte() % params.size()];
            // The remainder picks the setter without regard to the parameter's declared type,
            // while bits 0x20 and 0x40 independently add a Play and a speed change. For op 0x61,
            // which is 97, the remainder is 2: SetInteger, then both extras.
            switch (op % 5) {
                case 0: a->SetTrigger(p.name); break;
                case 1: a->SetBool(p.name, tail.Byte() & 1); break;
                case 2: a->SetInteger(p.name, static_cast<int>(tail.Byte()) - 128); break;
                case 3: a->SetFloat(p.name, tail.Float()); break;
                default: break;
            }
        }
        if (op & 0x20) a->Play(states[tail.Byte() % states.size()].name, tail.Float());
        if (op & 0x40) a->speed = tail.Float();
        float dt = tail.Float();
        // Only the step length is filtered; very large finite values still pass, and speed and the
        // Play time go in raw.
        if (!std::isfinite(dt) || dt < 0) dt = 1.0f / 60;
        a->Advance(dt);
        engine.Step(1.0f / 60);
        // The pointer a is used again on the next step, so the loop stops once the object no
        // longer has its animator.
        if (!o->GetComponent<engine::Animator>()) break;
    }
    engine::Resources::Get().ClearMemory();
    engine::AnimatorController::ClearCache();
    return 0;
}
