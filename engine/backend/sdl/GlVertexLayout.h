#pragma once
// How mesh vertices and instances lie in GL buffers, shared by every part that
// makes or draws them: a vertex is 12 floats (position, normal, uv, colour) at
// attributes 0-3; an instance is 28 floats (model matrix, normal matrix as three
// columns with the receive-shadow flag in the first column's w) at attributes 4-10.
#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

class GlVertexLayout {
public:
    static constexpr size_t kVertexFloats = 12;
    static constexpr size_t kInstanceFloats = 28;
    static constexpr GLuint kInstanceAttrib = 4;
    static constexpr GLuint kInstanceAttribs = 7;

    // Attributes 0-3 from the bound array buffer, which holds whole vertices.
    static void SetVertexPointers();
    // Attributes 4-10 from the bound array buffer, starting at instance `firstInstance`.
    static void SetInstancePointers(size_t firstInstance);
    // Turns attributes 4-10 on, advancing once per instance, in the bound vertex array.
    static void EnableInstanceAttributes();
};

}  // namespace engine
