/*
 * The delay is given to Destroy, so no Update counts it.
 */
#include "game/fx/groundDark.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(groundDark) {}

void groundDark::Start() { engine::Destroy(gameObject(), 5.0f); }
