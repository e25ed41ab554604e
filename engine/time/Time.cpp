/*
 * Reads and writes the current engine's clock, looking it up afresh on each call; during a fixed
 * step the scaled delta and scaled time answer with their fixed counterparts.
 */
#include "engine/time/Time.h"

#include "engine/core/Engine.h"

namespace engine {

static Clock& C() { return Engine::Current().clock(); }

float Time::DeltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::UnscaledDeltaTime() { return C().unscaledDeltaTime; }
double Time::GameTime() { return C().inFixedStep ? C().fixedTime : C().time; }
double Time::UnscaledTime() { return C().unscaledTime; }
float Time::TimeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
float Time::FixedDeltaTime() { return C().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float dt) {
    // A zero or negative step is ignored, so the previous step stays in force.
    if (dt > 0) C().fixedDeltaTime = dt;
}
int64_t Time::FrameCount() { return C().frameCount; }
int Time::TargetFrameRate() { return C().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { C().targetFrameRate = fps; }

}  // namespace engine
