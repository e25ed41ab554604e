/*
 * Runs two fades on one image, the first straight from Start and the second from a routine after
 * the wait. FindImage stores the image in fadeImage, where the routine picks it up, and both fades
 * go through FadeAlpha.
 */
#include "game/menus/home/OpeningFadeControll.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectPath.h"

ENGINE_REGISTER(OpeningFadeControll) {
    r.Field("initColor", &OpeningFadeControll::initColor);
    r.Field("fadeInA", &OpeningFadeControll::fadeInA);
    r.Field("fadeInTime", &OpeningFadeControll::fadeInTime);
    r.Field("endColor", &OpeningFadeControll::endColor);
    r.Field("fadeOutA", &OpeningFadeControll::fadeOutA);
    r.Field("fadeOutTime", &OpeningFadeControll::fadeOutTime);
    r.Field("waitTime", &OpeningFadeControll::waitTime);
    r.Field("fadeImage", &OpeningFadeControll::fadeImagePath);
}

// Resolves the path from `self` only while `image` is empty and writes the result back through the
// reference. Returns null when the path, the object or its Image is missing.
engine::Image* OpeningFadeControll::FindImage(engine::Component& self, engine::Ref<engine::Image>& image,
                                              const std::string& path) {
    if (!image && !path.empty())
        if (engine::GameObject* o = engine::ObjectPath::Resolve(&self, path)) image = o->GetComponent<engine::Image>();
    return image.Get();
}

// The tween runs on after this returns, so its callbacks hold a Ref and change nothing once the
// image is gone. Each step rereads the colour and replaces alpha alone, leaving the tint as it is.
void OpeningFadeControll::FadeAlpha(engine::Image* image, float alpha, float seconds) {
    if (!image) return;
    engine::Ref<engine::Image> ref(image);
    engine::Tween::Fade(
        image, [ref] { return ref ? ref->color().a : 0.0f; },
        [ref](float a) {
            if (engine::Image* i = ref.Get()) {
                engine::Color c = i->color();
                c.a = a;
                i->SetColor(c);
            }
        },
        alpha, seconds);
}

void OpeningFadeControll::Start() {
    if (engine::Image* image = FindImage(*this, fadeImage, fadeImagePath)) {
        // Ends a tween still tied to this image, which would go on writing over initColor.
        engine::Tween::Kill(image);
        image->SetColor(initColor);
        FadeAlpha(image, fadeInA, fadeInTime);
    }
    StartRoutine(Run());
}

engine::Routine OpeningFadeControll::Run() {
    co_await engine::Wait(waitTime);
    if (engine::Image* image = fadeImage.Get()) {
        // With the default times the first fade ends at 0.5 s, well before this runs at 1 s.
        image->SetColor(endColor);
        FadeAlpha(image, fadeOutA, fadeOutTime);
    }
}
