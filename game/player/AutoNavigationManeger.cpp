#include "game/player/AutoNavigationManeger.h"

#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(AutoNavigationManeger) {
    r.Field("ChipBaseSize", &AutoNavigationManeger::ChipBaseSize);
    r.Field("mapOffsetZ", &AutoNavigationManeger::mapOffsetZ);
    r.Field("roadLength", &AutoNavigationManeger::roadLength);
}
