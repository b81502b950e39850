/*
 * Fetches the push-messaging client registered with the engine's binding under
 * kPushMessagingService. If none is registered, it throws std::runtime_error, so callers can
 * handle the absence in their own catch.
 */
#include "push_messaging_client.h"

#include <stdexcept>

#include <mirabo/engine/binding.h>

namespace mirabo::app {

std::shared_ptr<plugins::PushMessagingClient> pushMessagingClient() {
  auto client = engine::Binding::instance().service<plugins::PushMessagingClient>(plugins::kPushMessagingService);
  if (!client) throw std::runtime_error("no push-messaging client is registered");
  return client;
}

}  // namespace mirabo::app
