#pragma once
// The looping pulse that templates carry: a scale (or canvas-group fade) out
// and back in, repeated every `delayStart` seconds after a first extra delay of
// `initdelay`; with `delayStart` 0 it plays once, with both 0 never. It runs on
// unscaled time, so it keeps pulsing in the pause menu.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

class UIAnimationScript : public engine::Component {
public:
    float FadeOutScaleX = 1, FadeOutScaleY = 1, FadeInScaleX = 1, FadeInScaleY = 1;
    float initdelay = 0;
    float delayStart = 0;
    float fadeOutAlfa = 1;
    float fadeOutTime = 0;
    float delay = 0;
    float fadeInAlfa = 1;
    float fadeInTime = 0;
    float delay2 = 0;
    bool ScaleFlag = false;
    bool loopOFF = false;
    engine::Sequence _myseq;
    engine::Vector3 bind1{0, 0, 0};
    engine::Vector3 bind2{0, 0, 0};
    float initDelayTimeWork = -1;

    void Awake() override;
    void Start() override;
    void Update() override;

    void AnimationStart();
    void UIScaleOut();
    void UIScaleIn();
    void UIFadeOut();
    void UIFadeIn();
    void LoopCheck();
    void NextLoop();
};
