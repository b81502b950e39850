#include <memory>

#include <QDir>

#include <mirabo/engine/binding.h>
#include <mirabo/plugins/registration.h>

#include "desktop_push_messaging_client.h"

namespace mirabo::plugins {

void registerPushMessagingPlugin(engine::embedding::PluginRegistrar* registrar) {
  // The data directory holds the engine's asset folder and the messaging configuration.
  const QString dataDirectory = QDir::cleanPath(engine::Binding::instance().assets().root() + QStringLiteral("/.."));
  std::shared_ptr<PushMessagingClient> client = std::make_shared<DesktopPushMessagingClient>(dataDirectory);
  engine::embedding::registrarPublish(registrar, kPushMessagingService, client);
}

}  // namespace mirabo::plugins
