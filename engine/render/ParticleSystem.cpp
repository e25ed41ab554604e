/*
 * Runs a CPU particle effect from its settings and fills those settings from JSON. Play or
 * Simulate goes through Begin, which seeds the random stream and resets the clock. Advance then
 * moves the living particles and hands the elapsed slice of the cycle to EmitOver, which turns
 * rate and bursts into Emit and EmitOne calls. The flags playing_, emitting_ and paused_ are
 * shared by the control methods and decide what Advance does. The random draws come from one
 * stream in a fixed order, so adding or moving a draw changes how a given seed looks.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/core/StrCat.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/EnumJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/TextUtil.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530717959f;
// Step length of Simulate, in simulated seconds, after simulationSpeed has been applied.
constexpr float kFixedStep = 0.02f;

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Appends the systems below t depth first, a parent's before those of its children. Systems on t's
// own object are not added, so callers deal with those themselves.
void Collect(Transform* t, std::vector<ParticleSystem*>& out) {
    for (Transform* child : t->Children()) {
        for (ParticleSystem* p : child->gameObject()->GetComponents<ParticleSystem>()) out.push_back(p);
        Collect(child, out);
    }
}
}  // namespace

ParticleSystem::ParticleSystem() : Renderer(Material::Shared(ShaderKind::Transparent, Color::White())) {}
ParticleSystem::~ParticleSystem() = default;

// Calls f on this system first, then on those below it. The list is complete before the first
// call, and it holds plain pointers, so f must not destroy any of the systems. Without a transform
// there is no hierarchy to walk and only this system is handled.
void ParticleSystem::ForEach(bool withChildren, const std::function<void(ParticleSystem&)>& f) {
    if (!withChildren || !transform()) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> all{this};
    Collect(transform(), all);
    for (ParticleSystem* p : all) f(*p);
}

void ParticleSystem::Awake() {}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Only this system is started, since a child system gets its own OnEnable and has its own
    // playOnAwake. A system that is already playing is not restarted.
    if (playOnAwake && !playing_) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

// Puts the random stream at the start of a seed. A fixed seed always rewinds to the same numbers.
// With the automatic seed, newSeed fetches another one, while false rewinds the one in use, which
// lets Simulate show the same effect at different ages.
void ParticleSystem::Reseed(bool newSeed) {
    if (!useAutoRandomSeed) {
        rng_.Seed(randomSeed);
        seeded_ = true;
        return;
    }
    if (newSeed || !seeded_) {
        Engine* e = engine();
        // The seed is stored in the public field, so the one in use can be read back. Without an
        // engine it falls back to 1.
        randomSeed = e ? e->System<RenderSystem>().NextParticleSeed() : 1u;
        seeded_ = true;
    }
    rng_.Seed(randomSeed);
}

// Keeps the top 24 bits, which a float holds exactly, and scales them so that both ends can occur:
// 0 gives 0 and 16777215 gives 1.
float ParticleSystem::Random01() { return static_cast<float>(rng_.Next() >> 8) * (1.0f / 16777215.0f); }

// Resets the cycle but leaves living particles alone, so a replay after a plain Stop lets the old
// ones finish their flight. Callers that want an empty start clear them first.
void ParticleSystem::Begin(bool newSeed) {
    Reseed(newSeed);
    playing_ = true;
    emitting_ = true;
    paused_ = false;
    time_ = 0;
    emitCarry_ = 0;
    // Drawn after Reseed, so the delay also follows from the seed. Negative delays count as none.
    delayLeft_ = std::max(0.0f, startDelay.Evaluate(Random01()));
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // A paused system that was playing resumes where it was, with the same clock and stream.
        // One that was paused while stopped falls through and begins afresh.
        if (p.paused_) {
            p.paused_ = false;
            if (p.playing_) return;
        }
        // Play on a system that is still emitting changes nothing. One whose emission has run out
        // but whose particles still live starts a new cycle.
        if (p.playing_ && p.emitting_) return;
        p.Begin(true);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& p) {
        p.playing_ = false;
        p.emitting_ = false;
        // Advance returns at once while paused, so the flag has to go for the remaining particles
        // to age and die after StopEmitting.
        p.paused_ = false;
        p.time_ = 0;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // The pause flag plays no part here: a paused system with particles or emission left still
    // counts as alive.
    auto alive = [](const ParticleSystem& p) { return !p.particles_.empty() || (p.playing_ && p.emitting_); };
    if (alive(*this)) return true;
    if (!withChildren || !transform()) return false;
    std::vector<ParticleSystem*> all;
    Collect(transform(), all);
    return std::any_of(all.begin(), all.end(), [&](const ParticleSystem* p) { return alive(*p); });
}

void ParticleSystem::Emit(int count) {
    // Emit may come before any Play, and the stream needs a seed by then. Later calls go on with
    // the stream as it stands.
    if (!seeded_) Reseed(false);
    // Particles beyond maxParticles are dropped, not saved for later. A count of zero or less does
    // nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

// Picks a start point and direction in the object's space from the shape, then draws the start
// values, and only at the end converts to the simulation space. With the shape disabled or None
// the particle starts at the origin and flies along +z.
void ParticleSystem::EmitOne() {
    Vector3 pos{0, 0, 0}, dir{0, 0, 1};
    if (shape.enabled) {
        const float r = std::max(0.0f, shape.radius);
        switch (shape.type) {
            case ParticleShapeType::None: break;
            case ParticleShapeType::Sphere:
            case ParticleShapeType::Hemisphere: {
                // A uniform height z with a uniform angle spreads directions evenly over the
                // sphere. The ring at height z has radius sqrt(1 - z * z): z = 0.6 gives s = 0.8.
                const float z = Random01() * 2.0f - 1.0f;
                const float phi = Random01() * kTwoPi;
                const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
                dir = {s * std::cos(phi), s * std::sin(phi), z};
                // Mirrors the lower half upwards, so no draw is wasted and the spread stays even.
                if (shape.type == ParticleShapeType::Hemisphere) dir.z = std::fabs(dir.z);
                pos = dir * (r * Random01());
                break;
            }
            case ParticleShapeType::Cone: {
                // The square root spreads points evenly over the disc. Half the radius encloses a
                // quarter of the area, and a draw of 0.25 gives rho = 0.5.
                const float rho = std::sqrt(Random01());
                const float phi = Random01() * kTwoPi;
                const float angle = math::Clamp(shape.angle, 0.0f, 90.0f) * math::Deg2Rad;
                // Particles near the rim lean out as far as the cone's angle.
                const float theta = r > 0 ? angle * rho : angle * std::sqrt(Random01());
                pos = {r * rho * std::cos(phi), r * rho * std::sin(phi), 0};
                dir = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
                break;
            }
            case ParticleShapeType::Box:
                // Values in a braced list are evaluated left to right, so x, y and z take their
                // draws in that order. Subtracting 0.5 centres the box on the object.
                pos = {(Random01() - 0.5f) * shape.boxSize.x, (Random01() - 0.5f) * shape.boxSize.y,
                       (Random01() - 0.5f) * shape.boxSize.z};
                break;
            case ParticleShapeType::Circle: {
                const float phi = Random01() * kTwoPi;
                dir = {std::cos(phi), std::sin(phi), 0};
                pos = dir * (r * std::sqrt(Random01()));
                break;
            }
        }
    }
    Particle p;
    const float speed = startSpeed.Evaluate(Random01());
    // A zero or negative draw still gives a tiny positive lifetime.
    p.lifetime = std::max(1e-4f, startLifetime.Evaluate(Random01()));
    p.startSize = std::max(0.0f, startSize.Evaluate(Random01()));
    p.rotation = startRotation.Evaluate(Random01());
    p.startColor = startColor.Evaluate(Random01());
    // Size and colour are set for age 0 here because a new particle is not stepped until the next
    // Advance and may be drawn before that.
    p.size = p.startSize * (sizeOverLifetimeEnabled ? sizeOverLifetime.Evaluate(0) : 1.0f);
    p.color = colorOverLifetimeEnabled ? Mul(p.startColor, colorOverLifetimeStart) : p.startColor;
    if (simulationSpace == ParticleSimulationSpace::World && transform()) {
        // World particles take the object's placement once, at birth, so moving the object later
        // leaves them behind. The direction is only rotated, which keeps the object's scale out of
        // the speed.
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->Rotation() * dir * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

// Emits what falls due between t0 and t1, seconds within one cycle. Advance splits longer steps,
// so the range never runs past the end of the cycle.
void ParticleSystem::EmitOver(double t0, double t1) {
    if (!emissionEnabled) return;
    const float rate = std::max(0.0f, rateOverTime.Evaluate(Random01()));
    // Fractions of a particle carry over between calls. At 10 per second a step of 0.02 s adds
    // 0.2, so one particle appears every fifth step.
    emitCarry_ += static_cast<double>(rate) * (t1 - t0);
    // A hair of slack so "10 a second for 1 s" gives 10 despite 1/60 and 0.02 not being exact in binary.
    const int n = static_cast<int>(std::floor(emitCarry_ + 1e-6));
    emitCarry_ -= n;
    Emit(n);
    for (const ParticleBurst& b : bursts) {
        const double interval = std::max(b.repeatInterval, 1e-3f);
        // A cycleCount of 0 repeats to the end of the cycle. With duration 5, time 1 and interval
        // 2 this gives 3 repeats, at 1, 3 and 5, and the one at 5 is then cut off by the test
        // against t1.
        const int cycles =
            b.cycleCount > 0 ? b.cycleCount : std::max(1, static_cast<int>((duration - b.time) / interval) + 1);
        for (int c = 0; c < cycles; ++c) {
            const double at = b.time + c * interval;
            // The range includes t0 but not t1, so a burst lying on the border between two steps
            // fires once, in the later one.
            if (at >= t1) break;
            if (at < t0) continue;
            // The chance is rolled for each repeat on its own, and no number is drawn when the
            // burst is certain.
            if (b.probability < 1 && Random01() > b.probability) continue;
            Emit(static_cast<int>(std::lround(b.count.Evaluate(Random01()))));
        }
    }
}

void ParticleSystem::StepParticles(float dt) {
    if (particles_.empty()) return;
    Vector3 g{0, -kGravity * gravityModifier, 0};
    // Local particles turn with the object, so world gravity is rotated back into its space to
    // keep pulling down in the world.
    if (simulationSpace == ParticleSimulationSpace::Local && transform() && gravityModifier != 0)
        g = glm::inverse(transform()->Rotation()) * g;
    // One pass: the dead leave (the living keep their order) and the living move.
    // A flat size curve has one value at every age; it is read once, not per particle.
    const auto& sizeKeys = sizeOverLifetime.keys();
    const bool flatSize = !sizeOverLifetimeEnabled || sizeKeys.size() == 1;
    const float flatSizeFactor = !sizeOverLifetimeEnabled ? 1.0f : sizeKeys.size() == 1 ? sizeKeys.front().value : 0.0f;
    const size_t n = particles_.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        // Velocity changes before position, so the move already includes this step's gravity.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        p.size = p.startSize * (flatSize ? flatSizeFactor : sizeOverLifetime.Evaluate(t));
        p.color = colorOverLifetimeEnabled
                      ? Mul(p.startColor, Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t))
                      : p.startColor;
        // kept never exceeds i, so only slots already read are overwritten. If the second of four
        // particles dies, the third moves to slot 1, the fourth to slot 2, and the resize leaves
        // 3.
        if (kept != i) particles_[kept] = p;
        ++kept;
    }
    particles_.resize(kept);
}

// Moves the existing particles before emitting, so those born in this step start at age 0.
// Particles are stepped even when the system has stopped, which lets them fade out.
void ParticleSystem::Advance(float dt) {
    if (paused_) return;
    dt *= simulationSpeed;
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(dt > 0)) return;
    StepParticles(dt);
    if (playing_ && emitting_) {
        if (delayLeft_ > 0) {
            delayLeft_ -= dt;
            if (delayLeft_ > 0) return;
            // The part of the step left after the delay goes to emission. With 0.01 s of delay and
            // a step of 0.03, 0.02 s are emitted.
            dt = -delayLeft_;
            delayLeft_ = 0;
        }
        const double length = std::max(duration, 1e-3f);
        double left = dt;
        // A long step (a stall, or Simulate) may run through several cycles.
        for (int guard = 0; left > 0 && guard < 10000; ++guard) {
            // Cuts the step at the end of the cycle. With duration 5, time 4.9 and a step of 0.3,
            // a looping system emits for 4.9 to 5 and then for 0 to 0.2.
            const double step = std::min(left, length - time_);
            EmitOver(time_, time_ + step);
            time_ += step;
            left -= step;
            // The tolerance lets a sum of many small steps that lands just short of the duration
            // count as the end.
            if (time_ < length - 1e-6) break;
            if (!looping) {
                emitting_ = false;
                time_ = length;
                break;
            }
            time_ = 0;
        }
    }
    // Playing ends only when emission is over and the last particle has died.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart, bool fixedTimeStep) {
    ForEach(withChildren, [=](ParticleSystem& p) {
        if (restart) {
            p.particles_.clear();
            p.Begin(false);
        } else if (!p.playing_) {
            // A stopped system is started without clearing, so particles that are still alive take
            // part.
            p.Begin(false);
        }
        // Must come before the calls to Advance, which do nothing while paused.
        p.paused_ = false;
        const float speed = std::max(p.simulationSpeed, 1e-6f);
        double left = std::max(0.0f, seconds);
        if (fixedTimeStep) {
            const int steps = static_cast<int>(std::floor(left / kFixedStep + 1e-6));
            // Advance multiplies by simulationSpeed, so dividing here makes seconds count
            // simulated time. At speed 2 each call passes 0.01 and moves the system by 0.02.
            for (int i = 0; i < steps; ++i) p.Advance(kFixedStep / speed);
            left -= steps * static_cast<double>(kFixedStep);
        }
        // The remainder gets a shorter step: 0.05 s runs as two steps of 0.02 and one of 0.01.
        if (left > 1e-7) p.Advance(static_cast<float>(left) / speed);
        p.paused_ = true;
    });
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSimulationSpace::World || !transform()) return p.position;
    return transform()->TransformPoint(p.position);
}

Bounds ParticleSystem::WorldBounds() const {
    if (particles_.empty()) return {transform() ? transform()->Position() : Vector3{0, 0, 0}, {0, 0, 0}};
    // Starts from a real particle, since starting at zero would stretch the box to the world
    // origin.
    Vector3 lo = WorldPosition(particles_[0]), hi = lo;
    float biggest = 0;
    for (const Particle& p : particles_) {
        const Vector3 w = WorldPosition(p);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
        biggest = std::max(biggest, p.size);
    }
    // Positions are the centres of the quads, so the box grows by half the largest size on each
    // side.
    const Vector3 pad{biggest * 0.5f, biggest * 0.5f, biggest * 0.5f};
    return Bounds::FromMinMax(lo - pad, hi + pad);
}

namespace {

bool ReadSpace(ParticleSystem& p, const nlohmann::json& j, std::string& err) {
    static const std::pair<const char*, ParticleSimulationSpace> names[] = {{"local", ParticleSimulationSpace::Local},
                                                                            {"world", ParticleSimulationSpace::World}};
    return ReadEnumJson(j, p.simulationSpace, err, names);
}

// {"type": "cone", "radius": 1, "angle": 25, "box": [1, 1, 1], "enabled": true}
bool ReadShape(ParticleSystem& p, const nlohmann::json& j, std::string& err) {
    static const std::pair<const char*, ParticleShapeType> names[] = {{"none", ParticleShapeType::None},
                                                                      {"sphere", ParticleShapeType::Sphere},
                                                                      {"hemisphere", ParticleShapeType::Hemisphere},
                                                                      {"cone", ParticleShapeType::Cone},
                                                                      {"box", ParticleShapeType::Box},
                                                                      {"circle", ParticleShapeType::Circle}};
    if (!j.is_object()) {
        err = "expected an object";
        return false;
    }
    // Works on a copy, so an error leaves the shape untouched and fields that are not given keep
    // their present values.
    ParticleShape s = p.shape;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok;
        if (it.key() == "type") ok = ReadEnumJson(it.value(), s.type, err, names);
        else if (it.key() == "radius") ok = FromJson(it.value(), s.radius, err);
        else if (it.key() == "angle") ok = FromJson(it.value(), s.angle, err);
        else if (it.key() == "box") ok = FromJson(it.value(), s.boxSize, err);
        else if (it.key() == "enabled") ok = FromJson(it.value(), s.enabled, err);
        else {
            err = "unknown shape field \"" + it.key() + "\"";
            return false;
        }
        if (!ok) {
            err = it.key() + ": " + err;
            return false;
        }
    }
    p.shape = s;
    return true;
}

// [{"time": 0, "count": 10, "cycles": 1, "interval": 0.1, "probability": 1}, ...] or [[time, count], ...]
bool ReadBursts(ParticleSystem& p, const nlohmann::json& j, std::string& err) {
    if (!j.is_array()) {
        err = "expected an array";
        return false;
    }
    // The new list replaces the old one only when every entry has been read. An empty array
    // removes all bursts.
    std::vector<ParticleBurst> out;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        ParticleBurst b;
        bool ok = true;
        if (e.is_array() && e.size() == 2) {
            ok = FromJson(e[0], b.time, err) && FromJson(e[1], b.count, err);
        } else if (e.is_object()) {
            for (auto it = e.begin(); ok && it != e.end(); ++it) {
                if (it.key() == "time") ok = FromJson(it.value(), b.time, err);
                else if (it.key() == "count") ok = FromJson(it.value(), b.count, err);
                else if (it.key() == "cycles") ok = FromJson(it.value(), b.cycleCount, err);
                else if (it.key() == "interval") ok = FromJson(it.value(), b.repeatInterval, err);
                else if (it.key() == "probability") ok = FromJson(it.value(), b.probability, err);
                else {
                    err = "unknown burst field \"" + it.key() + "\"";
                    ok = false;
                }
            }
        } else {
            err = "expected {\"time\", \"count\", ...} or [time, count]";
            ok = false;
        }
        if (!ok) {
            err = StrCat("[", std::to_string(i), "]: ", err);
            return false;
        }
        out.push_back(b);
    }
    p.bursts = std::move(out);
    return true;
}

bool ReadSizeCurve(ParticleSystem& p, const nlohmann::json& j, std::string& err) {
    if (!FromJson(j, p.sizeOverLifetime, err)) return false;
    // Giving a curve also switches it on, as no separate flag is registered.
    p.sizeOverLifetimeEnabled = true;
    return true;
}

// [start colour, end colour]
bool ReadColorCurve(ParticleSystem& p, const nlohmann::json& j, std::string& err) {
    if (!j.is_array() || j.size() != 2) {
        err = "expected [start colour, end colour]";
        return false;
    }
    // Both colours are read before either is stored, so a bad second colour changes nothing.
    Color a, b;
    if (!FromJson(j[0], a, err) || !FromJson(j[1], b, err)) return false;
    p.colorOverLifetimeStart = a;
    p.colorOverLifetimeEnd = b;
    p.colorOverLifetimeEnabled = true;
    return true;
}

bool ReadSeed(ParticleSystem& p, const nlohmann::json& j, std::string& err) {
    int64_t v = 0;
    if (!FromJson(j, v, err)) return false;
    // Reading through 64 bits admits the whole unsigned range, and the cast keeps the low 32 bits:
    // 4294967295 stays as it is.
    p.randomSeed = static_cast<uint32_t>(v);
    // Without this, Reseed would replace the given seed at the next Play.
    p.useAutoRandomSeed = false;
    return true;
}

}  // namespace

// The strings are the names used in data, and some differ from the member, as emission does for
// emissionEnabled. Settings that need checks across several values or switch on a flag go through
// the readers above.
ENGINE_REGISTER(ParticleSystem) {
    r.Field("duration", &ParticleSystem::duration);
    r.Field("looping", &ParticleSystem::looping);
    r.Field("playOnAwake", &ParticleSystem::playOnAwake);
    r.Field("startDelay", &ParticleSystem::startDelay);
    r.Field("startLifetime", &ParticleSystem::startLifetime);
    r.Field("startSpeed", &ParticleSystem::startSpeed);
    r.Field("startSize", &ParticleSystem::startSize);
    r.Field("startRotation", &ParticleSystem::startRotation);
    r.Field("startColor", &ParticleSystem::startColor);
    r.Field("gravityModifier", &ParticleSystem::gravityModifier);
    r.Field("maxParticles", &ParticleSystem::maxParticles);
    r.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    r.Field("simulationSpeed", &ParticleSystem::simulationSpeed);
    r.Field("emission", &ParticleSystem::emissionEnabled);
    r.Field("rateOverTime", &ParticleSystem::rateOverTime);
    r.Base<Renderer>();
    r.CustomField("simulationSpace", &ReadSpace);
    r.CustomField("shape", &ReadShape);
    r.CustomField("bursts", &ReadBursts);
    r.CustomField("sizeOverLifetime", &ReadSizeCurve);
    r.CustomField("colorOverLifetime", &ReadColorCurve);
    r.CustomField("randomSeed", &ReadSeed);
}

}  // namespace engine
