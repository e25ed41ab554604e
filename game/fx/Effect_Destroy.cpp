/*
 * Schedules the removal once, in Start; changing `deathTime` afterwards has no effect.
 */
#include "game/fx/Effect_Destroy.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(Effect_Destroy) { r.Field("deathTime", &Effect_Destroy::deathTime); }

void Effect_Destroy::Start() { engine::Destroy(gameObject(), deathTime); }
