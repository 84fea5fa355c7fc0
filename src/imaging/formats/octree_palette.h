// The octree colour quantiser behind the GIF writer's adaptive palette.
//
// Every colour added walks from the root down one level per bit of precision, choosing among
// eight children by which half of the current red, green and blue ranges it lies in. Leaves sit
// at OctreeDepth and sum the colours that reach them. Whenever there are more leaves than the
// palette may hold, the deepest inner node that was most recently entered is folded into a single
// leaf holding the sums of its children, so crowded regions of the colour space keep the finest
// detail.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace zx::imaging {

struct OctreeNode {
    bool isLeaf = false;
    bool listed = false;  // the node is in its level's reducible list
    // 64-bit sums: a single colour over a large picture overflows 32 bits.
    std::int64_t redSum = 0;
    std::int64_t greenSum = 0;
    std::int64_t blueSum = 0;
    // A leaf: the pixels it holds. An inner node: the children made so far.
    std::int64_t count = 0;
    std::array<std::int32_t, 8> child{};  // node numbers, 0 = none; red + 2 * green + 4 * blue
    std::int32_t next = 0;                // next node in a reducible list or in the free list
};

class cOctree {
  public:
    static constexpr int kMaxDepth = 8;

    // `depth` is the level of the leaves, cut to 1..kMaxDepth.
    explicit cOctree(int depth);

    // Adds `pixels` pixels of one colour (red in the low byte, then green, then blue).
    void AddOctreeColor(std::int32_t color, std::int64_t pixels = 1);
    // Folds the most recently entered inner node of the deepest level that has one into a
    // leaf. False when there is nothing left to fold.
    bool ReduceOctree();

    int LeafCount() const { return LeafCount_; }
    int NodeCount() const { return NodeCount_; }
    int OctreeDepth() const { return OctreeDepth_; }

    // The average colour of every leaf, in node-number order; each channel's average truncates.
    std::vector<std::int32_t> LeafColors() const;

  private:
    std::int32_t NewOctreeNode(int level);
    void FreeOctreeNode(std::int32_t n);

    std::vector<OctreeNode> OctreeNodes;  // numbered from 1; record 0 is never used
    int NodeCount_ = 0;
    int OctreeDepth_ = 0;
    std::int32_t FreeNodeList = 0;
    int LeafCount_ = 0;
    std::array<std::int32_t, kMaxDepth + 1> ReducibleNodes{};  // per level 1..depth, 0 = empty
};

}  // namespace zx::imaging
