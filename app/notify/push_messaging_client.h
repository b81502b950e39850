#pragma once

#include <memory>

#include <mirabo/plugins/push_messaging.h>

namespace mirabo::app {

// The push-messaging client that the host's plug-in published; throws when there is none.
std::shared_ptr<plugins::PushMessagingClient> pushMessagingClient();

}  // namespace mirabo::app
