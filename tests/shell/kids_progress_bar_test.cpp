/*
 * Tests KidsProgressBar's clamping and animation by reading its stored value, its animated
 * shownFraction and the pixels it paints. isTrack grabs the widget and compares the pixel on the
 * middle row with the pale track colour, so any other colour at that point counts as filled.
 */
#include <gtest/gtest.h>

#include "event_loop.h"
#include "shell/kids_progress_bar.h"

namespace mirabo::app {
namespace {

using namespace std::chrono_literals;
using testing::waitUntil;

// Whether the bar's pixel at `x` on its middle line is the pale track.
bool isTrack(KidsProgressBar& bar, int x) {
  const QImage image = bar.grab().toImage();
  // An exact colour match; a filled pixel or a blended edge does not count as track.
  return image.pixelColor(x, image.height() / 2) == QColor(0xDD, 0xEB, 0xE0);
}

TEST(KidsProgressBar, ShowsValuesOutsideZeroToOneAsFullOrEmpty) {
  struct Case {
    double given, shown;
  };
  // 1.7 is shown as full and −0.2 as empty, while 0.5 is kept as it is.
  for (const Case& c : {Case{1.7, 1.0}, Case{-0.2, 0.0}, Case{0.5, 0.5}}) {
    SCOPED_TRACE(c.given);
    KidsProgressBar bar(c.given, 9);
    bar.resize(200, 9);
    bar.show();
    EXPECT_DOUBLE_EQ(bar.value(), c.shown);
    ASSERT_TRUE(waitUntil([&] { return bar.shownFraction() == c.shown; }));
    // Near the left end (10 of 200) only an empty bar shows track; near the right end (190) every
    // value below full shows track.
    EXPECT_EQ(isTrack(bar, 10), c.shown == 0.0);
    EXPECT_EQ(isTrack(bar, 190), c.shown < 1.0);
  }
}

TEST(KidsProgressBar, MovesFromWhereItIsToTheNewValue) {
  KidsProgressBar bar(0.2, 13);
  bar.resize(200, 13);
  bar.show();
  ASSERT_TRUE(waitUntil([&] { return bar.shownFraction() == 0.2; }));
  bar.setValue(0.8);
  // Seeing a fraction above 0.2 but never past 0.8 shows the bar animates from its current value,
  // not from zero.
  ASSERT_TRUE(waitUntil([&] { return bar.shownFraction() > 0.2; }));
  EXPECT_LT(bar.shownFraction(), 0.8 + 1e-9);
  ASSERT_TRUE(waitUntil([&] { return bar.shownFraction() == 0.8; }));
  // Pixel 150 of 200 is 0.75, inside the 0.8 fill; pixel 190 is 0.95, beyond it.
  EXPECT_FALSE(isTrack(bar, 150));
  EXPECT_TRUE(isTrack(bar, 190));
}

}  // namespace
}  // namespace mirabo::app
