// The bounded cursor every reader of outside bytes goes through: numbers in both byte orders,
// records, sub-views, and refusal of every read that does not fit, with offsets and sizes up to
// 2^64 - 1.
#include "platform/byte_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace zx::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

TEST(ByteView, ContainsComparesWithoutWrapping) {
    const Bytes bytes(10);
    const ByteView view(bytes);
    EXPECT_TRUE(view.contains(0, 10));
    EXPECT_TRUE(view.contains(10, 0));
    EXPECT_TRUE(view.contains(3, 7));
    EXPECT_FALSE(view.contains(3, 8));
    EXPECT_FALSE(view.contains(11, 0));
    // Sums that would wrap to something small.
    EXPECT_FALSE(view.contains(kMax, 1));
    EXPECT_FALSE(view.contains(1, kMax));
    EXPECT_FALSE(view.contains(kMax - 4, 10));
    EXPECT_FALSE(view.contains(kMax, kMax));
    EXPECT_TRUE(ByteView().contains(0, 0));
    EXPECT_FALSE(ByteView().contains(0, 1));
}

TEST(ByteReader, NumbersInBothByteOrders) {
    const Bytes bytes = {0x12, 0x34, 0x56, 0x78, 0x80, 0x00, 0x00, 0x01, 0xFF};
    ByteReader in(bytes);
    EXPECT_EQ(in.le16(), 0x3412);
    EXPECT_EQ(in.position(), 2u);
    EXPECT_EQ(in.at(0).be16(), 0x1234);
    EXPECT_EQ(in.at(0).le32(), 0x78563412u);
    EXPECT_EQ(in.at(0).be32(), 0x12345678u);
    // The same four bytes in the two orders are each other's reversal, the sign bit included.
    EXPECT_EQ(in.at(4).le32(), 0x01000080u);
    EXPECT_EQ(in.at(4).be32(), 0x80000001u);
    EXPECT_EQ(in.at(5).be32(), 0x000001FFu);
    EXPECT_EQ(in.at(5).le32(), 0xFF010000u);
    EXPECT_EQ(in.at(7).le16(), 0xFF01);
    EXPECT_EQ(in.at(7).be16(), 0x01FF);
    EXPECT_EQ(in.at(8).u8(), 0xFF);

    // Little-endian bytes read big-endian come out reversed, for every bit pattern.
    struct Case {
        std::uint32_t value, reversed;
    };
    for (const Case c : {Case{0x80000001u, 0x01000080u}, Case{0x12345678u, 0x78563412u},
                         Case{0x000000FFu, 0xFF000000u}, Case{0xFFFFFFFFu, 0xFFFFFFFFu}}) {
        const Bytes le = {std::uint8_t(c.value), std::uint8_t(c.value >> 8),
                          std::uint8_t(c.value >> 16), std::uint8_t(c.value >> 24)};
        EXPECT_EQ(ByteReader(le).le32(), c.value);
        EXPECT_EQ(ByteReader(le).be32(), c.reversed);
    }
    const Bytes word = {0x34, 0x12, 0xFF, 0x00};
    EXPECT_EQ(ByteReader(word).be16(), 0x3412);
    EXPECT_EQ(ByteReader(word, 2).be16(), 0xFF00);
}

TEST(ByteReader, ReadsMoveOnAndFailedReadsStayPut) {
    const Bytes bytes = {1, 2, 3, 4, 5};
    ByteReader in(bytes);
    EXPECT_EQ(in.size(), 5u);
    EXPECT_EQ(in.u8(), 1);
    EXPECT_EQ(in.le16(), 0x0302);
    EXPECT_EQ(in.position(), 3u);
    EXPECT_EQ(in.remaining(), 2u);
    // Two bytes left: a 4-byte read fails and leaves the cursor where it was.
    EXPECT_EQ(in.le32(), std::nullopt);
    EXPECT_EQ(in.be32(), std::nullopt);
    EXPECT_EQ(in.position(), 3u);
    EXPECT_EQ(in.be16(), 0x0405);
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(in.u8(), std::nullopt);
    EXPECT_EQ(in.le16(), std::nullopt);
    EXPECT_EQ(in.position(), 5u);
    // An empty take fits at the end.
    const auto none = in.take(0);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(ByteReader, TakeGivesASubViewThatBoundsItsOwnReads) {
    const Bytes bytes = {10, 11, 12, 13, 14, 15};
    ByteReader in(bytes);
    ASSERT_TRUE(in.skip(1));
    const auto part = in.take(3);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->size(), 3u);
    EXPECT_EQ(part->data(), bytes.data() + 1);
    EXPECT_EQ(in.position(), 4u);

    ByteReader inner(*part);
    EXPECT_EQ(inner.u8(), 11);
    EXPECT_EQ(inner.le16(), 0x0D0C);
    // Byte 14 lies in the outer bytes, but not in the part.
    EXPECT_EQ(inner.u8(), std::nullopt);
    EXPECT_EQ(inner.at(2).le16(), std::nullopt);
    EXPECT_EQ(inner.at(1).le16(), 0x0D0C);

    EXPECT_EQ(in.take(3), std::nullopt);
    EXPECT_EQ(in.position(), 4u);
    const auto rest = in.take(2);
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->bytes()[1], 15);
}

