#include "background_message_handler.h"

#include "debug_log.h"
#include "push_messaging_client.h"

namespace mirabo::app {

QCoro::Task<> backgroundMessageHandler(plugins::RemoteMessage message) {
  // The handler may run without the rest of the application, so it brings the client up itself.
  try {
    const auto client = pushMessagingClient();
    co_await client->initializeApp();
  } catch (...) {
    debugLog(QStringLiteral("Firebase background init failed: ") + errorText(std::current_exception()));
  }
  debugLog(QStringLiteral("FCM background message: ") + orNull(message.messageId));
}

}  // namespace mirabo::app
