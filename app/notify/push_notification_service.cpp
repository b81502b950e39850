#include "push_notification_service.h"

namespace mirabo::app {

// No push-messaging client exists on this engine yet, so there is nothing to start.
QCoro::Task<> PushNotificationService::initialize() { co_return; }

}  // namespace mirabo::app
