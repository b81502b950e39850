/*
 * Publishes one QtWebViewPlatform as the web view service; the application makes each instance
 * through it.
 */
#include <mirabo/plugins/registration.h>
#include <mirabo/plugins/web_view.h>

#include "qt_web_view_controller.h"

namespace mirabo::plugins {

void registerWebViewPlugin(engine::embedding::PluginRegistrar* registrar) {
  engine::embedding::registrarPublish(registrar, kWebViewServiceName, std::make_shared<QtWebViewPlatform>());
}

}  // namespace mirabo::plugins