TEST(ByteReader, SizesPastTheEndAndOffsetsNearTwoToTheSixtyFourAreRefused) {
    const Bytes bytes(16, 0xAB);
    ByteReader in(bytes);
    ASSERT_TRUE(in.skip(8));
    for (const std::uint64_t size : {std::uint64_t(9), std::uint64_t(1) << 32,
                                     std::uint64_t(1) << 63, kMax - 7, kMax - 8, kMax}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(in.take(size), std::nullopt);
        EXPECT_FALSE(in.skip(size));
        EXPECT_EQ(in.position(), 8u);
    }
    EXPECT_TRUE(in.take(8));

    for (const std::uint64_t offset :
         {std::uint64_t(17), std::uint64_t(1) << 32, std::uint64_t(1) << 63, kMax - 16, kMax - 3,
          kMax - 1, kMax}) {
        SCOPED_TRACE(offset);
        ByteReader far = ByteReader(bytes).at(offset);
        EXPECT_EQ(far.position(), offset);
        EXPECT_EQ(far.remaining(), 0u);
        EXPECT_EQ(far.u8(), std::nullopt);
        EXPECT_EQ(far.le16(), std::nullopt);
        EXPECT_EQ(far.le32(), std::nullopt);
        EXPECT_EQ(far.be32(), std::nullopt);
        EXPECT_EQ(far.take(0), std::nullopt);
        EXPECT_EQ(far.take(offset), std::nullopt);  // offset + size wraps to 2 * offset
        EXPECT_FALSE(far.skip(0));
        EXPECT_FALSE(far.skip(kMax - offset + 1));  // wraps to 0
        EXPECT_EQ(far.position(), offset);

        ByteReader moved(bytes);
        ASSERT_TRUE(moved.skip(4));
        EXPECT_FALSE(moved.seek(offset));
        EXPECT_EQ(moved.position(), 4u);
    }
    // The end itself is a position, with nothing to read.
    ByteReader end(bytes);
    EXPECT_TRUE(end.seek(16));
    EXPECT_EQ(end.u8(), std::nullopt);
    EXPECT_TRUE(end.seek(0));
    EXPECT_EQ(end.u8(), 0xAB);
}

TEST(ByteReader, ReadsFixedLayoutsAsTheyLie) {
#pragma pack(push, 1)
    struct Record {
        std::uint8_t tag;
        std::uint16_t width;
        std::uint32_t offset;
    };
#pragma pack(pop)
    static_assert(sizeof(Record) == 7);
    const Bytes bytes = {0x2C, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xEE};
    ByteReader in(bytes);
    const auto r = in.read<Record>();
    ASSERT_TRUE(r);
    // Copied out of the packed record: its fields may not be bound to references.
    EXPECT_EQ(std::uint8_t(r->tag), 0x2C);
    EXPECT_EQ(std::uint16_t(r->width), 0x1234);
    EXPECT_EQ(std::uint32_t(r->offset), 0x12345678u);
    EXPECT_EQ(in.position(), 7u);
    // One byte is left; a record needs seven.
    EXPECT_EQ(in.read<Record>(), std::nullopt);
    EXPECT_EQ(in.position(), 7u);
    EXPECT_EQ(std::uint8_t(in.at(1).read<Record>()->tag), 0x34);
    EXPECT_EQ(in.at(2).read<Record>(), std::nullopt);
}

TEST(ByteReader, AnEmptyViewReadsNothing) {
    ByteReader in(ByteView{});
    EXPECT_EQ(in.size(), 0u);
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(in.u8(), std::nullopt);
    EXPECT_TRUE(in.take(0));
    EXPECT_EQ(in.take(1), std::nullopt);
    EXPECT_TRUE(in.seek(0));
    EXPECT_FALSE(in.seek(1));
}

}  // namespace
}  // namespace zx::platform
