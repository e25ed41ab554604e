/*
 * Keeps the sprite's starting colour and rewrites just the alpha from it in each update, so the
 * tint never drifts; without a sprite renderer it does nothing.
 */
#include "game/stage/MiniMapTreasureBoxIconAnim.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(MiniMapTreasureBoxIconAnim) {}

void MiniMapTreasureBoxIconAnim::Start() {
    sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* s = sprite.Get()) col = s->color;
    startTime = static_cast<float>(engine::Time::GameTime());
}

void MiniMapTreasureBoxIconAnim::Update() {
    engine::SpriteRenderer* s = sprite.Get();
    if (!s) return;
    const float t = static_cast<float>(engine::Time::GameTime()) - startTime;
    engine::Color c = col;
    // One cycle lasts 2 pi / 4, about 1.57 s, with the icon hidden for the second half.
    c.a = std::fmax(0.0f, std::sin(4.0f * t));
    s->color = c;
}
