/*
 * Schedules the removal once, in Start, so the delay must be set before then.
 */
#include "game/fx/SelfDestruct.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(SelfDestruct) { r.Field("selfdestruct_in", &SelfDestruct::selfdestruct_in); }

void SelfDestruct::Start() { engine::Destroy(gameObject(), selfdestruct_in); }
