/*
 * Turns a material and the state of the pass into a bit mask that picks, compiles and binds one
 * build of the shader below, then sets its uniforms. BeginPass stores the camera and light and
 * raises a serial number, and nothing reaches OpenGL until UseMaterial needs a program. UseVariant
 * compares that serial with the program's stamp to decide whether the pass values must be sent
 * again. The calls go in the order BeginPass, UseMaterial, SetReceive, because the last one writes
 * to whatever program bound_ names. bound_ mirrors the OpenGL state, so it holds only while no
 * other code binds a program without calling Forget.
 */
#include "engine/backend/sdl/GlMeshPrograms.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/GlResourceCache.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// One source, compiled per need: LIT (the sun and the ambient colour, per
// vertex), TEXTURED (the main texture), SHADOWS (the sun's shadow map, per
// fragment; with NO_LOOKUP, for surfaces nothing can shade, the same light
// without reading the map) and MERGED (vertices already in world space, instead
// of instances).
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef MERGED
uniform float uReceive;
#else
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iNormal0;
layout(location = 9) in vec4 iNormal1;
layout(location = 10) in vec4 iNormal2;
#endif
uniform mat4 uViewProj;
uniform vec4 uColor;
out vec4 vColor;
#ifdef TEXTURED
uniform vec4 uUvST;
out vec2 vUv;
#endif
#ifdef LIT
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifdef SHADOWS
#ifndef NO_LOOKUP
uniform mat4 uLightViewProj;
out vec4 vShadowPos;
#endif
out vec4 vDirect;  // the sun's part; w: 1 when the object receives shadows
#endif
void main() {
#ifdef MERGED
    vec4 world = vec4(aPos, 1.0);  // already in world space
    vec3 normal = aNormal;
    float receive = uReceive;
#else
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
    vec3 normal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    float receive = iNormal0.w;
#endif
    gl_Position = uViewProj * world;
    vec4 base = uColor * aColor;
#ifdef TEXTURED
    vUv = aUv * uUvST.zw + uUvST.xy;
#endif
#ifdef LIT
    vec3 n = normalize(normal);
    vec3 direct = uLightColor * max(dot(n, -uLightDir), 0.0);
#ifdef SHADOWS
    vColor = vec4(base.rgb * uAmbient, base.a);
    vDirect = vec4(base.rgb * direct, receive);
#ifndef NO_LOOKUP
    vShadowPos = uLightViewProj * world;
#endif
#else
    vColor = vec4(base.rgb * (uAmbient + direct), base.a);
#endif
#else
    vColor = base;
#endif
}
)";

// The position in the sun's view goes from -1..1 to 0..1 to address the map, and a fragment
// outside the map or beyond its far end keeps full light. The 0.002 taken off the depth stops a
// surface from shading itself through rounding. Only the sun's part is dimmed: with a strength of
// 0.6 and lit at 0, a receiving object keeps 0.4 of vDirect, while one with w at 0 keeps all of
// it. The ambient part in vColor stays, and the texture multiplies the finished sum.
const char* kMeshFragment = R"(
in vec4 vColor;
out vec4 fragColor;
#ifdef TEXTURED
uniform sampler2D uTex;
in vec2 vUv;
#endif
#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uLit;
#ifndef NO_LOOKUP
in vec4 vShadowPos;
#endif
in vec4 vDirect;
#endif
void main() {
    vec4 c = vColor;
#ifdef SHADOWS
#ifdef NO_LOOKUP
    // Where nothing can shade: the same sums as below with the map's answer of full light,
    // which comes from a uniform (1) so that the compiler cannot fold them differently.
    float lit = uLit;
#else
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    float lit = 1.0;
    if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
        lit = texture(uShadowMap, vec3(p.xy, p.z - 0.002));
#endif
    float shadow = mix(1.0, mix(1.0 - uShadowStrength, 1.0, lit), vDirect.w);
    c.rgb += vDirect.rgb * shadow;
#endif
#ifdef TEXTURED
    c *= texture(uTex, vUv);
#endif
    fragColor = c;
}
)";

}  // namespace

bool GlMeshPrograms::Init(std::string& error) {
    if (Program(kLit | kShadowed | kMerged)) return true;
    error = lastError_;
    return false;
}

// Gives the program for a mask of the k flags, or null when it could not be built. The mask is
// also the index into programs_, so it must stay below kVariants.
GlProgram* GlMeshPrograms::Program(int variant) {
    auto& slot = programs_[static_cast<size_t>(variant)];
    // A filled slot without an id is a build that failed before: it answers null at once instead
    // of compiling again for every mesh.
    if (slot) return slot->id() ? slot.get() : nullptr;
    // GLSL wants the version line before anything else, so the defines follow it and the shared
    // source comes last.
    std::string defines = "#version 330 core\n";
    if (variant & kLit) defines += "#define LIT 1\n";
    if (variant & kTextured) defines += "#define TEXTURED 1\n";
    if (variant & kShadowed) defines += "#define SHADOWS 1\n";
    if (variant & kMerged) defines += "#define MERGED 1\n";
    if (variant & kNoLookup) defines += "#define NO_LOOKUP 1\n";
    // The slot is filled before Build runs, so that a failure is remembered too.
    slot = std::make_unique<GlProgram>();
    std::string why;
    if (!slot->Build(StrCat("mesh variant ", std::to_string(variant)), (defines + kMeshVertex).c_str(),
                     (defines + kMeshFragment).c_str(), why)) {
        lastError_ = why;
        Log::Once(LogLevel::Error, StrCat("glmesh:", std::to_string(variant)), why);
        return nullptr;
    }
    return slot.get();
}

