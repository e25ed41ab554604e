/*
 * Builds and controls a timeline through a small handle of manager id, slot and generation. The
 * timeline itself lives in the TweenManager and is looked up again on each call, so a handle that
 * no longer matches changes nothing. Tweens, intervals and callbacks are passed on to the manager,
 * while delay, loops and ease are written straight into the slot. Builder calls return the same
 * handle either way, so a chain can go on after a failed lookup.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Create() {
    if (!Engine::HasCurrent()) {
        Log::Once(LogLevel::Error, "tween-no-engine", "tween requested with no engine running");
        return {};
    }
    TweenManager& m = TweenManager::Current();
    const uint32_t slot = m.NewSequence();
    // The generation is read after the slot is taken, so the handle belongs to this use of the
    // slot.
    return Sequence(m.Id(), slot, m.SequenceAt(slot).generation);
}

// Declares m and s in the calling method and returns ret when the lookup fails. Void methods pass
// nothing, which leaves a bare return.
#define VORN_SEQ_OR(ret)                                                                                               \
    TweenManager* m = TweenManager::FromId(manager_);                                                                  \
    TweenManager::SequenceSlot* s = m ? m->GetSequence(slot_, generation_) : nullptr;                                  \
    if (!s) return ret

namespace {
// Adds to the tween's own manager: a sequence and its children always share one.
bool Add(uint32_t manager, uint32_t slot, uint32_t generation, TweenManager::InsertMode mode, float at,
         uint32_t tweenManager, uint32_t tweenSlot, uint32_t tweenGeneration) {
    TweenManager* m = TweenManager::FromId(manager);
    // A slot number only means something within its own manager. A tween from another one is
    // refused, as its slot could name an unrelated tween here; the message is logged only when the
    // sequence's manager is gone.
    if (!m || tweenManager != manager) {
        if (!m) Log::Debug("tween sequence has ended; the tween plays on its own");
        return false;
    }
    return m->AddToSequence(slot, generation, tweenSlot, tweenGeneration, mode, at);
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    Add(manager_, slot_, generation_, TweenManager::InsertMode::Append, 0, tween.manager_, tween.slot_,
        tween.generation_);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Add(manager_, slot_, generation_, TweenManager::InsertMode::Join, 0, tween.manager_, tween.slot_,
        tween.generation_);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    Add(manager_, slot_, generation_, TweenManager::InsertMode::At, at, tween.manager_, tween.slot_, tween.generation_);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenManager* m = TweenManager::FromId(manager_)) m->AddInterval(slot_, generation_, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenManager* m = TweenManager::FromId(manager_))
        m->AddCallback(slot_, generation_, TweenManager::InsertMode::Append, 0, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (TweenManager* m = TweenManager::FromId(manager_))
        m->AddCallback(slot_, generation_, TweenManager::InsertMode::At, at, std::move(callback));
    return *this;
}

Sequence& Sequence::Delay(float seconds) {
    VORN_SEQ_OR(*this);
    // After the start the call is dropped without a message.
    if (!s->started) s->delay = std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::Loops(int n, LoopType type) {
    VORN_SEQ_OR(*this);
    // Negative counts all become -1 and 0 becomes 1: Loops(-5) stores -1, Loops(0) stores 1.
    s->loops = n < 0 ? -1 : std::max(n, 1);
    s->loopType = type == LoopType::Incremental ? LoopType::Restart : type;
    return *this;
}

Sequence& Sequence::Ease(engine::Ease ease, float overshoot) {
    VORN_SEQ_OR(*this);
    s->ease = ease;
    s->overshoot = overshoot;
    return *this;
}

Sequence& Sequence::Unscaled(bool on) {
    VORN_SEQ_OR(*this);
    s->unscaled = on;
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    VORN_SEQ_OR(*this);
    s->onComplete = std::move(callback);
    return *this;
}

Sequence& Sequence::Link(Object* object) {
    VORN_SEQ_OR(*this);
    // Null leaves an earlier link in place instead of removing it.
    if (object) {
        s->link = object->Handle();
        s->hasLink = true;
    }
    return *this;
}

bool Sequence::IsActive() const {
    VORN_SEQ_OR(false);
    return true;
}

bool Sequence::IsPlaying() const {
    VORN_SEQ_OR(false);
    // Only the pause flag is tested, so a sequence waiting out its delay counts as playing.
    return !s->paused;
}

void Sequence::Kill(bool complete) {
    VORN_SEQ_OR();
    m->KillSequence(slot_, generation_, complete);
}

void Sequence::Pause() {
    VORN_SEQ_OR();
    s->paused = true;
}

void Sequence::Play() {
    VORN_SEQ_OR();
    s->paused = false;
}

float Sequence::Duration() const {
    VORN_SEQ_OR(0.0f);
    return s->duration;
}

#undef VORN_SEQ_OR

}  // namespace engine
