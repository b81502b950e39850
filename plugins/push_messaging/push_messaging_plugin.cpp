#include <mirabo/plugins/registration.h>

namespace mirabo::plugins {

// The push-messaging core has no desktop client yet; until it has, the module's
// push-notification start-up finds none and goes on.
void registerPushMessagingPlugin(engine::embedding::PluginRegistrar*) {}

}  // namespace mirabo::plugins
