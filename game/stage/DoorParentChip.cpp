#include "game/stage/DoorParentChip.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(DoorParentChip) {}
