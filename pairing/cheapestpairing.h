// The cheapest way to pair everyone of a group: a perfect matching of least total cost in a
// complete graph (Edmonds' blossoms with dual values, cubic in the number of vertices). Costs
// are whole numbers of 0 or more; the pairings of rules broken first, then their distance, are
// weighed by the caller.
#pragma once

#include <cstdint>
#include <vector>

// `cost[a][b]` (= cost[b][a]) for every two of the n vertices, n even. Answers the partner of
// every vertex; empty for an odd or empty group.
std::vector<int> cheapestPairing(const std::vector<std::vector<int64_t>>& cost);
