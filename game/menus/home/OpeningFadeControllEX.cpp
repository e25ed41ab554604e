/*
 * Fades one image in and out on two separate timers. Start sets the first colour and launches both
 * routines together, so the fade-out does not wait for the fade-in to finish and the configured
 * times must keep them apart.
 */
#include "game/menus/home/OpeningFadeControllEX.h"

#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/menus/home/OpeningFadeControll.h"

ENGINE_REGISTER(OpeningFadeControllEX) {
    r.Field("initColor", &OpeningFadeControllEX::initColor);
    r.Field("fadeInA", &OpeningFadeControllEX::fadeInA);
    r.Field("fadeInTime", &OpeningFadeControllEX::fadeInTime);
    r.Field("startWaitTime", &OpeningFadeControllEX::startWaitTime);
    r.Field("endColor", &OpeningFadeControllEX::endColor);
    r.Field("fadeOutA", &OpeningFadeControllEX::fadeOutA);
    r.Field("fadeOutTime", &OpeningFadeControllEX::fadeOutTime);
    r.Field("endWaitTime", &OpeningFadeControllEX::endWaitTime);
    r.Field("fadeImage", &OpeningFadeControllEX::fadeImagePath);
}

void OpeningFadeControllEX::Start() {
    if (engine::Image* image = OpeningFadeControll::FindImage(*this, fadeImage, fadeImagePath)) {
        engine::Tween::Kill(image);
        image->SetColor(initColor);
    }
    StartRoutine(FadeIn());
    StartRoutine(FadeOut());
}

engine::Routine OpeningFadeControllEX::FadeIn() {
    co_await engine::Wait(startWaitTime);
    // No null check is needed here, since FadeAlpha ignores a missing image.
    OpeningFadeControll::FadeAlpha(fadeImage.Get(), fadeInA, fadeInTime);
}

engine::Routine OpeningFadeControllEX::FadeOut() {
    co_await engine::Wait(endWaitTime);
    if (engine::Image* image = fadeImage.Get()) {
        // Must come before the fade, which starts from the alpha set here: with the defaults, from
        // 0 up to 1.
        image->SetColor(endColor);
        OpeningFadeControll::FadeAlpha(image, fadeOutA, fadeOutTime);
    }
}