void GlMeshPrograms::BeginPass(const PassLight& light, Color ambient) {
    // Makes every stamp in heardPass_ stale at once. The stamps start at 0 and the first pass is
    // 1, so a new program always counts as not having heard the pass.
    ++passSerial_;
    bound_ = -1;
    light_ = light;
    ambient_ = ambient;
}

bool GlMeshPrograms::UseVariant(int variant) {
    GlProgram* p = Program(variant);
    if (!p) return false;
    // The program must be current before the uniforms below are set, since glUniform writes to the
    // one in use.
    if (bound_ != variant) {
        p->Use();
        bound_ = variant;
    }
    auto& stamp = heardPass_[static_cast<size_t>(variant)];
    // Uniform values stay with their program, so a variant that returns later in the same pass
    // needs none of this again. The same list goes to each variant, even where a define left a
    // uniform out: OpenGL ignores writes to location -1.
    if (stamp != passSerial_) {
        stamp = passSerial_;
        const PassLight& l = light_;
        glUniformMatrix4fv(p->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(l.viewProjection));
        glUniformMatrix4fv(p->Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(l.lightViewProjection));
        glUniform1i(p->Uniform("uTex"), 0);
        glUniform1i(p->Uniform("uShadowMap"), 1);
        glUniform3f(p->Uniform("uAmbient"), ambient_.r, ambient_.g, ambient_.b);
        glUniform3f(p->Uniform("uLightDir"), l.direction.x, l.direction.y, l.direction.z);
        glUniform3f(p->Uniform("uLightColor"), l.color.x, l.color.y, l.color.z);
        glUniform1f(p->Uniform("uShadowStrength"), l.shadowStrength);
        glUniform1f(p->Uniform("uLit"), 1.0f);
    }
    return true;
}

bool GlMeshPrograms::UseMaterial(const Material* material, bool blendedPass, bool merged, bool shadowLookup) {
    // Without a material the mesh is drawn white, lit and untextured.
    const Color c = material ? material->color : Color::White();
    const ShaderKind kind = material ? material->shader : ShaderKind::Lit;
    const bool lit = kind == ShaderKind::Lit || kind == ShaderKind::Transparent;
    Texture* texture = material ? material->mainTexture.get() : nullptr;
    // A lit, textured, merged mesh in a shadowed pass gives 1 + 2 + 4 + 8 = 15; without the lookup
    // it becomes 31, the last slot. Unlit kinds never get the shadow bit, as they have no sunlight
    // to dim.
    int variant =
        (lit ? kLit : 0) | (texture ? kTextured : 0) | (lit && light_.shadows ? kShadowed : 0) | (merged ? kMerged : 0);
    // The no-lookup bit is added only beside the shadow bit. Alone it would change nothing in the
    // shader and still compile a second, equal program.
    if ((variant & kShadowed) && !shadowLookup) variant |= kNoLookup;
    if (!UseVariant(variant)) return false;
    GlProgram* p = programs_[static_cast<size_t>(variant)].get();
    // Sent on every call, because materials of the same variant share one program and would
    // otherwise keep the previous colour.
    glUniform4f(p->Uniform("uColor"), c.r, c.g, c.b, c.a);
    if (texture) {
        const Vector2 off = material->mainTextureOffset;
        const Vector2 scale = material->mainTextureScale;
        glUniform4f(p->Uniform("uUvST"), off.x, off.y, scale.x, scale.y);
        // Unit 0 is selected first so that the bind cannot replace the shadow map on unit 1.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cache_.TextureId(texture));
    }
    if (blendedPass) {
        // Blending is only ever switched on here; ending it after the blended meshes is up to the
        // caller.
        glEnable(GL_BLEND);
        // Additive colour is weighted by its alpha and leaves the target's alpha as it was. The
        // other kinds cover what lies behind and build up alpha: 0.5 drawn over 0.5 gives 0.5 +
        // 0.5 * 0.5 = 0.75.
        if (kind == ShaderKind::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    return true;
}

void GlMeshPrograms::SetReceive(bool receive) {
    // With no program known to be bound there is nothing to write to. The value stays in the
    // program from run to run, so a merged run whose flag differs must set it after UseMaterial.
    if (bound_ < 0) return;
    glUniform1f(programs_[static_cast<size_t>(bound_)]->Uniform("uReceive"), receive ? 1.0f : 0.0f);
}

}  // namespace engine
