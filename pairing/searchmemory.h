// What a pairing search remembers of the states it has decided, within a fixed budget of bytes.
// A state is named by a 128-bit key (a hash of everything its outcome depends on); a value of
// 0 to 15 is kept with it. When the budget is full, a new state takes the place of the least
// useful one of its bucket: one left from an earlier generation (a section finished since), else
// the one whose search was cheapest to do again. Forgetting a state only costs its search
// again: the outcome is the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct SearchKey {
    uint64_t a = 0, b = 0;
};

// A key for the bytes of `text` (seeded by `kind`, so that two kinds of state never share one).
SearchKey searchKeyOf(uint64_t kind, std::string_view text);
// A key mixed further with `value`.
SearchKey mixedKey(SearchKey key, uint64_t value);

class SearchMemory {
  public:
    static constexpr size_t defaultBudget = size_t(64) << 20; // bytes

    explicit SearchMemory(size_t budgetBytes = defaultBudget);

    // The value remembered for `key`, -1 when none.
    int find(SearchKey key) const;
    // Remembers `value` (0..15) for `key`; `cost` is what deciding the state took (search
    // steps), so that cheap states are forgotten first.
    void remember(SearchKey key, int value, long long cost = 0);

    // States remembered from now on belong to a new generation and outlive the older ones.
    void nextGeneration();
    // Forgets everything and gives the memory back.
    void release();

    size_t bytes() const { return slots.size() * sizeof(Slot); }
    size_t count() const { return used; }
    size_t budget() const { return budgetBytes; }

  private:
    // One bit for every key remembered since the memory was last given back, at a place the
    // key chooses: a clear bit answers "none" without a look into the (large) table.
    static constexpr int filterBits = 24;
    std::vector<uint64_t> filter;
    size_t filterPlace(uint64_t b) const { return static_cast<size_t>(b >> (64 - filterBits)); }

    struct Slot {
        uint64_t a = 0, b = 0; // b's low 16 bits: value (4), cost class (6), generation (6)
    };
    static constexpr int bucketSize = 4;
    std::vector<Slot> slots;
    size_t used = 0;
    size_t budgetBytes;
    unsigned generation = 0;

    size_t bucketOf(uint64_t a) const {
        return static_cast<size_t>(a * 0x9E3779B97F4A7C15ull >> 20) & (slots.size() / bucketSize - 1);
    }
    void grow();
};
