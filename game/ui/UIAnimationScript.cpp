/*
 * Runs a countdown that starts an out tween, whose completion starts the in tween, whose
 * completion arms the countdown again. initDelayTimeWork carries the loop: above zero it is
 * counting, at zero or below the component is idle. ScaleFlag picks the scale pair or the fade
 * pair at the start of each cycle, and both pairs end in LoopCheck.
 */
#include "game/ui/UIAnimationScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

ENGINE_REGISTER(UIAnimationScript) {
    r.Field("FadeOutScaleX", &UIAnimationScript::FadeOutScaleX);
    r.Field("FadeOutScaleY", &UIAnimationScript::FadeOutScaleY);
    r.Field("FadeInScaleX", &UIAnimationScript::FadeInScaleX);
    r.Field("FadeInScaleY", &UIAnimationScript::FadeInScaleY);
    r.Field("initdelay", &UIAnimationScript::initdelay);
    r.Field("delayStart", &UIAnimationScript::delayStart);
    r.Field("fadeOutAlfa", &UIAnimationScript::fadeOutAlfa);
    r.Field("fadeOutTime", &UIAnimationScript::fadeOutTime);
    r.Field("delay", &UIAnimationScript::delay);
    r.Field("fadeInAlfa", &UIAnimationScript::fadeInAlfa);
    r.Field("fadeInTime", &UIAnimationScript::fadeInTime);
    r.Field("delay2", &UIAnimationScript::delay2);
    r.Field("ScaleFlag", &UIAnimationScript::ScaleFlag);
    r.Field("loopOFF", &UIAnimationScript::loopOFF);
    r.Method("AnimationStart", &UIAnimationScript::AnimationStart);
    r.Method("UIScaleOut", &UIAnimationScript::UIScaleOut);
    r.Method("UIScaleIn", &UIAnimationScript::UIScaleIn);
    r.Method("UIFadeOut", &UIAnimationScript::UIFadeOut);
    r.Method("UIFadeIn", &UIAnimationScript::UIFadeIn);
    r.Method("LoopCheck", &UIAnimationScript::LoopCheck);
    r.Method("NextLoop", &UIAnimationScript::NextLoop);
}

namespace {
// The getter and setter hold the raw group pointer, so the group has to outlive the tween.
engine::Tween FadeGroup(engine::CanvasGroup* g, float to, float seconds) {
    return engine::Tween::Fade(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, seconds);
}
}  // namespace

void UIAnimationScript::Awake() { initDelayTimeWork = -1; }

void UIAnimationScript::Start() {
    _myseq = engine::Sequence::Create();
    // The scale targets are copied here, so changing the scale fields after Start has no effect,
    // while the alphas and times are read anew in each cycle.
    bind1 = {FadeOutScaleX, FadeOutScaleY, 0};
    bind2 = {FadeInScaleX, FadeInScaleY, 0};
    // With delayStart 2 and initdelay 1 the first cycle starts after 3 s; later ones start 2 s
    // after the previous fade-in has ended, because LoopCheck arms delayStart alone.
    initDelayTimeWork = delayStart + initdelay;
}

void UIAnimationScript::Update() {
    if (initDelayTimeWork <= 0) return;
    initDelayTimeWork -= engine::Time::DeltaTime();
    if (initDelayTimeWork < 0) AnimationStart();
}

void UIAnimationScript::AnimationStart() {
    if (ScaleFlag) UIScaleOut();
    else UIFadeOut();
}

void UIAnimationScript::UIScaleOut() {
    engine::Tween::Scale(transform(), bind1, fadeOutTime).Delay(delay).Unscaled().OnComplete([this] { UIScaleIn(); });
}

void UIAnimationScript::UIScaleIn() {
    engine::Tween::Scale(transform(), bind2, fadeInTime).Delay(delay2).Unscaled().OnComplete([this] { LoopCheck(); });
}

void UIAnimationScript::UIFadeOut() {
    auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    FadeGroup(group, fadeOutAlfa, fadeOutTime).Delay(delay).Unscaled().OnComplete([this] { UIFadeIn(); });
}

void UIAnimationScript::UIFadeIn() {
    auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
    // Without a group the chain ends here: LoopCheck is not reached and the countdown stays idle.
    if (!group) return;
    FadeGroup(group, fadeInAlfa, fadeInTime).Delay(delay2).Unscaled().OnComplete([this] { LoopCheck(); });
}

void UIAnimationScript::LoopCheck() {
    // With loopOFF set the countdown keeps its spent value, so Update stays idle until NextLoop or
    // AnimationStart is called.
    if (!loopOFF) initDelayTimeWork = delayStart;
}

// Arms the next cycle even when loopOFF is set.
void UIAnimationScript::NextLoop() { initDelayTimeWork = delayStart; }
