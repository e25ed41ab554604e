/*
 * Spins its object around the z axis at delta degrees per second, so 90 makes a quarter turn each
 * second.
 */
#include "game/ui/DamegeReactionBoardImage.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(DamegeReactionBoardImage) { r.Field("delta", &DamegeReactionBoardImage::delta); }

void DamegeReactionBoardImage::Start() {
    RollData = {0, 0, 0};
    rollObj = transform();
}

void DamegeReactionBoardImage::Update() {
    // The remainder keeps the angle within one turn; a negative delta gives negative angles.
    work = std::fmod(work + delta * engine::Time::DeltaTime(), 360.0f);
    RollData = {0, 0, work};
    transform()->SetEulerAngles(RollData);
}
