// Push-messaging start-up and token registration.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include <mirabo/plugins/push_messaging.h>

#include "device_registration_info.h"

namespace mirabo::app {

class PushNotificationService {
 public:
  // Starts push messaging once per process; finishes in every case and never fails outward.
  static QCoro::Task<> initialize();

  // What a run of the program works with.
  struct Environment {
    // Bound on one token registration exchange. Start-up waits for the first one, so a
    // content server that accepts and never answers must not hold the first page back.
    std::chrono::milliseconds registrationLimit = std::chrono::seconds(15);
    // Asks the platform about this machine; throws when it cannot tell.
    std::function<QCoro::Task<DeviceRegistrationInfo>()> lookUpDevice = lookUpDeviceRegistrationInfo;
  };
  // The service starts each process not initialised. Tests, which stand for many runs in one
  // process, start each run afresh with their own environment.
  static void startNewRun(Environment environment);

 private:
  static QCoro::Task<> requestPermission(plugins::PushMessagingClient& client);
  static void listenForMessages(const std::shared_ptr<plugins::PushMessagingClient>& client);
  static QCoro::Task<> logInitialMessage(std::shared_ptr<plugins::PushMessagingClient> client);
  static void showForegroundNotification(const plugins::RemoteMessage& message);
  static QCoro::Task<> saveDeviceToken(std::optional<QString> token);
  static QCoro::Task<DeviceRegistrationInfo> deviceInfo();
  static QString fallbackPhoneNoForToken(const QString& token);
};

}  // namespace mirabo::app
