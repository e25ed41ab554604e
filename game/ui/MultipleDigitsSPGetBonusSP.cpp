/*
 * Start plays one sequence of local moves: 0.4 s to x 228, a 2 s hold, then 0.2 s to x -3000.
 */
#include "game/ui/MultipleDigitsSPGetBonusSP.h"

#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER(MultipleDigitsSPGetBonusSP) {}

void MultipleDigitsSPGetBonusSP::Start() {
    work1 = {228, 45, 0};
    work2 = {-3000, 45, 0};
    seq = engine::Sequence::Create();
    seq.Append(engine::Tween::LocalMove(transform(), work1, 0.4f));
    seq.AppendInterval(2.0f);
    seq.Append(engine::Tween::LocalMove(transform(), work2, 0.2f));
}
