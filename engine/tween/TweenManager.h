#pragma once
// The tween service of one engine: pooled tween and sequence slots, the index of
// running tweens by (object, property) and by object, and the per-frame advance
// in the AfterUpdate phase (after Update and routines, before LateUpdate).
//
// Slots are reused through free lists and handles carry (slot, generation), so a
// handle kept after its tween ended is harmless and steady play allocates nothing.
// Game code uses the Tween and Sequence handles; this header is their back end.
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenIndex.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenManager : public EngineSystem {
public:
    static constexpr uint32_t NoSlot = 0xFFFFFFFFu;

    enum class Kind : uint8_t {
        Value,
        Position,
        LocalPosition,
        Scale,
        Rotation,
        LocalRotation,
        Path,
        LocalPath,
        PunchScale,
        Shake
    };
    enum class InsertMode : uint8_t { Append, Join, At };

    template <typename T>
    struct Accessor {
        std::function<T()> get;  // may be empty when the start value is given
        std::function<void(T)> set;
    };
    using Accessors =
        std::variant<std::monostate, Accessor<float>, Accessor<Vector2>, Accessor<Vector3>, Accessor<Color>>;

    // One tween. Values of every kind live in Vector4s (float in x, Vector2 in xy,
    // Vector3 in xyz, colours as rgba).
    struct Leaf {
        // Read every frame: kept together at the front.
        uint32_t generation = 1;
        bool used = false;
        bool started = false;  // start value captured
        bool paused = false;
        bool relative = false;
        bool unscaled = false;
        bool fromSet = false;  // start value given, the getter is not asked
        bool ownsProperty = false;
        bool hasTarget = false;
        bool hasLink = false;
        bool pendingFree = false;
        uint8_t busy = 0;  // inside a user getter/setter: freeing waits until it returns
        Kind kind = Kind::Value;
        engine::Ease ease = engine::Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        RotateMode rotateMode = RotateMode::Fast;
        PathType pathType = PathType::Linear;
        float overshoot = Easing::DefaultOvershoot;
        int loops = 1;  // -1: forever
        int property = 0;
        float delay = 0;
        float duration = 0;
        uint32_t parent = NoSlot, parentGeneration = 0;
        double elapsed = 0;  // since creation, delay included
        std::shared_ptr<detail::Handle> target;
        Vector4 from{0}, change{0};
        // Read at start and by the less common kinds.
        Vector4 to{0};
        Quaternion qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
        float param1 = 0, param2 = 0;  // punch: oscillations, elasticity
        std::shared_ptr<detail::Handle> group, link;
        uint32_t groupPrev = NoSlot, groupNext = NoSlot;
        std::vector<Vector3> points;  // path way-points as given, or shake keys
        TweenPath path;
        Accessors accessors;
        std::function<void()> onComplete;
    };

    struct SequenceEntry {
        bool isCallback = false;
        uint8_t state = 0;   // this pass: 0 not reached, 1 running, 2 passed
        bool fired = false;  // this pass: callback called / child completed
        uint32_t slot = NoSlot, generation = 0;
        float start = 0, end = 0;
        std::function<void()> callback;
    };

    struct SequenceSlot {
        uint32_t generation = 1;
        bool used = false;
        bool started = false;
        bool paused = false;
        bool unscaled = false;
        bool hasLink = false;
        engine::Ease ease = engine::Ease::Linear;
        float overshoot = Easing::DefaultOvershoot;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        float delay = 0;
        double elapsed = 0;
        float duration = 0;    // end of the last child
        float lastInsert = 0;  // where the last added tween starts (joins start there)
        int cycle = 0;
        float visible = 0;  // timeline position reached in the current pass
        std::vector<SequenceEntry> entries;
        std::function<void()> onComplete;
        std::shared_ptr<detail::Handle> link;
    };

    TweenManager();
    ~TweenManager() override;

    // The current engine's tween manager (created on first use).
    static TweenManager& Current();
    // The live manager with this id, or null once it is gone (stale handles).
    static TweenManager* FromId(uint32_t id);
    uint32_t Id() const { return id_; }

    int Order() const override { return 0; }
    void AfterUpdate() override;
    // One frame: scaled tweens move by dt, unscaled ones by unscaledDt.
    void Advance(float dt, float unscaledDt);

    engine::Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(engine::Ease e) { defaultEase_ = e; }

    // Creation; the new tween waits for the next advance and uses the default ease.
    // `group` is the object whose tween list the tween joins (the target's game
    // object); null works it out from the target.
    uint32_t NewLeaf(Kind kind, Object* target, int property, Object* group = nullptr);
    uint32_t NewSequence();
    Leaf* GetLeaf(uint32_t slot, uint32_t generation);
    Leaf& LeafAt(uint32_t slot) { return leaves_[slot]; }
    SequenceSlot& SequenceAt(uint32_t slot) { return sequences_[slot]; }
    SequenceSlot* GetSequence(uint32_t slot, uint32_t generation);
    bool AddToSequence(uint32_t seq, uint32_t seqGeneration, uint32_t leaf, uint32_t leafGeneration, InsertMode mode,
                       float at);
    bool AddCallback(uint32_t seq, uint32_t seqGeneration, InsertMode mode, float at, std::function<void()> callback);
    bool AddInterval(uint32_t seq, uint32_t seqGeneration, float seconds);

    // complete: jump to the end value and call OnComplete, otherwise stop silently.
    void KillLeaf(uint32_t slot, uint32_t generation, bool complete);
    void KillSequence(uint32_t slot, uint32_t generation, bool complete);
    // Tweens of a target: a component's own tweens, or for a game object every
    // tween of it and its components. Tweens inside sequences count too.
    int KillTarget(Object* target, bool complete);
    int PauseTarget(Object* target, bool pause);
    bool IsTweening(Object* target) const;
    void KillAll(bool complete);

    size_t LiveTweens() const { return liveLeaves_; }
    size_t LiveSequences() const { return liveSequences_; }
    // Capacity of the pools (for allocation checks).
    size_t LeafCapacity() const { return leaves_.Size(); }

private:
    struct RootRef {
        uint32_t slot;
        uint32_t generation;
        bool sequence;
    };
    // Index key of an object's tween list head: the id no tween owns.
    static constexpr int GroupKey = TweenProperty::None;

    void UpdateLeaf(uint32_t slot, uint32_t generation, float dt, float unscaledDt);
    void UpdateSequence(uint32_t slot, uint32_t generation, float dt, float unscaledDt);
    bool StartLeaf(uint32_t slot);                                  // false if the leaf is gone afterwards
    bool ApplyLeafAt(uint32_t slot, double local, bool* finished);  // false if the leaf is gone
    bool ApplyLeafPhase(uint32_t slot, int cycle, float t);
    void WriteValue(Leaf& l, Vector4 v);
    Vector4 ReadValue(Leaf& l);
    void CompleteLeaf(uint32_t slot);
    void FreeLeaf(uint32_t slot);
    void FinishFree(Leaf& l, uint32_t slot);
    void LinkGroup(uint32_t slot);
    void UnlinkGroup(uint32_t slot);
    bool TargetGone(const Leaf& l) const;

    bool MovePass(uint32_t slot, uint32_t generation, float visible);  // false if the sequence is gone
    bool ProcessEntry(uint32_t slot, uint32_t generation, size_t index, float visible, bool backward);
    bool BeginPass(uint32_t slot, uint32_t generation);
    float VisibleAt(const SequenceSlot& s, float pos) const;
    bool Backward(const SequenceSlot& s) const;
    void CompleteSequence(uint32_t slot);
    void FreeSequence(uint32_t slot);
    template <typename Fn>
    void ForTargetLeaves(Object* target, Fn fn) const;

    uint32_t id_;
    engine::Ease defaultEase_ = engine::Ease::OutQuad;
    TweenPool<Leaf> leaves_;  // references stay valid while callbacks add tweens
    TweenPool<SequenceSlot> sequences_;
    std::vector<uint32_t> freeLeaves_, freeSequences_;
    std::vector<RootRef> roots_;  // standalone tweens and sequences in creation order
    std::vector<RootRef> scratch_;
    TweenIndex index_;
    size_t liveLeaves_ = 0, liveSequences_ = 0;
    bool advancing_ = false;
};

}  // namespace engine
