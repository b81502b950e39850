// The push-messaging client that the application module uses: one object, published by the
// push-messaging core plug-in under kPushMessagingService and found with
// `Binding::service<PushMessagingClient>(kPushMessagingService)`.
//
// Every operation runs on the GUI thread. Asynchronous operations fail by throwing an
// exception whose what() is the reason, in English. Listeners stay subscribed for the life
// of the client.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

namespace mirabo::plugins {

inline constexpr const char* kPushMessagingService = "push_messaging";

// The part of a message that the platform shows as a notification.
struct PushNotification {
  std::optional<QString> title;
  std::optional<QString> body;
};

struct RemoteMessage {
  std::optional<QString> messageId;
  std::optional<PushNotification> notification;
  // The sender's own key-value pairs.
  std::map<QString, QString> data;
};

using RemoteMessageListener = std::function<void(const RemoteMessage&)>;
using TokenListener = std::function<void(const QString&)>;
// A plain routine rather than a closure: it may run when the application is not in the
// foreground, with nothing of the application's state around it.
using BackgroundMessageHandler = QCoro::Task<> (*)(plugins::RemoteMessage message);

class PushMessagingClient {
 public:
  virtual ~PushMessagingClient() = default;

  // Connects the client to its messaging project. Fails when it cannot.
  virtual QCoro::Task<> initializeApp() = 0;
  // `handler` runs for each message that arrives while the application is not in the foreground.
  virtual void onBackgroundMessage(BackgroundMessageHandler handler) = 0;
  // Asks for the client's default set of notification permissions; the answer is not reported.
  virtual QCoro::Task<> requestPermission() = 0;
  // How a notification that arrives in the foreground is presented.
  virtual QCoro::Task<> setForegroundNotificationPresentationOptions(bool alert, bool badge, bool sound) = 0;
  // One call per message received while the application is in the foreground.
  virtual void onMessage(RemoteMessageListener listener) = 0;
  // One call per message whose notification the user opened.
  virtual void onMessageOpenedApp(RemoteMessageListener listener) = 0;
  // The message whose notification opened the application, if any.
  virtual QCoro::Task<std::optional<RemoteMessage>> getInitialMessage() = 0;
  // The machine's messaging token, if it has one.
  virtual QCoro::Task<std::optional<QString>> getToken() = 0;
  // One call with the new token whenever the service replaces it.
  virtual void onTokenRefresh(TokenListener listener) = 0;
};

}  // namespace mirabo::plugins
