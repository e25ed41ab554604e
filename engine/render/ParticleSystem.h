#pragma once
// CPU particles drawn as camera-facing quads. A system plays for `duration`
// seconds (again and again when looping), emitting at rateOverTime per second
// plus bursts at given times, each particle living startLifetime seconds and
// moving at startSpeed along the shape's direction, pulled by gravity times
// gravityModifier. Time is the scaled frame time, or the real one with
// useUnscaledTime. Each system draws from its own random stream, seeded per
// engine in creation order, so effects never disturb the game's random numbers
// and the same run looks the same.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/LifetimeCurve.h"
#include "engine/render/MinMaxColor.h"
#include "engine/render/MinMaxValue.h"
#include "engine/render/Particle.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { None, Sphere, Hemisphere, Cone, Box, Circle };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0;
    MinMaxValue count{30};
    int cycleCount = 1;  // 0: every interval for the rest of the cycle
    float repeatInterval = 0.01f;
    float probability = 1;
};

// Where particles start and which way they fly, in the object's space. The
// cone opens around +z from a disc of `radius`; sphere and hemisphere throw
// outwards; the box emits along +z from inside boxSize; the circle outwards in x/y.
struct ParticleShape {
    bool enabled = true;
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1;
    float angle = 25;  // degrees
    Vector3 boxSize{1, 1, 1};
};

class ParticleSystem : public Renderer {
public:
    static constexpr float kGravity = 9.81f;

    ParticleSystem();
    ~ParticleSystem() override;

    // Main settings.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    MinMaxValue startDelay{0};
    MinMaxValue startLifetime{5};
    MinMaxValue startSpeed{5};
    MinMaxValue startSize{1};
    MinMaxValue startRotation{0};  // degrees
    MinMaxColor startColor;
    float gravityModifier = 0;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false;
    float simulationSpeed = 1;
    // With a fixed seed every play looks the same; the automatic one changes per play.
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    // Emission.
    bool emissionEnabled = true;
    MinMaxValue rateOverTime{10};
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;

    // Over the lifetime.
    bool sizeOverLifetimeEnabled = false;
    LifetimeCurve sizeOverLifetime;  // times startSize
    bool colorOverLifetimeEnabled = false;
    Color colorOverLifetimeStart = Color::White();  // times startColor, blended over the life
    Color colorOverLifetimeEnd = Color::White();

    // Control. withChildren also acts on every particle system below this object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);  // removes the particles, keeps the state
    // Live particles, or more to come.
    bool IsAlive(bool withChildren = true) const;
    // Emits `count` particles now (even when stopped), up to maxParticles.
    void Emit(int count);
    // Runs `seconds` of simulation at once (from the start when restart), in
    // fixed steps of 0.02 s when fixedTimeStep, and leaves the system paused,
    // so an effect can be shown at a given age (during a pause of game time).
    void Simulate(float seconds, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(time_); }
    const std::vector<Particle>& particles() const { return particles_; }
    Vector3 WorldPosition(const Particle& p) const;

    // One step of `dt` seconds; the render system calls it every frame.
    void Advance(float dt);

    Bounds WorldBounds() const override;
    bool IsEmpty() const override { return particles_.empty(); }

    void Awake() override;
    // Plays when playOnAwake; a deactivated system stops and drops its particles,
    // so a pooled effect starts afresh when it is shown again.
    void OnEnable() override;
    void OnDisable() override;

private:
    void ForEach(bool withChildren, const std::function<void(ParticleSystem&)>& f);
    void Begin(bool newSeed);
    void Reseed(bool newSeed);
    float Random01();
    void EmitOne();
    void EmitOver(double t0, double t1);
    void StepParticles(float dt);

    std::vector<Particle> particles_;
    Pcg32 rng_;
    bool seeded_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    double time_ = 0;  // double: thousands of 1/60 steps must still add up to the duration
    float delayLeft_ = 0;
    double emitCarry_ = 0;
};

}  // namespace engine
