#pragma once
// A timeline of tweens and callbacks that plays as one.
//   Append: at the sequence's current end, plus the tween's own delay.
//   Join: where the last added tween starts (its delay included), plus this tween's delay.
//   Insert(at): at `at`, plus the tween's delay.
// The timeline can loop (Restart or Yoyo; Incremental plays as Restart), be
// delayed, eased as a whole, paused, killed, run unscaled, and report completion.
// Children keep their own ease and loops; their unscaled flag is the sequence's.
// Adding to a sequence that has already finished leaves the tween playing on its own.
// If a child's target is destroyed the whole sequence stops silently, since its
// callbacks usually belong to that object.
#include <cstdint>
#include <functional>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Object;
class Tween;

class Sequence {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    Sequence& Delay(float seconds);
    Sequence& Loops(int n, LoopType type = LoopType::Restart);
    Sequence& Ease(engine::Ease ease, float overshoot = Easing::DefaultOvershoot);
    Sequence& Unscaled(bool on = true);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& Link(Object* object);

    bool IsActive() const;
    bool IsPlaying() const;
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Length of one pass of the timeline, in seconds.
    float Duration() const;

private:
    Sequence(uint32_t manager, uint32_t slot, uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}
    uint32_t manager_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
