// Where the loop of border rings starts: at the size, or at the last ring beyond the picture's
// reach, keeping the size's fraction; and that a ring of the filled border (style 2) beyond its
// reach, or a band (styles 4 and 5) beyond its reach with a pen wider than twice the picture's
// diagonal, paints the whole picture, so the rings before it can be left out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "button/layers/ring_loop.h"
#include "common/picture_box_pixels.h"
#include "drawing/round_rect.h"
#include "platform/gdi/gdi.h"
#include "platform/host/picture_box.h"
#include "platform/host/rounding.h"

namespace zx::button {
namespace {

TEST(FirstRing, StartsAtTheLastRingBeyondReach) {
    struct Case {
        double size, reach, start;
    };
    for (const Case c :
         {Case{3, 5, 3}, Case{5, 5, 5}, Case{10, 5, 6}, Case{10.5, 5, 5.5}, Case{10.5, 5.5, 6.5},
          Case{1e9, 100, 101}, Case{3e38, 100, 101}, Case{-4, 5, -4}})
        EXPECT_EQ(FirstRing(c.size, c.reach), c.start) << c.size << " " << c.reach;
    EXPECT_TRUE(std::isnan(FirstRing(std::nan(""), 5)));
    EXPECT_EQ(FirstRing(std::numeric_limits<double>::infinity(), 5),
              std::numeric_limits<double>::infinity());
}

TEST(FilledRingReach, TheFirstRingBeyondItPaintsEveryPixel) {
    struct Picture {
        int width, height, below;  // below: how far the outline reaches under the picture
    };
    struct Corners {
        std::int32_t w, h;
    };
    const Picture pictures[] = {{40, 18, 0}, {41, 17, 0}, {41, 17, 10}, {120, 40, 0},
                                {7, 60, 0},  {30, 30, 0}, {64, 54, 10}, {1, 1, 10}};
    const Corners corners[] = {{0, 0},     {6, 6},    {50, 5},      {50, 500},
                               {500, 500}, {1000, 3}, {1000, 1000}, {-1000, -1000}};
    const gdi::COLORREF before = gdi::RGB(40, 90, 200), ring = gdi::RGB(250, 240, 60);
    for (const Picture& p : pictures)
        for (const Corners& c : corners) {
            const double w = p.width, h = p.height + p.below;
            const double reach = FilledRingReach(w, h, c.w, c.h);
            for (const double size : {reach + 0.5, reach + 1.0, reach + 7.5, 2224.0, 32767.0}) {
                const double i = FirstRing(size, reach);
                if (i >= size) continue;  // nothing left out
                SCOPED_TRACE(testing::Message()
                             << p.width << " x " << p.height << " (+" << p.below << "), corners "
                             << c.w << " x " << c.h << ", size " << size << ", ring " << i);
                host::PictureBox box(p.width, p.height);
                box.Line(0, 0, float(w), float(p.height), before, host::LineForm::FilledBox);
                box.SetDrawWidth(host::RoundToInt32(size));
                box.SetForeColor(ring);
                const auto at = [](double v) { return host::RoundToInt32(v); };
                gdi::RoundRect(box.hDC(), at(i), at(i), at(w - i), at(h - i), c.w, c.h);
                const test::BoxPixels pixels(box);
                int left = 0;
                for (int y = 0; y < p.height; ++y)
                    for (int x = 0; x < p.width; ++x)
                        left += pixels.color(x, y) != ring;
                EXPECT_EQ(left, 0);
            }
        }
}

TEST(BandRingReach, WithAPenWiderThanTwiceTheDiagonalTheFirstBandBeyondItPaintsEveryPixel) {
    struct Picture {
        int width, height, below;
    };
    const Picture pictures[] = {{40, 18, 0}, {41, 17, 10}, {120, 40, 0}, {7, 60, 0}, {300, 120, 0}};
    const std::int32_t corners[] = {0, 6, 50, 500, 1000, -1000};
    const gdi::COLORREF before = gdi::RGB(250, 250, 250), band = gdi::RGB(20, 20, 120);
    for (const Picture& p : pictures)
        for (const std::int32_t corner : corners) {
            const double w = p.width, h = p.height + p.below;
            // The narrowest pen that reaches further.
            int narrowest = 1;
            while (BandRingReach(w, h, narrowest) >= w + h + 2.0 * narrowest + 1000.0)
                ++narrowest;
            for (const int pen : {narrowest, 32767}) {
                const double reach = BandRingReach(w, h, pen);
                for (const double size : {reach + 0.5, reach + 1.0, 1e9}) {
                    const double i = FirstRing(size, reach);
                    for (const bool acrossTheTop : {false, true}) {  // style 5, style 4
                        SCOPED_TRACE(testing::Message()
                                     << p.width << " x " << p.height << " (+" << p.below
                                     << "), corners " << corner << ", pen " << pen << ", ring " << i
                                     << (acrossTheTop ? ", style 5" : ", style 4"));
                        host::PictureBox box(p.width, p.height);
                        box.Line(0, 0, float(w), float(p.height), before,
                                 host::LineForm::FilledBox);
                        box.SetDrawWidth(pen);
                        const auto at = [](double v) { return host::RoundToInt32(v); };
                        // The first of the ring's two outlines, as the border draws it.
                        if (acrossTheTop)
                            drawing::DrawRoundRect(box, 0, at(i), at(w), at(-i), corner, corner,
                                                   band, false);
                        else
                            drawing::DrawRoundRect(box, at(i), 0, at(-i), at(h), corner, corner,
                                                   band, false);
                        // Every pixel in the band's colour, or that colour blended over itself
                        // by the corners' arcs.
                        const test::BoxPixels pixels(box);
                        int left = 0;
                        for (int y = 0; y < p.height; ++y)
                            for (int x = 0; x < p.width; ++x)
                                left += gdi::GetRValue(pixels.color(x, y)) > 24;
                        EXPECT_EQ(left, 0);
                    }
                }
            }
        }
}

}  // namespace
}  // namespace zx::button
