/*
 * Lays out the home page as fractions of the body's size. Buttons are sized by a width-based
 * scale, and the tile grid has a placement for wide and for narrow views.
 */
#include "home_layout.h"

#include <algorithm>

namespace mirabo::app {

HomeLayout homeLayout(double width, double height, double viewShorterSide) {
  HomeLayout l{};
  // A body 920 wide gives 0.5; one 500 wide gives about 0.27, which is raised to 0.42.
  l.scale = std::clamp(width / 1840.0, 0.42, 1.0);
  l.wide = viewShorterSide >= 600;
  l.sideInset = 0.025 * width;
  l.logoTopLeft = QPointF(0.001 * width, 0.035 * height);
  l.logoWidth = 0.22 * width;

  const double close = 104 * l.scale;
  l.closeButton = QRectF(width - l.sideInset - close, 0.02 * height, close, close);

  const double speaker = (l.wide ? 104 : 112) * l.scale;
  l.speakerButton = QRectF(width - l.sideInset - speaker, height - 0.025 * height - speaker, speaker, speaker);

  if (l.wide) {
    const double gridHeight = 0.76 * height;
    l.grid = QRectF(0.27 * width, height - 0.015 * height - gridHeight, 0.715 * width, gridHeight);
  } else {
    const double gridHeight = 0.81 * height;
    l.grid = QRectF(0.205 * width, height - gridHeight, 0.67 * width, gridHeight);
  }

  // With 8 cells and 4 columns, this is 2 rows.
  const int rows = static_cast<int>(l.cells.size()) / kGridColumns;
  const double byWidth = (l.grid.width() - (kGridColumns - 1) * kGridColumnGap) / kGridColumns;
  const double byHeight = (l.grid.height() - (rows - 1) * kGridRowGap) / rows;
  // For a 700 by 300 grid, byWidth is (700 - 12) / 4 = 172 and byHeight is (300 - 1) / 2 = 149.5,
  // so tiles are 149.5 square. Tiles start at the grid's top left and are not centred in any
  // leftover space.
  const double side = std::max(0.0, std::min(byWidth, byHeight));
  for (std::size_t i = 0; i < l.cells.size(); ++i) {
    // Cells are filled row by row: 0 to 3 on the top row, 4 to 7 below.
    const int column = static_cast<int>(i) % kGridColumns;
    const int row = static_cast<int>(i) / kGridColumns;
    l.cells[i] = QRectF(l.grid.left() + column * (side + kGridColumnGap), l.grid.top() + row * (side + kGridRowGap),
                        side, side);
  }
  return l;
}

}  // namespace mirabo::app
