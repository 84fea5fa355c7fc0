#include "imaging/formats/octree_palette.h"

#include <algorithm>
#include <cassert>

#include "imaging/formats/gif_codec.h"

namespace zx::imaging {
namespace {

// The split point of a channel range: the middle, a half going to the even neighbour, so that
// 0..255 splits at 128.
int midpoint(int low, int high) {
    const int sum = low + high;
    const int down = sum / 2;
    if (sum % 2 == 0) return down;
    return down % 2 == 0 ? down : down + 1;
}

// Narrows one channel's range around `value` and answers its bit of the child index.
int narrow(int value, int& low, int& high) {
    const int mid = midpoint(low, high);
    if (value > mid) {
        low = mid;
        return 1;
    }
    high = mid;
    return 0;
}

constexpr std::size_t kInitialRecords = 50;

}  // namespace

cOctree::cOctree(int depth) {
    OctreeDepth_ = std::clamp(depth, 1, kMaxDepth);
    OctreeNodes.reserve(kInitialRecords + 1);
    OctreeNodes.resize(2);  // record 0 unused, node 1 the root
    NodeCount_ = 1;
}

std::int32_t cOctree::NewOctreeNode(int level) {
    ++NodeCount_;
    std::int32_t n;
    if (FreeNodeList != 0) {
        n = FreeNodeList;
        FreeNodeList = OctreeNodes[n].next;
    } else {
        // Without freed records the live nodes are exactly 1..NodeCount - 1.
        n = NodeCount_;
        assert(std::size_t(n) == OctreeNodes.size());
        OctreeNodes.emplace_back();
    }
    OctreeNodes[n] = OctreeNode{};
    OctreeNodes[n].isLeaf = level == OctreeDepth_;
    return n;
}

void cOctree::FreeOctreeNode(std::int32_t n) {
    OctreeNode& node = OctreeNodes[n];
    node.isLeaf = false;
    node.listed = false;
    node.next = FreeNodeList;
    FreeNodeList = n;
    --NodeCount_;
}

void cOctree::AddOctreeColor(std::int32_t color, std::int64_t pixels) {
    const int red = color & 255;
    const int green = (color >> 8) & 255;
    const int blue = (color >> 16) & 255;
    int redLow = 0, redHigh = 255, greenLow = 0, greenHigh = 255, blueLow = 0, blueHigh = 255;
    std::int32_t node = 1;
    for (int level = 1;; ++level) {
        const int index = narrow(red, redLow, redHigh) + 2 * narrow(green, greenLow, greenHigh) +
                          4 * narrow(blue, blueLow, blueHigh);
        std::int32_t child = OctreeNodes[node].child[index];
        if (child == 0) {
            child = NewOctreeNode(level);  // may move the records: index afresh below
            OctreeNodes[node].child[index] = child;
            ++OctreeNodes[node].count;
        }
        OctreeNode& c = OctreeNodes[child];
        if (c.isLeaf) {
            if (c.count == 0) ++LeafCount_;
            c.count += pixels;
            c.redSum += std::int64_t(red) * pixels;
            c.greenSum += std::int64_t(green) * pixels;
            c.blueSum += std::int64_t(blue) * pixels;
            return;
        }
        if (!c.listed) {
            c.next = ReducibleNodes[level];
            ReducibleNodes[level] = child;
            c.listed = true;
        }
        node = child;
    }
}

bool cOctree::ReduceOctree() {
    int level = OctreeDepth_;
    while (level >= 1 && ReducibleNodes[level] == 0)
        --level;
    if (level < 1) return false;
    const std::int32_t n = ReducibleNodes[level];
    ReducibleNodes[level] = OctreeNodes[n].next;

    // Every child is a leaf here: an inner child would sit in a deeper list, and the deepest
    // non-empty list is the one reduced.
    OctreeNode totals;
    for (std::int32_t& c : OctreeNodes[n].child) {
        if (c == 0) continue;
        const OctreeNode& leaf = OctreeNodes[c];
        totals.redSum += leaf.redSum;
        totals.greenSum += leaf.greenSum;
        totals.blueSum += leaf.blueSum;
        totals.count += leaf.count;
        FreeOctreeNode(c);
        --LeafCount_;
        c = 0;
    }
    ++LeafCount_;
    totals.isLeaf = true;
    OctreeNodes[n] = totals;
    return true;
}

std::vector<std::int32_t> cOctree::LeafColors() const {
    std::vector<std::int32_t> colors;
    colors.reserve(std::size_t(LeafCount_));
    for (std::size_t n = 1; n < OctreeNodes.size(); ++n) {
        const OctreeNode& node = OctreeNodes[n];
        if (!node.isLeaf || node.count == 0) continue;
        const auto red = std::int32_t(node.redSum / node.count);
        const auto green = std::int32_t(node.greenSum / node.count);
        const auto blue = std::int32_t(node.blueSum / node.count);
        colors.push_back(red | green << 8 | blue << 16);
    }
    return colors;
}

// The GIF writer's adaptive palette: the leaf colours, then the transparent slot when the picture
// has transparency, which therefore leaves one leaf fewer.
bool cGifCodec::BuildOctreePalette(std::int32_t k, int& count, int depth) {
    const int limit = k != 0 ? 255 : 256;
    cOctree tree(depth);
    // A run of one colour adds no leaf after its first pixel, so it goes in as one weighted add.
    const std::size_t n = ColorGrid.size();
    for (std::size_t i = 0; i < n;) {
        const std::int32_t color = ColorGrid[i];
        std::size_t end = i + 1;
        while (end < n && ColorGrid[end] == color)
            ++end;
        if (color != -1) {
            tree.AddOctreeColor(color, std::int64_t(end - i));
            while (tree.LeafCount() > limit && tree.ReduceOctree()) {
            }
        }
        i = end;
    }
    if (tree.LeafCount() > limit) return false;

    const std::vector<std::int32_t> colors = tree.LeafColors();
    count = int(colors.size());
    std::copy(colors.begin(), colors.end(), PaletteColors.begin());
    if (k != 0) PaletteColors[count++] = kTransparentSlot;
    return true;
}

}  // namespace zx::imaging
