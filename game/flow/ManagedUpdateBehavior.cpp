/*
 * Counts the calls of UpdateMe, which is also registered by name.
 */
#include "game/flow/ManagedUpdateBehavior.h"

#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(ManagedUpdateBehavior) { r.Method("UpdateMe", &ManagedUpdateBehavior::UpdateMe); }

void ManagedUpdateBehavior::UpdateMe() { ++i; }
