/*
 * Hands out random numbers from whichever stream is current, the running engine's or the
 * program's. Source picks the stream on every call, so seeding, scripting and drawing affect only
 * the one in force at that moment. Scripted results bypass the generator and leave its sequence
 * where it was.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

RandomSource& Random::ProgramSource() {
    static RandomSource source;
    return source;
}

RandomSource& Random::Source() { return Engine::HasCurrent() ? Engine::Current().random() : ProgramSource(); }

void Random::Seed(uint64_t seed) { Source().generator.Seed(seed); }
uint32_t Random::NextU32() { return Source().generator.Next(); }

int Random::Range(int min, int max) {
    RandomSource& s = Source();
    if (!s.scriptedInts.empty()) {
        // A scripted value is returned as it is, without a check against min and max.
        const int v = s.scriptedInts.front();
        s.scriptedInts.pop_front();
        return v;
    }
    return s.generator.Range(min, max);
}

float Random::Value() {
    RandomSource& s = Source();
    if (!s.scriptedFloats.empty()) {
        const float v = s.scriptedFloats.front();
        s.scriptedFloats.pop_front();
        return v;
    }
    // Both ends included: 0 and 0xFFFFFFFF map to exactly 0 and 1.
    return static_cast<float>(static_cast<double>(s.generator.Next()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    RandomSource& s = Source();
    // Shares its queue with Value, and the entry is the final result, not a fraction: a queued 0.5
    // makes Range(10, 20) answer 0.5.
    if (!s.scriptedFloats.empty()) {
        const float v = s.scriptedFloats.front();
        s.scriptedFloats.pop_front();
        return v;
    }
    const double u = static_cast<double>(s.generator.Next()) / 4294967295.0;
    return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * u);
}

void Random::ScriptInts(std::initializer_list<int> values) {
    for (int v : values) Source().scriptedInts.push_back(v);
}
void Random::ScriptFloats(std::initializer_list<float> values) {
    for (float v : values) Source().scriptedFloats.push_back(v);
}
void Random::ClearScript() {
    Source().scriptedInts.clear();
    Source().scriptedFloats.clear();
}

}  // namespace engine
