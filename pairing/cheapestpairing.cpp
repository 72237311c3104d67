/*
 * Pairs up an even number of items at the lowest total cost. Costs become positive weights, and a
 * maximum-weight matching is found with the blossom method. Each successful round of grow adds one
 * pair: it grows trees from the unpaired vertices along tight edges, shrinks odd cycles into
 * blossoms, and shifts the dual values when no tight edge is left. Real vertices and blossoms
 * share one range of ids, with 0 meaning none throughout. Memory grows with the square of the
 * number of items.
 */
#include "pairing/cheapestpairing.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace {

// A maximum-weight matching of a complete graph with positive weights (which is perfect), the
// primal-dual way: vertices 1..n, blossoms n+1..2n; `lab` holds the dual values, every edge
// weight counts twice so that they stay whole.
class Blossoms {
  public:
    explicit Blossoms(int vertices)
        : n(vertices), size(2 * vertices + 1), g(static_cast<size_t>(size) * size), lab(size), mate(size),
          slack(size), st(size), pa(size), label(size), vis(size), flower(size),
          flowerFrom(static_cast<size_t>(size) * (vertices + 1)) {
        // An edge keeps its own endpoints because the rows of a blossom later hold copies of edges
        // between real vertices. Weight 0 means no edge.
        for (int u = 1; u < size; ++u)
            for (int v = 1; v < size; ++v)
                edge(u, v) = {u, v, 0};
    }

    void setWeight(int u, int v, int64_t w) {
        edge(u, v).w = w;
        edge(v, u).w = w;
    }

    std::vector<int> solve() {
        std::fill(mate.begin(), mate.end(), 0);
        nx = n;
        // Starts at 0 so that st[0] is 0: a lookup through an empty mate or parent then gives
        // "none".
        for (int u = 0; u <= n; ++u) {
            st[u] = u;
            flower[u].clear();
        }
        int64_t most = 0;
        for (int u = 1; u <= n; ++u)
            for (int v = 1; v <= n; ++v) {
                from(u, v) = u == v ? u : 0;
                most = std::max(most, edge(u, v).w);
            }
        // With all duals at the greatest weight no delta is negative, as the method requires. For
        // weights 5 and 3 the deltas are 10 - 10 = 0 and 10 - 6 = 4.
        for (int u = 1; u <= n; ++u)
            lab[u] = most;
        while (grow()) {
        }
        std::vector<int> partner(n, -1);
        for (int u = 1; u <= n; ++u)
            if (mate[u]) partner[u - 1] = mate[u] - 1;
        return partner;
    }

  private:
    struct Edge {
        int u, v;
        int64_t w;
    };
    // n and size must stay declared before the vectors, whose sizes are computed from them in
    // declaration order.
    int n, size, nx = 0;
    std::vector<Edge> g;
    std::vector<int64_t> lab;
    // mate is the real vertex at the far end of the matched edge, slack the outer vertex with the
    // smallest delta to this one, st the outermost blossom around it (0 for a free id), pa the
    // real vertex it was reached from. label is -1 for unreached, 0 for outer, 1 for inner.
    std::vector<int> mate, slack, st, pa, label, vis;
    // The direct parts of a blossom in cycle order, odd in number, with the base first.
    std::vector<std::vector<int>> flower;
    // from(b, x) is the direct part of b that contains real vertex x, or 0 when x is not in b.
    std::vector<int> flowerFrom;
    std::deque<int> queue;
    int stamp = 0;

    Edge& edge(int u, int v) { return g[static_cast<size_t>(u) * size + v]; }
    int& from(int b, int x) { return flowerFrom[static_cast<size_t>(b) * (n + 1) + x]; }
    // Zero means tight. Blossom duals are left out, so the value is meaningful only between
    // different outermost blossoms.
    int64_t delta(const Edge& e) const { return lab[e.u] + lab[e.v] - e.w * 2; }

