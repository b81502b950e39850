// The application's root: title, theme, locale and first page.
#pragma once

#include <QColor>

#include <mirabo/engine/binding.h>

namespace mirabo::app {

inline const QColor kSeedColor = QColor::fromRgba(0xFF2AA7A5);

engine::AppConfig myApp();

}  // namespace mirabo::app
