// The graphics mode a DC keeps: the program sets the advanced mode before drawing captions.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"

namespace zx::gdi {
namespace {

TEST(GraphicsMode, ADcKeepsItsModeAndRefusesOthers) {
    const HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(GetGraphicsMode(dc), GM_COMPATIBLE);
    EXPECT_EQ(SetGraphicsMode(dc, GM_ADVANCED), GM_COMPATIBLE);
    EXPECT_EQ(GetGraphicsMode(dc), GM_ADVANCED);
    EXPECT_EQ(SetGraphicsMode(dc, 3), 0);
    EXPECT_EQ(GetGraphicsMode(dc), GM_ADVANCED);
    DeleteDC(dc);
    EXPECT_EQ(SetGraphicsMode(dc, GM_ADVANCED), 0);  // a stale DC
    EXPECT_EQ(GetGraphicsMode(dc), 0);
}

}  // namespace
}  // namespace zx::gdi
