/*
 * Asks the engine in every frame to destroy its object after the set delay.
 */
#include "game/fx/DestorySelf.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(DestorySelf) { r.Field("destoryTime", &DestorySelf::destoryTime); }

void DestorySelf::Update() { engine::Destroy(gameObject(), destoryTime); }
