/*
 * Registers the component with an empty body; it adds no behaviour.
 */
#include "game/stage/DoorParentChip.h"

#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(DoorParentChip) {}
