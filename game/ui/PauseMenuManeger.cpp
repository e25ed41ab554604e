#include "game/ui/PauseMenuManeger.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(PauseMenuManeger) {}
