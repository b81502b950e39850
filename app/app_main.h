// The application module's start-up sequence.
#pragma once

#include <qcoro/qcorotask.h>

namespace mirabo::app {

// Brings up the services in order, asks for landscape and full screen, then installs the root.
QCoro::Task<> appMain();

}  // namespace mirabo::app
