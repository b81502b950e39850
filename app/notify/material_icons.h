// Glyphs of the Material Icons font, which the asset set bundles.
#pragma once

#include <QChar>
#include <QFont>

namespace mirabo::app {

namespace material_icons {
inline constexpr QChar kCheck{0xe5ca};
inline constexpr QChar kSystemUpdate{0xe62a};
}  // namespace material_icons

// The icon font at `pixelSize`.
inline QFont materialIconsFont(int pixelSize) {
  QFont font(QStringLiteral("Material Icons"));
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace mirabo::app
