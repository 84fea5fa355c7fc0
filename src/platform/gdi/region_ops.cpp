/*
 * Set operations on canonical rectangle lists. combine cuts both operands at every band edge into
 * slabs, each inside at most one band of each list, and merges the two edge lists of a slab with
 * combineEdges. unionOf instead sweeps down the rows of arbitrary rectangles, keeping per-column
 * coverage counts in CoverageTree. Both pass bands top-down to BandBuilder, which merges equal
 * neighbours so the output is canonical; containsPoint and intersectsRect search the band order
 * directly.
 */
#include "platform/gdi/region_ops.h"

#include <algorithm>
#include <cstdint>

namespace zx::gdi::detail {

namespace {

struct Band {
    LONG top, bottom;
    std::size_t begin, end;  // its rectangles
};

// Groups rectangles by equal top, which on a canonical list makes each group one band; an empty
// list gives no bands.
std::vector<Band> bandsOf(const RectList& rects) {
    std::vector<Band> bands;
    for (std::size_t i = 0; i < rects.size();) {
        std::size_t j = i + 1;
        while (j < rects.size() && rects[j].top == rects[i].top)
            ++j;
        bands.push_back(Band{rects[i].top, rects[i].bottom, i, j});
        i = j;
    }
    return bands;
}

// Columns covered by an interval set as left, right, left, right...
void edgesOf(const RectList& rects, const Band& band, std::vector<LONG>* edges) {
    edges->clear();
    for (std::size_t i = band.begin; i < band.end; ++i) {
        edges->push_back(rects[i].left);
        edges->push_back(rects[i].right);
    }
}

bool keeps(int mode, bool inA, bool inB) {
    switch (mode) {
        case RGN_AND:
            return inA && inB;
        case RGN_OR:
            return inA || inB;
        case RGN_XOR:
            return inA != inB;
        case RGN_DIFF:
            return inA && !inB;
        default:
            return false;
    }
}

// The columns of one row: a op b on two edge lists, merged where pieces touch.
void combineEdges(const std::vector<LONG>& a, const std::vector<LONG>& b, int mode,
                  std::vector<LONG>* out) {
    // Walks both sorted lists at once, toggling inA or inB at each edge (both when they share an
    // x) and writing x only when the result flips. With a {0, 10} and b {5, 15}, XOR gives {0, 5,
    // 10, 15}. OR on a {0, 5} and b {5, 10} never flips at 5 and gives {0, 10}.
    out->clear();
    std::size_t i = 0, j = 0;
    bool inA = false, inB = false, inOut = false;
    while (i < a.size() || j < b.size()) {
        LONG x = INT32_MAX;
        if (i < a.size()) x = a[i];
        if (j < b.size()) x = std::min(x, b[j]);
        if (i < a.size() && a[i] == x) {
            inA = !inA;
            ++i;
        }
        if (j < b.size() && b[j] == x) {
            inB = !inB;
            ++j;
        }
        const bool now = keeps(mode, inA, inB);
        if (now != inOut) {
            out->push_back(x);
            inOut = now;
        }
    }
}

// Coverage counts over the columns between consecutive distinct x values; `any` says whether
// something below a node is covered, so that reading the covered columns skips empty subtrees.
class CoverageTree {
  public:
    // xs must be sorted and distinct and hold at least two values; 4 * size nodes hold the tree
    // rooted at node 1 over [0, size - 1].
    explicit CoverageTree(std::vector<LONG> xs)
        : xs_(std::move(xs)), cover_(4 * xs_.size()), any_(4 * xs_.size()) {}

    // Adds delta to the cover of columns [xs[a], xs[b]).
    void add(std::size_t a, std::size_t b, int delta) { update(1, 0, xs_.size() - 1, a, b, delta); }
    bool empty() const { return !any_[1]; }
    void covered(std::vector<LONG>* edges) const {
        edges->clear();
        collect(1, 0, xs_.size() - 1, edges);
    }
    std::size_t indexOf(LONG x) const {
        return std::size_t(std::lower_bound(xs_.begin(), xs_.end(), x) - xs_.begin());
    }

