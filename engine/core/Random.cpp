#include "engine/core/Random.h"

namespace engine {

namespace {
Pcg32& Gen() {
    static Pcg32 gen;
    return gen;
}
}  // namespace

std::deque<int>& Random::scriptedInts() {
    static std::deque<int> q;
    return q;
}
std::deque<float>& Random::scriptedFloats() {
    static std::deque<float> q;
    return q;
}

void Random::Seed(uint64_t seed) { Gen().Seed(seed); }
uint32_t Random::NextU32() { return Gen().Next(); }

int Random::Range(int min, int max) {
    if (!scriptedInts().empty()) {
        const int v = scriptedInts().front();
        scriptedInts().pop_front();
        return v;
    }
    return Gen().Range(min, max);
}

float Random::Value() {
    if (!scriptedFloats().empty()) {
        const float v = scriptedFloats().front();
        scriptedFloats().pop_front();
        return v;
    }
    // Both ends included: 0 and 0xFFFFFFFF map to exactly 0 and 1.
    return static_cast<float>(static_cast<double>(Gen().Next()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    if (!scriptedFloats().empty()) {
        const float v = scriptedFloats().front();
        scriptedFloats().pop_front();
        return v;
    }
    const double u = static_cast<double>(Gen().Next()) / 4294967295.0;
    return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * u);
}

void Random::ScriptInts(std::initializer_list<int> values) {
    for (int v : values) scriptedInts().push_back(v);
}
void Random::ScriptFloats(std::initializer_list<float> values) {
    for (float v : values) scriptedFloats().push_back(v);
}
void Random::ClearScript() {
    scriptedInts().clear();
    scriptedFloats().clear();
}

}  // namespace engine
