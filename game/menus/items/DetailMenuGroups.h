#pragma once
// Showing and hiding the parts of the detail boards through their canvas groups.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"

class DetailMenuGroups {
public:
    // Alpha, interactable and touch-catching at once.
    static void Show(engine::GameObject* o, bool shown) {
        engine::CanvasGroup* g = o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
        if (!g) return;
        engine::Tween::Kill(g);
        g->alpha = shown ? 1.0f : 0.0f;
        g->interactable = shown;
        g->blocksRaycasts = shown;
    }
    // Only the alpha, tweened.
    static void Fade(engine::GameObject* o, float alpha, float seconds) {
        engine::CanvasGroup* g = o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
        if (!g) return;
        engine::Tween::Fade(
            g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, seconds);
    }
    // The alpha tweened and the touches on or off at once.
    static void FadeTouch(engine::GameObject* o, float alpha, float seconds, bool touches) {
        Fade(o, alpha, seconds);
        if (engine::CanvasGroup* g = o ? o->GetComponent<engine::CanvasGroup>() : nullptr) {
            g->interactable = touches;
            g->blocksRaycasts = touches;
        }
    }
    static void Scale(engine::GameObject* o, float to, float seconds) {
        if (o) engine::Tween::Scale(o->transform(), engine::Vector3{to, to, to}, seconds);
    }
};
