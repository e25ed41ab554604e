#include "game/ui/PauseMenuManeger.h"

#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(PauseMenuManeger) {}
