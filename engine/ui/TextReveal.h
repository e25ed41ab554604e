#pragma once
// Typewriter reveal of the Text on the same object: over `duration` seconds the
// progress runs from 0 to 1 and the text shows that share of its characters.
// The text may be set after Restart (the count follows the current text).
#include "engine/core/Component.h"
#include "engine/input/EventListeners.h"

namespace engine {

class Text;

class TextReveal : public Component {
public:
    float duration = 1.0f;
    bool unscaledTime = false;
    bool playOnEnable = false;
    EventListeners<> completed;

    float progress() const { return progress_; }
    void SetProgress(float p);
    bool IsPlaying() const { return playing_; }
    bool IsComplete() const { return progress_ >= 1.0f; }

    // Progress 0 and start revealing.
    void Restart();
    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    // Show everything now (the completed listeners run if it was still playing).
    void SkipToEnd();
    // Characters shown at the current progress.
    int VisibleCount() const;

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Apply() const;
    Text* text() const;
    float progress_ = 1.0f;
    bool playing_ = false;
};

}  // namespace engine
