/*
 * Starts a sequence holding a single delayed shake. The strength, timing and vibrato are read
 * once, in Start, so changing them afterwards does not alter the running shake.
 */
#include "game/fx/TweenMoveShake.h"

#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER(TweenMoveShake) {
    r.Field("moveTime", &TweenMoveShake::moveTime);
    r.Field("delayTime", &TweenMoveShake::delayTime);
    r.Field("strength", &TweenMoveShake::strength);
    r.Field("vibrato", &TweenMoveShake::vibrato);
}

void TweenMoveShake::Start() {
    engine::Tween::Init();
    seq = engine::Sequence::Create();
    seq.Append(engine::Tween::Shake(transform(), strength, moveTime, vibrato, 90.0f, true).Delay(delayTime));
}
