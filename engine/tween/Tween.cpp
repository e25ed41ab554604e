/*
 * Creates tweens and lets callers adjust or stop them through small handles. A factory takes a
 * slot, called a leaf, from the current TweenManager and fills in the end value, duration and any
 * extra data; Make then wraps the slot in a handle. Settings and controls find the leaf again
 * through the handle, so they reach the manager that made the tween, while calls by target go to
 * the current manager. Delay and loops must be set before the tween joins a sequence.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShapes.h"

namespace engine {

namespace {
using Kind = TweenManager::Kind;

// Factories and calls by target come through here and must cope with null. Handles use
// TweenManager::FromId instead, which skips this check.
TweenManager* Manager() {
    if (!Engine::HasCurrent()) {
        Log::Once(LogLevel::Error, "tween-no-engine", "tween requested with no engine running");
        return nullptr;
    }
    return &TweenManager::Current();
}

// Callers test the manager first, so with no engine only that error is logged and not a missing
// target too.
bool CheckTarget(const void* target, const char* what) {
    if (target) return true;
    Log::Warning("Tween::", what, ": no target; nothing tweened");
    return false;
}
}  // namespace

// Takes the generation from the slot itself, so it must run after NewLeaf has handed the slot out.
Tween Tween::Make(TweenManager& m, uint32_t slot) { return Tween(m.Id(), slot, m.LeafAt(slot).generation); }

// Each setting looks its tween up; a stale handle finds nothing and does nothing.
#define VORN_LEAF_OR(ret)                                                                                              \
    TweenManager* m = TweenManager::FromId(manager_);                                                                  \
    TweenManager::Leaf* l = m ? m->GetLeaf(slot_, generation_) : nullptr;                                              \
    if (!l) return ret

Tween& Tween::Delay(float seconds) {
    VORN_LEAF_OR(*this);
    // The delay counts towards a child's place in the timeline, so it has to be set before the
    // tween is added: Append(t.Delay(0.2f)) keeps it, a Delay call after Append does not.
    if (l->parent != TweenManager::NoSlot || l->started) {
        Log::Once(LogLevel::Warning, "tween-late-delay",
                  "tween delay set after the tween started or joined a sequence; ignored");
        return *this;
    }
    l->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::Ease(engine::Ease ease, float overshoot) {
    VORN_LEAF_OR(*this);
    // There is no check for a started tween or a parent here, so a new curve is stored even then.
    l->ease = ease;
    l->overshoot = overshoot;
    return *this;
}

Tween& Tween::Loops(int n, LoopType type) {
    VORN_LEAF_OR(*this);
    // Only joining a sequence blocks this; a tween playing on its own can still get a new loop
    // count after its start.
    if (l->parent != TweenManager::NoSlot) {
        Log::Once(LogLevel::Warning, "tween-late-loops", "tween loops set after it joined a sequence; ignored");
        return *this;
    }
    // Loops(0) is stored as 1 and plays once; Loops(-3) is stored as -1 and repeats forever.
    l->loops = n < 0 ? -1 : std::max(n, 1);
    l->loopType = type;
    return *this;
}

Tween& Tween::Relative(bool on) {
    VORN_LEAF_OR(*this);
    // A call after the start is dropped, without the warning that Delay logs.
    if (!l->started) l->relative = on;
    return *this;
}

Tween& Tween::Unscaled(bool on) {
    VORN_LEAF_OR(*this);
    l->unscaled = on;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    VORN_LEAF_OR(*this);
    // A leaf holds one callback, so a second call replaces the first.
    l->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Link(Object* object) {
    VORN_LEAF_OR(*this);
    // Null keeps an earlier link; another object replaces it.
    if (object) {
        l->link = object->Handle();
        l->hasLink = true;
    }
    return *this;
}

bool Tween::IsActive() const {
    VORN_LEAF_OR(false);
    return true;
}

bool Tween::IsPlaying() const {
    VORN_LEAF_OR(false);
    // A tween still waiting out its delay is not paused, so it counts as playing.
    return !l->paused;
}

void Tween::Kill(bool complete) {
    VORN_LEAF_OR();
    m->KillLeaf(slot_, generation_, complete);
}

void Tween::Pause() {
    VORN_LEAF_OR();
    l->paused = true;
}

void Tween::Play() {
    VORN_LEAF_OR();
    l->paused = false;
}

float Tween::Duration() const {
    VORN_LEAF_OR(0.0f);
    // Delay and loop count are left out: a 0.5 s tween with Delay(0.2f) and Loops(3) still answers
    // 0.5.
    return l->duration;
}

#undef VORN_LEAF_OR

// ---------------------------------------------------------------- Transform targets

Tween Tween::TransformTween(Transform* target, int kind, int property, Vector3 end, float duration) {
    TweenManager* m = Manager();
    // Both checks come before NewLeaf, so a refused call takes no slot, and gameObject() is not
    // called on a null target.
    if (!m || !CheckTarget(target, "transform tween")) return {};
    // The kind arrives as an int because Tween.h only forward-declares TweenManager and cannot
    // name its nested enum.
    const uint32_t slot = m->NewLeaf(static_cast<Kind>(kind), target, property, target->gameObject());
    TweenManager::Leaf& l = m->LeafAt(slot);
    // The fourth component is unused padding. No start value is stored, as it is read when the
    // tween starts.
    l.to = Vector4{end.x, end.y, end.z, 0};
    l.duration = std::max(duration, 0.0f);
    return Make(*m, slot);
}

Tween Tween::Move(Transform* target, Vector3 end, float duration) {
    return TransformTween(target, static_cast<int>(Kind::Position), TweenProperty::Position, end, duration);
}

Tween Tween::LocalMove(Transform* target, Vector3 end, float duration) {
    // Move, path and shake tweens share the property Position although their kinds differ, so one
    // starting on the same transform can replace another.
    return TransformTween(target, static_cast<int>(Kind::LocalPosition), TweenProperty::Position, end, duration);
}

Tween Tween::Scale(Transform* target, Vector3 end, float duration) {
    return TransformTween(target, static_cast<int>(Kind::Scale), TweenProperty::Scale, end, duration);
}

Tween Tween::Scale(Transform* target, float end, float duration) {
    return Scale(target, Vector3{end, end, end}, duration);
}

Tween Tween::Rotate(Transform* target, Vector3 endEuler, float duration, RotateMode mode) {
    Tween t = TransformTween(target, static_cast<int>(Kind::Rotation), TweenProperty::Rotation, endEuler, duration);
    // TransformTween has no parameter for the mode, so it is written into the new leaf through the
    // handle, still within the creating call.
    if (TweenManager* m = TweenManager::FromId(t.manager_))
        if (TweenManager::Leaf* l = m->GetLeaf(t.slot_, t.generation_)) l->rotateMode = mode;
    return t;
}

Tween Tween::LocalRotate(Transform* target, Vector3 endEuler, float duration, RotateMode mode) {
    Tween t =
        TransformTween(target, static_cast<int>(Kind::LocalRotation), TweenProperty::Rotation, endEuler, duration);
    if (TweenManager* m = TweenManager::FromId(t.manager_))
        if (TweenManager::Leaf* l = m->GetLeaf(t.slot_, t.generation_)) l->rotateMode = mode;
    return t;
}

// Make is private to Tween, so this free function receives it as a pointer from Path and
// LocalPath, which have access to it.
static Tween PathTween(Transform* target, Kind kind, const std::vector<Vector3>& points, float duration, PathType type,
                       Tween (*make)(TweenManager&, uint32_t)) {
    TweenManager* m = Manager();
    if (!m || !CheckTarget(target, "path")) return {};
    const uint32_t slot = m->NewLeaf(kind, target, TweenProperty::Position, target->gameObject());
    TweenManager::Leaf& l = m->LeafAt(slot);
    // The points are copied, so the caller's vector need not outlive this call.
    l.points.assign(points.begin(), points.end());
    l.pathType = type;
    l.duration = std::max(duration, 0.0f);
    return make(*m, slot);
}

Tween Tween::Path(Transform* target, const std::vector<Vector3>& points, float duration, PathType type) {
    return PathTween(target, Kind::Path, points, duration, type, &Tween::Make);
}

Tween Tween::LocalPath(Transform* target, const std::vector<Vector3>& points, float duration, PathType type) {
    return PathTween(target, Kind::LocalPath, points, duration, type, &Tween::Make);
}

Tween Tween::PunchScale(Transform* target, Vector3 punch, float duration, int vibrato, float elasticity) {
    Tween t = TransformTween(target, static_cast<int>(Kind::PunchScale), TweenProperty::Scale, punch, duration);
    if (TweenManager* m = TweenManager::FromId(t.manager_))
        if (TweenManager::Leaf* l = m->GetLeaf(t.slot_, t.generation_)) {
            // Turns swings per second into swings over the whole tween, with at least one: vibrato
            // 10 over 0.5 s gives 5, while over 0.05 s it gives 0.5, raised to 1. A negative
            // vibrato counts as 0 and also ends at 1.
            l->param1 = std::max(1.0f, static_cast<float>(std::max(vibrato, 0)) * l->duration);
            l->param2 = math::Clamp01(elasticity);
        }
    return t;
}

Tween Tween::Shake(Transform* target, Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut) {
    Tween t = TransformTween(target, static_cast<int>(Kind::Shake), TweenProperty::Position, strength, duration);
    // BuildShake gets the leaf's own point list, and the duration already clamped to 0 or more
    // rather than the raw argument.
    if (TweenManager* m = TweenManager::FromId(t.manager_))
        if (TweenManager::Leaf* l = m->GetLeaf(t.slot_, t.generation_))
            TweenShapes::BuildShake(l->points, strength, l->duration, vibrato, randomness, fadeOut);
    return t;
}

Tween Tween::Shake(Transform* target, float strength, float duration, int vibrato, float randomness, bool fadeOut) {
    return Shake(target, Vector3{strength, strength, strength}, duration, vibrato, randomness, fadeOut);
}

// ---------------------------------------------------------------- any value

namespace {
// These widen each supported type to the four floats a leaf stores, padding with 0: a Vector2 of
// 3, 4 becomes 3, 4, 0, 0. A colour fills all four.
Vector4 V4(float v) { return {v, 0, 0, 0}; }
Vector4 V4(Vector2 v) { return {v.x, v.y, 0, 0}; }
Vector4 V4(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Vector4 V4(Color c) { return {c.r, c.g, c.b, c.a}; }

// Shared by Float and the To overloads: T selects the accessor pair and, through V4, the way the
// end value is widened.
template <typename T>
uint32_t ValueLeaf(TweenManager& m, Object* target, int property, std::function<T()> get, std::function<void(T)> set,
                   T end, float duration) {
    const uint32_t slot = m.NewLeaf(Kind::Value, target, property);
    TweenManager::Leaf& l = m.LeafAt(slot);
    l.accessors = TweenManager::Accessor<T>{std::move(get), std::move(set)};
    l.to = V4(end);
    l.duration = std::max(duration, 0.0f);
    return slot;
}
}  // namespace

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> setter) {
    TweenManager* m = Manager();
    if (!m) return {};
    // With no getter the start value could not be read later, so it is stored below and marked as
    // set.
    const uint32_t slot = ValueLeaf<float>(*m, nullptr, TweenProperty::None, nullptr, std::move(setter), to, duration);
    TweenManager::Leaf& l = m->LeafAt(slot);
    l.from = V4(from);
    l.fromSet = true;
    return Make(*m, slot);
}

Tween Tween::To(Object* target, int propertyId, std::function<float()> get, std::function<void(float)> set, float end,
                float duration) {
    TweenManager* m = Manager();
    // Unlike the transform tweens, a null target is accepted here, so only the manager is checked.
    if (!m) return {};
    return Make(*m, ValueLeaf<float>(*m, target, propertyId, std::move(get), std::move(set), end, duration));
}

Tween Tween::To(Object* target, int propertyId, std::function<Vector2()> get, std::function<void(Vector2)> set,
                Vector2 end, float duration) {
    TweenManager* m = Manager();
    if (!m) return {};
    return Make(*m, ValueLeaf<Vector2>(*m, target, propertyId, std::move(get), std::move(set), end, duration));
}

Tween Tween::To(Object* target, int propertyId, std::function<Vector3()> get, std::function<void(Vector3)> set,
                Vector3 end, float duration) {
    TweenManager* m = Manager();
    if (!m) return {};
    return Make(*m, ValueLeaf<Vector3>(*m, target, propertyId, std::move(get), std::move(set), end, duration));
}

Tween Tween::To(Object* target, int propertyId, std::function<engine::Color()> get,
                std::function<void(engine::Color)> set, engine::Color end, float duration) {
    TweenManager* m = Manager();
    if (!m) return {};
    return Make(*m, ValueLeaf<engine::Color>(*m, target, propertyId, std::move(get), std::move(set), end, duration));
}

// ---------------------------------------------------------------- by target

int Tween::Kill(Object* target, bool complete) {
    TweenManager* m = Manager();
    return m ? m->KillTarget(target, complete) : 0;
}

int Tween::Pause(Object* target) {
    TweenManager* m = Manager();
    // Pause and Play share one manager call, and the flag tells them apart.
    return m ? m->PauseTarget(target, true) : 0;
}

int Tween::Play(Object* target) {
    TweenManager* m = Manager();
    return m ? m->PauseTarget(target, false) : 0;
}

bool Tween::IsTweening(Object* target) {
    // Even this query logs the error when no engine is running, then answers false.
    TweenManager* m = Manager();
    return m && m->IsTweening(target);
}

void Tween::KillAll(bool complete) {
    if (TweenManager* m = Manager()) m->KillAll(complete);
}

// The lookup itself is the purpose; the returned pointer is not needed.
void Tween::Init() { Manager(); }

void Tween::SetDefaultEase(engine::Ease ease) {
    if (TweenManager* m = Manager()) m->SetDefaultEase(ease);
}

engine::Ease Tween::DefaultEase() {
    TweenManager* m = Manager();
    // With no engine the answer is OutQuad, whatever was set earlier.
    return m ? m->DefaultEase() : engine::Ease::OutQuad;
}

}  // namespace engine
