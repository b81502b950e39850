/*
 * Sets up push messaging once per run and registers this device's token with the content server.
 * initialize brings up the client, installs the background handler, asks for permission,
 * subscribes to messages, then fetches and saves the token and watches for refreshes. The
 * process-wide Run holds the initialized flag and the environment, which supplies the device
 * lookup and the registration time limit. startNewRun replaces the Run.
 */
#include "push_notification_service.h"

#include <mirabo/engine/async.h>

#include "background_message_handler.h"
#include "content_server.h"
#include "debug_log.h"
#include "form_post.h"
#include "push_messaging_client.h"

namespace mirabo::app {
namespace {

using plugins::PushMessagingClient;
using plugins::RemoteMessage;

constexpr auto kTokenPath = "/resource/mirabo/api/save_fcm_token.php";
constexpr int kPhoneNoLength = 20;

struct Run {
  bool initialized = false;
  PushNotificationService::Environment environment;
};

Run& run() {
  static Run current;
  return current;
}

std::optional<QString> dataValue(const RemoteMessage& message, const QString& key) {
  const auto it = message.data.find(key);
  return it == message.data.end() ? std::nullopt : std::optional<QString>(it->second);
}

bool isAsciiLetterOrDigit(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

}  // namespace

void PushNotificationService::startNewRun(Environment environment) { run() = Run{false, std::move(environment)}; }

QCoro::Task<> PushNotificationService::initialize() {
  if (run().initialized) co_return;
  try {
    const auto client = pushMessagingClient();
    co_await client->initializeApp();
    client->onBackgroundMessage(backgroundMessageHandler);
    co_await requestPermission(*client);
    listenForMessages(client);
    const std::optional<QString> token = co_await client->getToken();
    debugLog(QStringLiteral("FCM token: ") + orNull(token));
    co_await saveDeviceToken(token);
    // The callback does not wait for the save: each refreshed token starts its own unawaited save,
    // and that save only logs its failures.
    client->onTokenRefresh([](const QString& fresh) {
      debugLog(QStringLiteral("FCM token refreshed: ") + fresh);
      engine::unawaited(saveDeviceToken(fresh));
    });
    // The flag is set last, so a throw from any step above leaves it clear. A later call then
    // repeats every step, including handler subscriptions that already succeeded.
    run().initialized = true;
  } catch (...) {
    // Push messaging is optional: start-up goes on without it, and a later call tries again.
    debugLog(QStringLiteral("Firebase notification setup failed: ") + errorText(std::current_exception()));
  }
}

QCoro::Task<> PushNotificationService::requestPermission(PushMessagingClient& client) {
  co_await client.requestPermission();
  co_await client.setForegroundNotificationPresentationOptions(true, true, true);
}

void PushNotificationService::listenForMessages(const std::shared_ptr<PushMessagingClient>& client) {
  client->onMessage(showForegroundNotification);
  client->onMessageOpenedApp([](const RemoteMessage& message) {
    debugLog(QStringLiteral("FCM notification opened: ") + orNull(message.messageId));
  });
  // Runs unawaited, so initialize goes on to the token without waiting. The coroutine takes the
  // shared_ptr by value, which keeps the client alive until it finishes.
  engine::unawaited(logInitialMessage(client));
}

QCoro::Task<> PushNotificationService::logInitialMessage(std::shared_ptr<PushMessagingClient> client) {
  const std::optional<RemoteMessage> initial = co_await client->getInitialMessage();
  if (initial) debugLog(QStringLiteral("FCM initial notification: ") + orNull(initial->messageId));
}

// Incoming messages are only logged; nothing appears on screen.
void PushNotificationService::showForegroundNotification(const RemoteMessage& message) {
  // The notification part's title and body come first. Each missing one falls back to the data
  // map's "title" or "body" key, and a message with neither is not logged.
  std::optional<QString> title = message.notification ? message.notification->title : std::nullopt;
  if (!title) title = dataValue(message, QStringLiteral("title"));
  std::optional<QString> body = message.notification ? message.notification->body : std::nullopt;
  if (!body) body = dataValue(message, QStringLiteral("body"));
  if (title || body) {
    debugLog(QStringLiteral("FCM foreground notification: ") + orNull(title) + QStringLiteral(" - ") + orNull(body));
  }
}

QCoro::Task<> PushNotificationService::saveDeviceToken(std::optional<QString> token) {
  // A missing token, or one made only of whitespace, ends here and no request is sent.
  const QString trimmed = token.value_or(QString()).trimmed();
  if (trimmed.isEmpty()) co_return;
  try {
    const DeviceRegistrationInfo device = co_await deviceInfo();
    FormFields fields;
    fields.emplace_back(QStringLiteral("fcm_token"), trimmed);
    fields.emplace_back(QStringLiteral("device_name"), device.deviceName);
    fields.emplace_back(QStringLiteral("platform"), device.platform);
    fields.emplace_back(QStringLiteral("phone_no"), fallbackPhoneNoForToken(trimmed));
    fields.emplace_back(QStringLiteral("user_name"), QString());
    RequestHeaders headers;
    headers.emplace_back(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    const QUrl url = contentServerUrl(QString::fromLatin1(kTokenPath));
    const HttpAnswer answer = co_await postForm(url, std::move(fields), std::move(headers), run().environment.registrationLimit);
    // Any status outside 200–299 is logged together with the body. postForm throws only when no
    // complete answer arrives, and that case lands in the catch below.
    if (answer.status < 200 || answer.status > 299) {
      debugLog(QStringLiteral("FCM token save failed: %1 ").arg(answer.status) + QString::fromUtf8(answer.body));
    }
  } catch (...) {
    debugLog(QStringLiteral("FCM token save error: ") + errorText(std::current_exception()));
  }
}

QCoro::Task<DeviceRegistrationInfo> PushNotificationService::deviceInfo() {
  try {
    // If the lookup throws, the failure is logged and the fixed "Unknown Device" / "unknown"
    // values are used instead, so the token is still sent.
    co_return co_await run().environment.lookUpDevice();
  } catch (...) {
    debugLog(QStringLiteral("Device info lookup failed: ") + errorText(std::current_exception()));
  }
  co_return DeviceRegistrationInfo{QStringLiteral("Unknown Device"), QStringLiteral("unknown")};
}

// A stand-in for a phone number, which a desktop does not have: the token's first letters and digits.
QString PushNotificationService::fallbackPhoneNoForToken(const QString& token) {
  QString kept;
  for (const QChar c : token) {
    // Keeps at most kPhoneNoLength ASCII letters and digits and skips everything else. For
    // example, "ab:C1-x" gives "device_abC1x". A token with no such characters gives just
    // "device_".
    if (kept.size() == kPhoneNoLength) break;
    if (isAsciiLetterOrDigit(c)) kept.append(c);
  }
  return QStringLiteral("device_") + kept;
}

}  // namespace mirabo::app
