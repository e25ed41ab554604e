#pragma once
// Tweens: a value animated from its current state to an end value over a
// duration, advanced once a frame after Update and routines (AfterUpdate).
//
//   Tween::Scale(board->transform(), 1.0f, 0.15f).Delay(0.2f).Ease(Ease::OutBack)
//       .OnComplete([this] { ... });
//
// The start value is read when the tween starts (after its delay), so a tween
// that waits picks up what earlier tweens left. A tween that starts on the same
// target and property as a running one replaces it (the old one stops silently);
// tweens of a destroyed object stop silently, callbacks included. Scaled tweens
// hold at time scale 0; Unscaled() ones keep running (pause menus).
//
// A Tween is a small handle (slot and generation): copying it is free, and a
// handle kept after the tween ended or was replaced does nothing.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Object;
class Transform;
class Sequence;
class TweenManager;

class Tween : public TweenTargets {
public:
    Tween() = default;

    // ---- settings (before the tween starts; the usual place is right after creation)
    Tween& Delay(float seconds);
    Tween& Ease(engine::Ease ease, float overshoot = Easing::DefaultOvershoot);
    // n loops in all (1 = play once), -1 forever. Inside a sequence forever counts as once.
    Tween& Loops(int n, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& Relative(bool on = true);
    // Runs on unscaled time (ignored inside a sequence: the sequence decides).
    Tween& Unscaled(bool on = true);
    Tween& OnComplete(std::function<void()> callback);
    // Also stops silently when `object` is destroyed (for callbacks that use it).
    Tween& Link(Object* object);

    // ---- control of this tween
    bool IsActive() const;   // not yet completed, killed or replaced
    bool IsPlaying() const;  // active and not paused
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Seconds of one loop (0 for a stale handle).
    float Duration() const;

    // ---- Transform targets
    static Tween Move(Transform* target, Vector3 end, float duration);  // world position
    static Tween LocalMove(Transform* target, Vector3 end, float duration);
    static Tween Scale(Transform* target, Vector3 end, float duration);  // local scale
    static Tween Scale(Transform* target, float end, float duration);
    // Euler degrees; Fast takes the shortest way, FastBeyond360 turns by the angles as
    // written. Relative() turns by the given angles from the current ones, the long way too.
    static Tween Rotate(Transform* target, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* target, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    // From the current position through the points, at constant speed along the
    // path sampled TweenPath::SamplesPerSegment times per curved segment.
    static Tween Path(Transform* target, const std::vector<Vector3>& points, float duration,
                      PathType type = PathType::Linear);
    static Tween LocalPath(Transform* target, const std::vector<Vector3>& points, float duration,
                           PathType type = PathType::Linear);
    // Scale swings by `punch` around its start and comes back: vibrato swings a
    // second, elasticity 0..1 how far it swings past the start the other way.
    static Tween PunchScale(Transform* target, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    // Local position shakes up to `strength` and comes back: vibrato moves a
    // second, randomness 0..180 degrees of direction change, fadeOut narrows it to the end.
    static Tween Shake(Transform* target, Vector3 strength, float duration, int vibrato = 10, float randomness = 90.0f,
                       bool fadeOut = true);
    static Tween Shake(Transform* target, float strength, float duration, int vibrato = 10, float randomness = 90.0f,
                       bool fadeOut = true);

    // ---- any value
    // From `from` to `to`, handing each value to `setter`; bound to no object.
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter);
    // A value reached through accessors and bound to `target` (null: bound to none).
    // propertyId (TweenProperty) decides replacement; TweenProperty::None never replaces.
    static Tween To(Object* target, int propertyId, std::function<float()> get, std::function<void(float)> set,
                    float end, float duration);
    static Tween To(Object* target, int propertyId, std::function<Vector2()> get, std::function<void(Vector2)> set,
                    Vector2 end, float duration);
    static Tween To(Object* target, int propertyId, std::function<Vector3()> get, std::function<void(Vector3)> set,
                    Vector3 end, float duration);
    static Tween To(Object* target, int propertyId, std::function<engine::Color()> get,
                    std::function<void(engine::Color)> set, engine::Color end, float duration);

    // ---- by target: a component's own tweens, or all tweens of a game object and its components
    static int Kill(Object* target, bool complete = false);
    static int Pause(Object* target);
    static int Play(Object* target);
    static bool IsTweening(Object* target);
    static void KillAll(bool complete = false);

    // Makes sure the service runs; settings already made are kept.
    static void Init();
    static void SetDefaultEase(engine::Ease ease);
    static engine::Ease DefaultEase();

private:
    friend class Sequence;
    friend class TweenTargets;
    Tween(uint32_t manager, uint32_t slot, uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}
    static Tween Make(TweenManager& m, uint32_t slot);
    static Tween TransformTween(Transform* target, int kind, int property, Vector3 end, float duration);

    uint32_t manager_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
