#pragma once
#include <cstdint>

namespace engine {

// The frame clock. Scaled time stops at time scale 0 (pause); unscaled time never
// does. Inside FixedUpdate, DeltaTime() answers the fixed step.
struct Clock {
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start
    double fixedTime = 0;     // scaled time of the last fixed step
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a stall never runs more than this in fixed steps
    double fixedAccumulator = 0;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double GameTime();  // scaled time since start
    static double UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative clamps to 0
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static double RealtimeSinceStartup() { return UnscaledTime(); }
};

}  // namespace engine
