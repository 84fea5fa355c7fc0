// The tests' memory check: how far the peak rose since a PeakMemory was made, against a limit.
#pragma once

#include <gtest/gtest.h>

#include "common/peak_memory.h"

namespace zx::test {

namespace detail {
inline void SkipForAPeakNotReset() {
    GTEST_SKIP() << "the peak resident size could not be reset (/proc/self/clear_refs): the "
                    "memory check was left out";
}
}  // namespace detail

// Whether the peak rose less than `limitKb` since `peak` was made. Where the peak could not be
// reset the check passes and marks the test skipped, which its other failures still override:
// what earlier tests took must not fail it.
//
//     EXPECT_TRUE(PeakRoseLessThan(peak, 16 * 1024));
inline ::testing::AssertionResult PeakRoseLessThan(const PeakMemory& peak, long limitKb) {
    if (!peak.Reset()) {
        detail::SkipForAPeakNotReset();
        return ::testing::AssertionSuccess();
    }
    const long growth = peak.GrowthKb();
    if (growth < limitKb) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the peak rose " << growth << " KB; the limit is " << limitKb << " KB";
}

}  // namespace zx::test
