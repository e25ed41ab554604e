/*
 * Slides a texture window over a sheet of frames, placed from game time rather than a counter, so
 * copies with equal settings stay in step.
 */
#include "game/fx/TapKeepEffectTexAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(TapKeepEffectTexAnimation) {
    r.Field("uvX", &TapKeepEffectTexAnimation::uvX);
    r.Field("uvY", &TapKeepEffectTexAnimation::uvY);
    r.Field("fps", &TapKeepEffectTexAnimation::fps);
}

void TapKeepEffectTexAnimation::Update() {
    const float frames = uvX * uvY;
    // Also keeps a zero count out of the remainder and divisions below.
    if (!(frames > 0)) return;
    const float f = std::fmod(static_cast<float>(engine::Time::GameTime()) * fps, frames);
    size = {1.0f / uvX, 1.0f / uvY};
    offset.x = std::fmod(f, uvX) * size.x;
    // The row part is fractional too: with 4 by 2 frames, f = 5 gives offset (0.25, -0.125).
    offset.y = 1.0f - size.y - (f / uvX) * size.y;
    if (engine::Renderer* r = gameObject()->GetComponent<engine::Renderer>()) {
        r->material().SetTextureOffset("_MainTex", offset);
        r->material().SetTextureScale("_MainTex", -size);
    }
}
