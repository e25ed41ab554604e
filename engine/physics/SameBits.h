#pragma once
// Whether two Bullet frames are the same bit for bit, rows' padding included:
// what the physics keeps worked out from a frame holds for exactly that frame.
// A padding mismatch only costs working it out again.
// Only the physics sources include this header.
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <cstring>

namespace engine::detail {

using BitChunk = uint64_t __attribute__((vector_size(16)));
static_assert(sizeof(btVector3) == sizeof(BitChunk));

[[gnu::always_inline]] inline BitChunk RowDiff(const btVector3& x, const btVector3& y) {
    BitChunk a, b;
    std::memcpy(&a, &x, sizeof a);
    std::memcpy(&b, &y, sizeof b);
    return a ^ b;
}

inline bool SameBits(const btMatrix3x3& x, const btMatrix3x3& y) {
    const BitChunk d = RowDiff(x[0], y[0]) | RowDiff(x[1], y[1]) | RowDiff(x[2], y[2]);
    return (d[0] | d[1]) == 0;
}

inline bool SameBits(const btTransform& x, const btTransform& y) {
    const BitChunk d = (RowDiff(x.getBasis()[0], y.getBasis()[0]) | RowDiff(x.getBasis()[1], y.getBasis()[1])) |
                       (RowDiff(x.getBasis()[2], y.getBasis()[2]) | RowDiff(x.getOrigin(), y.getOrigin()));
    return (d[0] | d[1]) == 0;
}

}  // namespace engine::detail
