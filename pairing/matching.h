// Whether everyone of a group can be paired along the pairs allowed among them: a perfect
// matching of a general graph (odd cycles included), found by augmenting paths with blossoms.
#pragma once

#include <vector>

struct PerfectPairing {
    // Vertices 0 .. n-1; `neighbours[v]` lists the vertices v may be paired with (both
    // directions must be listed).
    std::vector<std::vector<int>> neighbours;

    // Starts over with `vertices` vertices and no pairs (the lists keep their storage).
    void reset(int vertices) {
        neighbours.resize(vertices);
        for (auto& v : neighbours)
            v.clear();
    }
    void join(int a, int b) {
        neighbours[a].push_back(b);
        neighbours[b].push_back(a);
    }

    // True when all vertices can be paired at once. An odd count never can.
    bool exists();
    // True when at least `pairs` disjoint pairs can be formed at once.
    bool pairsAtLeast(int pairs);

  private:
    std::vector<int> partner, parent, base, queue;
    std::vector<char> reached, inBlossom, onPath;
    int commonAncestor(int a, int b);
    void markBlossom(int v, int b, int child);
    int augmentingPathEnd(int root);
};
