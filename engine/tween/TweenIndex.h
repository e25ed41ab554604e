#pragma once
// Open-addressing table from (object, property) to a tween slot. The tween
// manager looks up the owner of a property and the head of an object's tween
// list here in constant time. Removal shifts entries back instead of leaving
// markers, so the table never needs rebuilding and steady play does not allocate.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class TweenIndex {
public:
    static constexpr uint32_t None = 0xFFFFFFFFu;

    uint32_t Find(const void* object, int property) const;
    void Set(const void* object, int property, uint32_t value);
    // The value stored for the key, inserting None first if it is new: one probe
    // for a read-modify-write. The reference is good until the next change.
    uint32_t& At(const void* object, int property);
    void Erase(const void* object, int property);
    // Erases only while the key still maps to `value`.
    void EraseIf(const void* object, int property, uint32_t value);
    size_t Size() const { return used_; }
    void Clear();

private:
    struct Entry {
        const void* object = nullptr;  // null: empty
        int property = 0;
        uint32_t value = None;
    };
    size_t Home(const void* object, int property) const;
    size_t Probe(const void* object, int property) const;  // slot holding the key, or SIZE_MAX
    void EraseAt(size_t i);
    void Grow();

    std::vector<Entry> table_;
    size_t used_ = 0;
};

}  // namespace engine
