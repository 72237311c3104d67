/*
 * Grows a set of disjoint pairs and gives up once more vertices are left over than the request
 * allows. `pairsAtLeast` pairs greedily first, then searches from a vertex still single.
 * `augmentingPathEnd` leaves its path in `parent` and `partner`, and the caller must flip it
 * before the next search clears `parent`. During a search `base` maps each vertex to the blossom
 * holding it.
 */
#include "pairing/matching.h"

#include <algorithm>

// Marks the bases from a up to the root, then climbs from b to the first mark; both must be
// reached vertices of the same tree.
int PerfectPairing::commonAncestor(int a, int b) {
    std::fill(onPath.begin(), onPath.end(), 0);
    for (;;) {
        a = base[a];
        onPath[a] = 1;
        if (partner[a] < 0) break;
        a = parent[partner[a]];
    }
    for (;;) {
        b = base[b];
        if (onPath[b]) return b;
        b = parent[partner[b]];
    }
}

// Runs once from each end of the closing edge. Pointing `parent` back across the cycle lets a
// later path leave it in either direction.
void PerfectPairing::markBlossom(int v, int b, int child) {
    while (base[v] != b) {
        inBlossom[base[v]] = inBlossom[base[partner[v]]] = 1;
        parent[v] = child;
        child = partner[v];
        v = parent[partner[v]];
    }
}

// A search tree from the unpaired `root`, contracting odd cycles as they close; returns the
// unpaired vertex an augmenting path ends at, -1 when there is none.
int PerfectPairing::augmentingPathEnd(int root) {
    int n = static_cast<int>(neighbours.size());
    std::fill(reached.begin(), reached.end(), 0);
    std::fill(parent.begin(), parent.end(), -1);
    for (int i = 0; i < n; ++i)
        base[i] = i;
    reached[root] = 1;
    queue.clear();
    queue.push_back(root);
    for (size_t head = 0; head < queue.size(); ++head) {
        int v = queue[head];
        for (int to : neighbours[v]) {
            if (base[v] == base[to] || partner[v] == to) continue;
            // The root, or a vertex entered through its partner, is already reached, so this edge
            // closes an odd cycle.
            if (to == root || (partner[to] >= 0 && parent[partner[to]] >= 0)) {
                int b = commonAncestor(v, to);
                std::fill(inBlossom.begin(), inBlossom.end(), 0);
                markBlossom(v, b, to);
                markBlossom(to, b, v);
                for (int i = 0; i < n; ++i)
                    if (inBlossom[base[i]]) {
                        base[i] = b;
                        if (!reached[i]) {
                            reached[i] = 1;
                            queue.push_back(i);
                        }
                    }
            } else if (parent[to] < 0) {
                parent[to] = v;
                if (partner[to] < 0) return to;
                reached[partner[to]] = 1;
                queue.push_back(partner[to]);
            }
        }
    }
    return -1;
}

bool PerfectPairing::exists() {
    int n = static_cast<int>(neighbours.size());
    return n % 2 == 0 && pairsAtLeast(n / 2);
}

bool PerfectPairing::pairsAtLeast(int pairs) {
    int n = static_cast<int>(neighbours.size());
    if (pairs <= 0) return true;
    if (2 * pairs > n) return false;
    // Vertices that may stay without a partner.
    int spare = n - 2 * pairs;
    partner.assign(n, -1);
    parent.assign(n, -1);
    base.assign(n, 0);
    reached.assign(n, 0);
    inBlossom.assign(n, 0);
    onPath.assign(n, 0);
    for (int v = 0; v < n; ++v) {
        // With 5 vertices and 2 pairs wanted, one may stay single: a second isolated vertex
        // settles it.
        if (neighbours[v].empty() && --spare < 0) return false;
        if (partner[v] >= 0) continue;
        for (int to : neighbours[v])
            if (partner[to] < 0) {
                partner[v] = to;
                partner[to] = v;
                break;
            }
    }
    // The isolated vertices were counted above.
    for (int root = 0; root < n; ++root) {
        if (partner[root] >= 0 || neighbours[root].empty()) continue;
        // A vertex without an augmenting path now never gets one later: nobody pairs it.
        int v = augmentingPathEnd(root);
        if (v < 0) {
            if (--spare < 0) return false;
            continue;
        }
        // Flips the path back to the root, whose partner -1 ends the loop. With 0-1 paired and
        // edges 2-0 and 1-3, root 2 reaches 3: 3-1 is set, then 0-2.
        while (v >= 0) {
            int pv = parent[v], next = partner[pv];
            partner[v] = pv;
            partner[pv] = v;
            v = next;
        }
    }
    return true;
}
