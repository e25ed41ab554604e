/*
 * Records the interleaved float layout into the bound vertex array; the pointer calls also capture
 * whichever array buffer is bound at that moment.
 */
#include "engine/backend/sdl/GlVertexLayout.h"

namespace engine {

void GlVertexLayout::SetVertexPointers() {
    const auto stride = static_cast<GLsizei>(kVertexFloats * sizeof(float));
    // These must add up to kVertexFloats (3 + 3 + 2 + 4 = 12), as the stride assumes; attributes
    // start at floats 0, 3, 6 and 8.
    const GLint sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[a]);
    }
}

void GlVertexLayout::SetInstancePointers(size_t firstInstance) {
    const auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    for (GLuint i = 0; i < kInstanceAttribs; ++i) {
        // Instance 2, attribute 1 starts at float 2 * 28 + 4 = 60, byte 240.
        const size_t offset = (firstInstance * kInstanceFloats + i * 4) * sizeof(float);
        glVertexAttribPointer(kInstanceAttrib + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    }
}

void GlVertexLayout::EnableInstanceAttributes() {
    for (GLuint i = 0; i < kInstanceAttribs; ++i) {
        glEnableVertexAttribArray(kInstanceAttrib + i);
        glVertexAttribDivisor(kInstanceAttrib + i, 1);
    }
}

}  // namespace engine
