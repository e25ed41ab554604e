#pragma once
#include <cstdint>
#include <deque>

namespace engine {

class Pcg32;
struct RandomSource;

// The one random source of the game: PCG32 with our own range mapping, so a seed
// gives the same numbers on every standard library. Tests can queue exact results.
// Each engine draws from its own stream (RandomSource), which starts where the
// program's stream stands when the engine is made: seeding before the engine
// starts seeds it, and nothing one engine (one test) draws or queues reaches the next.
class Random {
public:
    static void Seed(uint64_t seed);
    // min <= r < max; answers min when max <= min.
    static int Range(int min, int max);
    // min <= r <= max.
    static float Range(float min, float max);
    // 0 <= r <= 1.
    static float Value();
    static uint32_t NextU32();

    // Scripted results are handed out first, in order, by the matching draw kind.
    static void ScriptInts(std::initializer_list<int> values);
    static void ScriptFloats(std::initializer_list<float> values);
    static void ClearScript();

    // The program's stream: drawn from while no engine runs, copied into each new engine.
    static RandomSource& ProgramSource();

private:
    static RandomSource& Source();
};

// The generator itself, usable on its own where a local stream is wanted.
class Pcg32 {
public:
    explicit Pcg32(uint64_t seed = 0x853c49e6748fea9bULL, uint64_t stream = 0xda3e39cb94b95bdbULL) {
        Seed(seed, stream);
    }
    void Seed(uint64_t seed, uint64_t stream = 0xda3e39cb94b95bdbULL) {
        state_ = 0;
        inc_ = (stream << 1u) | 1u;
        Next();
        state_ += seed;
        Next();
    }
    uint32_t Next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((~rot + 1u) & 31u));
    }
    // min <= r < max with the same mapping as Random::Range; min when max <= min
    // (and then nothing is drawn).
    int Range(int min, int max) {
        if (max <= min) return min;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
        // Multiply-shift maps 32 random bits onto the span without division.
        const uint64_t r = (static_cast<uint64_t>(Next()) * span) >> 32;
        return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r));
    }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

// One stream and its queued results.
struct RandomSource {
    Pcg32 generator;
    std::deque<int> scriptedInts;
    std::deque<float> scriptedFloats;
};

}  // namespace engine
