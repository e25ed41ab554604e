/*
 * Builds one sequence in Start from a delayed move and a turn of the same length. The fields are
 * read there, so set them earlier.
 */
#include "game/fx/TweenMove.h"

#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER(TweenMove) {
    r.Field("movePosition", &TweenMove::movePosition);
    r.Field("turnRotation", &TweenMove::turnRotation);
    r.Field("moveTime", &TweenMove::moveTime);
    r.Field("delayTime", &TweenMove::delayTime);
}

void TweenMove::Start() {
    engine::Tween::Init();
    seq = engine::Sequence::Create();
    seq.Append(engine::Tween::Move(transform(), movePosition, moveTime).Delay(delayTime));
    // Join pairs the turn with the move appended just before it, so their order matters.
    seq.Join(engine::Tween::Rotate(transform(), turnRotation, moveTime, engine::RotateMode::Fast)
                 .Ease(engine::Ease::OutExpo));
}
