/*
 * Advances a counter each frame and gives both texts the one colour computed from it, so they
 * blink in step.
 */
#include "game/ui/BestRecord.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER(BestRecord) {
    r.Field("text1", &BestRecord::text1Path);
    r.Field("text2", &BestRecord::text2Path);
}

namespace {
constexpr float kCounterRate = 10.2f;
}

void BestRecord::Start() { timeCounter = 0; }

engine::Color BestRecord::ColorAt(float t) {
    const float g = 0.5f * std::sin(2 * t + 2.5f) + 0.5f;
    const float b = 0.5f * std::sin(2 * t + 5.0f) + 0.5f;
    const float a = std::clamp(std::sin(t) + 0.5f, 0.0f, 1.0f);
    return {1, g, b, a};
}

void BestRecord::Update() {
    timeCounter += engine::Time::DeltaTime() * kCounterRate;
    const engine::Color c = ColorAt(timeCounter);
    if (engine::Text* t = engine::ObjectPath::Lazy(this, text1, text1Path)) t->SetColor(c);
    if (engine::Text* t = engine::ObjectPath::Lazy(this, text2, text2Path)) t->SetColor(c);
}
