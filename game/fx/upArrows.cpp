#include "game/fx/upArrows.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(upArrows) { r.Field("particleSisze", &upArrows::particleSisze); }
