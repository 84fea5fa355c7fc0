// The checked conversions: where they round, where they fail, and the step guard around them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"

namespace zx::host {
namespace {

// Values that no conversion can round to a whole number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each row gives a value and its expected results as a 32-bit, a 16-bit and a byte integer, where
// nullopt means the conversion fails. For example, 32767.5 goes to the even 32768, which fits 32
// bits but is one above the 16-bit maximum.
TEST(CheckedRounding, RoundsHalvesToEvenAndFailsOutsideTheTarget) {
    struct Case {
        double v;
        std::optional<std::int32_t> i32;
        std::optional<std::int16_t> i16;
        std::optional<std::uint8_t> byte;
    } cases[] = {
        {2.5, 2, 2, 2},
        {3.5, 4, 4, 4},
        {-5.5, -6, -6, std::nullopt},
        {255.4, 255, 255, 255},
        {255.5, 256, 256, std::nullopt},  // 255.5 goes to the even 256
        {-0.5, 0, 0, 0},                  // -0.5 goes to 0, which fits a byte
        {32767.5, 32768, std::nullopt, std::nullopt},
        {-32768.5, -32768, -32768, std::nullopt},
        {2147483647.4, 2147483647, std::nullopt, std::nullopt},
        {2147483647.5, std::nullopt, std::nullopt, std::nullopt},
        {-2147483648.5, INT32_MIN, std::nullopt, std::nullopt},
        {kNaN, std::nullopt, std::nullopt, std::nullopt},
        {kInf, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Labels any failure with the value being converted.
        SCOPED_TRACE(c.v);
        EXPECT_EQ(CheckedRoundToInt32(c.v), c.i32);
        EXPECT_EQ(CheckedRoundToInt16(c.v), c.i16);
        EXPECT_EQ(CheckedRoundToByte(c.v), c.byte);
    }
}

// Both operands are rounded half to even first, then the quotient is cut toward zero: 7.5 becomes
// 8 and 2.5 becomes 2, so the result is 4.
TEST(CheckedRounding, WholeNumberDivisionRoundsItsOperandsAndTruncates) {
    EXPECT_EQ(CheckedIntDivide(500, 50), 10);
    EXPECT_EQ(CheckedIntDivide(7.5, 2.5), 4);           // 8 \ 2
    EXPECT_EQ(CheckedIntDivide(-7, 2), -3);             // toward zero
    EXPECT_EQ(CheckedIntDivide(1, 0.4), std::nullopt);  // the divisor rounds to 0
    // -2147483648 divided by -1 is 2147483648, one past the 32-bit maximum, so it fails.
    EXPECT_EQ(CheckedIntDivide(-2147483648.0, -1), std::nullopt);
    EXPECT_EQ(CheckedIntDivide(kNaN, 1), std::nullopt);
    EXPECT_EQ(CheckedDivide(1, 4), 0.25);
    EXPECT_EQ(CheckedDivide(1, 0), std::nullopt);
    // The quotient overflows a double, so it fails like a division by zero.
    EXPECT_EQ(CheckedDivide(1e308, 1e-308), std::nullopt);
}

// RunStep returns false when a Require inside it fails. 40000 does not fit 16 bits, so the first
// step stops after pushing 1, and the second step still runs and pushes 9 divided by 3.
TEST(StepGuard, AFailedRequireEndsTheStepAndTheNextOneRuns) {
    std::vector<int> done;
    const bool first = RunStep([&] {
        done.push_back(1);
        done.push_back(Require(CheckedRoundToInt16(40000.0)));
        done.push_back(2);  // never reached
    });
    const bool second = RunStep([&] { done.push_back(Require(CheckedIntDivide(9, 3))); });
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(done, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace zx::host
