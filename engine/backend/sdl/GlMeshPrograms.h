#pragma once
// The programs meshes are drawn with, and what each hears of the camera pass.
//
// Owns: one program per variant of the mesh shader (lit, textured, shadowed,
// shadowed without reading the map, merged, in any combination), each compiled
// on first use.
// Promises: a pass's camera, sun and ambient colour reach every program once,
// when it is first used in that pass; UseMaterial leaves bound the variant that
// carries only what the material needs (a software renderer pays for every
// varying and texture fetch), with the material's colour, texture and blending.
#include <array>
#include <memory>
#include <string>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/core/Math.h"

namespace engine {

class GlResourceCache;
class Material;

class GlMeshPrograms {
public:
    static constexpr int kLit = 1, kTextured = 2, kShadowed = 4, kMerged = 8, kNoLookup = 16;
    static constexpr int kVariants = 32;

    // What the pass's programs hear: its camera and its sun.
    struct PassLight {
        Matrix4 viewProjection{1.0f};
        Matrix4 lightViewProjection{1.0f};
        Vector3 direction{0, -1, 0};
        Vector3 color{0, 0, 0};
        float shadowStrength = 0;
        bool shadows = false;  // the shadow map on texture unit 1 is to be sampled
    };

    explicit GlMeshPrograms(GlResourceCache& cache) : cache_(cache) {}

    // Builds the variant a shadowed room draws its floor with (lit, shadow lookup, merged), so
    // a driver that cannot take the shadow sampler fails at start. The rest are made on
    // first use: each costs a software renderer about half a megabyte, kept while it lives.
    bool Init(std::string& error);
    void BeginPass(const PassLight& light, Color ambient);
    const PassLight& passLight() const { return light_; }
    // Binds the variant for the material (world-space vertices when `merged`) and
    // sets its colour, texture and, in the blended pass, its blending. Without
    // `shadowLookup` a shadowed pass's variant leaves the map unread: for surfaces
    // nothing can shade, it gives the same pixels for less work.
    bool UseMaterial(const Material* material, bool blendedPass, bool merged, bool shadowLookup = true);
    // A merged run's receive-shadow flag, to the program UseMaterial bound.
    void SetReceive(bool receive);
    // Another program was bound: the next UseMaterial binds its own again.
    void Forget() { bound_ = -1; }

private:
    GlProgram* Program(int variant);
    bool UseVariant(int variant);

    GlResourceCache& cache_;
    std::array<std::unique_ptr<GlProgram>, kVariants> programs_;
    std::array<uint64_t, kVariants> heardPass_{};
    std::string lastError_;
    uint64_t passSerial_ = 0;
    int bound_ = -1;
    PassLight light_;
    Color ambient_{0.4f, 0.4f, 0.45f, 1.0f};
};

}  // namespace engine
