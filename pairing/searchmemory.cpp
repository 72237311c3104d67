/*
 * Remembers small results of search states in a hash table that grows up to a memory budget.
 * Callers turn a state into a 128-bit key with searchKeyOf or mixedKey, ask find, and store what
 * they worked out with remember. A one-bit-per-key filter answers many misses without touching the
 * slots. When space runs short, entries of older generations and cheap results give way first, so
 * a stored result may vanish and find's -1 means only "not known".
 */
#include "pairing/searchmemory.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

uint64_t mix64(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The low 16 bits of a slot's b hold the value (4 bits), the cost class (6) and the generation
// (6); the rest belongs to the key.
constexpr uint64_t valueBits = 0xFFFF;
constexpr int smallestTable = 4096; // slots

} // namespace

SearchKey searchKeyOf(uint64_t kind, std::string_view text) {
    // Two independent running hashes over the bytes, eight at a time.
    uint64_t a = mix64(kind + 0x243F6A8885A308D3ull), b = mix64(kind ^ 0x13198A2E03707344ull);
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        a = mix64(a ^ w) + 0x9E3779B97F4A7C15ull;
        b = mix64(b + w * 0xD6E8FEB86659FD93ull) ^ 0xA0761D6478BD642Full;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, text.data() + i, text.size() - i);
    // At most seven bytes are left, so on a little-endian machine the top byte is free for the
    // length. It separates texts that differ only in trailing zero bytes.
    tail |= static_cast<uint64_t>(text.size()) << 56;
    a = mix64(a ^ tail);
    b = mix64(b + tail * 0xD6E8FEB86659FD93ull);
    return {a, b};
}

SearchKey mixedKey(SearchKey key, uint64_t value) {
    return {mix64(key.a ^ mix64(value + 0x9E3779B97F4A7C15ull)),
            mix64(key.b + value * 0xD6E8FEB86659FD93ull)};
}

SearchMemory::SearchMemory(size_t budget)
    : budgetBytes(std::max<size_t>(budget, smallestTable * sizeof(Slot))) {}

// A state lives in its own bucket or the next one (eight slots, two cache lines).
int SearchMemory::find(SearchKey key) const {
    if (slots.empty()) return -1;
    size_t f = filterPlace(key.b);
    // A clear bit proves the key was never stored since the last release; a set bit may come from
    // another key, so the slots still have to be compared.
    if (!(filter[f / 64] >> (f % 64) & 1)) return -1;
    // Setting the lowest bit keeps a from being 0, so a stored state cannot look like an empty
    // slot.
    uint64_t a = key.a | 1, b = key.b & ~valueBits;
    size_t first = bucketOf(a) * bucketSize;
    for (int i = 0; i < 2 * bucketSize; ++i) {
        const Slot& s = slots[(first + i) & (slots.size() - 1)];
        if (s.a == a && (s.b & ~valueBits) == b) return static_cast<int>(s.b & 15);
    }
    return -1;
}

void SearchMemory::remember(SearchKey key, int value, long long cost) {
    if (slots.empty() || (used + 1) * 2 > slots.size()) grow();
    if (filter.empty()) filter.assign((size_t(1) << filterBits) / 64, 0);
    size_t f = filterPlace(key.b);
    filter[f / 64] |= uint64_t(1) << (f % 64);
    uint64_t a = key.a | 1, b = key.b & ~valueBits;
    // The class is the bit length of the cost: 1000 gives 10. Comparing classes is therefore
    // comparing powers of two.
    unsigned costClass =
        cost > 0 ? std::min(63u, static_cast<unsigned>(std::bit_width(static_cast<uint64_t>(cost)))) : 0;
    uint64_t stored = b | static_cast<uint64_t>(value & 15) | costClass << 4 | (generation & 63u) << 10;
    size_t first = bucketOf(a) * bucketSize;
    // The slot to take: the state itself, an empty one, one of an older generation, or the
    // cheapest to decide again.
    Slot* victim = nullptr;
    long long worth = 0;
    for (int i = 0; i < 2 * bucketSize; ++i) {
        Slot& s = slots[(first + i) & (slots.size() - 1)];
        if (s.a == a && (s.b & ~valueBits) == b) {
            s.b = stored;
            return;
        }
        long long w = s.a == 0 && s.b == 0                       ? -2
                      : ((s.b >> 10) & 63) != (generation & 63u) ? -1
                                                                 : static_cast<long long>((s.b >> 4) & 63);
        if (!victim || w < worth) {
            victim = &s;
            worth = w;
        }
    }
    if (worth >= 0 && slots.size() < std::bit_floor(budgetBytes / sizeof(Slot))) {
        // Every slot in reach holds a live state while the budget allows more: grow instead.
        grow();
        // The retry ends because each growth doubles the table until the budget's limit makes the
        // condition above false.
        remember(key, value, cost);
        return;
    }
    if (worth == -2) ++used;
    *victim = {a, stored};
}

void SearchMemory::nextGeneration() {
    // Older entries still answer in find, which ignores the generation; they merely become the
    // first to be replaced.
    ++generation;
}

void SearchMemory::release() {
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<Slot>().swap(slots);
    std::vector<uint64_t>().swap(filter);
    used = 0;
}

void SearchMemory::grow() {
    size_t limit = std::bit_floor(budgetBytes / sizeof(Slot));
    if (slots.size() >= limit) return; // full size: new states take the place of old ones
    std::vector<Slot> old;
    old.swap(slots);
    slots.assign(old.empty() ? std::min<size_t>(smallestTable, limit) : old.size() * 2, Slot{});
    used = 0;
    for (const Slot& s : old) {
        if (s.a == 0 && s.b == 0) continue;
        size_t first = bucketOf(s.a) * bucketSize;
        // An entry that finds no empty slot in reach is dropped. The filter needs no rebuilding,
        // as its places do not depend on the table size.
        for (int i = 0; i < 2 * bucketSize; ++i) {
            Slot& t = slots[(first + i) & (slots.size() - 1)];
            if (t.a == 0 && t.b == 0) {
                t = s;
                ++used;
                break;
            }
        }
    }
}
