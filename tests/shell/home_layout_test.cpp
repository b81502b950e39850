/*
 * Checks homeLayout, a pure function from view width, height and shorter side to the home page's
 * rectangles, against worked numbers. The tests cover the scale and the close button, the choice
 * between wide and compact placement of the speaker button, grid and logo, and the eight square
 * grid cells laid out in four columns and two rows with fixed gaps.
 */
#include <gtest/gtest.h>

#include "shell/home_layout.h"

namespace mirabo::app {
namespace {

TEST(HomeLayout, ScaleFollowsTheWidthWithinItsBoundsAndSizesTheCloseButton) {
  struct Case {
    double width;
    double scale;
  };
  // Scale is width / 1840 within bounds: 920 gives 0.5 and 1380 gives 0.75; 3000 is held at 1.0;
  // 500 would be about 0.27 but is raised to the 0.42 floor.
  for (const Case& c : {Case{920, 0.5}, Case{500, 0.42}, Case{3000, 1.0}, Case{1840, 1.0}, Case{1380, 0.75}}) {
    SCOPED_TRACE(c.width);
    const HomeLayout l = homeLayout(c.width, 700, 700);
    EXPECT_DOUBLE_EQ(l.scale, c.scale);
    // The close button is 104 × scale square, set in from the right by 2.5 % of the width and from
    // the top by 2 % of the height.
    EXPECT_DOUBLE_EQ(l.closeButton.width(), 104 * c.scale);
    EXPECT_DOUBLE_EQ(l.closeButton.height(), 104 * c.scale);
    EXPECT_DOUBLE_EQ(l.closeButton.right(), c.width - 0.025 * c.width);
    EXPECT_DOUBLE_EQ(l.closeButton.top(), 0.02 * 700);
  }
  // At width 920 and height 600 the button is 104 × 0.5 = 52, so height does not change the scale.
  EXPECT_DOUBLE_EQ(homeLayout(920, 600, 600).closeButton.width(), 52);
}

// Width and height are the same for both layouts; only the shorter-side argument changes, 600
// giving wide and 599 compact.
TEST(HomeLayout, TheViewsShorterSideChoosesWideOrCompact) {
  const double w = 1000, h = 599;
  const HomeLayout wide = homeLayout(w, h, 600);
  const HomeLayout compact = homeLayout(w, h, 599);
  // 1000 / 1840 is about 0.54, inside the scale bounds, so it is the scale for both layouts.
  const double s = w / 1840;

  EXPECT_TRUE(wide.wide);
  EXPECT_FALSE(compact.wide);
  // The speaker button is 104 × s wide in the wide layout and 112 × s in the compact one, and in
  // both it sits 2.5 % in from the right and bottom.
  EXPECT_DOUBLE_EQ(wide.speakerButton.width(), 104 * s);
  EXPECT_DOUBLE_EQ(compact.speakerButton.width(), 112 * s);
  for (const HomeLayout* l : {&wide, &compact}) {
    EXPECT_DOUBLE_EQ(l->speakerButton.right(), w - 0.025 * w);
    EXPECT_DOUBLE_EQ(l->speakerButton.bottom(), h - 0.025 * h);
  }

  EXPECT_DOUBLE_EQ(wide.grid.left(), 0.27 * w);
  EXPECT_DOUBLE_EQ(wide.grid.width(), 0.715 * w);
  EXPECT_DOUBLE_EQ(wide.grid.height(), 0.76 * h);
  EXPECT_DOUBLE_EQ(wide.grid.bottom(), h - 0.015 * h);
  // Compact: moved left, taller, down to the bottom edge.
  EXPECT_DOUBLE_EQ(compact.grid.left(), 0.205 * w);
  EXPECT_DOUBLE_EQ(compact.grid.width(), 0.67 * w);
  EXPECT_DOUBLE_EQ(compact.grid.height(), 0.81 * h);
  EXPECT_DOUBLE_EQ(compact.grid.bottom(), h);

  // The logo is set by the width for its size and by both sides for its corner.
  EXPECT_DOUBLE_EQ(wide.logoWidth, 0.22 * w);
  EXPECT_EQ(wide.logoTopLeft, QPointF(0.001 * w, 0.035 * h));
}

TEST(HomeLayout, CellsAreSquareInFourColumnsAndTwoRowsInsideTheGrid) {
  struct Case {
    double width, height;
  };
  // A landscape window, a very wide low one and a tall one.
  for (const Case& c : {Case{1280, 720}, Case{2400, 400}, Case{700, 900}}) {
    SCOPED_TRACE(c.width);
    // The shorter side is passed as min(width, height), as a real view would give it.
    const HomeLayout l = homeLayout(c.width, c.height, std::min(c.width, c.height));
    const double side = l.cells[0].width();
    EXPECT_GT(side, 0);
    for (std::size_t i = 0; i < l.cells.size(); ++i) {
      EXPECT_DOUBLE_EQ(l.cells[i].width(), side);
      EXPECT_DOUBLE_EQ(l.cells[i].height(), side);
      // The grid is widened by 1e-9 so a cell that touches its edge still counts as inside despite
      // floating rounding.
      EXPECT_TRUE(l.grid.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(l.cells[i])) << i;
    }
    // Cells 0 to 3 form the first row and 4 to 7 the second, so 0 and 1 are neighbours in a row
    // and 0 and 4 in a column.
    EXPECT_DOUBLE_EQ(l.cells[1].left() - l.cells[0].right(), kGridColumnGap);
    EXPECT_DOUBLE_EQ(l.cells[4].top() - l.cells[0].bottom(), kGridRowGap);
    EXPECT_DOUBLE_EQ(l.cells[4].left(), l.cells[0].left());
    EXPECT_DOUBLE_EQ(l.cells[3].top(), l.cells[0].top());
  }
}

}  // namespace
}  // namespace mirabo::app