  private:
    // A count is added only on nodes fully inside [a, b) and is never pushed down. Every removal
    // repeats an earlier addition with the same indices, so it lands on the same nodes and no
    // count goes below zero.
    void update(std::size_t node, std::size_t lo, std::size_t hi, std::size_t a, std::size_t b,
                int delta) {
        if (b <= lo || hi <= a) return;
        if (a <= lo && hi <= b) {
            cover_[node] += delta;
        } else {
            const std::size_t mid = (lo + hi) / 2;
            update(2 * node, lo, mid, a, b, delta);
            update(2 * node + 1, mid, hi, a, b, delta);
        }
        any_[node] = cover_[node] > 0 || (hi - lo > 1 && (any_[2 * node] || any_[2 * node + 1]));
    }
    void collect(std::size_t node, std::size_t lo, std::size_t hi, std::vector<LONG>* edges) const {
        // A counted node covers its whole range, so its children are skipped. A piece that starts
        // where the last one ended extends it, so [0, 5) and [5, 8) become {0, 8}.
        if (cover_[node] > 0) {
            if (!edges->empty() && edges->back() == xs_[lo])
                edges->back() = xs_[hi];  // touches the piece before it
            else {
                edges->push_back(xs_[lo]);
                edges->push_back(xs_[hi]);
            }
        } else if (any_[node] && hi - lo > 1) {
            const std::size_t mid = (lo + hi) / 2;
            collect(2 * node, lo, mid, edges);
            collect(2 * node + 1, mid, hi, edges);
        }
    }

    std::vector<LONG> xs_;
    std::vector<int> cover_;
    std::vector<char> any_;
};

RectList transposed(const RectList& rects) {
    RectList t;
    t.reserve(rects.size());
    for (const RECT& r : rects)
        t.push_back(RECT{r.top, r.left, r.bottom, r.right});
    return t;
}

// Each rectangle narrowed by d columns on both sides; on a canonical list this keeps the
// pixels whose row neighbours up to d away are in the region too.
RectList narrowed(const RectList& rects, LONG d) {
    RectList out;
    for (const RECT& r : rects) {
        // Computed in 64 bits so edges near the LONG limits can't overflow; a rectangle [0, 3)
        // narrowed by 2 gives [2, 1) and is dropped.
        const std::int64_t left = std::int64_t(r.left) + d, right = std::int64_t(r.right) - d;
        if (left < right) out.push_back(RECT{LONG(left), r.top, LONG(right), r.bottom});
    }
    // Pieces dropped from a band can leave it with the same columns as a neighbouring band, so the
    // list is rebuilt to make it canonical again.
    return unionOf(out);
}

}  // namespace

void BandBuilder::add(LONG top, LONG bottom, std::span<const LONG> edges) {
    if (top >= bottom || edges.empty()) return;
    // Bands are merged only when they touch and are equal column for column: add(0, 1, {2, 5})
    // then add(1, 2, {2, 5}) leaves one rectangle [2, 0, 5, 2]. A dropped empty band leaves a gap,
    // and the gap blocks the merge.
    if (!rects_.empty() && rects_.back().bottom == top &&
        (rects_.size() - lastBand_) * 2 == edges.size()) {
        bool same = true;
        for (std::size_t i = lastBand_, k = 0; same && i < rects_.size(); ++i, k += 2)
            same = rects_[i].left == edges[k] && rects_[i].right == edges[k + 1];
        if (same) {
            for (std::size_t i = lastBand_; i < rects_.size(); ++i)
                rects_[i].bottom = bottom;
            return;
        }
    }
    lastBand_ = rects_.size();
    for (std::size_t k = 0; k + 1 < edges.size(); k += 2)
        rects_.push_back(RECT{edges[k], top, edges[k + 1], bottom});
}

RectList unionOf(std::span<const RECT> rects) {
    struct Event {
        LONG y;
        int delta;
        std::size_t a, b;
    };
    std::vector<LONG> xs;
    for (const RECT& r : rects) {
        if (r.left >= r.right || r.top >= r.bottom) continue;
        xs.push_back(r.left);
        xs.push_back(r.right);
    }
    if (xs.empty()) return {};
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    CoverageTree tree(std::move(xs));

    std::vector<Event> events;
    events.reserve(rects.size() * 2);
    for (const RECT& r : rects) {
        if (r.left >= r.right || r.top >= r.bottom) continue;
        const std::size_t a = tree.indexOf(r.left), b = tree.indexOf(r.right);
        events.push_back(Event{r.top, +1, a, b});
        events.push_back(Event{r.bottom, -1, a, b});
    }
    std::sort(events.begin(), events.end(),
              [](const Event& p, const Event& q) { return p.y < q.y; });

    BandBuilder builder;
    std::vector<LONG> edges;
    for (std::size_t i = 0; i < events.size();) {
        const LONG y = events[i].y;
        for (; i < events.size() && events[i].y == y; ++i)
            tree.add(events[i].a, events[i].b, events[i].delta);
        // Coverage is constant from y to the next event's y. The last y only closes rectangles,
        // and an empty tree marks a gap, as at y = 2 between rows [0, 2) and [5, 7).
        if (i == events.size() || tree.empty()) continue;
        tree.covered(&edges);
        builder.add(y, events[i].y, edges);
    }
    return builder.take();
}

// Example: a band [0, 4) in a and a band [2, 6) in b give three slabs: [0, 2) with a alone, [2, 4)
// with both, and [4, 6) with b alone. The builder drops any slab whose result is empty.
RectList combine(const RectList& a, const RectList& b, int mode) {
    const std::vector<Band> bandsA = bandsOf(a), bandsB = bandsOf(b);
    std::vector<LONG> ys;
    ys.reserve(2 * (bandsA.size() + bandsB.size()));
    for (const Band& band : bandsA)
        ys.insert(ys.end(), {band.top, band.bottom});
    for (const Band& band : bandsB)
        ys.insert(ys.end(), {band.top, band.bottom});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    BandBuilder builder;
    std::vector<LONG> edgesA, edgesB, out;
    std::size_t ia = 0, ib = 0;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        const LONG y0 = ys[k], y1 = ys[k + 1];
        while (ia < bandsA.size() && bandsA[ia].bottom <= y0)
            ++ia;
        while (ib < bandsB.size() && bandsB[ib].bottom <= y0)
            ++ib;
        // No band starts or ends inside [y0, y1), so a band that holds y0 holds all of it.
        if (ia < bandsA.size() && bandsA[ia].top <= y0)
            edgesOf(a, bandsA[ia], &edgesA);
        else
            edgesA.clear();
        if (ib < bandsB.size() && bandsB[ib].top <= y0)
            edgesOf(b, bandsB[ib], &edgesB);
        else
            edgesB.clear();
        combineEdges(edgesA, edgesB, mode, &out);
        builder.add(y0, y1, out);
    }
    return builder.take();
}

