// Push-messaging start-up and token registration.
#pragma once

#include <qcoro/qcorotask.h>

namespace mirabo::app {

class PushNotificationService {
 public:
  // Starts push messaging once per process; finishes in every case and never fails outward.
  static QCoro::Task<> initialize();
};

}  // namespace mirabo::app
