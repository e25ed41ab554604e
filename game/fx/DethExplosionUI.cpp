/*
 * Puts the next explosion picture on the image each frame. Start looks up the image and the source
 * of the pictures and launches a routine, which first opens the picture loop and, after a wait of
 * one second, the random flicker in size.
 */
#include "game/fx/DethExplosionUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/fx/UIeffectContoll.h"

ENGINE_REGISTER(DethExplosionUI) {}

void DethExplosionUI::Start() {
    spriteImage = gameObject()->GetComponent<engine::Image>();
    if (engine::GameObject* fx = engine::Find("EffectManeger"))
        uIeffectContollScript = fx->GetComponent<UIeffectContoll>();
    rect = gameObject()->GetComponent<engine::RectTransform>();
    size = 1;
    StartRoutine(test());
}

engine::Routine DethExplosionUI::test() {
    // Any value but 99 opens the guard in Update, so the pictures already run during the wait
    // below.
    cnt = 0;
    co_await engine::Wait(1.0f);
    startFlag = true;
}

void DethExplosionUI::Update() {
    if (cnt == 99) return;
    if (engine::Image* image = spriteImage.Get())
        if (UIeffectContoll* frames = uIeffectContollScript.Get())
            image->SetSprite(frames->GetdethExplisionBackImage(cnt));
    cnt = (cnt + 1) % UIeffectContoll::kFrames;
    if (!startFlag) return;
    size = engine::Random::Range(0.8f, 1.0f);
    workV3 = {size, size, 0};
    transform()->SetLocalScale(workV3);
}
