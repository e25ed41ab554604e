#include "game/fx/AnimatedLoot.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(AnimatedLoot) {
    r.Field("scale", &AnimatedLoot::scale);
    r.Field("rotate", &AnimatedLoot::rotate);
    r.Field("updown", &AnimatedLoot::updown);
    r.Field("speed", &AnimatedLoot::speed);
    r.Method("AnimationStop", &AnimatedLoot::AnimationStop);
}
