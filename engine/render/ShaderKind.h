#pragma once

namespace engine {

// How a material is drawn. Opaque kinds go first, front to back; blended kinds
// after them, back to front.
enum class ShaderKind {
    Lit,          // opaque, lit by the scene's lights
    Unlit,        // opaque, its colour as it is
    Additive,     // adds light (effects, glows), no depth write
    Transparent,  // alpha blended, no depth write
};

inline bool IsBlended(ShaderKind k) { return k == ShaderKind::Additive || k == ShaderKind::Transparent; }

}  // namespace engine
