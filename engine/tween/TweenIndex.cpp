/*
 * Maps an object and property pair to a 32-bit value in a flat hash table with linear probing.
 * Lookups walk from a key's home place to the first empty entry, so erasing closes the gap instead
 * of leaving a marker. Inserting keeps the table at most half full, which guarantees that the walk
 * ends.
 */
#include "engine/tween/TweenIndex.h"

namespace engine {

size_t TweenIndex::Home(const void* object, int property) const {
    // The object alone picks the place and the property offsets it, so one
    // object's keys sit side by side and usually share a cache line.
    uint64_t h = reinterpret_cast<uintptr_t>(object);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    // The mask needs a non-empty table whose size is a power of two. With 64 entries, a hash
    // ending at 62 and property 3 wrap to place 1.
    return static_cast<size_t>(h + static_cast<uint32_t>(property)) & (table_.size() - 1);
}

size_t TweenIndex::Probe(const void* object, int property) const {
    if (table_.empty() || !object) return SIZE_MAX;
    const size_t mask = table_.size() - 1;
    for (size_t i = Home(object, property);; i = (i + 1) & mask) {
        const Entry& e = table_[i];
        if (!e.object) return SIZE_MAX;
        if (e.object == object && e.property == property) return i;
    }
}

uint32_t TweenIndex::Find(const void* object, int property) const {
    const size_t i = Probe(object, property);
    return i == SIZE_MAX ? None : table_[i].value;
}

void TweenIndex::Set(const void* object, int property, uint32_t value) {
    if (!object) return;
    At(object, property) = value;
}

uint32_t& TweenIndex::At(const void* object, int property) {
    static uint32_t nowhere;
    if (!object) return nowhere = None;  // null marks empty entries; never stored
    // The 33rd key in a table of 64 doubles it to 128. Growing or erasing can move entries, so use
    // the returned reference at once.
    if ((used_ + 1) * 2 > table_.size()) Grow();
    const size_t mask = table_.size() - 1;
    size_t i = Home(object, property);
    for (; table_[i].object; i = (i + 1) & mask)
        if (table_[i].object == object && table_[i].property == property) return table_[i].value;
    table_[i] = Entry{object, property, None};
    ++used_;
    return table_[i].value;
}

void TweenIndex::Erase(const void* object, int property) {
    const size_t i = Probe(object, property);
    if (i != SIZE_MAX) EraseAt(i);
}

void TweenIndex::EraseIf(const void* object, int property, uint32_t value) {
    const size_t i = Probe(object, property);
    if (i != SIZE_MAX && table_[i].value == value) EraseAt(i);
}

void TweenIndex::EraseAt(size_t i) {
    const size_t mask = table_.size() - 1;
    // Pull later members of the probe run back over the hole so lookups never
    // stop early at it.
    for (size_t j = (i + 1) & mask; table_[j].object; j = (j + 1) & mask) {
        const size_t home = Home(table_[j].object, table_[j].property);
        // An entry may move only if its home is not between hole and entry: with the hole at 5 and
        // an entry at 7, home 4 moves, home 6 stays. The second case handles wrap-around.
        const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
        if (movable) {
            table_[i] = table_[j];
            i = j;
        }
    }
    table_[i] = Entry{};
    --used_;
}

void TweenIndex::Clear() {
    for (Entry& e : table_) e = Entry{};
    used_ = 0;
}

void TweenIndex::Grow() {
    std::vector<Entry> old(table_.empty() ? 64 : table_.size() * 2);
    old.swap(table_);
    used_ = 0;
    // Homes depend on the table size, so each key is inserted anew, which also recounts used_.
    for (const Entry& e : old)
        if (e.object) Set(e.object, e.property, e.value);
}

}  // namespace engine
