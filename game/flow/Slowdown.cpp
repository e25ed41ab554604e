/*
 * Writes timeScale into the engine's global time scale on every Update.
 */
#include "game/flow/Slowdown.h"

#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(Slowdown) { r.Field("timeScale", &Slowdown::timeScale); }

void Slowdown::Update() { engine::Time::SetTimeScale(timeScale); }
