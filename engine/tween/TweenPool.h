#pragma once
// Storage for tween slots: fixed chunks that never move, so a slot reference
// stays valid while callbacks create more tweens, and indexing is a shift and
// a mask instead of a node walk.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

template <typename T>
class TweenPool {
public:
    static constexpr uint32_t ChunkBits = 8;
    static constexpr uint32_t ChunkSize = 1u << ChunkBits;

    T& operator[](uint32_t i) { return chunks_[i >> ChunkBits][i & (ChunkSize - 1)]; }
    const T& operator[](uint32_t i) const { return chunks_[i >> ChunkBits][i & (ChunkSize - 1)]; }
    uint32_t Size() const { return size_; }
    // A new default slot at index Size() - 1.
    uint32_t Add() {
        if (size_ == chunks_.size() * ChunkSize) chunks_.push_back(std::make_unique<T[]>(ChunkSize));
        return size_++;
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    uint32_t size_ = 0;
};

}  // namespace engine