    void updateSlack(int u, int x) {
        if (!slack[x] || delta(edge(u, x)) < delta(edge(slack[x], x))) slack[x] = u;
    }
    void setSlack(int x) {
        slack[x] = 0;
        for (int u = 1; u <= n; ++u)
            if (edge(u, x).w > 0 && st[u] != x && label[st[u]] == 0) updateSlack(u, x);
    }
    void push(int x) {
        if (x <= n) {
            queue.push_back(x);
            return;
        }
        for (int t : flower[x])
            push(t);
    }
    void setTop(int x, int b) {
        st[x] = b;
        if (x > n)
            for (int t : flower[x])
                setTop(t, b);
    }
    // The position of sub-blossom xr in blossom b, the cycle turned so that it is even.
    int evenPosition(int b, int xr) {
        int pr = static_cast<int>(std::find(flower[b].begin(), flower[b].end(), xr) - flower[b].begin());
        // Turning the cycle round keeps the base at 0. In a cycle of 5, position 1 moves to 4 and
        // position 3 to 2.
        if (pr % 2 == 1) {
            std::reverse(flower[b].begin() + 1, flower[b].end());
            return static_cast<int>(flower[b].size()) - pr;
        }
        return pr;
    }
    // Sets only the side of u; the caller sets the other. In a blossom, the part holding the new
    // edge's endpoint becomes the base, and the parts before it are paired anew as 0-1, 2-3 and so
    // on. The final rotation puts the new base first, where the other methods expect it.
    void setMate(int u, int v) {
        mate[u] = edge(u, v).v;
        if (u <= n) return;
        Edge e = edge(u, v);
        int xr = from(u, e.u), pr = evenPosition(u, xr);
        for (int i = 0; i < pr; ++i)
            setMate(flower[u][i], flower[u][i ^ 1]);
        setMate(xr, v);
        std::rotate(flower[u].begin(), flower[u].begin() + pr, flower[u].end());
    }
    void augment(int u, int v) {
        for (;;) {
            // The old partner must be read before setMate overwrites it; 0 means that u was the
            // root and the path ends.
            int xnv = st[mate[u]];
            setMate(u, v);
            if (!xnv) return;
            setMate(xnv, st[pa[xnv]]);
            u = st[pa[xnv]];
            v = xnv;
        }
    }
    // Climbs from both sides in turn, so the work depends on the size of the cycle. A new stamp
    // makes the old marks in vis invalid without clearing them. Returns 0 when the two lie in
    // different trees.
    int commonAncestor(int u, int v) {
        for (++stamp; u || v; std::swap(u, v)) {
            if (u == 0) continue;
            if (vis[u] == stamp) return u;
            vis[u] = stamp;
            u = st[mate[u]];
            if (u) u = st[pa[u]];
        }
        return 0;
    }
    void addBlossom(int u, int lca, int v) {
        int b = n + 1;
        while (b <= nx && st[b])
            ++b;
        if (b > nx) ++nx;
        lab[b] = 0;
        label[b] = 0;
        mate[b] = mate[lca];
        flower[b].clear();
        flower[b].push_back(lca);
        for (int x = u, y; x != lca; x = st[pa[y]]) {
            flower[b].push_back(x);
            flower[b].push_back(y = st[mate[x]]);
            // An inner part becomes outer inside the blossom, so its vertices have to be scanned
            // now.
            push(y);
        }
        // The first walk ran from u up to the base; reversed, it runs from the base to u, and v
        // follows as its neighbour in the cycle.
        std::reverse(flower[b].begin() + 1, flower[b].end());
        for (int x = v, y; x != lca; x = st[pa[y]]) {
            flower[b].push_back(x);
            flower[b].push_back(y = st[mate[x]]);
            push(y);
        }
        setTop(b, b);
        for (int x = 1; x <= nx; ++x)
            edge(b, x).w = edge(x, b).w = 0;
        for (int x = 1; x <= n; ++x)
            from(b, x) = 0;
        for (int xs : flower[b]) {
            // For each x the blossom keeps the edge of smallest delta among its parts. The row was
            // cleared first because the id may have served an earlier blossom.
            for (int x = 1; x <= nx; ++x)
                if (edge(b, x).w == 0 || delta(edge(xs, x)) < delta(edge(b, x))) {
                    edge(b, x) = edge(xs, x);
                    edge(x, b) = edge(x, xs);
                }
            for (int x = 1; x <= n; ++x)
                if (from(xs, x)) from(b, x) = xs;
        }
        setSlack(b);
    }
    void expandBlossom(int b) {
        for (int t : flower[b])
            setTop(t, t);
        // The tree enters at the part xr and leaves by the base, so only the even path between
        // them stays in it. With xr at 2 in a cycle of 5, parts 0 and 2 become inner, 1 outer, and
        // 3 and 4 unreached.
        int xr = from(b, edge(b, pa[b]).u), pr = evenPosition(b, xr);
        for (int i = 0; i < pr; i += 2) {
            int xs = flower[b][i], xns = flower[b][i + 1];
            pa[xs] = edge(xns, xs).u;
            label[xs] = 1;
            label[xns] = 0;
            slack[xs] = 0;
            setSlack(xns);
            push(xns);
        }
        label[xr] = 1;
        pa[xr] = pa[b];
        for (size_t i = pr + 1; i < flower[b].size(); ++i) {
            int xs = flower[b][i];
            label[xs] = -1;
            setSlack(xs);
        }
        st[b] = 0;
    }
    // A tight edge from an outer vertex: grows the tree, closes a blossom or augments.
    bool tightEdge(const Edge& e) {
        int u = st[e.u], v = st[e.v];
        if (label[v] == -1) {
            pa[v] = e.u;
            label[v] = 1;
            // An unreached v is matched, since grow labels the unmatched ones outer at the start,
            // so this partner exists.
            int nu = st[mate[v]];
            slack[v] = slack[nu] = 0;
            label[nu] = 0;
            push(nu);
        } else if (label[v] == 0) {
            int lca = commonAncestor(u, v);
            // No common ancestor means two trees, and the path between their roots gains a pair;
            // both halves have to be flipped.
            if (!lca) {
                augment(u, v);
                augment(v, u);
                return true;
            }
            addBlossom(u, lca, v);
        }
        return false;
    }
    // One augmentation; false when none is left.
    bool grow() {
        std::fill(label.begin(), label.begin() + nx + 1, -1);
        std::fill(slack.begin(), slack.begin() + nx + 1, 0);
        queue.clear();
        for (int x = 1; x <= nx; ++x)
            if (st[x] == x && !mate[x]) {
                pa[x] = 0;
                label[x] = 0;
                push(x);
            }
        if (queue.empty()) return false;
        for (;;) {
            while (!queue.empty()) {
                int u = queue.front();
                queue.pop_front();
                if (label[st[u]] == 1) continue;
                for (int v = 1; v <= n; ++v)
                    if (edge(u, v).w > 0 && st[u] != st[v]) {
                        if (delta(edge(u, v)) == 0) {
                            if (tightEdge(edge(u, v))) return true;
                        } else {
                            updateSlack(u, st[v]);
                        }
                    }
            }
            // d is the largest shift that keeps the duals valid. Between two outer blossoms both
            // ends fall, so their delta closes twice as fast: a delta of 6 allows 3. An inner
            // blossom may shrink only until its dual is 0.
            int64_t d = std::numeric_limits<int64_t>::max();
            for (int b = n + 1; b <= nx; ++b)
                if (st[b] == b && label[b] == 1) d = std::min(d, lab[b] / 2);
            for (int x = 1; x <= nx; ++x)
                if (st[x] == x && slack[x]) {
                    if (label[x] == -1)
                        d = std::min(d, delta(edge(slack[x], x)));
                    else if (label[x] == 0)
                        d = std::min(d, delta(edge(slack[x], x)) / 2);
                }
            for (int u = 1; u <= n; ++u) {
                if (label[st[u]] == 0) {
                    if (lab[u] <= d) return false;
                    lab[u] -= d;
                } else if (label[st[u]] == 1) {
                    lab[u] += d;
                }
            }
            // Blossom duals move by twice d, against their vertices, which keeps the edges inside
            // tight.
            for (int b = n + 1; b <= nx; ++b)
                if (st[b] == b) {
                    if (label[st[b]] == 0)
                        lab[b] += d * 2;
                    else if (label[st[b]] == 1)
                        lab[b] -= d * 2;
                }
            queue.clear();
            // The conditions are tested anew for each x, as tightEdge may have merged blossoms or
            // raised nx in the meantime.
            for (int x = 1; x <= nx; ++x)
                if (st[x] == x && slack[x] && st[slack[x]] != x && delta(edge(slack[x], x)) == 0)
                    if (tightEdge(edge(slack[x], x))) return true;
            for (int b = n + 1; b <= nx; ++b)
                if (st[b] == b && label[b] == 1 && lab[b] == 0) expandBlossom(b);
        }
    }
};

} // namespace

// Entry i of the result is the partner of item i; an empty or odd input gives an empty result. The
// rows must be as long as the matrix is high, and weights are taken only from the part above the
// diagonal.
std::vector<int> cheapestPairing(const std::vector<std::vector<int64_t>>& cost) {
    int n = static_cast<int>(cost.size());
    if (n == 0 || n % 2) return {};
    int64_t most = 0;
    for (const auto& row : cost)
        for (int64_t c : row)
            most = std::max(most, c);
    // The heaviest matching of weights (most + 1 - cost), all positive, pairs everyone and costs
    // least.
    Blossoms b(n);
    // With 4 items and a greatest cost of 9, a cost of 4 becomes weight 6 and a full pairing
    // weighs 2 * 10 minus its cost. Ids are shifted by one because 0 means none.
    for (int u = 0; u < n; ++u)
        for (int v = u + 1; v < n; ++v)
            b.setWeight(u + 1, v + 1, most + 1 - cost[u][v]);
    return b.solve();
}
