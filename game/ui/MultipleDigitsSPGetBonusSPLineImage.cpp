/*
 * The 2.4 s delay matches the panel's 0.4 s entry plus its 2 s hold, so both leave together.
 */
#include "game/ui/MultipleDigitsSPGetBonusSPLineImage.h"

#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER(MultipleDigitsSPGetBonusSPLineImage) {}

void MultipleDigitsSPGetBonusSPLineImage::Start() {
    work1 = {-8000, 0, 0};
    engine::Tween::LocalMove(transform(), work1, 0.2f).Delay(2.4f);
}
