/*
 * Advances a progress value each frame and turns it into a character limit on the sibling Text.
 * Restart, SkipToEnd, SetProgress and Update change the progress and then call Apply, which pushes
 * the limit. LateUpdate applies it again every frame, so a limit set on the Text by other code
 * does not last.
 */
#include "engine/ui/TextReveal.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace engine {

Text* TextReveal::text() const { return gameObject()->GetComponent<Text>(); }

// Leaves playing_ alone and does not run the completed listeners, even when the value reaches 1.
void TextReveal::SetProgress(float p) {
    progress_ = std::isfinite(p) ? math::Clamp01(p) : 1.0f;
    Apply();
}

void TextReveal::Restart() {
    progress_ = 0;
    playing_ = true;
    // Without a positive duration the reveal finishes inside this call, so listeners run before
    // Restart returns.
    if (duration <= 0) {
        progress_ = 1;
        playing_ = false;
        Apply();
        completed.Invoke();
        return;
    }
    Apply();
}

void TextReveal::SkipToEnd() {
    const bool was = playing_;
    progress_ = 1;
    playing_ = false;
    Apply();
    // State is settled before the listeners run, so one that calls Restart is not overwritten. A
    // paused reveal finishes silently.
    if (was) completed.Invoke();
}

int TextReveal::VisibleCount() const {
    const Text* t = text();
    if (!t) return 0;
    const int all = t->CharacterCount();
    if (progress_ >= 1) return all;
    // A tiny bias keeps k/n progress from showing k-1 through rounding.
    return std::min(all, static_cast<int>(std::floor(progress_ * static_cast<float>(all) + 1e-4f)));
}

void TextReveal::Apply() const {
    // -1 rather than the count at full progress, so text that grows later is still shown whole.
    if (Text* t = text()) t->SetMaxVisibleCharacters(progress_ >= 1 ? -1 : VisibleCount());
}

void TextReveal::OnEnable() {
    if (playOnEnable) Restart();
}

void TextReveal::Update() {
    if (!playing_) return;
    const float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // Only the elapsed share is added, so changing duration midway affects just the remainder.
    progress_ = duration > 0 ? math::Clamp01(progress_ + dt / duration) : 1.0f;
    if (progress_ >= 1) {
        playing_ = false;
        Apply();
        completed.Invoke();
        return;
    }
    Apply();
}

// The text may have changed during the frame; the count follows it.
void TextReveal::LateUpdate() { Apply(); }

ENGINE_REGISTER(TextReveal) {
    r.Field("duration", &TextReveal::duration);
    r.Field("unscaledTime", &TextReveal::unscaledTime);
    r.Field("playOnEnable", &TextReveal::playOnEnable);
    r.Setter("progress", &TextReveal::SetProgress);
    r.Method("Restart", &TextReveal::Restart);
    r.Method("SkipToEnd", &TextReveal::SkipToEnd);
}

}  // namespace engine
