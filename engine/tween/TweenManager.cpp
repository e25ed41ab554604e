/*
 * Advances tweens and tween sequences once per frame and writes the values they produce to
 * transforms or through setter functions. Advance walks roots_; a lone tween goes through
 * UpdateLeaf, while a sequence moves its own time with MovePass and places its children through
 * ProcessEntry. Both routes meet in StartLeaf, which reads the starting values late, and in
 * ApplyLeafAt and ApplyLeafPhase, which turn time into a value. index_ holds the owner of a
 * property and the head of an object's tween list. Setters and callbacks may free tweens or
 * sequences, so slots are looked up again by generation after such calls.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShapes.h"

namespace engine {

namespace {
// Live managers by id; handles resolve through this so they never touch a
// manager whose engine is gone. Usually one entry, two in nested test engines.
struct Registry {
    // Entries are added by the constructor and removed by the destructor, so a pointer found here
    // belongs to a manager that still exists.
    std::vector<std::pair<uint32_t, TweenManager*>> live;
    // Starts at 1 because FromId treats 0 as "no manager".
    uint32_t nextId = 1;
};
// A function-local static is built on first use, so a manager created during static initialisation
// still finds the registry ready.
Registry& Managers() {
    static Registry r;
    return r;
}

// The last manager looked up through Current(), with the engine it belongs to.
TweenManager* g_cachedManager = nullptr;
// Compared with the current engine on each lookup, so switching engines misses the cache instead
// of returning the other engine's manager.
Engine* g_cachedEngine = nullptr;

// More loops than this in one frame are skipped rather than replayed one by one.
constexpr int MaxPassesPerAdvance = 1000;

// The four value types travel as a Vector4, which lets start, end and change be computed by one
// piece of code. Components a type lacks are zero.
Vector4 ToV4(float v) { return {v, 0, 0, 0}; }
Vector4 ToV4(Vector2 v) { return {v.x, v.y, 0, 0}; }
Vector4 ToV4(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Vector4 ToV4(Color c) { return {c.r, c.g, c.b, c.a}; }
Vector3 XYZ(Vector4 v) { return {v.x, v.y, v.z}; }

// The casts are unchecked: the leaf must be of a transform kind and its target still alive.
// StartLeaf and ApplyLeafPhase test the handle before they get here.
Transform* AsTransform(const TweenManager::Leaf& l) {
    return static_cast<Transform*>(static_cast<Component*>(l.target->object));
}

// Tweens on different components of one game object share a list this way, so they can be found
// through that object. A component without a game object forms its own group.
Object* GroupOf(Object* o) {
    if (auto* c = dynamic_cast<Component*>(o))
        if (c->gameObject()) return c->gameObject();
    return o;
}
}  // namespace

TweenManager::TweenManager() {
    Registry& r = Managers();
    // Ids count upwards and are not returned on destruction, so a handle that outlives its manager
    // resolves to null and not to a newer manager.
    id_ = r.nextId++;
    r.live.emplace_back(id_, this);
}

TweenManager::~TweenManager() {
    Registry& r = Managers();
    r.live.erase(std::remove_if(r.live.begin(), r.live.end(), [this](const auto& p) { return p.second == this; }),
                 r.live.end());
    // Without this reset, Current() could return a dead manager if a later engine were placed at
    // the same address.
    if (g_cachedManager == this) {
        g_cachedManager = nullptr;
        g_cachedEngine = nullptr;
    }
}

TweenManager& TweenManager::Current() {
    Engine& e = Engine::Current();
    if (g_cachedManager && g_cachedEngine == &e) return *g_cachedManager;
    TweenManager& m = e.System<TweenManager>();
    g_cachedManager = &m;
    g_cachedEngine = &e;
    return m;
}

// A linear search is enough for a list this short. Callers have to expect null once the manager is
// destroyed.
TweenManager* TweenManager::FromId(uint32_t id) {
    if (id == 0) return nullptr;
    for (const auto& [i, m] : Managers().live)
        if (i == id) return m;
    return nullptr;
}

// ---------------------------------------------------------------- slots

uint32_t TweenManager::NewLeaf(Kind kind, Object* target, int property, Object* group) {
    uint32_t slot;
    // Freed slots are reused before the storage grows, the most recently freed one first.
    if (!freeLeaves_.empty()) {
        slot = freeLeaves_.back();
        freeLeaves_.pop_back();
    } else {
        slot = leaves_.Add();
    }
    Leaf& l = leaves_[slot];
    // Kept from the slot's previous use. FreeLeaf raised it, so handles to the earlier tween no
    // longer match.
    const uint32_t generation = l.generation;
    // Resources were released when the slot was freed; only the plain settings remain.
    l.used = true;
    l.started = l.paused = l.relative = l.unscaled = l.fromSet = l.ownsProperty = false;
    l.hasTarget = l.hasLink = l.pendingFree = false;
    l.busy = 0;
    l.kind = kind;
    // Punch and shake feed the eased phase into a shape of their own, so the default ease is not
    // laid over it.
    l.ease = kind == Kind::PunchScale || kind == Kind::Shake ? engine::Ease::Linear : defaultEase_;
    l.overshoot = Easing::DefaultOvershoot;
    l.loopType = LoopType::Restart;
    l.rotateMode = RotateMode::Fast;
    l.pathType = PathType::Linear;
    l.loops = 1;
    // A tween without a target has nothing to key ownership on, so it neither replaces another
    // tween nor gets replaced through the property index.
    l.property = target ? property : TweenProperty::None;
    l.delay = l.duration = 0;
    l.elapsed = 0;
    l.groupPrev = l.groupNext = NoSlot;
    l.parent = NoSlot;
    l.parentGeneration = 0;
    l.from = l.to = l.change = Vector4{0};
    l.qFrom = l.qTo = Quaternion{1, 0, 0, 0};
    l.param1 = l.param2 = 0;
    if (target) {
        l.target = target->Handle();
        l.hasTarget = true;
        // An explicit group overrides the target's own, and the tween is then listed under that
        // object instead.
        l.group = (group ? group : GroupOf(target))->Handle();
        LinkGroup(slot);
    }
    // A new tween starts out as a root. Joining a sequence only sets its parent; Advance drops the
    // root entry at the end of its pass.
    roots_.push_back({slot, generation, false});
    ++liveLeaves_;
    return slot;
}

uint32_t TweenManager::NewSequence() {
    uint32_t slot;
    if (!freeSequences_.empty()) {
        slot = freeSequences_.back();
        freeSequences_.pop_back();
    } else {
        slot = sequences_.Add();
    }
    SequenceSlot& s = sequences_[slot];
    // Entries, completion callback and link are not reset here because FreeSequence already
    // emptied them.
    s.used = true;
    s.started = s.paused = s.unscaled = s.hasLink = false;
    s.ease = engine::Ease::Linear;
    s.overshoot = Easing::DefaultOvershoot;
    s.loopType = LoopType::Restart;
    s.loops = 1;
    s.delay = 0;
    s.elapsed = 0;
    s.duration = s.lastInsert = 0;
    s.cycle = 0;
    s.visible = 0;
    // Sequences enter no object's list, so KillTarget and PauseTarget act on the children one by
    // one, while KillAll meets the sequence itself.
    roots_.push_back({slot, s.generation, true});
    ++liveSequences_;
    return slot;
}

// Null means the handle is stale. If slot 3 is freed at generation 5 it moves on to 6, so a handle
// holding (3, 5) fails here even after the slot is reused.
TweenManager::Leaf* TweenManager::GetLeaf(uint32_t slot, uint32_t generation) {
    if (slot >= leaves_.Size()) return nullptr;
    Leaf& l = leaves_[slot];
    return l.used && l.generation == generation ? &l : nullptr;
}

TweenManager::SequenceSlot* TweenManager::GetSequence(uint32_t slot, uint32_t generation) {
    if (slot >= sequences_.Size()) return nullptr;
    SequenceSlot& s = sequences_[slot];
    return s.used && s.generation == generation ? &s : nullptr;
}

// Pushes the tween on the front of its group's list. With head 4 and new slot 7, 7 points on to 4,
// 4 points back to 7 and the head becomes 7, so walks meet the newest first.
void TweenManager::LinkGroup(uint32_t slot) {
    Leaf& l = leaves_[slot];
    // This reference lasts only until the index changes, so nothing between here and the last
    // write may add or erase a key.
    uint32_t& head = index_.At(l.group.get(), GroupKey);
    l.groupPrev = NoSlot;
    l.groupNext = head;  // None and NoSlot are the same mark
    if (head != TweenIndex::None) leaves_[head].groupPrev = slot;
    head = slot;
}

// The group handle is the key to the list head, so this has to run before FinishFree releases it.
void TweenManager::UnlinkGroup(uint32_t slot) {
    Leaf& l = leaves_[slot];
    // Tweens made without a target were never linked.
    if (!l.group) return;
    if (l.groupNext != NoSlot) leaves_[l.groupNext].groupPrev = l.groupPrev;
    if (l.groupPrev != NoSlot) {
        leaves_[l.groupPrev].groupNext = l.groupNext;
    } else if (l.groupNext != NoSlot) {
        // The tween was the head, so its successor takes over the index entry.
        index_.Set(l.group.get(), GroupKey, l.groupNext);
    } else {
        // It was the last one in the group, so the key goes too and the index does not fill up
        // with empty lists.
        index_.Erase(l.group.get(), GroupKey);
    }
    l.groupPrev = l.groupNext = NoSlot;
}

void TweenManager::FreeLeaf(uint32_t slot) {
    Leaf& l = leaves_[slot];
    if (!l.used) return;
    // A sibling in the same sequence may have taken the property over while this tween still has
    // its flag set. Erasing only a matching entry leaves the sibling's ownership intact.
    if (l.ownsProperty) index_.EraseIf(l.target.get(), l.property, slot);
    UnlinkGroup(slot);
    l.used = false;
    // Raised at once, even when the storage has to wait, so handles go stale before a running
    // setter returns.
    ++l.generation;
    --liveLeaves_;
    if (l.busy) {
        // A getter or setter of this very tween is running; its storage goes when it returns.
        l.pendingFree = true;
        return;
    }
    FinishFree(l, slot);
}

// Second half of freeing. The slot becomes reusable only here, which keeps NewLeaf from handing it
// out while its getter or setter is still on the stack.
void TweenManager::FinishFree(Leaf& l, uint32_t slot) {
    l.pendingFree = false;
    l.target.reset();
    l.group.reset();
    l.link.reset();
    // Destroys the getter and setter together with whatever they captured, which is why it must
    // not happen during a call to either.
    l.accessors = std::monostate{};
    l.onComplete = nullptr;
    l.points.clear();
    l.path.Clear();
    freeLeaves_.push_back(slot);
}

void TweenManager::FreeSequence(uint32_t slot) {
    SequenceSlot& s = sequences_[slot];
    if (!s.used) return;
    s.used = false;
    // Handles stop resolving before the children are released, so work triggered from there finds
    // no sequence to add to or kill again.
    ++s.generation;
    --liveSequences_;
    // Children go with their sequence. Entries are kept until the children are
    // freed, then dropped; a child's setter cannot reach this list any more.
    for (const SequenceEntry& e : s.entries)
        if (!e.isCallback && GetLeaf(e.slot, e.generation)) FreeLeaf(e.slot);
    s.entries.clear();
    // Dropped without being called; CompleteSequence moves it out beforehand when it should run.
    s.onComplete = nullptr;
    s.link.reset();
    freeSequences_.push_back(slot);
}

// A tween with neither target nor link is never gone and runs until it ends or is killed. A link
// ties it to the life of an object it does not animate.
bool TweenManager::TargetGone(const Leaf& l) const {
    return (l.hasTarget && !l.target->object) || (l.hasLink && !l.link->object);
}

// ---------------------------------------------------------------- values

Vector4 TweenManager::ReadValue(Leaf& l) {
    // Zero is the result when there is no accessor or its getter is empty.
    Vector4 out{0};
    std::visit(
        [&out](auto& acc) {
            // The empty alternative has no get member, so it has to be excluded at compile time.
            if constexpr (!std::is_same_v<std::decay_t<decltype(acc)>, std::monostate>) {
                if (acc.get) out = ToV4(acc.get());
            }
        },
        l.accessors);
    return out;
}

void TweenManager::WriteValue(Leaf& l, Vector4 v) {
    std::visit(
        [v](auto& acc) {
            using A = std::decay_t<decltype(acc)>;
            // The accessor's type decides how many components are used: a float takes x, a Color
            // takes all four. The empty alternative matches no branch and writes nothing.
            if constexpr (std::is_same_v<A, Accessor<float>>) {
                if (acc.set) acc.set(v.x);
            } else if constexpr (std::is_same_v<A, Accessor<Vector2>>) {
                if (acc.set) acc.set(Vector2{v.x, v.y});
            } else if constexpr (std::is_same_v<A, Accessor<Vector3>>) {
                if (acc.set) acc.set(Vector3{v.x, v.y, v.z});
            } else if constexpr (std::is_same_v<A, Accessor<Color>>) {
                if (acc.set) acc.set(Color{v.x, v.y, v.z, v.w});
            }
        },
        l.accessors);
}

// Runs on the first update past the delay, so the starting value is the one in force then and not
// at creation. False means the getter ended the tween and the slot must not be touched. True with
// a dead target leaves the tween unstarted.
bool TweenManager::StartLeaf(uint32_t slot) {
    const uint32_t generation = leaves_[slot].generation;
    if (leaves_[slot].hasTarget && !leaves_[slot].target->object) return true;  // stopped at its next update
    {
        Leaf& l = leaves_[slot];
        l.started = true;
        if (l.property != TweenProperty::None && l.hasTarget) {
            uint32_t& owner = index_.At(l.target.get(), l.property);
            // Copied, and the new owner written, before FreeLeaf below can change the index and
            // invalidate the reference.
            const uint32_t prev = owner;
            owner = slot;
            l.ownsProperty = true;
            if (prev != TweenIndex::None && prev != slot) {
                Leaf& p = leaves_[prev];
                // Siblings in one sequence take turns on a property instead of replacing each other.
                const bool sibling =
                    p.parent != NoSlot && p.parent == l.parent && p.parentGeneration == l.parentGeneration;
                // A replaced tween is freed without its completion callback. A sibling stays alive
                // because its sequence may have to replay it on the next loop.
                if (!sibling) {
                    p.ownsProperty = false;  // the entry is ours now
                    FreeLeaf(prev);
                }
            }
        }
    }
    Leaf& l = leaves_[slot];
    switch (l.kind) {
        case Kind::Value: {
            if (!l.fromSet) {
                // While busy is raised, a getter that kills this tween only marks it, so the
                // function being executed is not destroyed under itself.
                ++l.busy;
                l.from = ReadValue(l);
                --l.busy;
                if (l.pendingFree) {
                    FinishFree(l, slot);
                    return false;
                }
                if (l.generation != generation) return false;
            }
            // Turns an offset into an absolute end: from 2 with a relative 3 gives an end of 5 and
            // a change of 3.
            if (l.relative) l.to = l.from + l.to;
            l.change = l.to - l.from;
            break;
        }
        case Kind::Position:
        case Kind::LocalPosition:
        case Kind::Scale: {
            Transform* t = AsTransform(l);
            const Vector3 v = l.kind == Kind::Position        ? t->Position()
                              : l.kind == Kind::LocalPosition ? t->LocalPosition()
                                                              : t->LocalScale();
            // Transform kinds read their start from the transform here without looking at fromSet.
            l.from = ToV4(v);
            if (l.relative) l.to = l.from + l.to;
            l.change = l.to - l.from;
            break;
        }
        case Kind::Rotation:
        case Kind::LocalRotation: {
            Transform* t = AsTransform(l);
            l.qFrom = l.kind == Kind::Rotation ? t->Rotation() : t->LocalRotation();
            const Vector3 fromEuler = math::EulerAngles(l.qFrom);
            // For a relative turn the given angles are added to the current ones; otherwise they
            // are the end itself.
            const Vector3 endEuler = l.relative ? fromEuler + XYZ(l.to) : XYZ(l.to);
            l.from = ToV4(fromEuler);
            l.to = ToV4(endEuler);
            l.qTo = math::Euler(endEuler);
            // Plain subtraction keeps the long way round: from 350 to 10 degrees is a change of
            // -340.
            Vector3 change = endEuler - fromEuler;
            if (l.rotateMode == RotateMode::Fast && !l.relative)
                change = {math::DeltaAngle(fromEuler.x, endEuler.x), math::DeltaAngle(fromEuler.y, endEuler.y),
                          math::DeltaAngle(fromEuler.z, endEuler.z)};
            // Read back only when the rotation is built from Euler angles. A plain Fast turn uses
            // qFrom and qTo instead.
            l.change = ToV4(change);
            break;
        }
        case Kind::Path:
        case Kind::LocalPath: {
            Transform* t = AsTransform(l);
            const Vector3 start = l.kind == Kind::Path ? t->Position() : t->LocalPosition();
            l.from = ToV4(start);
            // The way-points follow the current position, which becomes the first point.
            l.points.insert(l.points.begin(), start);
            // Starts at 1 because point 0 is the current position just inserted, already absolute.
            if (l.relative)
                for (size_t i = 1; i < l.points.size(); ++i) l.points[i] += start;
            // Has to follow the insertion and the offsets, since the path is built from the
            // finished points.
            l.path.Build(l.points.data(), l.points.size(), l.pathType);
            // The distance from start to end, by which an incremental loop shifts the whole path
            // on each further cycle.
            l.change = ToV4(l.points.back() - start);
            break;
        }
        // No change is computed: the to vector is handed to the punch shape, whose result is added
        // to this resting scale.
        case Kind::PunchScale: l.from = ToV4(AsTransform(l)->LocalScale()); break;
        case Kind::Shake: l.from = ToV4(AsTransform(l)->LocalPosition()); break;
    }
    return true;
}

// Splits time since the start into a loop number and a phase from 0 to 1. With duration 2 and 3
// loops, time 5 gives cycle 2 and phase 0.5, while time 6 gives cycle 2, phase 1 and finished.
bool TweenManager::ApplyLeafAt(uint32_t slot, double local, bool* finished) {
    const Leaf& l = leaves_[slot];
    int cycle = 0;
    float t = 1.0f;
    bool done = false;
    // Without a duration there is nothing to divide by, so the tween goes straight to the end of
    // its last loop and reports finished, even when set to loop endlessly.
    if (l.duration <= 0.0f) {
        cycle = l.loops > 0 ? l.loops - 1 : 0;
        done = true;
    } else {
        local = std::max(local, 0.0);
        const double c = std::floor(local / l.duration);
        if (l.loops > 0 && c >= l.loops) {
            cycle = l.loops - 1;
            done = true;
        } else {
            // The cap keeps the conversion inside the range of int when an endless tween has a
            // tiny duration.
            cycle = static_cast<int>(std::min(c, 1.0e9));
            t = static_cast<float>((local - c * l.duration) / l.duration);
        }
    }
    if (finished) *finished = done;
    return ApplyLeafPhase(slot, cycle, t);
}

// Writes the value for one phase of one loop. False means the tween was freed during the write,
// and callers must then leave it alone.
bool TweenManager::ApplyLeafPhase(uint32_t slot, int cycle, float t) {
    Leaf& l = leaves_[slot];
    // A callback may have destroyed the target since it was last looked at; the
    // next update stops the tween, this one writes nothing.
    if (l.hasTarget && !l.target->object) return true;
    const uint32_t generation = l.generation;
    // Cycles count from 0, so the odd ones are the return trips.
    const bool backward = l.loopType == LoopType::Yoyo && (cycle & 1);
    const float e = Easing::Evaluate(l.ease, backward ? 1.0f - t : t, l.overshoot);
    // An incremental loop continues where the last one ended: with a change of 10, cycle 2 at
    // eased phase 0.5 gives k = 2.5, which is 25 past the start.
    const float k = l.loopType == LoopType::Incremental ? static_cast<float>(cycle) + e : e;

    // A counter and not a flag, because a setter can complete its own sequence and so reach this
    // same tween again. Only the outermost call may release the storage.
    ++l.busy;
    switch (l.kind) {
        case Kind::Value: WriteValue(l, l.from + l.change * k); break;
        case Kind::Position: AsTransform(l)->SetPosition(XYZ(l.from + l.change * k)); break;
        case Kind::LocalPosition: AsTransform(l)->SetLocalPosition(XYZ(l.from + l.change * k)); break;
        case Kind::Scale: AsTransform(l)->SetLocalScale(XYZ(l.from + l.change * k)); break;
        case Kind::Rotation:
        case Kind::LocalRotation: {
            Quaternion q;
            // A relative turn turns by the angles given, however far; otherwise Fast
            // takes the true shortest arc (glm's slerp also extrapolates for overshooting eases).
            if (l.rotateMode == RotateMode::Fast && !l.relative && l.loopType != LoopType::Incremental) {
                q = glm::slerp(l.qFrom, l.qTo, e);
            } else {
                q = math::Euler(XYZ(l.from + l.change * k));
            }
            if (l.kind == Kind::Rotation) AsTransform(l)->SetRotation(q);
            else AsTransform(l)->SetLocalRotation(q);
            break;
        }
        case Kind::Path:
        case Kind::LocalPath: {
            // The path is sampled with the eased phase alone; finished cycles are added as whole
            // shifts, since k could run past the end of the path.
            Vector3 p = l.path.Evaluate(e);
            if (l.loopType == LoopType::Incremental) p += XYZ(l.change) * static_cast<float>(cycle);
            if (l.kind == Kind::Path) AsTransform(l)->SetPosition(p);
            else AsTransform(l)->SetLocalPosition(p);
            break;
        }
        case Kind::PunchScale:
            // The offset is added to the recorded start rather than to the current scale, so it
            // does not pile up from frame to frame.
            AsTransform(l)->SetLocalScale(XYZ(l.from) + TweenShapes::Punch(XYZ(l.to), e, l.param1, l.param2));
            break;
        case Kind::Shake: AsTransform(l)->SetLocalPosition(XYZ(l.from) + TweenShapes::SampleKeys(l.points, e)); break;
    }
    --l.busy;
    if (l.pendingFree && !l.busy) {
        FinishFree(l, slot);
        return false;
    }
    // An inner call can get here with the tween dead but its storage still held, so being alive is
    // judged by the flag and the generation.
    return l.used && l.generation == generation;
}

// The callback is moved out and the tween freed before it runs, so it may start a new tween on the
// same property or in the same slot.
void TweenManager::CompleteLeaf(uint32_t slot) {
    std::function<void()> done = std::move(leaves_[slot].onComplete);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    leaves_[slot].onComplete = nullptr;
    FreeLeaf(slot);
    if (done) done();
}

// ---------------------------------------------------------------- frame

void TweenManager::AfterUpdate() { Advance(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void TweenManager::Advance(float dt, float unscaledDt) {
    // A callback that calls Advance gets nothing done; a nested pass would compact roots_ under
    // the outer loop.
    if (advancing_) return;
    advancing_ = true;
    // Tweens made during this pass (completion callbacks) start on the next frame.
    const size_t n = roots_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, because a callback that creates a tween can make roots_ reallocate.
        const RootRef r = roots_[i];
        if (r.sequence) UpdateSequence(r.slot, r.generation, dt, unscaledDt);
        else UpdateLeaf(r.slot, r.generation, dt, unscaledDt);
    }
    // Drop ended tweens and those that joined a sequence, keeping creation order.
    size_t w = 0;
    // Covers the whole list, including entries added during the pass, which the first loop left
    // alone.
    for (size_t i = 0; i < roots_.size(); ++i) {
        const RootRef r = roots_[i];
        bool keep;
        if (r.sequence) {
            keep = GetSequence(r.slot, r.generation) != nullptr;
        } else {
            const Leaf* l = GetLeaf(r.slot, r.generation);
            keep = l && l->parent == NoSlot;
        }
        if (keep) roots_[w++] = r;
    }
    roots_.resize(w);
    advancing_ = false;
}

void TweenManager::UpdateLeaf(uint32_t slot, uint32_t generation, float dt, float unscaledDt) {
    Leaf* l = GetLeaf(slot, generation);
    // A tween that joined a sequence earlier in this pass still has its root entry, and moving it
    // here as well would drive it twice.
    if (!l || l->parent != NoSlot || l->paused) return;
    if (TargetGone(*l)) {
        FreeLeaf(slot);  // the object is gone: stop without a word and without callbacks
        return;
    }
    const float step = l->unscaled ? unscaledDt : dt;
    // Zero, negative and NaN steps all stop here, so a tween does not start while its clock stands
    // still.
    if (!(step > 0.0f)) return;
    l->elapsed += step;
    if (l->elapsed < l->delay) return;
    // Time beyond the delay is kept: a delay of 0.5 reached at 0.6 starts the tween 0.1 in.
    const double local = l->elapsed - l->delay;
    if (!l->started && !StartLeaf(slot)) return;
    if (!GetLeaf(slot, generation)) return;
    bool finished = false;
    // If the setter killed the tween there is nothing left to complete, and its callback does not
    // run.
    if (!ApplyLeafAt(slot, local, &finished)) return;
    if (finished) CompleteLeaf(slot);
}

// ---------------------------------------------------------------- sequences

bool TweenManager::AddToSequence(uint32_t seq, uint32_t seqGeneration, uint32_t leaf, uint32_t leafGeneration,
                                 InsertMode mode, float at) {
    Leaf* l = GetLeaf(leaf, leafGeneration);
    if (!l) return false;
    SequenceSlot* s = GetSequence(seq, seqGeneration);
    if (!s) {
        // Appending to a sequence that has already finished: the tween simply plays on its own.
        Log::Debug("tween sequence has ended; the tween plays on its own");
        return false;
    }
    if (l->parent != NoSlot) {
        Log::Warning("tween is already in a sequence; not added again");
        return false;
    }
    // A child's time comes from its sequence, so one that has already used time of its own is
    // refused.
    if (l->started || l->elapsed > 0) {
        Log::Warning("tween is already running; it cannot join a sequence");
        return false;
    }
    // With a sequence 3 long, appending a tween of length 2 and delay 0.5 gives start 3.5 and end
    // 5.5. A tween joined next starts at 3.5 as well, plus its own delay.
    float pos = mode == InsertMode::Append ? s->duration
                : mode == InsertMode::Join ? s->lastInsert
                                           : std::max(at, 0.0f);
    // The tween's own delay moves its place on the timeline.
    pos += std::max(l->delay, 0.0f);
    s->lastInsert = pos;
    // The delay now lives in the entry's start, so it is cleared to avoid counting it twice.
    l->delay = 0;
    l->elapsed = 0;
    if (l->loops < 0) l->loops = 1;  // a child that never ends would hold the sequence forever
    const float len = std::max(l->duration, 0.0f) * static_cast<float>(l->loops);
    SequenceEntry e;
    e.slot = leaf;
    e.generation = leafGeneration;
    e.start = pos;
    e.end = pos + len;
    s->entries.push_back(std::move(e));
    // A maximum, because a joined or inserted tween may end before the current end.
    s->duration = std::max(s->duration, pos + len);
    // From here UpdateLeaf skips the tween and its sequence drives it.
    l->parent = seq;
    l->parentGeneration = seqGeneration;
    return true;
}

bool TweenManager::AddCallback(uint32_t seq, uint32_t seqGeneration, InsertMode mode, float at,
                               std::function<void()> callback) {
    SequenceSlot* s = GetSequence(seq, seqGeneration);
    // Refused here because ProcessEntry calls the function without testing it, and calling an
    // empty std::function throws.
    if (!callback) return false;
    if (!s) {
        Log::Once(LogLevel::Warning, "tween-late-callback",
                  "callback added to a tween sequence that has already ended; it will not be called");
        return false;
    }
    SequenceEntry e;
    e.isCallback = true;
    // Takes no time, so start and end are equal. Modes other than Append use the given time, and
    // lastInsert stays put so that a later Join still lines up with the last tween.
    e.start = e.end = mode == InsertMode::Append ? s->duration : std::max(at, 0.0f);
    e.callback = std::move(callback);
    s->duration = std::max(s->duration, e.start);
    s->entries.push_back(std::move(e));
    return true;
}

bool TweenManager::AddInterval(uint32_t seq, uint32_t seqGeneration, float seconds) {
    SequenceSlot* s = GetSequence(seq, seqGeneration);
    if (!s) return false;
    // No entry is stored. The gap only moves where the next Append lands, or delays completion
    // when it comes last.
    s->duration += std::max(seconds, 0.0f);
    return true;
}

// Depends on the cycle, so it has to be asked again whenever that changes.
bool TweenManager::Backward(const SequenceSlot& s) const { return s.loopType == LoopType::Yoyo && (s.cycle & 1); }

// Maps time within a pass to the place shown on the timeline. With duration 4 and a linear ease,
// time 1 shows 1 going forward and 3 on a return pass.
float TweenManager::VisibleAt(const SequenceSlot& s, float pos) const {
    if (s.duration <= 0.0f) return 0.0f;
    const float f = pos / s.duration;
    const float e = Easing::Evaluate(s.ease, Backward(s) ? 1.0f - f : f, s.overshoot);
    // Overshooting eases can leave the 0 to 1 range; clamping keeps the place shown on the
    // timeline.
    return math::Clamp(e * s.duration, 0.0f, s.duration);
}

void TweenManager::UpdateSequence(uint32_t slot, uint32_t generation, float dt, float unscaledDt) {
    SequenceSlot* s = GetSequence(slot, generation);
    if (!s || s->paused) return;
    if (s->hasLink && !s->link->object) {
        FreeSequence(slot);
        return;
    }
    const float step = s->unscaled ? unscaledDt : dt;
    if (!(step > 0.0f)) return;
    s->elapsed += step;
    if (s->elapsed < s->delay) return;
    const double local = s->elapsed - s->delay;
    if (!s->started) {
        s->started = true;
        s->cycle = 0;
        s->visible = 0;
    }
    // Taken once per update, so callbacks that add entries do not alter this frame's division into
    // passes.
    const float D = s->duration;
    if (D <= 0.0f) {
        // Nothing takes time: one pass through time 0, then done (loops included).
        if (!MovePass(slot, generation, 0.0f)) return;
        CompleteSequence(slot);
        return;
    }
    // With duration 2 and 3 loops, time 5 is cycle 2 at position 1. Time 6.3 is past the end, so
    // it becomes cycle 2 at position 2 and finished.
    double c = std::floor(local / D);
    float pos = static_cast<float>(local - c * D);
    bool finished = false;
    if (s->loops > 0 && c >= s->loops) {
        c = s->loops - 1;
        pos = D;
        finished = true;
    }
    const int targetCycle = static_cast<int>(std::min(c, 1.0e9));
    // From cycle 0 to cycle 5000 the playback jumps to 4000 and replays only the last 1000 passes.
    if (targetCycle - s->cycle > MaxPassesPerAdvance) s->cycle = targetCycle - MaxPassesPerAdvance;
    while (s->cycle < targetCycle) {
        // Runs the current pass to its far end before turning over, so callbacks between the old
        // position and the end are not missed. A return pass ends at 0.
        if (!MovePass(slot, generation, Backward(*s) ? 0.0f : D)) return;
        // MovePass returns true only while the sequence is alive, so the fresh pointer needs no
        // test.
        s = GetSequence(slot, generation);
        ++s->cycle;
        if (!BeginPass(slot, generation)) return;
        s = GetSequence(slot, generation);
    }
    // For a finished sequence this is the end of the last pass. Two yoyo loops end on a return
    // pass, so with a linear ease the place shown is 0.
    if (!MovePass(slot, generation, VisibleAt(*s, pos))) return;
    if (finished) CompleteSequence(slot);
}

// Prepares the entries for the cycle just set, so the counter has to be raised first. False means
// that a setter ended the sequence.
bool TweenManager::BeginPass(uint32_t slot, uint32_t generation) {
    SequenceSlot* s = GetSequence(slot, generation);
    if (!s) return false;
    const bool backward = Backward(*s);
    // A yoyo turns round where it stands, so its children are not put back.
    if (!backward && s->loopType != LoopType::Yoyo) {
        // A restart puts every child back to its start, last first, so the first
        // child's start value is what shows until it runs again.
        for (size_t i = s->entries.size(); i-- > 0;) {
            const SequenceEntry& e = s->entries[i];
            if (e.isCallback) continue;
            Leaf* l = GetLeaf(e.slot, e.generation);
            if (!l || !l->started || l->paused) continue;
            if (!ApplyLeafAt(e.slot, 0.0, nullptr)) {
                // A false result may mean that only the child is gone; the walk goes on as long as
                // the sequence lives.
                if (!GetSequence(slot, generation)) return false;
            }
            s = GetSequence(slot, generation);
            if (!s) return false;
        }
    }
    for (SequenceEntry& e : s->entries) {
        // State is 0 before the entry is reached, 1 inside it and 2 once passed, as seen in the
        // direction of travel.
        e.state = 0;
        e.fired = false;
    }
    s->visible = backward ? s->duration : 0.0f;
    return true;
}

// Brings the entries to one place on the timeline. They are visited in the order they were added,
// not by start time, and backwards on a return pass so that overlapping children are undone in
// reverse.
bool TweenManager::MovePass(uint32_t slot, uint32_t generation, float visible) {
    SequenceSlot* s = GetSequence(slot, generation);
    if (!s) return false;
    const bool backward = Backward(*s);
    if (!backward) {
        // Entries may be added by callbacks while we walk; the size is read each time.
        for (size_t i = 0; i < s->entries.size(); ++i) {
            if (!ProcessEntry(slot, generation, i, visible, false)) return false;
            s = GetSequence(slot, generation);
        }
    } else {
        for (size_t i = s->entries.size(); i-- > 0;) {
            if (!ProcessEntry(slot, generation, i, visible, true)) return false;
            s = GetSequence(slot, generation);
            if (i > s->entries.size()) i = s->entries.size();
        }
    }
    s->visible = visible;
    return true;
}

// Handles one entry for the position v. False means only that the sequence has ended; a child that
// ended by itself still gives true.
bool TweenManager::ProcessEntry(uint32_t slot, uint32_t generation, size_t index, float v, bool backward) {
    SequenceSlot* s = GetSequence(slot, generation);
    SequenceEntry& e = s->entries[index];
    if (e.isCallback) {
        // A callback at 2 fires once v reaches 2 or more going forward, or 2 or less going back,
        // and once per pass.
        if (e.fired || (backward ? v > e.start : v < e.start)) return true;
        e.fired = true;
        // Moved out because the callback may add entries, which can relocate the list, or kill the
        // sequence, which would destroy the function while it runs.
        std::function<void()> cb = std::move(e.callback);
        cb();
        s = GetSequence(slot, generation);
        if (!s) return false;
        // Put back so that the next loop can call it again.
        if (index < s->entries.size()) s->entries[index].callback = std::move(cb);
        return true;
    }
    // Copied because the entry reference may dangle once a getter, setter or callback has run.
    const uint32_t leafSlot = e.slot;
    const uint32_t leafGeneration = e.generation;
    Leaf* l = GetLeaf(leafSlot, leafGeneration);
    if (!l) return true;  // replaced or killed on its own: the rest of the sequence goes on
    if (TargetGone(*l)) {
        // Callbacks of this sequence may well belong to the object that went away.
        FreeSequence(slot);
        return false;
    }
    // The sequence's time goes on meanwhile, so a resumed child jumps to the place that time has
    // reached.
    if (l->paused) return true;
    const float len = e.end - e.start;
    double local;
    uint8_t state;
    if (!backward) {
        // A passed entry is left alone, unless the sequence's ease brings the position back inside
        // it.
        if (e.state == 2 && v >= e.end) return true;
        if (v >= e.start) {
            // For a child from 1 to 3, position 2.5 gives local time 1.5 and state 1, while
            // position 4 gives 2, its full length, and state 2.
            local = std::min(v - e.start, len);
            state = v >= e.end ? 2 : 1;
        } else {
            // A child not yet reached is left untouched. One that was reached goes back to its
            // start when the position falls before it.
            if (e.state == 0) return true;
            local = 0;
            state = 0;
        }
    } else {
        if (e.state == 2 && v <= e.start) return true;
        if (v <= e.end) {
            local = std::max(v - e.start, 0.0f);
            state = v <= e.start ? 2 : 1;
        } else {
            // The mirror case: on a return pass, a position beyond the child's end restores its
            // end value.
            if (e.state == 0) return true;
            local = len;
            state = 0;
        }
    }
    // Starting only when reached lets a child begin from the value that earlier children have
    // left.
    if (!l->started) {
        if (!StartLeaf(leafSlot)) return GetSequence(slot, generation) != nullptr;
        if (!GetLeaf(leafSlot, leafGeneration)) return GetSequence(slot, generation) != nullptr;
    }
    if (!ApplyLeafAt(leafSlot, local, nullptr)) return GetSequence(slot, generation) != nullptr;
    s = GetSequence(slot, generation);
    if (!s) return false;
    // Looked up again, since a setter may have added entries and moved the list.
    SequenceEntry& again = s->entries[index];
    again.state = state;
    // A child's own completion callback runs once per forward pass and not on return passes. The
    // child itself is not freed here, because later loops need it.
    if (!backward && state == 2 && !again.fired) {
        again.fired = true;
        l = GetLeaf(leafSlot, leafGeneration);
        if (l && l->onComplete) {
            std::function<void()> cb = std::move(l->onComplete);
            cb();
            if (Leaf* still = GetLeaf(leafSlot, leafGeneration)) still->onComplete = std::move(cb);
        }
        return GetSequence(slot, generation) != nullptr;
    }
    return true;
}

// Same order as CompleteLeaf: the sequence and its children are freed before the callback runs, so
// it may build a new sequence at once.
void TweenManager::CompleteSequence(uint32_t slot) {
    std::function<void()> done = std::move(sequences_[slot].onComplete);
    sequences_[slot].onComplete = nullptr;
    FreeSequence(slot);
    if (done) done();
}

// ---------------------------------------------------------------- control

void TweenManager::KillLeaf(uint32_t slot, uint32_t generation, bool complete) {
    Leaf* l = GetLeaf(slot, generation);
    if (!l) return;
    // Completing a tween from inside its own setter would set it again and again: just stop it.
    if (!complete || TargetGone(*l) || l->busy) {
        FreeLeaf(slot);
        return;
    }
    // A tween that has not started yet still has to read its start before the end value can be
    // worked out.
    if (!l->started && !StartLeaf(slot)) return;
    l = GetLeaf(slot, generation);
    if (!l) return;
    // Finite loops end on the last loop's end; endless ones where the running loop would end.
    int cycle = l->loops > 0 ? l->loops - 1 : 0;
    // An endless tween of duration 2 at time 5 is in cycle 2, so it ends where that cycle does.
    // For a yoyo, an odd cycle ends back at the start value.
    if (l->loops <= 0 && l->duration > 0)
        cycle = static_cast<int>(std::min(std::floor(std::max(0.0, l->elapsed - l->delay) / l->duration), 1.0e9));
    if (!ApplyLeafPhase(slot, cycle, 1.0f)) return;
    if (GetLeaf(slot, generation)) CompleteLeaf(slot);
}

void TweenManager::KillSequence(uint32_t slot, uint32_t generation, bool complete) {
    SequenceSlot* s = GetSequence(slot, generation);
    if (!s) return;
    if (!complete) {
        FreeSequence(slot);
        return;
    }
    // Every child to where the last pass leaves it; callbacks on the way are skipped.
    const bool endsAtStart = s->loopType == LoopType::Yoyo && s->loops > 0 && (s->loops % 2 == 0);
    // Fixed before the loop, so entries added by setters during the walk are not visited.
    const size_t n = s->entries.size();
    for (size_t k = 0; k < n; ++k) {
        s = GetSequence(slot, generation);
        if (!s) return;
        // When children share a property, the last write is what stays. The order therefore
        // follows the final pass: the first child last if it ends at the start, the last child
        // last otherwise.
        const size_t i = endsAtStart ? n - 1 - k : k;
        if (i >= s->entries.size() || s->entries[i].isCallback) continue;
        const uint32_t leaf = s->entries[i].slot, leafGeneration = s->entries[i].generation;
        const double len = s->entries[i].end - s->entries[i].start;
        Leaf* l = GetLeaf(leaf, leafGeneration);
        if (!l || TargetGone(*l)) continue;
        if (!l->started && !StartLeaf(leaf)) continue;
        if (!GetLeaf(leaf, leafGeneration)) continue;
        // The result is not needed, since the next round looks the sequence up again.
        ApplyLeafAt(leaf, endsAtStart ? 0.0 : len, nullptr);
    }
    // Runs the sequence's completion callback; those of the children are dropped unrun.
    if (GetSequence(slot, generation)) CompleteSequence(slot);
}

template <typename Fn>
void TweenManager::ForTargetLeaves(Object* target, Fn fn) const {
    if (!target) return;
    Object* group = GroupOf(target);
    // Asking for a group object matches its whole list; asking for one component matches only the
    // tweens that target it.
    const bool whole = group == target;
    const detail::Handle* self = target->Handle().get();
    // The next link is read after fn returns, so fn must not free or link tweens. KillTarget
    // collects handles first for that reason.
    for (uint32_t i = index_.Find(group->Handle().get(), GroupKey); i != NoSlot && i != TweenIndex::None;
         i = leaves_[i].groupNext) {
        const Leaf& l = leaves_[i];
        if (whole || l.target.get() == self)
            if (!fn(i, l)) return;
    }
}

int TweenManager::KillTarget(Object* target, bool complete) {
    // Killing may run callbacks that start or kill tweens; collect first.
    std::vector<RootRef> found;
    // Takes the shared buffer away for the duration, so a callback that calls KillTarget works on
    // a different one.
    found.swap(scratch_);
    found.clear();
    ForTargetLeaves(target, [&found](uint32_t i, const Leaf& l) {
        found.push_back({i, l.generation, false});
        return true;
    });
    int count = 0;
    for (const RootRef& r : found) {
        // An earlier kill's callback may have ended this one already; it is then not counted.
        if (!GetLeaf(r.slot, r.generation)) continue;
        KillLeaf(r.slot, r.generation, complete);
        ++count;
    }
    found.clear();
    // Keeps the larger buffer for next time, since a nested call may have left one of its own.
    if (scratch_.capacity() < found.capacity()) scratch_.swap(found);
    return count;
}

// Counts the matching tweens, including those already in the requested state. A sequence keeps
// running when its children are paused.
int TweenManager::PauseTarget(Object* target, bool pause) {
    int count = 0;
    ForTargetLeaves(target, [&](uint32_t i, const Leaf&) {
        leaves_[i].paused = pause;
        ++count;
        return true;
    });
    return count;
}

// Paused tweens and those still waiting out a delay count too, since they are in the list from
// creation. The walk stops at the first match.
bool TweenManager::IsTweening(Object* target) const {
    bool any = false;
    ForTargetLeaves(target, [&any](uint32_t, const Leaf&) {
        any = true;
        return false;
    });
    return any;
}

void TweenManager::KillAll(bool complete) {
    // A copy, because callbacks may add roots while this runs. Tweens they create are not in it
    // and survive.
    std::vector<RootRef> all = roots_;
    for (const RootRef& r : all) {
        if (r.sequence) {
            // Children are handled through their sequence, so the other branch skips tweens that
            // have a parent.
            KillSequence(r.slot, r.generation, complete);
        } else if (Leaf* l = GetLeaf(r.slot, r.generation); l && l->parent == NoSlot) {
            KillLeaf(r.slot, r.generation, complete);
        }
    }
}

}  // namespace engine
