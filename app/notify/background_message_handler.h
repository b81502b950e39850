#pragma once

#include <qcoro/qcorotask.h>

#include <mirabo/plugins/push_messaging.h>

namespace mirabo::app {

// Handed to the push-messaging client for messages that arrive while the application is not
// in the foreground; it only logs them.
QCoro::Task<> backgroundMessageHandler(plugins::RemoteMessage message);

}  // namespace mirabo::app