int complexityOf(const RectList& rects) {
    if (rects.empty()) return NULLREGION;
    return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool containsPoint(const RectList& rects, LONG x, LONG y) {
    // Bottoms never decrease along the list, tops within a band are equal and a band's
    // rectangles are sorted by column: two binary searches.
    const auto band = std::partition_point(rects.begin(), rects.end(),
                                           [y](const RECT& r) { return r.bottom <= y; });
    // The first rectangle ending below y starts the only band that could hold y; if that band's
    // top is past y, y lies in a gap between bands.
    if (band == rects.end() || band->top > y) return false;
    const LONG top = band->top;
    const auto bandEnd =
        std::partition_point(band, rects.end(), [top](const RECT& r) { return r.top == top; });
    const auto it =
        std::partition_point(band, bandEnd, [x](const RECT& r) { return r.right <= x; });
    // Right edges are exclusive. With [0, 3) and [5, 8) in the band, x = 4 finds [5, 8), whose
    // left edge 5 is past 4.
    return it != bandEnd && it->left <= x;
}

bool intersectsRect(const RectList& rects, const RECT& rect) {
    if (rect.left >= rect.right || rect.top >= rect.bottom) return false;
    auto it = std::partition_point(rects.begin(), rects.end(),
                                   [&](const RECT& r) { return r.bottom <= rect.top; });
    for (; it != rects.end() && it->top < rect.bottom; ++it)
        if (it->left < rect.right && it->right > rect.left) return true;
    return false;
}

RectList erode(const RectList& rects, LONG dx, LONG dy) {
    // Rows are narrowed by dx. Columns are narrowed by dy after a transpose turns them into rows,
    // with unionOf making each transposed list canonical. The AND keeps the pixels that pass both:
    // a 5 by 5 square at the origin with dx = dy = 1 gives [1, 1, 4, 4].
    const RectList across = narrowed(rects, dx);
    const RectList down = transposed(narrowed(unionOf(transposed(rects)), dy));
    return combine(across, unionOf(down), RGN_AND);
}

}  // namespace zx::gdi::detail
