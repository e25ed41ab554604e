/*
 * Adds frame time times speed times Direction to a running offset and writes it to the renderer's
 * material, so the scroll covers the same distance per second at any frame rate.
 */
#include "game/fx/UVAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(UVAnim) {
    r.Field("Direction", &UVAnim::Direction);
    r.Field("speed", &UVAnim::speed);
}

void UVAnim::Awake() { rd = gameObject()->GetComponent<engine::Renderer>(); }

void UVAnim::Update() {
    const float dt = engine::Time::DeltaTime();
    dir += engine::Vector2{dt * speed * Direction.x, dt * speed * Direction.y};
    if (engine::Renderer* r = rd.Get()) r->material().SetTextureOffset("_Layer1Tex", dir);
}
