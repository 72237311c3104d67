// The pairing search's memory of decided states: it never grows past its budget, what it still
// holds it answers truly (a forgotten state is unknown, never a wrong value), and when it is full
// the states that were cheap to decide, or belong to an earlier section, give way first.
#include "pairing/searchmemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

SearchKey keyOf(uint64_t kind, int i) {
    return mixedKey(searchKeyOf(kind, "state"), static_cast<uint64_t>(i));
}

TEST(SearchMemory, StaysWithinItsBudgetAndNeverAnswersWrongly) {
    const size_t budget = size_t(1) << 20;
    SearchMemory memory(budget);
    const int states = 400000; // six times what the budget holds
    for (int i = 0; i < states; ++i) {
        memory.remember(keyOf(1, i), i % 16, i % 7);
        ASSERT_EQ(memory.find(keyOf(1, i)), i % 16) << i; // the state just remembered is there
        ASSERT_LE(memory.bytes(), budget) << i;
    }
    int kept = 0;
    for (int i = 0; i < states; ++i) {
        int v = memory.find(keyOf(1, i));
        if (v < 0) continue;
        ++kept;
        ASSERT_EQ(v, i % 16) << i;
    }
    EXPECT_GT(kept, states / 16);
    EXPECT_LE(static_cast<size_t>(kept), budget / 16);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(memory.find(keyOf(2, i)), -1) << i;
    memory.release();
    EXPECT_EQ(memory.bytes(), 0u);
    EXPECT_EQ(memory.find(keyOf(1, states - 1)), -1);
}

TEST(SearchMemory, CheapStatesAndEarlierSectionsGiveWayFirst) {
    const size_t budget = size_t(1) << 20; // 65536 slots
    const int expensive = 20000, cheap = 300000;
    auto survivors = [&](SearchMemory& memory) {
        int found = 0;
        for (int i = 0; i < expensive; ++i)
            found += memory.find(keyOf(3, i)) == 1;
        return found;
    };
    {
        SearchMemory memory(budget);
        for (int i = 0; i < expensive; ++i)
            memory.remember(keyOf(3, i), 1, 1 << 20);
        for (int i = 0; i < cheap; ++i)
            memory.remember(keyOf(4, i), 2, 1);
        EXPECT_GE(survivors(memory), expensive * 99 / 100);
    }
    {
        // The same expensive states of a section finished since are the first to go.
        SearchMemory memory(budget);
        for (int i = 0; i < expensive; ++i)
            memory.remember(keyOf(3, i), 1, 1 << 20);
        memory.nextGeneration();
        for (int i = 0; i < cheap; ++i)
            memory.remember(keyOf(4, i), 2, 1);
        EXPECT_LE(survivors(memory), expensive / 10);
    }
}

} // namespace
