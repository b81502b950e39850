// Where the home page puts its items, from the space its body is given and the view's size.
#pragma once

#include <array>

#include <QRectF>

namespace mirabo::app {

struct HomeLayout {
  double scale;       // s: W / 1840, limited to 0.42 … 1.0
  bool wide;          // the view's shorter side is at least 600
  double sideInset;   // c: 0.025 W
  QPointF logoTopLeft;
  double logoWidth;   // its height follows the picture's aspect ratio
  QRectF closeButton;
  QRectF grid;        // the box the tiles are laid out in
  std::array<QRectF, 8> cells;  // square, four columns by two rows, in page coordinates
  QRectF speakerButton;
};

inline constexpr int kGridColumns = 4;
inline constexpr double kGridColumnGap = 4;
inline constexpr double kGridRowGap = 1;

// `width` and `height`: the page body's size; `viewShorterSide`: the shorter side of the
// application's view. The tiles are as wide as four columns allow, and smaller when two
// rows of that size would not fit the grid's height, so the grid never needs to scroll.
HomeLayout homeLayout(double width, double height, double viewShorterSide);

}  // namespace mirabo::app
