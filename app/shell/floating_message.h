// The floating message of a failed opening attempt: a Wi-Fi-off icon and the text.
#pragma once

#include <QString>
#include <QWidget>

#include <mirabo/engine/navigator.h>

namespace mirabo::app {

// The bar's content; the navigator floats it (see floatingMessageOptions).
QWidget* newFloatingMessage(const QString& message);

// Dark red, corners of radius 16, gone after six seconds.
engine::SnackBarOptions floatingMessageOptions();

}  // namespace mirabo::app
